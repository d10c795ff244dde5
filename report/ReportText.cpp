// The report of one file, composed from its facts.
#include "report/ReportText.h"

#include <cmath>
#include <cstdio>

#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/Utf8.h"
#include "report/ReportFormat.h"
#include "settings/Setting.h"

namespace tavlo {

namespace {

constexpr const char* kCrLf = "\r\n";

// "##0.0": one decimal, halves rounded away from zero.
std::string OneDecimal(double value) {
    // Rounding before printing settles exact halves: 0.25 becomes 2.5, then 3, then 0.3, where
    // "%.1f" alone would usually print 0.2.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::round(value * 10.0) / 10.0);
    return buf;
}

// Survey sentences are gathered in a line buffer: a short beginning is
// joined with the next part, a long one (over 30 characters) gets its own line.
class LineBuffer {
public:
    // Holds a reference to the report being built, which callers also append to directly. They
    // must flush first, or the buffered words land after text they should precede.
    explicit LineBuffer(std::string& out) : out_(out) {}
    void Append(const std::string& s) { line_ += s; }
    void Check() {
        // Counts characters, not UTF-8 bytes, since a kana or kanji takes three bytes. Exactly 30
        // characters still stay in the buffer.
        if (Utf8ToU32(line_).size() > 30) Flush();
    }
    void Flush() {
        // An empty buffer still yields a CR LF, that is, a blank line, so a caller that may
        // already have flushed asks Empty first.
        out_ += line_ + kCrLf;
        line_.clear();
    }
    bool Empty() const { return line_.empty(); }

private:
    std::string& out_;
    std::string line_;
};

// The sentence is phrase plus one of two endings. The members are bare pointers, so they must
// point to literals or to strings that live as long as the program.
struct LineEndPhrase {
    const char* phrase;
    const char* continues;  // ConvJisEuc set: the code system follows
    const char* ends;       // ConvJisEuc clear: the sentence ends
};

// Tests run from three line-end forms down to one; a single-form test placed earlier would hide
// the mixtures.
LineEndPhrase LineEndPhraseGet(FileTypeFlags f) {
    const bool dos = f & DOS, mac = f & Mac, unix = f & Unix;
    const char* mixed = "形式が混在して";
    // These strings are static because the returned struct keeps their c_str() pointers, which
    // would dangle if the strings were locals.
    static const std::string dosMac = std::string("DOS/Windows形式とMacintosh") + mixed;
    static const std::string dosUnix = std::string("DOS/Windows形式とUnix") + mixed;
    static const std::string macUnix = std::string("Macintosh形式とUnix") + mixed;
    static const std::string all = std::string("DOS/Windows形式とMacintosh形式とUnix") + mixed;
    if (dos && mac && unix) return {all.c_str(), "おり、", "います。"};
    if (dos && mac) return {dosMac.c_str(), "おり、", "います。"};
    if (dos && unix) return {dosUnix.c_str(), "おり、", "います。"};
    if (mac && unix) return {macUnix.c_str(), "おり、", "います。"};
    if (dos) return {"DOS/Windows形式で", "、", "す。"};
    if (mac) return {"Macintosh形式で", "、", "す。"};
    if (unix) return {"Unix形式で", "、", "す。"};
    // No line end was found: the phrase is completed as a negative, either leading on to the code
    // system or closing the sentence.
    return {"含まれて", "おらず、", "いません。"};
}

// As with the line ends, mixtures are tested before single codes. With none of the three bits set,
// the text is reported as ASCII only.
std::string CodeSystemPhrase(FileTypeFlags f) {
    const bool sjis = f & SJis, jis = f & Jis, euc = f & Euc;
    const std::string mixed = "が混在しています。";
    if (sjis && jis && euc) return "シフトJISとJISコードとEUCコード" + mixed;
    if (sjis && jis) return "シフトJISとJISコード" + mixed;
    if (sjis && euc) return "シフトJISとEUCコード" + mixed;
    if (jis && euc) return "JISｺｰﾄﾞとEUCコード" + mixed;
    if (sjis) return "コード体系はシフトJISです。";
    if (jis) return "コード体系はJISコードです。";
    if (euc) return "コード体系はEUCコードです。";
    return "コード体系はASCIIコードのみです。";
}

std::string AttrLine(int a) {
    std::string line = "属性    :";
    // "Ordinary" is said only when none of the four named bits is set; other bits in the word do
    // not prevent it.
    if (!(a & (kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrFolder))) line += "通常ファイル ";
    if (a & kAttrReadOnly) line += "読み取り専用ファイル ";
    if (a & kAttrHidden) line += "隠しファイル ";
    if (a & kAttrSystem) line += "システムファイル ";
    if (a & kAttrFolder) line += "フォルダ ";
    return line + kCrLf;
}

// Expects the opening words of the sentence in `line`, unless Check has already written them out.
// Sentences with a fixed place of their own go straight to `out`, which is correct only while the
// buffer is empty.
void TextSentences(std::string& out, LineBuffer& line, FileTypeFlags f, bool partial) {
    const bool jisEuc = Setting.ConvMode & ConvJisEuc;
    line.Append(std::string("テキストファイル") + (partial ? "と思われます。" : "です。"));
    line.Flush();
    if (f & Bin) {
        out += "ただし、このファイルには " + std::to_string(Setting.BinRate) +
               "％以下のバイナリーデータが含まれています。" + kCrLf;
    }
    const LineEndPhrase le = LineEndPhraseGet(f);
    line.Append(std::string("改行コードは") + le.phrase + (jisEuc ? le.continues : le.ends));
    // With DOS line ends alone, the continuing form has 21 characters and stays, so the code
    // system joins it on one line. The DOS and Unix mixture has 34 and gets its own line.
    line.Check();
    if (jisEuc) {
        line.Append(CodeSystemPhrase(f));
        line.Flush();
    } else if (!line.Empty()) {
        // The sentence is complete without a code system. If Check has already written it, a
        // second flush would add a blank line.
        line.Flush();
    }
    if (f & (SJisGaiji | JisGaiji | EucGaiji))
        out += std::string("また、このテキストには外字が含まれています。") + kCrLf;
    // The end mark is mentioned only when the file differs from the ConvEof setting: missing
    // though wanted, or present though not wanted.
    const bool eofWanted = Setting.ConvMode & ConvEof;
    if (eofWanted && !(f & EofMark))
        out += std::string("ファイルの終端にはEOFがありません。") + kCrLf;
    if (!eofWanted && (f & EofMark))
        out += std::string("ファイルの終端にはEOFが付いています。") + kCrLf;
    // Bytes counted as binary may be characters whose recognition is switched off, so the hint
    // names the options that are off. With both options on, `options` stays empty and no hint is
    // written.
    if (f & Bin) {
        std::string options, codes;
        if (!jisEuc) {
            options = "[JIS/EUCを認識する]";
            codes = "他の文字コード";
        }
        if (!(Setting.ConvMode & ConvGaijiChar)) {
            if (!options.empty()) options += "と";
            options += "[外字を文字扱いする]";
            if (!codes.empty()) codes += "や";
            codes += "外字コード";
        }
        if (!options.empty()) {
            out += std::string(kCrLf) + "　動作設定の" + options + "にチェックが無いので、" +
                   kCrLf + codes + "が含まれている" + "可能性もあります。" + kCrLf;
        }
    }
}

void Utf8Sentences(std::string& out, LineBuffer& line, const Utf8Facts& u, bool partial) {
    line.Append(std::string("テキストファイル") + (partial ? "と思われます。" : "です。"));
    line.Flush();
    const LineEndPhrase le = LineEndPhraseGet(u.lineEnds);
    // The continuing form is used whatever ConvJisEuc says, because the code system always follows
    // here.
    line.Append(std::string("改行コードは") + le.phrase + le.continues);
    line.Check();
    line.Append("コード体系はUTF-8です。");
    line.Flush();
    if (!u.fits) {
        out += std::string(
                   "シフトJISに無い文字か制御文字が含まれているため、テキスト変換はしません。") +
               kCrLf;
    }
    const bool eofWanted = Setting.ConvMode & ConvEof;
    if (eofWanted && !u.eofLast) out += std::string("ファイルの終端にはEOFがありません。") + kCrLf;
    if (!eofWanted && u.eofLast)
        out += std::string("ファイルの終端にはEOFが付いています。") + kCrLf;
}

// Relies on the sentences before it having been flushed: the first CR LF then makes a blank line.
// The last line, with the original name, ends without CR LF.
void MacBinaryBlock(std::string& out, const FileReportFacts& r) {
    const MBInfo& i = r.info;
    out += kCrLf;
    switch (i.Wrapper) {
        case MacWrapper::MacBinary:
            out += "このファイルにはMacBinaryが付加されています。";
            break;
        case MacWrapper::AppleSingle:
            out += "このファイルはAppleSingle形式です。";
            break;
        case MacWrapper::BinHex:
            out += "このファイルはBinHex 4.0形式です。";
            break;
    }
    out += std::string(kCrLf) + "以下は Macintosh での情報です。" + kCrLf;
    // BinHex carries no dates, nor need an AppleSingle file.
    if (i.DatesKnown) {
        out += "作成日時          :" + DateText(i.Created) + kCrLf;
        out += "更新日時          :" + DateText(i.Modified) + kCrLf;
    }
    out += "データフォーク    :" + GroupedNumber(i.DataForkLen) + " Byte" + kCrLf;
    out += "リソースフォーク  :" + GroupedNumber(i.RsrcForkLen) + " Byte" + kCrLf;
    out += "ファイルタイプ    :[" + i.FileType + "]" + kCrLf;
    out += "ファイルクリエータ:[" + i.Creator + "]" + kCrLf;
    if (!r.suffixFound) {
        out += std::string("対応する拡張子は登録されていません。") + kCrLf;
    } else {
        // A matching entry may have an empty extension, which is shown as "none" and differs from
        // having no entry. Otherwise the dot is added here, as the table's text is used without
        // one.
        out += "対応する拡張子は[" +
               (r.suffixExt.empty() ? std::string("無し") : "." + r.suffixExt) + "]";
        if (!r.suffixDesc.empty()) out += " (" + r.suffixDesc + ")";
        out += std::string("です。") + kCrLf;
    }
    out += "オリジナルのファイル名は[" + i.FileName + "]です。";
}

}  // namespace

std::string DateText(const SYSTEMTIME& t) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    char buf[64];
    // The remainder keeps the weekday index inside the seven names even if the field holds a
    // larger number.
    std::snprintf(buf, sizeof buf, "%04u/%02u/%02u(%s) %02u:%02u:%02u", unsigned{t.wYear},
                  unsigned{t.wMonth}, unsigned{t.wDay}, kWeekdays[t.wDayOfWeek % 7],
                  unsigned{t.wHour}, unsigned{t.wMinute}, unsigned{t.wSecond});
    return buf;
}

// Inserts commas from the right, so positions still to come do not shift: 1234567 becomes 1234,567
// and then 1,234,567. Stopping at 0 avoids a leading comma in 123, and the sign is added last so
// that it is not counted as a digit.
std::string GroupedNumber(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return n < 0 ? "-" + digits : digits;
}

// Converts the path for reading and then shares the one heading form; text already converted
// belongs in ReportHeadingShown.
std::string ReportHeading(const std::string& path) {
    return ReportHeadingShown(PathShown(path));
}

std::string ReportHeadingShown(const std::string& shown) {
    return "--- [" + shown + "]の調査結果 ---" + kCrLf;
}

std::string FileReportText(const FileReportFacts& r) {
    std::string out = ReportHeading(r.path);
    if (r.timesKnown) {
        out += "作成日時:" + DateText(r.created) + kCrLf;
        out += "更新日時:" + DateText(r.modified) + kCrLf;
    }
    if (r.attr != 0) out += AttrLine(r.attr);
    out += "サイズ  :" + GroupedNumber(r.size) + " Byte" + kCrLf;
    // There is no content to describe. A size that could not be read also arrives as 0 and stops
    // here.
    if (r.size == 0) return out;
    out += kCrLf;

    LineBuffer line(out);
    // ChkSize 0 means the whole file, and a file no longer than ChkSize was read whole too. Only a
    // real part gets the percentage and the weaker "seems to be" wording; 10000 of 40000 bytes
    // gives 25.0.
    const bool partial = Setting.ChkSize != 0 && Setting.ChkSize < r.size;
    if (partial) {
        line.Append(
            "先頭から " + GroupedNumber(Setting.ChkSize) + " Byte (" +
            OneDecimal(static_cast<double>(Setting.ChkSize) / static_cast<double>(r.size) * 100.0) +
            "％)");
    } else {
        line.Append("全データ");
    }
    line.Append("の調査結果、このファイルは");
    // The opening for a whole file has 17 characters and stays joined to the verdict. The partial
    // opening for 10,000 bytes at 25.0 percent has 37 and gets its own line.
    line.Check();
    // UTF-8 is tested first because it is recognised apart from flags; a UTF-8 text with flags 0
    // would otherwise be called binary.
    if (r.utf8.utf8) {
        Utf8Sentences(out, line, r.utf8, partial);
    } else if (r.flags == 0) {
        line.Append("バイナリーファイルです。");
        line.Flush();
    } else {
        TextSentences(out, line, r.flags, partial);
    }
    if (r.kind == 1) MacBinaryBlock(out, r);
    return out;
}

}  // namespace tavlo
