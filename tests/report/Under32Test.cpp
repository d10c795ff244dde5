// What the report window shows of a long report.
#include <gtest/gtest.h>

#include "platform/MsgBox.h"
#include "report/Under32.h"

namespace tavlo {
namespace {

class Boxes : public MsgBoxView {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return recorder.Answer(box); }
    MsgBoxRecorder recorder;
};

TEST(Under32, ShownWholeUpToTheLimitThenCutWithAMessage) {
    Boxes boxes;
    const std::string full(32768, 'a');
    EXPECT_EQ(Under32(full, boxes), full);
    // Double-byte characters count two bytes.
    const std::string kanji = std::string(32766, 'a') + "日";
    EXPECT_EQ(Under32(kanji, boxes), kanji);
    EXPECT_TRUE(boxes.recorder.Shown.empty());

    EXPECT_EQ(Under32(full + "b", boxes), full);
    ASSERT_EQ(boxes.recorder.Shown.size(), 1u);
    EXPECT_EQ(boxes.recorder.Shown[0],
              (MsgBoxRequest{"表示内容が限界に達しました。\r\n"
                             "全てを参照したい場合は一旦ファイルに保存し、WordPad "
                             "などの他のプログラムで閲覧してください(^^;",
                             MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok}));
    // A character the limit would cut in two is left out whole.
    EXPECT_EQ(Under32(std::string(32767, 'a') + "日本", boxes), std::string(32767, 'a'));
}

}  // namespace
}  // namespace tavlo
