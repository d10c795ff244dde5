#pragma once
// UTF-8 texts: their recognition over a file's surveyed range, and their
// conversion to code page 932 before the ordinary pass, which then treats
// line ends, the end-of-file mark and folding as for any text. A text with a
// character that has no code page 932 form, one the pass would not keep (a
// gaiji under the rules in force) or a control byte it drops, is never
// rewritten.
#include <cstdint>
#include <string>

#include "engine/EngineContext.h"
#include "jobs/MBInfo.h"
#include "platform/BinFile.h"

namespace tavlo {

class MainController;
class ReadAhead;

// The facts of `size` bytes from `offset`; `cut` when the range stops
// before the end of the data.
Utf8Facts Utf8Survey(const EngineContext& ctx, ReadAhead& reader, int64_t offset, int64_t size,
                     bool cut);

// The facts of the survey of `path` that FileTypeChk has just made; null
// when the cache holds another file's.
const Utf8Facts* SurveyUtf8Get(const MainController& form, const std::string& path);

// The text with the characters that the JIS tables and code page 932 name
// differently (〜 WAVE DASH and ～, — and ―, − and －, ‖ and ∥, ¢ £ ¬ and
// their full-width forms) under code page 932's names: one code each, the
// form a Windows program reads back.
std::string Cp932Names(std::string utf8);

// Code page 932 for complete UTF-8 characters (a leading byte-order mark
// dropped), each kept whole by the pass under the context's rules; false
// when one has no such form.
bool Utf8ToCp932(const EngineContext& ctx, const std::string& utf8, std::string& out);

// Writes `length` bytes of UTF-8 text from `offset` of `in`, as code page
// 932, into `out`, after the `offset` bytes in front when `keepHeader`.
// 1 done, 0 when the range is not UTF-8 throughout or has a character
// without a form, -1 when reading or writing failed (errno tells why).
int Utf8FileToCp932(const EngineContext& ctx, BinFile& in, int32_t offset, int64_t length,
                    bool keepHeader, BinFile& out);

// Whether the file FileTypeChk has just surveyed wants text conversion: a
// UTF-8 text when its characters fit, any other as its survey word says.
bool TextConversionWanted(const MainController& form, const std::string& path, uint16_t flags);

// The information line's kind for a UTF-8 text, "" for any other file.
std::string Utf8KindText(const MainController& form, const std::string& path);

// Utf8FileToCp932 into a new working file in the host folder, which has no
// name from the start: nothing is left behind whatever happens. Its length
// is the file's length on return 1.
int Utf8Stage(const EngineContext& ctx, BinFile& in, int32_t offset, int64_t length,
              bool keepHeader, const std::string& hostFolder, BinFile& staged);

// What the conversion pass of a job reads: the input's range, or the code
// page 932 form of its UTF-8 text (in `staged`), with the context, flags and
// mode for it.
struct PassInput {
    EngineContext ctx;
    BinFile* file;
    int32_t offset;
    int64_t length;
    uint16_t flags;
    int16_t cMode;
    BinFile staged;
};

// Turns the pass over a UTF-8 text that FileTypeChk has just surveyed, and
// that is to be converted, to its code page 932 form; one that has a
// character without a form loses its text conversion and is named at the
// end of the run. False when reading or writing failed (errno tells why).
bool Utf8PassPrepare(MainController& form, const std::string& path, bool keepHeader,
                     const std::string& hostFolder, PassInput& pass);

// Notes in the run's record that the UTF-8 text was left as it was.
void Utf8LeftNote(const std::string& path);

// The context of the pass over the converted text: Shift-JIS alone.
EngineContext Utf8PassContext(EngineContext ctx);

}  // namespace tavlo
