// Showing the help file: the viewer gets the file at its topic; no help file
// and a file the viewer cannot open are told in their own boxes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Help.h"
#include "platform/MsgBox.h"

namespace tavlo {
namespace {

class FakeWindow : public MsgBoxView, public HelpViewer {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return boxes.Answer(box); }
    std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) override {
        opened.push_back(std::to_string(owner) + " " + file + " " + std::to_string(context));
        return error;
    }
    MsgBoxRecorder boxes;
    std::vector<std::string> opened;
    std::string error;
};

class HelpTest : public ::testing::Test {
protected:
    void TearDown() override { HelpFileSet(""); }
    FakeWindow w;
};

TEST_F(HelpTest, TheApplicationsHelpFileOrTheOneNamed) {
    HelpFileSet("Z:\\opt\\tavlo\\Tavlo.HLP");
    HelpShow(w, w, 5, "", 1);
    HelpShow(w, w, 5, "Z:\\doc\\other.hlp", 7);
    EXPECT_EQ(w.opened, (std::vector<std::string>{"5 /opt/tavlo/Tavlo.HLP 1",  // native
                                                  "5 /doc/other.hlp 7"}));
    EXPECT_TRUE(w.boxes.Shown.empty());
}

TEST_F(HelpTest, NoHelpFileAndAViewerFailureAreTold) {
    HelpFileSet("");
    HelpShow(w, w, 5, "", 1);
    EXPECT_TRUE(w.opened.empty());
    ASSERT_EQ(w.boxes.Shown.size(), 1u);
    EXPECT_EQ(
        w.boxes.Shown[0],
        (MsgBoxRequest{"ﾍﾙﾌﾟを表示できません。 このﾌﾟﾛｸﾞﾗﾑに関連付けられたﾍﾙﾌﾟが存在しません。",
                       MsgButtons::Ok, MsgIcon::Information, MsgAnswer::Ok}));

    // The bare name used when no help file lies beside the program goes to
    // the viewer, whose description of the failure is shown as it is.
    HelpFileSet("Tavlo.HLP");
    w.error = "Tavlo.HLP を開けません。";
    HelpShow(w, w, 5, "", 1);
    EXPECT_EQ(w.opened, std::vector<std::string>{"5 Tavlo.HLP 1"});
    ASSERT_EQ(w.boxes.Shown.size(), 2u);
    EXPECT_EQ(w.boxes.Shown[1], (MsgBoxRequest{"Tavlo.HLP を開けません。", MsgButtons::Ok,
                                               MsgIcon::None, MsgAnswer::Ok}));
}

TEST(HelpDocument, TheHtmlFileOfTheHelpFilesStem) {
    const std::string programDir = std::getenv("TAVLO_PROGRAM_DIR");
    struct {
        std::string helpFile;
        std::string document;
    } rows[] = {
        {"/opt/tavlo/Tavlo.HLP", "/opt/tavlo/Tavlo.html"},
        {"/opt/tavlo/Tavlo.hlp", "/opt/tavlo/Tavlo.html"},
        {"/opt/tavlo/ヘルプ.Hlp", "/opt/tavlo/ヘルプ.html"},
        // The bare name: the program's folder.
        {"Tavlo.HLP", programDir + "/Tavlo.html"},
        // A name that is no help file name is the document itself.
        {"/opt/tavlo/manual.html", "/opt/tavlo/manual.html"},
        {"/opt/tavlo/HLP", "/opt/tavlo/HLP"},
    };
    for (const auto& r : rows) EXPECT_EQ(HelpDocumentPath(r.helpFile), r.document) << r.helpFile;
}

}  // namespace
}  // namespace tavlo
