/*
 * Drives the conversion code for the tests at two levels: one buffer through TavloConvSub or
 * TavloConvSubLite, and a whole file through TavloConv. Settings, gaiji table and host are
 * process-wide, so scope objects install them and undo that in their destructors. RunConv also
 * repeats a text job in the three UTF-8 output codes and checks each result against the decoded
 * Shift-JIS one. A test creates its ConvSettingScope before it calls GaijiMap, since the scope's
 * constructor resets the table.
 */
#include "tests/engine/ConvertFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "engine/Convert.h"
#include "engine/Utf8Out.h"
#include "engine/file/ConvertFile.h"
#include "gaiji/GaijiTable.h"
#include "gaiji/SettingContext.h"
#include "platform/Cp932.h"
#include "settings/Setting.h"
#include "tests/support/TestEnv.h"

namespace tavlo::test {

ConvSettingScope::ConvSettingScope(int16_t convMode, int16_t lineSize)
    : convMode_(Setting.ConvMode), lineSize_(Setting.LineSize) {
    Setting.ConvMode = convMode;
    Setting.LineSize = lineSize;
    GaijiTableReset();
}

// In nested scopes the outer settings come back, but the table returns to its default entry, so
// mappings added in the outer scope must be added again.
ConvSettingScope::~ConvSettingScope() {
    Setting.ConvMode = convMode_;
    Setting.LineSize = lineSize_;
    GaijiTableReset();
}

void GaijiMap(uint8_t lead, uint8_t trail, const std::string& replacement) {
    GaijiCodeTable.push_back({lead, trail, replacement});
    GaijiTableSort();
}

std::string ConvertLast(const std::string& in, FileTypeFlags flags, CodeMode& state) {
    std::vector<uint8_t> buf(in.begin(), in.end());
    // The zeros are not text: the pass may stop up to two bytes before the end of its buffer, so
    // without them the last real bytes could stay unconverted.
    buf.resize(buf.size() + 2);
    std::vector<uint8_t> out(ConvOutSize);
    int16_t leftover = -1;
    int32_t len = -1;
    const bool fits =
        (Setting.ConvMode & ConvJisEuc)
            ? TavloConvSub(SettingContextGet(), out, buf, flags, leftover, state, len)
            : TavloConvSubLite(SettingContextGet(), out, buf, flags, leftover, state, len);
    EXPECT_TRUE(fits);
    EXPECT_GE(leftover, 0);
    EXPECT_LE(leftover, 2);
    return std::string(out.begin(), out.begin() + len);
}

std::string ConvertLast(const std::string& in, FileTypeFlags flags) {
    CodeMode state = flags & StartMode;
    return ConvertLast(in, flags, state);
}

RecordingHost::RecordingHost(int stopAfter) : stopAfter_(stopAfter) {
    EngineHostSet(this);
}

RecordingHost::~RecordingHost() {
    EngineHostSet(nullptr);
}

namespace {

// The Shift-JIS text as the UTF-8 output code writes it: code page 932
// decoded, CR LF as LF for OutUtf8Lf, a byte-order mark for OutUtf8BomCrLf.
std::string Utf8Expected(const std::string& sjis, int16_t outCode) {
    std::string text = Cp932Decode(sjis);
    if (outCode == OutUtf8Lf) {
        std::string lf;
        for (size_t i = 0; i < text.size(); ++i) {
            // Only the CR of a CR LF pair goes; the LF is copied in the next round and a lone CR
            // stays.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            lf += text[i];
        }
        text = lf;
    }
    return (outCode == OutUtf8BomCrLf ? "\xEF\xBB\xBF" : "") + text;
}

// Every text the pass converts to Shift-JIS comes out of the UTF-8 codes as
// that Shift-JIS decoded, and fails or succeeds alike.
void Utf8OutputsAgree(const std::string& in, const std::string& out, const ConvRun& sjis,
                      int32_t offset, int32_t size, int16_t jobMode, FileTypeFlags flags,
                      bool keepHeader) {
    if (!(jobMode & ConvModeText)) return;
    EngineHost* host = &EngineHostGet();
    // The repeats run without the test's host, or they would add to the events and captions it
    // records.
    EngineHostSet(nullptr);
    for (const int16_t outCode : {OutUtf8Lf, OutUtf8CrLf, OutUtf8BomCrLf}) {
        EngineContext ctx = SettingContextGet();
        ctx.OutCode = outCode;
        ctx.Utf8Codes = Cp932Utf8Codes();
        const ConvResult result =
            TavloConv(ctx, WinPath(out), WinPath(in), offset, size, jobMode, flags, keepHeader);
        EXPECT_EQ(result, sjis.result) << "OutCode " << outCode;
        if (result != ConvDone || sjis.result != ConvDone) continue;
        // A kept header is copied as raw bytes, so only what follows is decoded: HEAD with an EOF
        // mark is expected as HEAD, EF BB BF, 1A for OutUtf8BomCrLf.
        const size_t head = keepHeader ? static_cast<size_t>(offset) : 0;
        const std::string expected =
            sjis.output.substr(0, head) + Utf8Expected(sjis.output.substr(head), outCode);
        EXPECT_EQ(ReadFile(out), expected) << "OutCode " << outCode;
    }
    EngineHostSet(host);
}

}  // namespace

ConvRun RunConv(const std::string& input, int32_t offset, int32_t size, int16_t jobMode,
                FileTypeFlags flags, bool keepHeader) {
    const std::string dir = FreshDir("conv");
    const std::string in = dir + "/in.dat", out = dir + "/out.tmp";
    WriteFile(in, input);
    ConvRun run;
    run.result = TavloConv(SettingContextGet(), WinPath(out), WinPath(in), offset, size, jobMode,
                           flags, keepHeader);
    run.outputExists = std::filesystem::exists(out);
    // Read before the UTF-8 repeats, which write to the same path.
    if (run.outputExists) run.output = ReadFile(out);
    EXPECT_EQ(ReadFile(in), input) << "the input must never change";
    // After a cancelled run the repeats, having no host to stop them, would finish and disagree
    // with ConvCancelled.
    if (EngineHostGet().IsRunning()) {
        Utf8OutputsAgree(in, out, run, offset, size, jobMode, flags, keepHeader);
    }
    return run;
}

ConvRun RunTextConv(const std::string& input, FileTypeFlags flags) {
    return RunConv(input, 0, static_cast<int32_t>(input.size()), ConvModeText, flags);
}

}  // namespace tavlo::test
