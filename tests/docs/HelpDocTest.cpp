// The manual as the help viewer gets it: the copy beside the program, its
// encoding, its markup, its links and the topics the program opens.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/docs/HelpDocCheck.h"

namespace tavlo::docs {
namespace {

// cmdHelp_Click opens the main window's topic, context 1.
const std::vector<int> kContextsUsedByProgram = {1};

// Binary mode keeps line ends and encoding bytes as they are on disk, so two files can be compared
// exactly. A file that can't be opened comes back as an empty string, not as an error.
std::string FileRead(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each search resumes behind the text just put in, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, since an empty string is found at any position.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Comparing this text with "" instead of testing for an empty vector makes a failed expectation
// print the problems themselves.
std::string Joined(const Problems& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

// The manual is read once for the whole suite, and the tests share it through a const reference.
// Html() dereferences the pointer, so it may be called only between SetUpTestSuite and
// TearDownTestSuite.
class HelpDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite() { html_ = new std::string(FileRead(TAVLO_HELP_SOURCE)); }
    static void TearDownTestSuite() { delete html_; }
    static const std::string& Html() { return *html_; }

private:
    static std::string* html_;
};
std::string* HelpDocument::html_ = nullptr;

TEST_F(HelpDocument, IsCopiedBesideTheProgramAsValidUtf8) {
    // This has to stop the test: two unreadable files would both read as empty and pass the
    // comparison below.
    ASSERT_FALSE(Html().empty()) << TAVLO_HELP_SOURCE;
    // Equal bytes also carry the results of the other tests, which read the source, over to the
    // copy the viewer opens.
    EXPECT_EQ(FileRead(TAVLO_HELP_BUILT), Html()) << "the build copy differs from the source";
    EXPECT_EQ(Joined(Utf8Check(Html())), "");
    // The tag is matched letter for letter, so another spelling such as charset=UTF-8 fails here.
    EXPECT_NE(Html().find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST_F(HelpDocument, UsesOnlyQtRichTextAndClosesEveryElement) {
    EXPECT_EQ(Joined(MarkupCheck(Html())), "");
}

TEST_F(HelpDocument, EveryLinkAndEverySectionResolves) {
    EXPECT_EQ(Joined(LinkCheck(Html())), "");
}

TEST_F(HelpDocument, EveryContextNumberHasItsTopic) {
    EXPECT_EQ(Joined(ContextCheck(Html(), kContextsUsedByProgram)), "");
}

TEST_F(HelpDocument, ShowsPathsNatively) {
    EXPECT_EQ(Joined(DrivePathCheck(Html())), "");
}

// The checks themselves: each must find the fault it is there for, and a
// sound document must pass them all.
TEST(HelpDocChecks, FindTheFaultsTheyAreFor) {
    // The context list here, the link in `toc` and the id in `body` must name the same number, or
    // the sound document fails its own checks.
    const std::string head =
        "<!DOCTYPE html>\n<!--\n  context-1  fomMain  main\n-->\n<html><head>"
        "<meta charset=\"utf-8\"><title>t</title></head><body>";
    const std::string toc = "<h2 id=\"toc\">c</h2><ul><li><a href=\"#context-1\">m</a></li></ul>";
    // The entities and the line break inside <pre> are legal forms that resemble faults; they show
    // that MarkupCheck lets them through.
    const std::string body =
        "<h2 id=\"context-1\">m</h2><p>a &amp; b &lt;TAB&gt;</p><pre>改行を\n残す</pre>";
    const std::string tail = "</body></html>";
    const std::string sound = head + toc + body + tail;

    enum Check { Utf8, Markup, Links, Contexts, Drives };
    struct Case {
        const char* fault;
        Check check;
        std::string html;
    };
    // A fault goes before `body` or before `tail`. The extra context list is put in front of the
    // document because ContextCheck reads the first comment. Replacing context-1 everywhere keeps
    // list, link and id in agreement, so what remains wrong is that the program's number 1 is not
    // listed.
    const Case cases[] = {
        {"overlong UTF-8", Utf8, sound + "\xC0\xAF"},
        {"UTF-8 surrogate", Utf8, sound + "\xED\xA0\x80"},
        {"cut-off UTF-8", Utf8, sound + "\xE3\x81"},
        {"unclosed <pre>", Markup, head + toc + "<pre>x" + body + tail},
        {"crossed elements", Markup, head + toc + "<p><b>x</p></b>" + body + tail},
        {"image", Markup, head + toc + "<img src=\"a.png\">" + body + tail},
        {"script", Markup, head + toc + "<script>x</script>" + body + tail},
        {"event attribute", Markup, head + toc + "<p onclick=\"x\">y</p>" + body + tail},
        {"bare <", Markup, head + toc + "<p>a < b</p>" + body + tail},
        {"bare &", Markup, head + toc + "<p>a & b</p>" + body + tail},
        {"Japanese text wrapped", Markup, head + toc + "<p>日本語の\n文です。</p>" + body + tail},
        {"link to a missing id", Links,
         head + toc + "<p><a href=\"#nowhere\">x</a></p>" + body + tail},
        {"external link", Links, head + toc + "<p><a href=\"https://x/\">x</a></p>" + body + tail},
        {"id twice", Links, head + toc + body + "<h3 id=\"context-1\">again</h3>" + tail},
        {"section outside the contents", Links,
         head + toc + body + "<h2 id=\"more\">x</h2>" + tail},
        {"heading without id", Links, head + toc + body + "<h3>x</h3>" + tail},
        {"listed context without anchor", Contexts,
         "<!--\n  context-1  fomMain  main\n  context-2  fomReport  report\n-->" + sound},
        {"anchor that is not listed", Contexts,
         head + toc + body + "<h3 id=\"context-9\">x</h3>" + tail},
        {"context the program uses, not listed", Contexts,
         Replaced(sound, "context-1", "context-2")},
        {"drive path", Drives, head + toc + body + "<p>C:\\data\\memo.txt</p>" + tail},
        {"drive path as an entity", Drives, head + toc + body + "<p>Z:&#92;tmp</p>" + tail},
    };
    auto run = [](Check check, const std::string& html) {
        switch (check) {
            case Utf8:
                return Utf8Check(html);
            case Markup:
                return MarkupCheck(html);
            case Links:
                return LinkCheck(html);
            case Contexts:
                return ContextCheck(html, kContextsUsedByProgram);
            case Drives:
                return DrivePathCheck(html);
        }
        return Problems{};
    };
    // Without this pass, a check that reports a problem for any input would satisfy the loop over
    // the cases.
    for (Check check : {Utf8, Markup, Links, Contexts, Drives})
        EXPECT_EQ(Joined(run(check, sound)), "") << "the sound document fails check " << check;
    EXPECT_EQ(Joined(DrivePathCheck(head + "<p><code class=\"winpath\">Z:\\tmp</code></p>" + tail)),
              "");
    // A case asks for at least one problem from its own check and leaves the wording open.
    for (const Case& c : cases) EXPECT_FALSE(run(c.check, c.html).empty()) << c.fault;
}

}  // namespace
}  // namespace tavlo::docs
