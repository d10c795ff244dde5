#pragma once
// Helpers for the conversion tests: a scope for the conversion settings and
// the gaiji table, in-memory buffer conversion, and a file round trip through
// TavloConv with a host that records the progress display.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Convert.h"
#include "engine/Survey.h"
#include "engine/file/EngineHost.h"

namespace tavlo::test {

// Sets ConvMode and LineSize for one test and restores them, together with
// the gaiji table (reset to its default entry on entry and exit).
class ConvSettingScope {
public:
    explicit ConvSettingScope(int16_t convMode, int16_t lineSize = 0);
    ~ConvSettingScope();
    ConvSettingScope(const ConvSettingScope&) = delete;
    ConvSettingScope& operator=(const ConvSettingScope&) = delete;

private:
    int16_t convMode_;
    int16_t lineSize_;
};

// Adds one mapping to the gaiji table and keeps it sorted.
void GaijiMap(uint8_t lead, uint8_t trail, const std::string& replacement);

// Converts `in` as one last chunk (two zero bytes of look-ahead are added)
// with TavloConvSub, or TavloConvSubLite when ConvJisEuc is clear.
std::string ConvertLast(const std::string& in, FileTypeFlags flags = SJis | ModeSJis);
// Same, starting in and updating `state`.
std::string ConvertLast(const std::string& in, FileTypeFlags flags, CodeMode& state);

// Records what the conversion pass shows and stops the run after a number
// of DoEvents calls (never when stopAfter < 0).
class RecordingHost : public EngineHost {
public:
    explicit RecordingHost(int stopAfter = -1);
    ~RecordingHost() override;
    void DoEvents() override { ++events; }
    bool IsRunning() const override { return stopAfter_ < 0 || events < stopAfter_; }
    int ProgressFrameWidth() const override { return 200; }
    void ProgressBarWidthSet(int width) override { widths.push_back(width); }
    void ProgressTextSet(const std::string& text) override { captions.push_back(text); }
    void ProgressText2Set(const std::string& text) override { captions2.push_back(text); }

    int events = 0;
    std::vector<int> widths;
    std::vector<std::string> captions, captions2;

private:
    int stopAfter_;
};

// One TavloConv call on a fresh input file holding `input`; the output is
// written to a fresh folder.
struct ConvRun {
    ConvResult result = ConvDone;
    bool outputExists = false;
    std::string output;
};
ConvRun RunConv(const std::string& input, int32_t offset, int32_t size, int16_t jobMode,
                FileTypeFlags flags, bool keepHeader = false);
// Text conversion of the whole of `input`.
ConvRun RunTextConv(const std::string& input, FileTypeFlags flags = SJis | ModeSJis);

}  // namespace tavlo::test
