/*
 * Maps a field or check box to its window control, the second enumerator being the fallback, and
 * counts a text's code points.
 */
#include "jobs/MainState.h"

#include "platform/Utf8.h"

namespace tavlo {

MainControl ControlOf(FieldId f) {
    return f == FieldId::InFile ? MainControl::txtInFile : MainControl::txtOutFile;
}

MainControl ControlOf(CheckId c) {
    return c == CheckId::TextCnv ? MainControl::chkTextCnv : MainControl::chkMBCut;
}

int CharCount(const std::string& text) {
    return static_cast<int>(Utf8CharCount(text));
}

}  // namespace tavlo
