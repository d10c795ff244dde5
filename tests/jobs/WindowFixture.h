#pragma once
// The main window's controller over the headless view, with a scripted file
// dialog, as the tests drive it.
#include <string>

#include "jobs/HeadlessMainView.h"
#include "jobs/MainController.h"
#include "platform/ComDlg.h"

namespace tavlo::test {

struct HeadlessWindow {
    HeadlessMainView view;
    FileDialogScript dialog;
    clsComDlg dialogs{&dialog};
    MainController window{view, dialogs};

    // Types into a field as a user does: `shown` is the field's whole text,
    // the caret at its end.
    void Type(FieldId f, const std::string& shown);
    // The texts of the message boxes shown so far.
    std::vector<std::string> MessageTexts() const;
};

}  // namespace tavlo::test
