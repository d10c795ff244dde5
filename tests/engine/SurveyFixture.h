#pragma once
// Helpers for the classifier and survey tests: byte literals, a scope that
// sets the survey's settings and restores them, and a counting host.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/file/EngineHost.h"

namespace tavlo::test {

using ByteVec = std::vector<uint8_t>;

// Bytes from a list of values 0..255.
ByteVec Bytes(std::initializer_list<int> values);
// Bytes of a string, followed by `pad` zero bytes (the look-ahead).
ByteVec BytesOf(const std::string& text, int pad = 0);

// Sets ConvMode and BinRate for one test and restores them afterwards.
class SurveySettingScope {
public:
    SurveySettingScope(int16_t convMode, int16_t binRate = 3);
    ~SurveySettingScope();
    SurveySettingScope(const SurveySettingScope&) = delete;
    SurveySettingScope& operator=(const SurveySettingScope&) = delete;

private:
    int16_t convMode_;
    int16_t binRate_;
};

// Counts DoEvents calls while installed.
class CountingHost : public EngineHost {
public:
    CountingHost() { EngineHostSet(this); }
    ~CountingHost() override { EngineHostSet(nullptr); }
    void DoEvents() override { ++events; }
    int events = 0;
};

}  // namespace tavlo::test
