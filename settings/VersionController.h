#pragma once
// The version window fomVersion without its widgets: it names the program
// and its version, and "戻る" (Enter and Esc alike) and the close box close
// it. It reads nothing else and changes nothing.
#include "settings/VersionView.h"

namespace tavlo {

class VersionController {
public:
    explicit VersionController(VersionView& view) : view_(view) {}

    void Form_Load();
    void cmdExit_Click();
    void CloseRequest() { cmdExit_Click(); }

    const VersionControls& Controls() const { return controls_; }
    bool Closed() const { return closed_; }

private:
    VersionView& view_;
    VersionControls controls_;
    bool closed_ = false;
};

}  // namespace tavlo
