/*
 * Describes each stored option as one row of a constant table: name, field, default, permitted
 * values and help text. Every operation on an option works from its row and reaches the record
 * through the row's member pointer, so the type of the field decides how text is converted. There
 * are two ways in with different strictness: Load takes stored text and leaves the field alone
 * when it cannot use it, while Put takes a user's value, applies the row's range and reports
 * refusal. Load does not set defaults, so a record must have been through Reset first, as its
 * constructor ensures.
 */
#include "settings/SettingKeys.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace tavlo {
namespace {

constexpr const char* kFlagRule = "0 から 65535 (0xFFFF) までのフラグ値";

// `auto field` lets one helper take 16-bit and 32-bit members. Unless a row says otherwise, a
// stored number outside its range is still loaded as it is.
constexpr SettingKey NumberKey(const char* name, auto field, int64_t byDefault, SettingRange range,
                               const char* rule, const char* help,
                               SettingStored stored = SettingStored::AsIs) {
    return {name, SettingKind::Number, field, byDefault, "", range, stored, rule, help};
}

// Flags live in 16-bit signed fields, yet the range runs to 0xFFFF so that users can give every
// bit as a positive number. Put folds the upper half into the sign.
constexpr SettingKey FlagsKey(const char* name, int16_t SettingRecord::*field, int64_t byDefault,
                              const char* help) {
    return {name,
            SettingKind::Flags,
            field,
            byDefault,
            "",
            SettingWithin(0, 0xFFFF),
            SettingStored::AsIs,
            kFlagRule,
            help};
}

// The number 0 and the empty range only fill the row; text fields are never checked against them.
constexpr SettingKey TextKey(const char* name, SettingKind kind, std::string SettingRecord::*field,
                             const char* byDefault, const char* rule, const char* help) {
    return {name, kind, field, 0, byDefault, {}, SettingStored::AsIs, rule, help};
}

using R = SettingRecord;

// Keys that share a description are listed together in --help.
constexpr SettingKey kKeys[] = {
    NumberKey("ChkSize", &R::ChkSize, 10000, SettingWithin(0, INT32_MAX).Without(1, 99),
              "0 (全体) または 100 以上の整数",
              "ファイルの先頭から調査するバイト数 (10000、0 で全体)"),
    NumberKey("BinRate", &R::BinRate, 3, SettingWithin(0, 100), "0 から 100 までの整数",
              "テキストとみなすバイナリーデータの割合 % (3)"),
    FlagsKey("ExecMode", &R::ExecMode, 0,
             "0x0001 起動時に自動変換  0x0002 その後自動終了 (画面のある版で使用, 0)"),
    FlagsKey("FileMode", &R::FileMode, 0x0075,
             "0x0001 既存の出力を .bak で残す  0x0004 MacBinary のファイル名を使う\n"
             "0x0010 フォルダを入力にできる  0x0020 サブフォルダも変換する\n"
             "0x0040 拡張子の表に該当しないときは (クリエーター).タイプ を付ける\n"
             "0x0080 既存の出力をごみ箱へ移す\n"
             "0x0100 変換後に元ファイルを削除する  (0x0075)"),
    NumberKey("RsrcKeep", &R::RsrcKeep, 0, SettingWithin(0, 1), "0 または 1",
              "1 で MacBinary のリソースフォークと Finder 情報を出力の横の \"._\" + 出力名\n"
              "(AppleDouble) に残す (0)",
              SettingStored::Default),
    FlagsKey("ConvMode", &R::ConvMode, 0x000C,
             "0x0001 EOF (0x1A) を付ける  0x0002 ファイル名に使えない文字を FNCChar に\n"
             "0x0004 JIS/EUC を認識する  0x0008 外字を文字扱いする\n"
             "0x0010 外字を外字定義ファイルで変換する  (0x000C)"),
    // A negative width is no folding, in the operation-settings window as well.
    NumberKey("LineSize", &R::LineSize, 0, SettingWithin(INT16_MIN, INT16_MAX).RaisedTo(0),
              "0 (折り返さない) から 32767 までの整数",
              "テキストを折り返す桁数 (0 は折り返さない)"),
    NumberKey("OutCode", &R::OutCode, 0, SettingWithin(0, 3), "0 から 3 までの整数",
              "出力コード  0 シフトJIS (CR LF)  1 UTF-8 (LF)  2 UTF-8 (CR LF)\n"
              "3 UTF-8 BOM付き (CR LF)  (0)",
              SettingStored::Default),
    TextKey("FNCChar", SettingKind::Text, &R::FNCChar, "_", "任意の文字列 (空でもよい)",
            "ファイル名に使えない文字の代わりの文字列 (_)"),
    // Loading puts the program folder's GaiTbl.txt in its place.
    TextKey("GaijiTable", SettingKind::Path, &R::GaijiTable, "", "外字定義ファイルのパス",
            "外字定義ファイルのパス (プログラムのフォルダの GaiTbl.txt)"),
    NumberKey("SfxSetWidth", &R::SfxSetWidth, 0, SettingWithin(0, INT32_MAX), "0 以上の整数",
              "拡張子一覧の画面の大きさ (0)"),
    NumberKey("SfxSetHeight", &R::SfxSetHeight, 0, SettingWithin(0, INT32_MAX), "0 以上の整数",
              "拡張子一覧の画面の大きさ (0)"),
    // Saving compares it with this program's version as a number.
    TextKey("Version", SettingKind::Version, &R::Version, "0.0", "2.9 のような版の数値",
            "設定を保存した最も新しい版 (保存時、この版より古ければ 2.9 になります)"),
};

// A number's range and default lie within its field, so no value the
// table lets through is cut when it is put into the field.
template <typename T>
constexpr bool Fits(int64_t n) {
    // The comparison is made in 64 bits, before any narrowing could hide an excess.
    return n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
}
// Runs at compile time over the whole table. Flags rows are passed over because 0xFFFF does not
// fit int16_t by design, and text rows because they have no number.
consteval bool NumbersFitTheirFields() {
    for (const SettingKey& k : kKeys) {
        if (k.kind != SettingKind::Number) continue;
        const bool narrow = std::holds_alternative<int16_t SettingRecord::*>(k.field);
        const bool fit = narrow ? Fits<int16_t>(k.range.low) && Fits<int16_t>(k.range.high) &&
                                      Fits<int16_t>(k.number)
                                : Fits<int32_t>(k.range.low) && Fits<int32_t>(k.range.high) &&
                                      Fits<int32_t>(k.number);
        // A Number row that points at a string field is refused too; the 32-bit test alone would
        // let it through.
        if (!fit || std::holds_alternative<std::string SettingRecord::*>(k.field)) return false;
    }
    return true;
}
// A new row with a range or default too wide for its field stops the build here.
static_assert(NumbersFitTheirFields());

// Calls `use` with the field itself.
template <typename Record, typename Use>
void FieldUse(const SettingField& field, Record& record, Use use) {
    // Record may be const, in which case the field arrives const as well; StoredText relies on
    // this.
    std::visit([&](auto member) { use(record.*member); }, field);
}

// References and const are stripped first, because the callers pass decltype of a reference
// parameter.
template <typename T>
constexpr bool kIsText = std::is_same_v<std::remove_cvref_t<T>, std::string>;

// A number as --set takes it: decimal, or hexadecimal after "0x" when
// `hexAllowed`; nothing else around it.
std::optional<int64_t> GivenNumber(const std::string& text, bool hexAllowed) {
    // A minus sign is accepted here, so refusing negative values is left to the caller's range.
    // Blanks and a leading plus are not accepted.
    int base = 10;
    std::string_view digits = text;
    if (hexAllowed && (digits.starts_with("0x") || digits.starts_with("0X"))) {
        digits.remove_prefix(2);
        base = 16;
    }
    // Catches empty text and a bare "0x".
    if (digits.empty()) return std::nullopt;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, base);
    // The error code catches numbers beyond 64 bits, and the end test catches leftovers: "12a"
    // stops after 12 and is refused.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

bool InRange(int64_t n, int64_t low, int64_t high) {
    return n >= low && n <= high;
}

// "major.minor" (a missing minor counts as 0), each a decimal number that
// fits 32 bits.
bool VersionText(const std::string& text) {
    // Without a dot, substr takes the whole text as major, so "2" is read as 2 and 0. "2." fails
    // on its empty minor, and "2.9.1" fails because "9.1" is not a whole number.
    const size_t dot = text.find('.');
    const std::string major = text.substr(0, dot);
    const std::string minor = dot == std::string::npos ? "0" : text.substr(dot + 1);
    const auto a = GivenNumber(major, false);
    const auto b = GivenNumber(minor, false);
    return a && b && InRange(*a, 0, INT32_MAX) && InRange(*b, 0, INT32_MAX);
}

}  // namespace

// Reads numbers from the store more loosely than GivenNumber: blanks or tabs around the number and
// a leading plus are allowed, so " +12 " gives 12. Only decimal is read, and "12 3" is refused.
std::optional<int64_t> SettingStoredNumber(const std::string& text, int64_t low, int64_t high) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    // Text that is empty or all blanks must leave here, before the positions are used as offsets.
    if (b == std::string::npos) return std::nullopt;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // from_chars does not accept a plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !InRange(value, low, high)) return std::nullopt;
    return value;
}

void SettingKey::Reset(SettingRecord& record) const {
    FieldUse(field, record, [&](auto& f) {
        if constexpr (kIsText<decltype(f)>)
            f = text;
        else
            f = static_cast<std::remove_cvref_t<decltype(f)>>(number);
    });
}

// Numbers are written as signed decimals, flags included: a field with only bit 0x8000 set is
// written as -32768, which Load can read back into the same 16 bits.
std::string SettingKey::StoredText(const SettingRecord& record) const {
    std::string out;
    FieldUse(field, record, [&](const auto& f) {
        if constexpr (kIsText<decltype(f)>)
            out = f;
        else
            out = std::to_string(f);
    });
    return out;
}

void SettingKey::Load(SettingRecord& record, const std::optional<std::string>& value) const {
    // A key absent from the store keeps the field's present value.
    if (!value) return;
    FieldUse(field, record, [&](auto& f) {
        using T = std::remove_cvref_t<decltype(f)>;
        if constexpr (kIsText<T>) {
            // Stored text is taken without the checks Put makes for paths and versions.
            f = *value;
        } else if (const auto v = SettingStoredNumber(*value, std::numeric_limits<T>::min(),
                                                      std::numeric_limits<T>::max())) {
            // The limits of the field's type have already been applied. An AsIs row takes what
            // remains, so a stored ChkSize of 50 is kept although Put refuses it. For other rows a
            // value outside the range, such as 5 for OutCode, leaves the field unchanged.
            if (stored == SettingStored::AsIs || InRange(*v, range.low, range.high))
                f = static_cast<T>(*v);
        }
    });
}

// Returns whether the value was accepted; a refused value leaves the record untouched.
bool SettingKey::Put(SettingRecord& record, const std::string& value) const {
    bool taken = false;
    FieldUse(field, record, [&](auto& f) {
        using T = std::remove_cvref_t<decltype(f)>;
        if constexpr (kIsText<T>) {
            // A path must not be empty and a version must parse; other text is accepted as it is,
            // even empty.
            taken = kind == SettingKind::Path      ? !value.empty()
                    : kind == SettingKind::Version ? VersionText(value)
                                                   : true;
            if (taken) f = value;
        } else {
            // Hexadecimal is accepted for flags only. The parsed number then goes through Given,
            // which may refuse or raise it.
            const auto given = GivenNumber(value, kind == SettingKind::Flags);
            const auto n = given ? Given(*given) : std::nullopt;
            taken = n.has_value();
            // Leaves only the lambda; Put itself still returns `taken`, now false.
            if (!taken) return;
            // Going through uint16_t keeps the bit pattern: 0xFFFF is stored as -1, with all 16
            // bits set.
            f = kind == SettingKind::Flags ? static_cast<T>(static_cast<uint16_t>(*n))
                                           : static_cast<T>(*n);
        }
    });
    return taken;
}

// Applies the row's range to a number from the user. For ChkSize, 0 and 100 pass while 50 falls
// into the gap from 1 to 99; for LineSize, -5 is in range and is raised to the floor of 0.
std::optional<int64_t> SettingKey::Given(int64_t n) const {
    if (!InRange(n, range.low, range.high) || InRange(n, range.gapLow, range.gapHigh))
        return std::nullopt;
    return std::max(n, range.floor);
}

// The span views the static table, so it and pointers to its rows stay valid for the whole run.
std::span<const SettingKey> SettingKeys() {
    return kKeys;
}

const SettingKey* SettingKeyFind(std::string_view name) {
    const auto same = [](std::string_view a, std::string_view b) {
        // Comparing with both ends given makes the lengths count, so "Chk" does not match ChkSize.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) {
                // Folds only ASCII letters, independent of the locale, so "chksize" finds ChkSize
                // on any host.
                return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            };
            return lower(x) == lower(y);
        });
    };
    for (const SettingKey& k : kKeys)
        if (same(k.name, name)) return &k;
    // An unknown name gives null, which the caller must test before using the row.
    return nullptr;
}

}  // namespace tavlo
