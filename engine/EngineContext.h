#pragma once
// What the byte functions of the engine work with besides their buffers:
// the options they read, the gaiji table replacements come from and the
// block kernels to run. They read nothing else: whoever calls them fills
// this from the settings in force (SettingContextGet) or from its own.
#include <cstdint>

#include "engine/GaijiCode.h"
#include "engine/kernels/KernelTable.h"

namespace tavlo {

// ConvMode bits the engine reads.
constexpr int16_t CtxConvEof = 0x0001;
constexpr int16_t CtxConvJisEuc = 0x0004;
constexpr int16_t CtxConvGaijiChar = 0x0008;
constexpr int16_t CtxConvGaijiTable = 0x0010;

struct EngineContext {
    int16_t ConvMode = 0;               // as Setting.ConvMode
    int16_t LineSize = 0;               // columns to fold at, 0 or less: none
    int16_t BinRate = 3;                // binary bytes tolerated, per cent of the surveyed range
    const GaijiCodes* Gaiji = nullptr;  // null: no mappings, "〓" for every gaiji
    const kernels::Table* Kernels = nullptr;  // null: the set chosen at start-up
    int16_t OutCode = 0;  // as Setting.OutCode (engine/Utf8Out.h): 0 Shift-JIS, else UTF-8
    // Code page 932 -> UTF-8 for a UTF-8 output (Utf8Writer's table); a
    // pass to UTF-8 without it fails.
    const uint32_t* Utf8Codes = nullptr;

    // The lenient rule set: gaiji are characters (ConvGaijiChar).
    bool Lenient() const { return (ConvMode & CtxConvGaijiChar) != 0; }
    // Gaiji are replaced through the table (ConvGaijiChar and ConvGaijiTable).
    bool Replace() const { return Lenient() && (ConvMode & CtxConvGaijiTable) != 0; }
    bool Utf8Out() const { return OutCode != 0; }
    bool JisEuc() const { return (ConvMode & CtxConvJisEuc) != 0; }
    const kernels::Table& KernelsGet() const { return Kernels ? *Kernels : kernels::Active(); }
    const GaijiCodes& GaijiGet() const;
};

}  // namespace tavlo
