// tavlo-cli's option parser and its --set handling on arbitrary arguments
// (the input's NUL-separated parts).
//   - The inputs are, in order, a selection of the arguments themselves.
//   - Options that parse are written back as a canonical command line
//     (actions and switches, "-o VALUE", "--set KEY=VALUE", "--", the
//     inputs), which parses into the very same options.
//   - A --set that is refused leaves the Setting record as it was; one that
//     is accepted, written back from the field it set, is accepted again and
//     gives the same record.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/SettingOverride.h"
#include "fuzz/FuzzSupport.h"
#include "settings/Setting.h"

using namespace tavlo;
using namespace tavlo::cli;

namespace {

bool SameOptions(const CliOptions& a, const CliOptions& b) {
    return a.action == b.action && a.inputs == b.inputs && a.outputs == b.outputs &&
           a.textCnv == b.textCnv && a.mbCut == b.mbCut && a.settings == b.settings &&
           a.saveSettings == b.saveSettings;
}

bool SameRecord(const SettingRecord& a, const SettingRecord& b) {
    return a.ChkSize == b.ChkSize && a.BinRate == b.BinRate && a.ExecMode == b.ExecMode &&
           a.FileMode == b.FileMode && a.LineSize == b.LineSize && a.ConvMode == b.ConvMode &&
           a.FNCChar == b.FNCChar && a.GaijiTable == b.GaijiTable &&
           a.SfxSetWidth == b.SfxSetWidth && a.SfxSetHeight == b.SfxSetHeight &&
           a.Version == b.Version;
}

std::vector<std::string> Canonical(const CliOptions& o) {
    std::vector<std::string> args;
    if (o.action == Action::Report) args.push_back("--report");
    if (o.action == Action::List) args.push_back("--list");
    if (o.textCnv) args.push_back(*o.textCnv ? "--text" : "--no-text");
    if (o.mbCut) args.push_back(*o.mbCut ? "--strip" : "--keep-header");
    if (o.saveSettings) args.push_back("--save-settings");
    for (const std::string& out : o.outputs) {
        args.push_back("-o");
        args.push_back(out);
    }
    for (const auto& [key, value] : o.settings) {
        args.push_back("--set");
        args.push_back(key + "=" + value);
    }
    args.push_back("--");
    args.insert(args.end(), o.inputs.begin(), o.inputs.end());
    return args;
}

void SubsequenceCheck(const std::vector<std::string>& picked,
                      const std::vector<std::string>& args) {
    size_t at = 0;
    for (const std::string& p : picked) {
        while (at < args.size() && args[at] != p) ++at;
        FUZZ_CHECK(at < args.size());
        ++at;
    }
}

// The field a key names, as text that --set takes.
std::string FieldText(const std::string& key) {
    std::string k;
    for (char c : key) k += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const SettingRecord& s = Setting;
    if (k == "chksize") return std::to_string(s.ChkSize);
    if (k == "binrate") return std::to_string(s.BinRate);
    if (k == "execmode") return std::to_string(static_cast<uint16_t>(s.ExecMode));
    if (k == "filemode") return std::to_string(static_cast<uint16_t>(s.FileMode));
    if (k == "convmode") return std::to_string(static_cast<uint16_t>(s.ConvMode));
    if (k == "linesize") return std::to_string(s.LineSize);
    if (k == "fncchar") return s.FNCChar;
    if (k == "gaijitable") return s.GaijiTable;
    if (k == "sfxsetwidth") return std::to_string(s.SfxSetWidth);
    if (k == "sfxsetheight") return std::to_string(s.SfxSetHeight);
    if (k == "version") return s.Version;
    fuzz::Fail("an accepted key that names no field", __FILE__, __LINE__);
}

void OverrideCheck(const std::string& key, const std::string& value) {
    const SettingRecord before = Setting;
    if (!SettingOverride(key, value).empty()) {
        FUZZ_CHECK(SameRecord(Setting, before));
        return;
    }
    const SettingRecord after = Setting;
    FUZZ_CHECK(SettingOverride(key, FieldText(key)).empty());
    FUZZ_CHECK(SameRecord(Setting, after));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const std::vector<std::string> args =
        size == 0 ? std::vector<std::string>{} : fuzz::PiecesSplit(text, 64);
    CliOptions options;
    if (!CliOptionsParse(args, options).empty()) return 0;
    SubsequenceCheck(options.inputs, args);
    if (options.action == Action::Help || options.action == Action::Version) return 0;

    CliOptions again;
    FUZZ_CHECK(CliOptionsParse(Canonical(options), again).empty());
    FUZZ_CHECK(SameOptions(again, options));

    Setting = SettingRecord{};
    for (const auto& [key, value] : options.settings) OverrideCheck(key, value);
    return 0;
}
