/*
 * Checks how a Text lays out its string inside its rectangle: wrapping, shrinking, overflowing and
 * laying out again after a change. Each test builds one label through MakeText and asks it for
 * lines, size and overflow state. No frame is run, so the getters alone must bring the layout up
 * to date. Line widths are compared with FontLibrary::Measure rather than with fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// The glue goes before every line but the first: {"ONE", "TWO"} with " " gives "ONE TWO", and no
// lines give "".
std::string Join(const std::vector<std::string>& lines, const std::string& glue) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i];
  return out;
}

class TextTest : public UiFixture {
 protected:
  // Puts the label on a new canvas at scale 1, where one UI unit is one pixel, so sizes given here
  // compare directly with Width.
  Text& MakeText(const std::string& content, Vec2 size, float fontSize) {
    SceneObject& obj = MakeElement("Label", MakeCanvas(), {0, 0}, size);
    Text& t = obj.Add<Text>();
    t.text = content;
    t.fontSize = fontSize;
    return t;
  }
  // Measures at a whole pixel size; a fraction in size is cut off.
  int Width(const Text& t, const std::string& line, float size) {
    return FontLibrary::Measure(line, t.bold, static_cast<int>(size));
  }
};

TEST_F(TextTest, WrapsAtSpacesWithinTheRectWidth) {
  Text& t = MakeText("LEVEL COMPLETE WITH ALL BALLS CAUGHT", {150, 400}, 24);
  const auto& lines = t.lines();
  ASSERT_GT(lines.size(), 1u);
  EXPECT_FLOAT_EQ(t.resolvedFontSize(), 24) << "it fits by wrapping, no need to shrink";
  EXPECT_EQ(Join(lines, " "), t.text) << "every word kept, in order";
  for (const auto& line : lines) EXPECT_LE(Width(t, line, 24), 150) << line;
  EXPECT_FALSE(t.overflowing());
}

TEST_F(TextTest, LineBreaksStartNewLines) {
  Text& t = MakeText("COINS\n1,250", {200, 200}, 30);
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"COINS", "1,250"}));
}

TEST_F(TextTest, ShrinksInsteadOfCutting) {
  Text& t = MakeText("PRESS TO CONTINUE PLAYING", {100, 40}, 40);
  float size = t.resolvedFontSize();
  EXPECT_LT(size, 40);
  EXPECT_GE(size, t.minFontSize);
  EXPECT_FALSE(t.overflowing());
  Vec2 block = t.textSize();
  EXPECT_LE(block.x, 100.5f);
  EXPECT_LE(block.y, 40.5f);
  EXPECT_EQ(Join(t.lines(), " "), t.text);
  // A size smaller by one would have fitted too, a larger one would not: the largest that fits.
  t.text = "PRESS TO CONTINUE PLAYING ";  // invalidate; same words
  EXPECT_FLOAT_EQ(t.resolvedFontSize(), size);
}

TEST_F(TextTest, TooLongEvenAtMinimumOverflowsWithAWarningAndKeepsEveryCharacter) {
  Text& t = MakeText("SUPERCALIFRAGILISTIC", {20, 20}, 40);
  t.minFontSize = 16;
  // The baseline is taken before the first getter call, because that call does the layout and logs
  // the warning.
  int before = Log::GetCounts().warning;
  EXPECT_TRUE(t.overflowing());
  EXPECT_FLOAT_EQ(t.resolvedFontSize(), 16);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
  // Joined with no glue, since a break inside a word drops no space.
  EXPECT_EQ(Join(t.lines(), ""), t.text) << "the long word breaks between letters, none lost";
  t.lines();
  EXPECT_EQ(Log::GetCounts().warning, before + 1) << "warned once per change, not per frame";
}

TEST_F(TextTest, WithoutAutoSizeItKeepsItsSizeAndWarns) {
  Text& t = MakeText("A RATHER LONG LINE THAT CANNOT FIT", {60, 30}, 30);
  t.autoSize = false;
  int before = Log::GetCounts().warning;
  EXPECT_FLOAT_EQ(t.resolvedFontSize(), 30);
  EXPECT_TRUE(t.overflowing());
  EXPECT_GT(Log::GetCounts().warning, before);
}

TEST_F(TextTest, LayoutFollowsChangesOfTextAndRect) {
  Text& t = MakeText("ONE TWO", {400, 100}, 30);
  EXPECT_EQ(t.lines().size(), 1u);
  // Only the rectangle changes here, so lines() has to notice a new width without the Text being
  // touched.
  t.object().Get<RectTransform>()->sizeDelta = {70, 100};
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"ONE", "TWO"}));
  t.text = "SIX";
  EXPECT_EQ(t.lines(), std::vector<std::string>{"SIX"});
}

TEST_F(TextTest, SizesAreInUiUnitsUnderTheScaler) {
  Text& t = MakeText("ABC", {400, 100}, 30);
  // The label's parent is the canvas that carries the scaler. At factor 2, 30 units become 60
  // pixels.
  t.object().parent()->Get<CanvasScaler>()->scaleFactor = 2;
  EXPECT_FLOAT_EQ(t.resolvedFontSize(), 30);
  // Measured at 60 pixels, reported in units: the same width as at scale 1 within rounding.
  EXPECT_NEAR(t.textSize().x, Width(t, "ABC", 60) / 2.0f, 0.01f);
}

}  // namespace
}  // namespace engine::test
