/*
 * Decides whether a file is UTF-8 text that code page 932 can hold, and feeds the conversion pass
 * with the converted form. The survey scans a range and tries the conversion in memory; its facts
 * are later read from the form's survey cache by path. Utf8PassPrepare acts on them: it converts
 * the range into a working file and redirects the pass there, or takes text conversion away and
 * notes the file in the run's record. Survey and conversion share Utf8ToCp932, so both apply the
 * same rule for a character that fits.
 */
#include "jobs/Utf8Text.h"

#include <algorithm>
#include <vector>

#include "engine/CharType.h"
#include "engine/Utf8Scan.h"
#include "engine/file/ReadAhead.h"
#include "jobs/AutoSetup.h"
#include "jobs/EntryList.h"
#include "jobs/Job.h"
#include "jobs/MainController.h"
#include "jobs/RunRecord.h"
#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/PathEdge.h"
#include "platform/TempFile.h"

namespace tavlo {
namespace {

constexpr int32_t kChunk = 64 * 1024;

// The length of the longest prefix that ends on a character boundary (a
// sequence cut at the end is left for the next piece).
size_t CompletePrefix(const std::string& s) {
    size_t n = s.size();
    // A cut sequence lacks at least its last byte, so its lead byte is among the last three. With
    // E3 81 at the end, back reaches 2 at E3, the length 3 exceeds 2, and both bytes are held
    // back.
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<uint8_t>(s[n - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte
        const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return len > back ? n - back : n;
    }
    return n;
}

// True when the pass keeps each unit of the code page 932 bytes as it is.
bool PassKeeps(const EngineContext& ctx, const std::string& bytes) {
    const bool lenient = ctx.Lenient(), replace = ctx.Replace();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        if (b < 0x80 || SjisKanaByte(b)) continue;
        if (i + 1 >= bytes.size()) return false;
        const auto t = static_cast<uint8_t>(bytes[i + 1]);
        // A gaiji code counts against the text only when the context replaces gaiji; otherwise the
        // pair check alone decides.
        if (!SjisCharPair(b, t, lenient) || (replace && SjisGaijiCode(b, t))) return false;
        ++i;
    }
    return true;
}

}  // namespace

Utf8Facts Utf8Survey(const EngineContext& ctx, ReadAhead& reader, int64_t offset, int64_t size,
                     bool cut) {
    Utf8Facts facts;
    Utf8Scan scan;
    // The range's text, kept while it may still be UTF-8 text: its
    // characters are looked up once, at the end.
    std::string text;
    for (int64_t done = 0; done < size;) {
        const auto n = static_cast<int32_t>(std::min<int64_t>(size - done, kChunk));
        const uint8_t* bytes = reader.Get(offset + done, n);
        // A failed read ends the survey like invalid UTF-8 does, with none of the facts below
        // filled in.
        if (!bytes) return facts;
        Utf8ScanFeed(scan, {bytes, static_cast<size_t>(n)});
        if (!scan.valid) return facts;
        // After a control byte the text can no longer fit, so collecting stops, but the scan goes
        // on for the other facts.
        if (!scan.controls)
            text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
        done += n;
    }
    Utf8ScanEnd(scan, cut);
    facts.utf8 = Utf8Text(scan);
    std::string converted;
    // The range may stop inside a character, so only whole characters are tried. The converted
    // bytes are dropped; just the verdict is kept.
    facts.fits = facts.utf8 && !scan.controls &&
                 Utf8ToCp932(ctx, text.substr(0, CompletePrefix(text)), converted);
    facts.bom = scan.bom;
    facts.lineEnds = scan.lineEnds;
    facts.eofLast = scan.eofLast;
    return facts;
}

// The pointer leads into the form's cache, so use it before another file is surveyed.
const Utf8Facts* SurveyUtf8Get(const MainController& form, const std::string& path) {
    if (!form.SurveyCacheValid || form.SurveyCache.Path != path) return nullptr;
    return &form.SurveyCache.Utf8;
}

std::string Cp932Names(std::string s) {
    static const char* const kNames[][2] = {
        {"\u301C", "\uFF5E"}, {"\u2014", "\u2015"}, {"\u2212", "\uFF0D"}, {"\u2016", "\u2225"},
        {"\u00A2", "\uFFE0"}, {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"},
    };
    for (const auto& [jis, cp932] : kNames) {
        const std::string from = jis, to = cp932;
        // The search resumes behind the replacement, whose length can differ: U+00A2 takes two
        // bytes, U+FFE0 three.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
            s.replace(at, from.size(), to);
        }
    }
    return s;
}

bool Utf8ToCp932(const EngineContext& ctx, const std::string& utf8, std::string& out) {
    const std::string text =
        Cp932Names(utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? utf8.substr(3) : utf8);
    // The round trip is compared with the renamed text, not the input: U+301C has become U+FF5E by
    // now and would otherwise never match. The output is filled even when the result is false.
    out = Cp932Encode(text);
    // A character without a code comes back as "?" or as another one.
    return Cp932Decode(out) == text && PassKeeps(ctx, out);
}

// Output is written piece by piece, so on 0 or -1 it may already hold part of the text and must
// not be used.
int Utf8FileToCp932(const EngineContext& ctx, BinFile& in, int32_t offset, int64_t length,
                    bool keepHeader, BinFile& out) {
    // The headers in front (a secondary one makes them longer than a chunk).
    std::vector<uint8_t> buf(static_cast<size_t>(std::max(kChunk, offset)));
    if (keepHeader) {
        if (in.ReadAt(0, buf.data(), offset) != offset || !out.Write(buf.data(), offset)) return -1;
    }
    Utf8Scan scan;
    std::string pending, converted;
    for (int64_t done = 0; done < length;) {
        const auto n = static_cast<int32_t>(std::min<int64_t>(length - done, kChunk));
        if (in.ReadAt(offset + done, buf.data(), n) != n) return -1;
        Utf8ScanFeed(scan, {buf.data(), static_cast<size_t>(n)});
        if (!scan.valid || scan.controls) return 0;  // a control byte would be dropped
        pending.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n));
        // A character split between two chunks waits in pending until the next chunk completes it.
        const size_t whole = CompletePrefix(pending);
        // A byte-order mark is dropped at the start only.
        const std::string piece =
            done == 0 ? pending.substr(0, whole) : "\xEF\xBB\xBF" + pending.substr(0, whole);
        // Utf8ToCp932 strips one leading mark. Later pieces get an extra one for it to strip, so a
        // U+FEFF that happens to open a chunk is still checked as a character.
        if (!Utf8ToCp932(ctx, piece, converted)) return 0;
        if (!converted.empty() &&
            !out.Write(converted.data(), static_cast<int64_t>(converted.size())))
            return -1;
        pending.erase(0, whole);
        done += n;
    }
    Utf8ScanEnd(scan, false);
    return Utf8Text(scan) ? 1 : 0;
}

bool TextConversionWanted(const MainController& form, const std::string& path, uint16_t flags) {
    const Utf8Facts* u = SurveyUtf8Get(form, path);
    if (u && u->utf8) return u->fits;
    return TextConversionNeeded(flags);
}

std::string Utf8KindText(const MainController& form, const std::string& path) {
    const Utf8Facts* u = SurveyUtf8Get(form, path);
    if (!u || !u->utf8) return "";
    return LineEndsText(u->lineEnds) + "ﾃｷｽﾄ(UTF-8" + (u->fits ? "" : " 変換不可") + ")  ";
}

int Utf8Stage(const EngineContext& ctx, BinFile& in, int32_t offset, int64_t length,
              bool keepHeader, const std::string& hostFolder, BinFile& staged) {
    if (!TempFileUnnamed(hostFolder, staged)) return -1;
    return Utf8FileToCp932(ctx, in, offset, length, keepHeader, staged);
}

void Utf8LeftNote(const std::string& path) {
    // Outside a run there is no record, and nothing is noted.
    if (RunRecord* record = RunRecordCurrent()) {
        record->Notices().Add(
            "次のUTF-8のﾃｷｽﾄはシフトJISに無い文字か制御文字を含むため、変換せずに残しました",
            PathShown(path));
    }
}

bool Utf8PassPrepare(MainController& form, const std::string& path, bool keepHeader,
                     const std::string& hostFolder, PassInput& pass) {
    const Utf8Facts* utf8 = SurveyUtf8Get(form, path);
    if (!utf8 || !utf8->utf8) return true;
    // A text is left either because the survey found it unfit or because staging returns 0. The
    // second can follow a good survey, which may have covered only the front of the data.
    bool left = !utf8->fits;
    if (utf8->fits && (pass.cMode & JobTextCnv)) {
        const int staging = Utf8Stage(pass.ctx, *pass.file, pass.offset, pass.length, keepHeader,
                                      hostFolder, pass.staged);
        if (staging < 0) return false;
        left = staging == 0;
        if (staging == 1) {
            // The pointer now refers to a member of the same struct, so the pass input must not be
            // copied or moved from here on.
            pass.file = &pass.staged;
            pass.ctx = Utf8PassContext(pass.ctx);
            // With a header of 128 bytes and 1000 bytes of converted text, the staged file has
            // 1128 bytes: length 1000, offset still 128. Without the header it has 1000 and the
            // offset becomes 0.
            pass.length = pass.staged.Length() - (keepHeader ? pass.offset : 0);
            if (!keepHeader) pass.offset = 0;
            pass.flags = static_cast<uint16_t>(SJis | ModeSJis | utf8->lineEnds);
        }
    }
    // Only the text conversion bit is cleared; the job's other mode bits stay in force.
    if (left) {
        Utf8LeftNote(path);
        pass.cMode = static_cast<int16_t>(pass.cMode & ~JobTextCnv);
    }
    return true;
}

EngineContext Utf8PassContext(EngineContext ctx) {
    ctx.ConvMode = static_cast<int16_t>(ctx.ConvMode & ~CtxConvJisEuc);
    return ctx;
}

}  // namespace tavlo
