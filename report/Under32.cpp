/*
 * Limits a report to what the window can show, measuring it in code page 932 bytes and warning the
 * user before cutting.
 */
#include "report/Under32.h"

#include "platform/Cp932.h"
#include "platform/MsgBox.h"

namespace tavlo {

std::string Under32(const std::string& str, MsgBoxView& boxes) {
    const std::string bytes = Cp932Encode(str);
    // A text of exactly the limit is returned unchanged, without a trip through the code page.
    if (bytes.size() <= kReportShowLimit) return str;
    boxes.MsgBox(
        "表示内容が限界に達しました。\r\n"
        "全てを参照したい場合は一旦ファイルに保存し、WordPad "
        "などの他のプログラムで閲覧してください(^^;",
        MsgButtons::Ok, MsgIcon::Exclamation);
    return Cp932Decode(bytes.substr(0, Cp932CutPoint(bytes, kReportShowLimit)));
}

}  // namespace tavlo
