// Feeds arbitrary bytes through the survey and the conversion pass under
// every ConvMode combination, several LineSize and BinRate values and a gaiji
// table with long replacements, and checks what must hold whatever the bytes:
// counts and lengths in range, the light survey never reporting JIS or EUC,
// converted text free of control bytes other than TAB, FF and CR LF, and the
// file-level survey and conversion agreeing with the buffer-level ones, the
// scanners' and copiers' fast paths agreeing with their unit-by-unit forms,
// and the block kernels of every instruction set giving what the run-by-run
// path gives, with the first chunk boundary anywhere.
//
// Input layout: byte 0 ConvMode (bits 0-4) and LineSize choice (bits 5-7),
// byte 1 BinRate, byte 2 how the converter's survey word is chosen and
// whether the file-level path runs, byte 3 a raw survey word byte; the rest
// is the data.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/CharType.h"
#include "engine/Convert.h"
#include "engine/Copiers.h"
#include "engine/LineFold.h"
#include "engine/Survey.h"
#include "engine/Utf8Out.h"
#include "engine/file/ConvertFile.h"
#include "engine/file/SurveyFile.h"
#include "fuzz/FuzzSupport.h"
#include "gaiji/GaijiTable.h"
#include "gaiji/SettingContext.h"
#include "platform/DriveMap.h"
#include "settings/Setting.h"
#include "tests/engine/CopierReferenceFixture.h"
#include "tests/engine/KernelAgreementFixture.h"
#include "tests/engine/SurveyReferenceFixture.h"

using namespace tavlo;

namespace {

[[noreturn]] void Fail(const char* what) {
    fprintf(stderr, "invariant broken: %s\n", what);
    abort();
}
#define CHECK(cond)               \
    do {                          \
        if (!(cond)) Fail(#cond); \
    } while (0)

std::string g_dir;  // native scratch folder

void GaijiTableBuild() {
    GaijiCodeTable.clear();
    GaijiCodeTable.push_back({0, 0, std::string(40, '#')});  // long default
    GaijiCodeTable.push_back({0x85, 0x40, ""});              // removes the gaiji
    GaijiCodeTable.push_back({0x88, 0x9E, "X"});
    GaijiCodeTable.push_back({0xEB, 0x40, std::string(120, 'G')});
    GaijiCodeTable.push_back({0xF0, 0x40, "\x82\xA0\x82\xA2"});
    GaijiCodeTable.push_back({0xFC, 0xFC, std::string(7, '\x83')});
    GaijiTableSort();
}

// The survey of a byte range as FileTypeChkSub does it, from memory.
FileTypeFlags SurveyMemory(std::span<const uint8_t> data, int32_t allowance) {
    FileTypeFlags flags = 0;
    if (data.empty()) return 0;
    const bool full = Setting.ConvMode & ConvJisEuc;
    size_t position = 0;
    size_t remaining = data.size();
    int16_t result = 0;
    while (remaining >= 3) {
        const size_t chunk = std::min<size_t>(remaining, SurveyChunkSize);
        const FileTypeFlags before = flags;
        const int32_t allowanceBefore = allowance;
        int16_t leftover = -1;
        const auto buf = data.subspan(position, chunk);
        if (full) {
            TextBinaryChk3(SettingContextGet(), buf, leftover, flags, allowance, result);
        } else {
            TextBinaryChk3Lite(SettingContextGet(), buf, leftover, flags, allowance, result);
        }
        CHECK((flags & before) == before);  // bits are only ever added
        CHECK(allowance <= allowanceBefore);
        CHECK((flags & 0x8000) == 0);
        if (!full) CHECK((flags & (Jis | Euc | JisGaiji | EucGaiji)) == 0);
        if (result == -1) return 0;
        CHECK(result == 0);
        CHECK(leftover >= 0 && leftover <= 2);
        const CodeMode mode = flags & StartMode;
        CHECK(mode == 0 || mode == ModeSJis || mode == ModeJisKanji || mode == ModeJisKana ||
              mode == ModeEuc);
        remaining -= chunk - leftover;
        position += chunk - leftover;
    }
    if ((flags & StartMode) == 0) flags |= ModeSJis;
    if (data.back() == 0x1A) flags |= EofMark;
    return flags;
}

// The text conversion of a byte range as TavloConv does it, from memory;
// false when a chunk's output did not fit.
bool ConvertMemory(std::span<const uint8_t> data, FileTypeFlags flags, std::string& result) {
    const bool full = Setting.ConvMode & ConvJisEuc;
    std::vector<uint8_t> in(ConvChunkSize + 2);
    std::vector<uint8_t> out(ConvOutSize + 2);
    std::vector<uint8_t> fold(ConvOutSize);
    CodeMode state = flags & StartMode;
    int32_t column = 0;
    size_t position = 0;
    size_t remaining = data.size();
    while (remaining >= 1) {
        const size_t chunk = std::min<size_t>(remaining, ConvChunkSize);
        std::copy_n(data.begin() + static_cast<ptrdiff_t>(position), chunk, in.begin());
        const bool last = chunk == remaining;
        size_t len = chunk;
        if (last) {
            in[chunk] = 0;
            in[chunk + 1] = 0;
            len += 2;
        }
        int16_t leftover = -1;
        int32_t outLen = -1;
        const std::span<const uint8_t> inSpan(in.data(), len);
        const std::span<uint8_t> outSpan(out.data(), ConvOutSize);
        const bool fits = full ? TavloConvSub(SettingContextGet(), outSpan, inSpan, flags, leftover,
                                              state, outLen)
                               : TavloConvSubLite(SettingContextGet(), outSpan, inSpan, flags,
                                                  leftover, state, outLen);
        CHECK(outLen >= 0 && outLen <= ConvOutSize);
        if (!fits) return false;
        CHECK(leftover >= 0 && leftover <= 2);
        const uint8_t* text = out.data();
        int32_t textLen = outLen;
        if (Setting.LineSize > 0) {
            out[outLen] = 0;
            out[outLen + 1] = 0;
            if (!KetaSoroe(SettingContextGet(), fold,
                           std::span<const uint8_t>(out.data(), outLen + 2), column, textLen)) {
                return false;
            }
            CHECK(textLen >= 0 && textLen <= ConvOutSize);
            text = fold.data();
        }
        result.append(reinterpret_cast<const char*>(text), static_cast<size_t>(textLen));
        if (last) leftover = 0;
        remaining -= chunk - leftover;
        position += chunk - leftover;
    }
    if (Setting.ConvMode & ConvEof) result.push_back('\x1A');
    return true;
}

// Converted text holds no control byte but TAB, FF and CR LF pairs (the
// gaiji replacements above have none), and 0x1A only as the appended mark.
void TextCheck(const std::string& text) {
    size_t n = text.size();
    if (Setting.ConvMode & ConvEof) {
        CHECK(n >= 1 && text[n - 1] == '\x1A');
        --n;
    }
    for (size_t k = 0; k < n; ++k) {
        const auto b = static_cast<uint8_t>(text[k]);
        if (b == 0x0D) {
            CHECK(k + 1 < n && text[k + 1] == '\x0A');
            ++k;
        } else {
            CHECK(b >= 0x20 || b == 0x09 || b == 0x0C);
        }
    }
}

std::string FileWrite(const std::string& name, std::span<const uint8_t> data) {
    const std::string path = g_dir + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (!data.empty()) CHECK(fwrite(data.data(), 1, data.size(), f) == data.size());
    CHECK(fclose(f) == 0);
    return path;
}

std::string FileRead(const std::string& path) {
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return s;
    std::array<char, 8192> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) s.append(buf.data(), n);
    fclose(f);
    return s;
}

// The scanners and SjisOrEuc from a few positions of the data, against the
// unit-by-unit forms.
void ScannerCheck(std::span<const uint8_t> data) {
    if (data.size() < 3) return;
    const auto end = static_cast<int32_t>(data.size()) - 3;
    for (size_t k = 0; k < 8 && k < data.size(); ++k) {
        const int32_t start = static_cast<int32_t>((data[k] * 131 + k * 977) % (end + 1));
        int32_t a[4], b[4];
        int16_t va = -1, vb = -2;
        SjisOrEuc(SettingContextGet(), data, start, end, a[0], a[1], a[2], a[3], va);
        test::SjisOrEucByCharType(data, start, end, b[0], b[1], b[2], b[3], vb);
        CHECK(std::equal(a, a + 4, b) && va == vb);
        for (test::RefKind kind : {test::RefKind::Ascii, test::RefKind::Sjis, test::RefKind::Euc}) {
            uint16_t want = 0, got = 0;
            const int32_t next = test::ScanRef(kind, data, start, end, want);
            int32_t pos = start, consumed = next - start;
            if (kind == test::RefKind::Ascii) {
                AsciiCheck(data, pos, end, got);
            } else if (kind == test::RefKind::Sjis) {
                SjisCheck(SettingContextGet(), data, pos, end, got, consumed);
            } else {
                EucCheck(SettingContextGet(), data, pos, end, got, consumed);
            }
            CHECK(pos == next - 1 && consumed == next - start && got == want);
        }
        // The ASCII, Shift-JIS and EUC copiers, with ample room and with a
        // room that may cut the run short.
        for (const size_t room : {size_t{ConvOutSize}, size_t{data[k] % 48u}}) {
            for (test::CopyKind kind :
                 {test::CopyKind::Ascii, test::CopyKind::Sjis, test::CopyKind::Euc}) {
                const test::CopyRefResult want = test::CopyRef(kind, data, start, end, room);
                std::vector<uint8_t> dst(room);
                ConvOutput out{dst};
                int32_t o = 0, pos = start, consumed = -1;
                if (kind == test::CopyKind::Ascii) {
                    AsciiCopy(out, data, o, pos, end);
                    consumed = pos + 1 - start;
                } else if (kind == test::CopyKind::Sjis) {
                    SjisCopy(SettingContextGet(), out, data, o, pos, end, consumed);
                } else {
                    EucCopy(SettingContextGet(), out, data, o, pos, end, consumed);
                }
                CHECK(pos == want.next - 1 && consumed == want.next - start);
                CHECK(out.overflow == want.overflow);
                CHECK(std::string(dst.begin(), dst.begin() + o) == want.out);
            }
        }
    }
}

// Every kernel table against the run-by-run path on the conversion and the
// survey, the first chunk `first` bytes long.
void KernelCheck(std::span<const uint8_t> data, FileTypeFlags flags, uint8_t choice) {
    const int32_t first =
        1 + static_cast<int32_t>((choice * 131u + data.size()) % (data.size() + 1));
    const int32_t allowance = choice & 1 ? 0x7FFFFFFF : choice % 5;
    const auto tables = test::KernelTables();
    EngineContext ctx = SettingContextGet();
    ctx.Kernels = tables[0];
    const test::ChunkedText want = test::ConvertChunks(ctx, data, flags, first);
    const FileTypeFlags wantFlags = test::SurveyChunks(ctx, data, allowance, first);
    for (size_t t = 1; t < tables.size(); ++t) {
        ctx.Kernels = tables[t];
        const test::ChunkedText got = test::ConvertChunks(ctx, data, flags, first);
        CHECK(got.text == want.text && got.fits == want.fits && got.state == want.state);
        CHECK(test::SurveyChunks(ctx, data, allowance, first) == wantFlags);
    }
}

constexpr int16_t kLineSizes[8] = {0, 0, 1, 2, 3, 10, 80, -5};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    g_dir = fuzz::Root() + "/tmp";
    GaijiTableBuild();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 4) return 0;
    Setting.ConvMode = static_cast<int16_t>(bytes[0] & 0x1F);
    Setting.LineSize = kLineSizes[bytes[0] >> 5];
    Setting.BinRate = bytes[1] <= 200 ? static_cast<int16_t>(bytes[1] % 101)
                                      : static_cast<int16_t>(bytes[1] == 255 ? 32767 : -1);
    const std::span<const uint8_t> data(bytes + 4, size - 4);
    const auto dataSize = static_cast<int32_t>(data.size());

    ScannerCheck(data);

    const int32_t allowance = 0x7FFFFFFF;  // the buffer survey alone, nothing binary
    const FileTypeFlags surveyed = SurveyMemory(data, allowance);
    const FileTypeFlags flags =
        (bytes[2] & 1) ? surveyed : static_cast<FileTypeFlags>(bytes[3] << 8 | bytes[2]);

    std::string converted;
    const bool fits = ConvertMemory(data, flags, converted);
    if (fits) TextCheck(converted);
    KernelCheck(data, flags, bytes[3]);

    if (bytes[2] & 2) {
        // The file-level path must agree with the buffer-level one.
        const std::string inPath = FileWrite("in.dat", data);
        const std::string outPath = g_dir + "/out.dat";
        FileTypeFlags fileFlags = 0xFFFF;
        CHECK(FileTypeChkSub(SettingContextGet(), WinPathGet(inPath), 0, dataSize, fileFlags));
        const double rounded = __builtin_nearbyint(dataSize / 100.0 * Setting.BinRate);
        const auto fileAllowance =
            static_cast<int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
        CHECK(fileFlags == SurveyMemory(data, fileAllowance));

        const int16_t rc = TavloConv(SettingContextGet(), WinPathGet(outPath), WinPathGet(inPath),
                                     0, dataSize, ConvModeText, flags, false);
        if (fits) {
            CHECK(rc == ConvDone);
            CHECK(FileRead(outPath) == converted);
            // A UTF-8 output code writes the same text through the writer,
            // however the chunks cut it (a stand-in table: ASCII as itself,
            // every other code its own three bytes).
            static const std::vector<uint32_t> codes = [] {
                std::vector<uint32_t> t(0x10000);
                for (uint32_t i = 0; i < t.size(); ++i)
                    t[i] = i < 0x80 ? 1u << 24 | i : 3u << 24 | 0x800000u | i;
                return t;
            }();
            EngineContext ctx = SettingContextGet();
            ctx.OutCode = static_cast<int16_t>(1 + bytes[3] % 3);
            ctx.Utf8Codes = codes.data();
            CHECK(TavloConv(ctx, WinPathGet(outPath), WinPathGet(inPath), 0, dataSize, ConvModeText,
                            flags, false) == ConvDone);
            Utf8Writer writer(codes.data(), ctx.OutCode);
            std::vector<uint8_t> want(3 + Utf8OutRoom(converted.size()));
            size_t n = Utf8Writer::Bom(ctx.OutCode, want.data());
            n += writer.Put(reinterpret_cast<const uint8_t*>(converted.data()), converted.size(),
                            want.data() + n);
            n += writer.Finish(want.data() + n);
            CHECK(FileRead(outPath) == std::string(reinterpret_cast<const char*>(want.data()), n));
        } else {
            CHECK(rc == ConvFailed);
            CHECK(access(outPath.c_str(), F_OK) != 0);
        }
        // Without text conversion the range is copied unchanged.
        CHECK(TavloConv(SettingContextGet(), WinPathGet(outPath), WinPathGet(inPath), 0, dataSize,
                        0, flags, false) == ConvDone);
        CHECK(FileRead(outPath) ==
              std::string(reinterpret_cast<const char*>(data.data()), data.size()));
        unlink(outPath.c_str());
    }
    return 0;
}
