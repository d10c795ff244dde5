#pragma once
// What the report window's controller asks of its window: the title, the
// text shown, the clipboard, the window's handle, showing it modally and
// closing it. The Qt window and the tests' headless view implement it; none
// of these calls comes back into the controller.
#include <cstdint>
#include <string>

#include "platform/MsgBox.h"

namespace tavlo {

class ReportView : public MsgBoxView {
public:
    virtual void CaptionShow(const std::string& caption) = 0;
    // txtReport's text, CR LF line ends as the report has them.
    virtual void ReportTextShow(const std::string& text) = 0;
    // Clears the clipboard and puts the text on it, exactly as given.
    virtual void ClipboardTextPut(const std::string& text) = 0;
    // The owner handle the file dialogs get.
    virtual int64_t WindowHandle() const = 0;
    // Shows the window modally; returns once it is closed.
    virtual void ModalShow() = 0;
    virtual void Close() = 0;
};

}  // namespace tavlo
