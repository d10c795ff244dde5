/*
 * Builds the --help and --version texts as UTF-8 strings for the caller to print. HelpText joins
 * fixed text with parts made from the settings table: the key names come from SettingOverrideKeys
 * and their descriptions from KeyLines. A key added to that table therefore appears in the help by
 * itself, while options and exit codes are fixed text.
 */
#include "cli/HelpText.h"

#include <algorithm>
#include <string_view>

#include "cli/SettingOverride.h"
#include "settings/Setting.h"
#include "settings/SettingKeys.h"

namespace tavlo::cli {
namespace {

// One entry per key: its name (and those of the keys after it with the same
// description) in a column, then the description, its further lines below.
std::string KeyLines() {
    // With the two leading spaces, descriptions start after 15 characters, which is also the
    // indent of their further lines.
    constexpr size_t kColumn = 13;
    std::string out;
    const auto keys = SettingKeys();
    // There is no step here because the inner loop moves i past at least one key on each pass.
    for (size_t i = 0; i < keys.size();) {
        std::string names = keys[i].name;
        const std::string_view help = keys[i].help;
        // Only neighbours in the table are merged; the same description further down gets an entry
        // of its own.
        for (++i; i < keys.size() && help == keys[i].help; ++i)
            names += ", " + std::string(keys[i].name);
        // At least two spaces follow the names. Names of 5 characters are padded to 13, but names
        // of 20 take 22 and push their description to the right.
        names.resize(std::max(kColumn, names.size() + 2), ' ');
        out += "  " + names;
        // The test is <= so that an empty description still gives one pass, and with it the line
        // end after the name.
        for (size_t at = 0; at <= help.size();) {
            // For the last line find returns npos, which min turns into the end of the text.
            const size_t end = std::min(help.find('\n', at), help.size());
            if (at > 0) out += std::string(2 + kColumn, ' ');
            out += std::string(help.substr(at, end - at)) + "\n";
            // Steps over the line feed. For "ab\ncd" the lines run from 0 to 2 and from 3 to 5,
            // then at is 6 and the loop ends.
            at = end + 1;
        }
    }
    return out;
}

}  // namespace

// The exit codes listed here repeat kExitUsage, kExitSettingsUnsaved, kInterruptExit and the
// results of ExitStatusGet, so a change there has to be made here too. The same holds for the
// options, which CliOptionsParse reads, and for the two key names in the --set example.
std::string HelpText() {
    return std::string(
               "使い方: tavlo-cli [オプション] 入力...\n"
               "        tavlo-cli --report 入力\n"
               "        tavlo-cli --list 入力...\n"
               "\n"
               "Macintosh のファイル (MacBinary、AppleSingle、BinHex、シフトJIS/JIS/EUC/UTF-8 の\n"
               "テキスト) を PC で使えるファイルに変換します。画面のない Tavlo で、\n"
               "メインウィンドウと同じ処理を行います。\n"
               "入力はファイル、フォルダ、ワイルドカード (*, ?) のいずれかです。複数指定すると\n"
               "\"...\",\"...\" の一覧として一括変換します。パスはこのシステムの形式 "
               "(絶対パスまたは\n"
               "現在のフォルダからの相対パス) で指定します。\n"
               "出力名は入力ごとに自動設定されます (MacBinary、AppleSingle、BinHex ならその\n"
               "ファイル名と拡張子表による拡張子、フォルダやワイルドカードなら同じフォルダ)。\n"
               "変換の要否 (テキスト変換、MacBinary除去) もファイルごとに自動で判定します。\n"
               "同じ実行で先に作った出力やバックアップと名前が重なるときは、\n"
               "\"名前(2).拡張子\" のように次の空いた名前にします。\n"
               "\n"
               "オプション:\n"
               "  -o, --output 出力     出力ファイル/フォルダを自動設定の代わりに指定します。\n"
               "                        入力一つにつき一回、入力と同じ順に指定します。\n"
               "  --text, --no-text     ファイル一つの変換で [ﾃｷｽﾄ変換] "
               "を強制的に有効/無効にします。\n"
               "  --strip, --keep-header\n"
               "                        ファイル一つの変換で [MacBinary除去] "
               "を有効/無効にします。\n"
               "  --report 入力         入力の調査結果を表示します (何も書き込みません)。\n"
               "  --list 入力...        変換対象の一覧と、各ファイルの出力名の候補を表示します\n"
               "                        (何も書き込みません)。\n"
               "  --set 設定名=値       設定を今回の実行だけ変更します。何度でも指定できます。\n"
               "                        設定名: ") +
           SettingOverrideKeys() +
           "\n"
           "                        数値は10進数、フラグ値 (" +
           SettingOverrideKeys(true) +
           ") は\n"
           "                        0x で始まる16進数でも指定できます。\n"
           "                        例: --set ConvMode=0x0D --set LineSize=72\n"
           "  --save-settings       終了時に設定を保存します (--set の変更も保存されます)。\n"
           "                        Ctrl-C で変換を中断したときも保存します。\n"
           "                        指定しなければ設定は読むだけで、書き込みません。\n"
           "  -h, --help            この説明を表示します。\n"
           "  -V, --version         プログラム名と版を表示します。\n"
           "  --                    以降の引数をすべて入力として扱います。\n"
           "\n"
           "設定名の意味 (括弧内は既定値):\n" +
           KeyLines() +
           "\n"
           "メッセージは標準エラー出力に表示されます。標準エラー出力が端末のときは、\n"
           "変換中のファイル名と進み具合 (%) も表示します。メッセージの中のパスは\n"
           "このシステムの形式 (例: /tmp/a.txt) で書かれます。\n"
           "Ctrl-C で変換を中断します。変換中のファイルは出力されず、作業ファイルも残りません。\n"
           "\n"
           "終了コード:\n"
           "   0  正常に終了しました。\n"
           "   1  入力ファイルに問題があるか、変換できませんでした。\n"
           "      (--report では入力を読み込めなかったとき)\n"
           "   2  出力ファイル/フォルダに問題があります (名前が長すぎるときも)。\n"
           "   3  変換設定がされていません (ファイル一つの変換で --text, --no-text, --strip,\n"
           "      --keep-header を指定し、[ﾃｷｽﾄ変換] も [MacBinary除去] も選ばれていないとき。\n"
           "      例えば変換の要らないテキストに --no-text だけを指定したとき。これらを\n"
           "      指定しなければ、変換の要らないファイルはそのまま複写します)。\n"
           "  64  オプション、設定名または設定値が不正です。\n"
           "  74  設定を保存できませんでした (--save-settings)。\n"
           " 130  Ctrl-C で中断しました (変換がすべて終わった後の Ctrl-C では、\n"
           "      その結果の終了コードになります)。\n";
}

std::string VersionText() {
    return std::string("tavlo-cli (Tavlo) ") + ProgramVersion + "\n";
}

}  // namespace tavlo::cli
