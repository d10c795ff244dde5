/*
 * Builds byte vectors for the survey tests and swaps two global settings for the lifetime of a
 * scope object.
 */
#include "tests/engine/SurveyFixture.h"

#include "settings/Setting.h"

namespace tavlo::test {

ByteVec Bytes(std::initializer_list<int> values) {
    ByteVec out;
    out.reserve(values.size());
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

ByteVec BytesOf(const std::string& text, int pad) {
    ByteVec out(text.begin(), text.end());
    out.insert(out.end(), static_cast<size_t>(pad), 0);
    return out;
}

// The old values are saved in the initializer list, before the body overwrites the globals, so
// nested scopes unwind in order.
SurveySettingScope::SurveySettingScope(int16_t convMode, int16_t binRate)
    : convMode_(Setting.ConvMode), binRate_(Setting.BinRate) {
    Setting.ConvMode = convMode;
    Setting.BinRate = binRate;
}

SurveySettingScope::~SurveySettingScope() {
    Setting.ConvMode = convMode_;
    Setting.BinRate = binRate_;
}

}  // namespace tavlo::test
