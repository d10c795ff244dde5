/*
 * Passes typed text to the controller's change handler for the input or output field, and collects
 * message texts from the headless view in the order shown.
 */
#include "tests/jobs/WindowFixture.h"

namespace tavlo::test {

void HeadlessWindow::Type(FieldId f, const std::string& shown) {
    if (f == FieldId::InFile) {
        window.txtInFile_Change(shown, CharCount(shown));
    } else {
        window.txtOutFile_Change(shown, CharCount(shown));
    }
}

std::vector<std::string> HeadlessWindow::MessageTexts() const {
    std::vector<std::string> texts;
    for (const MsgBoxRequest& box : view.Boxes.Shown) texts.push_back(box.text);
    return texts;
}

}  // namespace tavlo::test
