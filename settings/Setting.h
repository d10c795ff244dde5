#pragma once
// The process-wide options record. The windows and tavlo-cli's --set edit it,
// the store keeps it (its keys are in settings/SettingKeys.h), and the jobs
// read it and hand the engine what a conversion needs (gaiji/SettingContext).
#include <cstdint>
#include <string>

namespace tavlo {

inline constexpr const char* ProgramVersion = "2.9";

// ExecMode bits
constexpr int16_t ExecAutoRun = 0x0001;
constexpr int16_t ExecAutoExit = 0x0002;
// FileMode bits
constexpr int16_t FileBackupBak = 0x0001;
constexpr int16_t FileMacName = 0x0004;
constexpr int16_t FileSelDir = 0x0010;
constexpr int16_t FileSubDir = 0x0020;
constexpr int16_t FileAutoSfx = 0x0040;
constexpr int16_t FileBackupTrash = 0x0080;
constexpr int16_t FileMotoDelete = 0x0100;
// ConvMode bits
constexpr int16_t ConvEof = 0x0001;
constexpr int16_t ConvFNChar = 0x0002;
constexpr int16_t ConvJisEuc = 0x0004;
constexpr int16_t ConvGaijiChar = 0x0008;
constexpr int16_t ConvGaijiTable = 0x0010;

struct SettingRecord {
    // Every field gets its key's default (settings/SettingKeys.cpp); the
    // zeros below only keep a field that no key names defined.
    SettingRecord();
    int32_t ChkSize = 0;
    int16_t BinRate = 0;
    int16_t ExecMode = 0;
    int16_t FileMode = 0;
    int16_t LineSize = 0;
    int16_t OutCode = 0;  // 0 Shift-JIS CR LF, 1 UTF-8 LF, 2 UTF-8 CR LF, 3 UTF-8 with BOM, CR LF
    int16_t ConvMode = 0;
    std::string FNCChar;
    std::string GaijiTable;
    int32_t SfxSetWidth = 0;
    int32_t SfxSetHeight = 0;
    std::string Version;
    int16_t RsrcKeep = 0;
};

// The one record of the process.
extern SettingRecord Setting;

}  // namespace tavlo
