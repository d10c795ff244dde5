// UTF-8 texts: the recognition gives the same verdict however the range is
// cut into buffers, and a text the program converts comes out of the
// Shift-JIS pass as the same characters (line ends as CR LF, 0x1A dropped,
// the byte-order mark dropped): valid UTF-8 is never rewritten into anything
// else.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Convert.h"
#include "engine/Utf8Scan.h"
#include "fuzz/FuzzSupport.h"
#include "gaiji/SettingContext.h"
#include "jobs/Utf8Text.h"
#include "platform/Cp932.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// The characters a person sees: line ends as LF, no 0x1A.
std::string Seen(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c != '\x1a') {
            out += c;
        }
    }
    return out;
}

}  // namespace
}  // namespace tavlo

using namespace tavlo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) return 0;
    // The rule sets: strict, gaiji as characters, gaiji replaced.
    static const int16_t kModes[] = {ConvJisEuc, ConvJisEuc | ConvGaijiChar,
                                     ConvJisEuc | ConvGaijiChar | ConvGaijiTable};
    Setting.ConvMode = kModes[bytes[0] % 3];
    const size_t step = 1 + bytes[1] % 13;
    const std::string data(reinterpret_cast<const char*>(bytes + 2), size - 2);
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());

    Utf8Scan whole, pieces;
    Utf8ScanFeed(whole, {p, data.size()});
    for (size_t at = 0; at < data.size(); at += step) {
        Utf8ScanFeed(pieces, {p + at, std::min(step, data.size() - at)});
    }
    Utf8ScanEnd(whole, false);
    Utf8ScanEnd(pieces, false);
    FUZZ_CHECK(Utf8Text(whole) == Utf8Text(pieces));
    FUZZ_CHECK(whole.lineEnds == pieces.lineEnds && whole.eofLast == pieces.eofLast);
    FUZZ_CHECK(whole.controls == pieces.controls);
    if (!Utf8Text(whole) || whole.controls) return 0;

    const EngineContext ctx = SettingContextGet();
    std::string sjis;
    if (!Utf8ToCp932(ctx, data, sjis)) return 0;
    // The pass over the converted text, as one last chunk.
    const EngineContext pass = Utf8PassContext(ctx);
    std::vector<uint8_t> in(sjis.begin(), sjis.end());
    in.push_back(0);
    in.push_back(0);
    std::vector<uint8_t> out(4 * in.size() + 16);
    int16_t leftover = 0;
    CodeMode state = ModeSJis;
    int32_t outLen = 0;
    FUZZ_CHECK(TavloConvSubLite(pass, out, in, SJis | ModeSJis, leftover, state, outLen));
    const std::string converted(out.begin(), out.begin() + outLen);
    const std::string text = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? data.substr(3) : data;
    FUZZ_CHECK(Seen(Cp932Decode(converted)) == Seen(Cp932Names(text)));
    // Every line end is CR LF.
    for (size_t i = 0; i < converted.size(); ++i) {
        if (converted[i] == '\n') FUZZ_CHECK(i > 0 && converted[i - 1] == '\r');
        if (converted[i] == '\r') FUZZ_CHECK(i + 1 < converted.size() && converted[i + 1] == '\n');
    }
    return 0;
}
