/*
 * Turns the arguments into a CliOptions in one pass, then checks the combination, since options
 * may come in any order. Errors travel as text: the first one ends the loop and is returned for
 * display, and an empty string means success. On an error the options may already be partly
 * filled, so the caller has to look at the result first.
 */
#include "cli/CliOptions.h"

namespace tavlo::cli {

namespace {

// An option that takes a value, as "-o VALUE", "--set=VALUE" or "-oVALUE".
bool ValueOption(const std::vector<std::string>& args, size_t& i, const std::string& shortName,
                 const std::string& longName, std::string& value, std::string& error) {
    const std::string& a = args[i];
    if (a == shortName || (!longName.empty() && a == longName)) {
        if (i + 1 >= args.size()) {
            // Returns true although the value is missing: the option was recognised, and the
            // caller has to check the error before using the value.
            error = a + " の後に値がありません。";
            return true;
        }
        // Moves the caller's index on, so the value is not parsed again as an argument. It is
        // taken as it stands, even when it begins with a dash.
        value = args[++i];
        return true;
    }
    if (!longName.empty() && a.starts_with(longName + "=")) {
        value = a.substr(longName.size() + 1);
        return true;
    }
    // The joined form is for two-character names only: "-oout" gives "out".
    if (!shortName.empty() && shortName.size() == 2 && a.size() > 2 && a.starts_with(shortName)) {
        value = a.substr(2);
        return true;
    }
    return false;
}

// Action::Run stands for no choice made yet. Repeating the same action is accepted; a different
// second one is an error.
bool ActionSet(CliOptions& options, Action action, const std::string& name, std::string& error) {
    if (options.action != Action::Run && options.action != action) {
        error = name + " は --report / --list と一緒には指定できません。";
        return false;
    }
    options.action = action;
    return true;
}

}  // namespace

std::string CliOptionsParse(const std::vector<std::string>& args, CliOptions& options) {
    std::string error;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        std::string value;
        // A lone "-" and an empty argument count as inputs, as does everything after "--".
        if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
            options.inputs.push_back(a);
        } else if (a == "--") {
            optionsEnd = true;
        } else if (a == "-h" || a == "--help") {
            // Returns at once, so later arguments are not examined and the combination checks
            // below do not apply.
            options.action = Action::Help;
            return "";
        } else if (a == "-V" || a == "--version") {
            options.action = Action::Version;
            return "";
        } else if (a == "--report") {
            ActionSet(options, Action::Report, a, error);
        } else if (a == "--list") {
            ActionSet(options, Action::List, a, error);
        } else if (a == "--text" || a == "--no-text") {
            // Of several such options the last one wins.
            options.textCnv = a == "--text";
        } else if (a == "--strip" || a == "--keep-header") {
            options.mbCut = a == "--strip";
        } else if (a == "--save-settings") {
            options.saveSettings = true;
        } else if (ValueOption(args, i, "-o", "--output", value, error)) {
            if (error.empty()) options.outputs.push_back(value);
        } else if (ValueOption(args, i, "", "--set", value, error)) {
            if (!error.empty()) break;
            const size_t eq = value.find('=');
            // Only the first "=" separates, and a name must stand before it: "A=b=c" sets A to
            // "b=c", and "A=" sets it to empty text.
            if (eq == std::string::npos || eq == 0) {
                error = "--set には 設定名=値 の形で指定してください: " + value;
            } else {
                options.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            }
        } else {
            error = "不明なオプションです: " + a;
        }
    }
    if (!error.empty()) return error;
    if (options.action == Action::Report && options.inputs.size() != 1) {
        return "--report には入力ファイルを一つだけ指定してください。";
    }
    if (options.action == Action::List && options.inputs.empty()) {
        return "--list には入力を指定してください。";
    }
    // A run without inputs is accepted when it is only meant to save settings.
    if (options.action == Action::Run && options.inputs.empty() && !options.saveSettings) {
        return "入力ファイルが指定されていません。(--help で使い方を表示します)";
    }
    if (options.action != Action::Run && !options.outputs.empty()) {
        return "-o は変換するときだけ指定できます。";
    }
    return "";
}

}  // namespace tavlo::cli
