/*
 * Checks text from the sprite tag parser up to labels on a canvas. The first part gives parsed
 * spans to the layout with a fake font of round widths, so positions can be worked out by hand.
 * The second draws real Text components with the Noto fonts into a context that records the draw
 * calls, then compares their boxes and pieces and the number of layouts done. The last has labels
 * of one style share a font size. Boxes have y pointing up, so the first line of a text has the
 * largest y.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Fonts.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/TextSizeGroup.h"
#include "platform/Transform.h"
#include "support/Harness.h"

using platform::Color;
using platform::FontWeight;
using platform::HorizontalAlignment;
using platform::Rect;
using platform::TextLayout;
using platform::TextRun;
using platform::TextSpan;
using platform::TextStyle;
using platform::Vec2;
using platform::VerticalAlignment;
using testing_support::Harness;

namespace {

// Walks the string one sequence at a time. A sequence of one byte must be ASCII, so a length of 1
// on a byte of 0x80 or more means a stray or cut-off code point, which is what a text cut inside a
// letter would leave.
bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = platform::utf8SequenceLength(s, i);
    if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
    i += n;
  }
  return true;
}

// --- the tag parser ---------------------------------------------------------------------------

TextSpan text(std::string t) { return {std::move(t), -1}; }
// A sprite span has no text and an index from 0 up; text() above marks its spans with -1, since 0
// is a real sprite.
TextSpan sprite(int n) { return {{}, n}; }

// A tag counts only with one or two digits right after the "=" and a closing ">"; anything else
// stays as typed and joins the text around it in one span. A failed start does not swallow what
// follows: in "x<sprite=3<sprite=4>" the first "<sprite=3" becomes part of the text, and the
// second tag is still found.
TEST(TextSpriteTags, SplitsTagsAndKeepsEverythingElseLiteral) {
  struct Case {
    std::string in;
    std::vector<TextSpan> out;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"plain", {text("plain")}},
      {"<sprite=0>", {sprite(0)}},
      {"<sprite=3>Gems", {sprite(3), text("Gems")}},
      {"Gems <sprite=42>", {text("Gems "), sprite(42)}},
      {"<sprite=1><sprite=2>", {sprite(1), sprite(2)}},
      {"a <sprite index=7> b", {text("a "), sprite(7), text(" b")}},
      {"<sprite=>", {text("<sprite=>")}},
      {"<sprite=x>", {text("<sprite=x>")}},
      {"<sprite=3", {text("<sprite=3")}},
      {"<sprite=123>", {text("<sprite=123>")}},
      {"<sprite= 3>", {text("<sprite= 3>")}},
      {"<b>bold</b> <3", {text("<b>bold</b> <3")}},
      {"<<sprite=1>>", {text("<"), sprite(1), text(">")}},
      {"<sprite=<sprite=2>>", {text("<sprite="), sprite(2), text(">")}},
      {"x<sprite=3<sprite=4>", {text("x<sprite=3"), sprite(4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseSpriteTags(c.in), c.out) << c.in;
}

// --- the layout over a fake font --------------------------------------------------------------

// Every character is half the size wide and lines are 1.25 sizes apart, so at size 10 a
// character is 5 wide and a line 12.5 high. Combining marks take no room, as in a real font.
class FakeFont : public platform::TextMeasure {
 public:
  // Counts code points, not bytes, and leaves out those whose first byte is 0xCC, which covers
  // U+0300 to U+033F. So "n", a combining tilde (CC 83) and "a" measure 2 * 5 = 10 at size 10. A
  // combining mark with another first byte would count as a full character.
  float width(FontWeight, float size, std::string_view s) override {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += platform::utf8SequenceLength(s, i))
      if (static_cast<unsigned char>(s[i]) != 0xCC) ++n;
    return 0.5f * size * static_cast<float>(n);
  }
  float lineHeight(FontWeight, float size) override { return 1.25f * size; }
};

// The rest stays at the defaults, and the tests below lean on them: wrapping on, text at the left
// and top.
TextStyle sized(float size) {
  TextStyle s;
  s.fontSize = size;
  return s;
}

// box is the room given, and aspects holds each sprite's width over height by its index; when it
// is left empty, no tag has a picture to show.
TextLayout lay(std::string_view in, const TextStyle& style, Vec2 box, std::vector<float> aspects = {}) {
  FakeFont font;
  return platform::layoutText(platform::parseSpriteTags(in), style, box, aspects, font);
}

// Writes a sprite run as its index in angle brackets, so lines that mix text and icons can be
// compared as plain strings in run order.
std::vector<std::string> texts(const TextLayout& l) {
  std::vector<std::string> out;
  for (const TextRun& r : l.runs) out.push_back(r.sprite >= 0 ? "<" + std::to_string(r.sprite) + ">" : r.text);
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsAtSpacesAndAlignsEachLineAndTheBlock) {
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
    float x0, x1, y0;  // where "aaa bbb" and "ccc" start, and the first line's bottom
  };
  // "aaa bbb" is 35 wide and "ccc" 15, in a box 40 wide: centred they start at 5 / 2 = 2.5 and 25
  // / 2 = 12.5, right-aligned at 5 and 25. The two lines are 25 high in a box of 100, so the first
  // line's bottom is at 87.5 from the top, at 62.5 - 12.5 = 50 in the middle, and at 12.5 when the
  // block rests on the floor.
  const std::vector<Case> cases = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0, 87.5f},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, 2.5f, 12.5f, 50},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, 5, 25, 12.5f},
  };
  for (const Case& c : cases) {
    TextStyle style = sized(10);
    style.horizontal = c.h;
    style.vertical = c.v;
    const TextLayout l = lay("aaa bbb ccc", style, {40, 100});
    ASSERT_EQ(texts(l), (Lines{"aaa bbb", "ccc"}));
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_FALSE(l.truncated);
    EXPECT_EQ(l.runs[0].box, (Rect{c.x0, c.y0, 35, 12.5f}));
    EXPECT_EQ(l.runs[1].box, (Rect{c.x1, c.y0 - 12.5f, 15, 12.5f}));
  }
  // Spaces at a wrap vanish; explicit breaks keep empty lines, and the line spacing spreads them.
  TextStyle spread = sized(10);
  spread.lineSpacing = 2;
  const TextLayout l = lay("aaa    bbb\n\nc", spread, {20, 100});
  EXPECT_EQ(texts(l), (Lines{"aaa", "bbb", "c"}));
  EXPECT_EQ(l.lineCount, 4);
  // The empty line counts in lineCount but makes no run, so run 2 is "c" on the fourth line. With
  // spacing 2 the lines are 25 apart, which puts its bottom at 87.5 - 75 = 12.5.
  EXPECT_FLOAT_EQ(l.runs[2].box.y, 87.5f - 3 * 25);
}

TEST(TextLayout, WordsLongerThanTheLineBreakBetweenCharactersNeverInsideOne) {
  struct Case {
    std::string word;
    float width;
    Lines lines;
  };
  // At 5 a character, 20 and 22 hold four, 12 holds two and 7 holds one; the tilde has no width
  // and must stay with its n. The letter a is written \x61 after another escape because a hex
  // escape takes in all the hex digits that follow it, so "\x91a" would be read as one number too
  // large for a char.
  const std::vector<Case> cases = {
      {"abcdefgh ij", 20, {"abcd", "efgh", "ij"}},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xD1\x81\xD1\x82\xD0\xB2\xD0\xB8\xD0\xB5",  // Приветствие
       22,
       {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2", "\xD0\xB5\xD1\x82\xD1\x81\xD1\x82", "\xD0\xB2\xD0\xB8\xD0\xB5"}},
      {"\xC3\x91\x61nd\xC3\xBA", 12, {"\xC3\x91\x61", "nd", "\xC3\xBA"}},  // Ñandú
      // A decomposed ñ (n + combining tilde) stays one letter.
      {"n\xCC\x83\x61", 7, {"n\xCC\x83", "a"}},
  };
  for (const Case& c : cases) {
    const TextLayout l = lay(c.word, sized(10), {c.width, 100});
    EXPECT_EQ(texts(l), c.lines) << c.word;
    EXPECT_FALSE(l.truncated) << c.word;
  }
}

TEST(TextLayout, WithoutWrappingOnlyLineBreaksEndLinesAndWideLinesAreCut) {
  TextStyle style = sized(10);
  style.wordWrap = false;
  EXPECT_EQ(texts(lay("aaa bbb\nc", style, {100, 100})), (Lines{"aaa bbb", "c"}));
  // Six characters fit in 30 and the ellipsis takes one of the places, leaving five. The cut ends
  // at the line break: "bb" is laid out as usual.
  const TextLayout cut = lay("aaaaaaaaaa\nbb", style, {30, 100});
  EXPECT_EQ(texts(cut), (Lines{"aaaaa\xE2\x80\xA6", "bb"}));
  EXPECT_TRUE(cut.truncated);
}

TEST(TextLayout, OverflowKeepsTheLinesThatFitAndEndsTheLastWithAnEllipsis) {
  // Two lines take 25 of the height 30, a third would need 37.5. "ccc ddd" and the ellipsis are
  // eight characters, exactly 40 wide, so a line that just fits must not be cut further.
  const TextLayout l = lay("aaa bbb ccc ddd eee", sized(10), {40, 30});
  EXPECT_EQ(texts(l), (Lines{"aaa bbb", "ccc ddd\xE2\x80\xA6"}));
  EXPECT_EQ(l.lineCount, 2);
  EXPECT_TRUE(l.truncated);

  // One line of room: the cut backs off code point by code point, dropping spaces before "…".
  struct Case {
    std::string in;
    float width;
    Lines lines;
  };
  // At 25 "ab cd" fills the line, so the d gives way to the ellipsis. At 20 only "ab" fits before
  // the wrap, and the ellipsis follows it without the space. At 5 the ellipsis stands alone. The
  // last word is broken at four letters to fit 20, then gives up one more.
  const std::vector<Case> cases = {
      {"ab cd ef gh", 25, {"ab c\xE2\x80\xA6"}},
      {"ab cd ef gh", 20, {"ab\xE2\x80\xA6"}},
      {"ab cd ef gh", 5, {"\xE2\x80\xA6"}},
      {"ab cd ef gh", 4, {}},  // not even "…" fits
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80", 20,  // Привет мир
       {"\xD0\x9F\xD1\x80\xD0\xB8\xE2\x80\xA6"}},
  };
  for (const Case& c : cases) {
    const TextLayout one = lay(c.in, sized(10), {c.width, 12.5f});
    EXPECT_EQ(texts(one), c.lines) << c.width;
    EXPECT_TRUE(one.truncated);
    for (const TextRun& r : one.runs) EXPECT_LE(r.box.xMax(), c.width);
  }
  // A box lower than one line shows nothing.
  const TextLayout none = lay("abc", sized(10), {100, 12});
  EXPECT_TRUE(none.runs.empty());
  EXPECT_EQ(none.lineCount, 0);
  EXPECT_TRUE(none.truncated);
}

TEST(TextLayout, ShrinkToFitTakesTheLargestSizeThatKeepsWordsWhole) {
  struct Case {
    std::string in;
    Vec2 box;
    float expected;
    bool truncated;
  };
  // Sizes come out as whole numbers, rounded down: 100 / 4.5 = 22.2 gives 22, and 100 / 7.5 = 13.3
  // gives 13 for the fifteen letters. fontSize is no limit here, as "short" goes past 48 up to
  // fontSizeMax. When even fontSizeMin is too large, that size is kept and the text is cut.
  const std::vector<Case> cases = {
      // One line needs 4.5 sizes of width (size <= 22.2), two lines 2.5 sizes of height (<= 12).
      {"aaaa bbbb", {100, 30}, 22, false},
      // Split, the word would fit at 40; whole, only at 13.33.
      {"Congratulations", {100, 200}, 13, false},
      {"short", {1000, 1000}, 72, false},
      {"nothing fits in here at any size", {20, 10}, 8, true},
  };
  for (const Case& c : cases) {
    TextStyle style = sized(48);
    style.autoSize = true;
    style.fontSizeMin = 8;
    style.fontSizeMax = 72;
    const TextLayout l = lay(c.in, style, c.box);
    EXPECT_FLOAT_EQ(l.fontSize, c.expected) << c.in;
    EXPECT_EQ(l.truncated, c.truncated) << c.in;
  }
}

TEST(TextLayout, InlineSpritesSitInTheLineAndTakeTheirWidth) {
  // Sprite 0 is twice as wide as high; sprite 1 has no picture.
  const std::vector<float> aspects{2, 0};
  // At size 10 the icon is 11 high and 2 * 11 = 22 wide. Centring it in the line of 12.5 lifts it
  // by 0.75, from 87.5 to 88.25.
  const TextLayout l = lay("a<sprite=0>b", sized(10), {100, 100}, aspects);
  ASSERT_EQ(texts(l), (Lines{"a", "<0>", "b"}));
  EXPECT_EQ(l.runs[0].box, (Rect{0, 87.5f, 5, 12.5f}));
  EXPECT_EQ(l.runs[1].box, (Rect{5, 88.25f, 22, 11}));  // 1.1 sizes tall, centred in the line
  EXPECT_EQ(l.runs[2].box, (Rect{27, 87.5f, 5, 12.5f}));

  // The icon counts for the wrap, and for the cut of a line that does not wrap.
  EXPECT_EQ(texts(lay("aa <sprite=0>", sized(10), {30, 100}, aspects)), (Lines{"aa", "<0>"}));
  TextStyle noWrap = sized(10);
  noWrap.wordWrap = false;
  // Three icons need 66 of the 50. Two take 44 and the ellipsis 5, so 49 fits; an icon is dropped
  // whole, as a character is.
  EXPECT_EQ(texts(lay("<sprite=0><sprite=0><sprite=0>", noWrap, {50, 100}, aspects)),
            (Lines{"<0>", "<0>", "\xE2\x80\xA6"}));

  // Tags without a sprite take no room: the text around them is one run.
  const TextLayout missing = lay("a<sprite=1>b<sprite=9>", sized(10), {100, 100}, aspects);
  EXPECT_EQ(texts(missing), (Lines{"ab"}));
  EXPECT_FLOAT_EQ(missing.runs[0].box.w, 10);
}

TEST(TextLayout, MeasuresUnwrappedWidthAndWrappedHeight) {
  FakeFont font;
  const auto spans = platform::parseSpriteTags("aaa bbb ccc\nlonger line here");
  // Widest line "longer line here": 16 characters. Wrapped at 40: aaa bbb / ccc / longer / line / here.
  EXPECT_EQ(platform::measureText(spans, sized(10), 40, {}, font), (Vec2{80, 5 * 12.5f}));
  // The width is measured without wrapping in both cases. Spacing applies between lines only: two
  // lines at spacing 2 are 12.5 + 25 high, not 50.
  TextStyle spread = sized(10);
  spread.lineSpacing = 2;
  spread.wordWrap = false;
  EXPECT_EQ(platform::measureText(spans, spread, 40, {}, font), (Vec2{80, 12.5f + 25}));
  EXPECT_EQ(platform::measureText({}, sized(10), 40, {}, font), (Vec2{0, 0}));
}

// --- the label on a canvas, with the real fonts -----------------------------------------------

struct DrawCall {
  // Tells which fields count: a text call fills weight, size and utf8 and leaves sprite null, a
  // sprite call does the reverse.
  bool isText = false;
  FontWeight weight = FontWeight::Regular;
  float size = 0;
  std::string utf8;
  const platform::SpriteData* sprite = nullptr;
  Rect box;
  Color color;
  Vec2 origin;  // where the matrix puts the local origin
  // Compares all the fields, floats exactly, so two equal lists mean the same drawing in the same
  // order and place.
  friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

class RecordingContext : public platform::DrawContext {
 public:
  std::vector<DrawCall> calls;
  void drawSprite(const platform::Sprite& s, const platform::Affine& m, const Rect& local, Color color, Rect, bool,
                  bool) override {
    // The unnamed arguments are not recorded, so no test here can notice a change in them.
    calls.push_back({false, FontWeight::Regular, 0, {}, s.get(), local, color, m.apply({0, 0})});
  }
  void drawText(FontWeight weight, float size, std::string_view utf8, const platform::Affine& m, const Rect& local,
                Color color) override {
    // The text is copied because a string_view owns nothing, and the recorded calls are read after
    // the draw is over.
    calls.push_back({true, weight, size, std::string(utf8), nullptr, local, color, m.apply({0, 0})});
  }
};

// Only the size is set, which is all the layout needs to work out an aspect; there are no pixels
// to draw.
platform::Sprite pictureOf(int w, int h) {
  auto data = std::make_shared<platform::SpriteData>();
  data->width = w;
  data->height = h;
  return data;
}

class TextLabel : public ::testing::Test {
 protected:
  TextLabel() {
    std::string error;
    // A fatal assertion can't be used in a constructor, so the result is kept here and the tests
    // that need fonts assert it first.
    fontsLoaded = engine.assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error);
    canvas.addComponent<platform::Canvas>();
    rect.sizeDelta = {400, 200};
  }

  std::vector<DrawCall> draw() {
    RecordingContext context;
    label.draw(context, 1);
    return context.calls;
  }

  Harness h;
  platform::Engine& engine = *h.engine;
  bool fontsLoaded = false;
  // Members are built in the order they are declared, and each line from here on uses the ones
  // above it; the RectTransform is in place before the Text is added.
  platform::GameObject& canvas = engine.createObject("Canvas");
  platform::GameObject& object = engine.createObject("Label", &canvas);
  platform::RectTransform& rect = object.addComponent<platform::RectTransform>();
  platform::Text& label = object.addComponent<platform::Text>();
};

TEST_F(TextLabel, NeverDrawsOutsideItsRectangleLessMargins) {
  ASSERT_TRUE(fontsLoaded);
  struct Case {
    const char* name;
    std::string text;
    Vec2 size;
    platform::Text::Margins margins;
    float fontSize;
    bool wrap, autoSize;
    HorizontalAlignment h;
    VerticalAlignment v;
    float lineSpacing;
    bool truncated;
  };
  const std::string cyrillic =
      "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 "
      "\xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85 \xD1\x84\xD1\x80\xD0\xB0\xD0\xBD\xD1\x86\xD1\x83\xD0\xB7\xD1\x81\xD0\xBA\xD0\xB8\xD1\x85 "
      "\xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA";
  const std::string longWord = "\xD0\x94\xD0\xBE\xD1\x81\xD1\x82\xD0\xBE\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5"
                               "\xD1\x87\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8";
  // The margins of the last case add up to 80 in a rectangle of 50, which leaves a negative size.
  // No box can lie inside that, so the case passes only if nothing is drawn.
  const std::vector<Case> cases = {
      {"paragraph", cyrillic, {300, 400}, {10, 12, 14, 16}, 48, true, false, HorizontalAlignment::Left,
       VerticalAlignment::Top, 1, false},
      {"overflowing", cyrillic, {300, 150}, {10, 12, 14, 16}, 48, true, false, HorizontalAlignment::Center,
       VerticalAlignment::Middle, 1.4f, true},
      {"one long word", longWord, {150, 400}, {}, 40, true, false, HorizontalAlignment::Right, VerticalAlignment::Bottom,
       1, false},
      {"sprites, no wrap", "Coins <sprite=0> 1200 and <sprite=1> more", {260, 80}, {5, 5, 5, 5}, 40, false, false,
       HorizontalAlignment::Right, VerticalAlignment::Top, 1, true},
      {"shrunk", "\xC3\x91\x61nd\xC3\xBA jumps over " + cyrillic, {300, 120}, {}, 48, true, true,
       HorizontalAlignment::Center, VerticalAlignment::Middle, 1, false},
      {"shrunk to the least and still cut", "\xC3\x91\x61nd\xC3\xBA jumps over " + cyrillic, {160, 30}, {}, 48,
       true, true, HorizontalAlignment::Left, VerticalAlignment::Bottom, 1, true},
      {"tiny", "Hello", {12, 12}, {}, 48, true, false, HorizontalAlignment::Left, VerticalAlignment::Top, 1, true},
      {"margins larger than the rectangle", "Hello", {50, 50}, {40, 40, 40, 40}, 20, true, false,
       HorizontalAlignment::Center, VerticalAlignment::Middle, 1, true},
  };
  label.spriteAsset = {pictureOf(64, 64), pictureOf(200, 50)};
  for (const Case& c : cases) {
    rect.sizeDelta = c.size;
    label.setText(c.text);
    label.margins = c.margins;
    label.fontSize = c.fontSize;
    label.wordWrap = c.wrap;
    label.autoSize = c.autoSize;
    label.fontSizeMin = 12;
    label.fontSizeMax = 60;
    label.horizontalAlignment = c.h;
    label.verticalAlignment = c.v;
    label.lineSpacing = c.lineSpacing;
    const Rect r = platform::rectOf(object);
    // The bottom margin, not the top one, moves y, because y points up.
    const Rect inner{r.x + c.margins.left, r.y + c.margins.bottom, c.size.x - c.margins.left - c.margins.right,
                     c.size.y - c.margins.top - c.margins.bottom};
    const auto calls = draw();
    EXPECT_EQ(label.isTruncated(), c.truncated) << c.name;
    // A cut text may rightly draw nothing at all, but one reported whole must show something, or
    // the bounds below would pass on an empty list.
    if (!c.truncated) {
      EXPECT_FALSE(calls.empty()) << c.name;
    }
    for (const DrawCall& call : calls) {
      EXPECT_GE(call.box.x, inner.x) << c.name << ": " << call.utf8;
      EXPECT_GE(call.box.y, inner.y) << c.name << ": " << call.utf8;
      EXPECT_LE(call.box.xMax(), inner.xMax()) << c.name << ": " << call.utf8;
      EXPECT_LE(call.box.yMax(), inner.yMax()) << c.name << ": " << call.utf8;
      EXPECT_TRUE(validUtf8(call.utf8)) << c.name;
      if (call.isText) {
        EXPECT_FLOAT_EQ(call.size, label.renderedFontSize()) << c.name;
      }
    }
  }
}

TEST_F(TextLabel, SteadyLabelMeasuresNothingAndRepeatsItsDrawCalls) {
  ASSERT_TRUE(fontsLoaded);
  const auto coin = pictureOf(128, 64);
  label.spriteAsset = {coin};
  label.setText("Score <sprite=0> 1200, a line long enough to wrap");
  label.weight = FontWeight::Bold;
  const auto first = draw();
  // The count after the first layout; everything up to the check against laidOut below must add
  // nothing to it.
  const uint64_t laidOut = label.layoutCount();
  ASSERT_GE(first.size(), 3u);
  EXPECT_GT(label.lineCount(), 1);
  EXPECT_EQ(first[0].utf8, "Score ");
  EXPECT_EQ(first[0].weight, FontWeight::Bold);
  // The icon: 1.1 font sizes tall, its aspect kept, right after the text before it.
  EXPECT_EQ(first[1].sprite, coin.get());
  // No font size is set in this test, so 48 is the label's default. The picture is 128 by 64,
  // twice as wide as high: 52.8 high and 105.6 wide.
  EXPECT_FLOAT_EQ(first[1].box.h, 1.1f * 48);
  EXPECT_FLOAT_EQ(first[1].box.w, 2 * 1.1f * 48);
  EXPECT_FLOAT_EQ(first[1].box.x, first[0].box.xMax());
  EXPECT_FLOAT_EQ(first[2].box.x, first[1].box.xMax());
  EXPECT_GT(first[1].box.y, first[0].box.y);
  EXPECT_LT(first[1].box.yMax(), first[0].box.yMax());

  h.step(3);
  EXPECT_EQ(draw(), first);
  // Setting the text it already has must not cause a new layout; the count is checked further
  // down.
  label.setText(label.text());
  EXPECT_EQ(draw(), first);

  // Colour and place change the calls but not the runs.
  label.color = Color{1, 0, 0, 1};
  rect.anchoredPosition = {30, -40};
  const auto moved = draw();
  ASSERT_EQ(moved.size(), first.size());
  for (std::size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(moved[i].utf8, first[i].utf8);
    // Boxes are local to the label, so a move shows only in the origin that comes from the matrix.
    EXPECT_EQ(moved[i].box, first[i].box);
    EXPECT_EQ(moved[i].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(moved[i].origin, (first[i].origin + Vec2{30, -40}));
  }
  EXPECT_EQ(label.layoutCount(), laidOut);

  // Each input that shapes the text lays it out again, once.
  const std::vector<std::function<void()>> changes = {
      [&] { label.fontSize = 40; },
      [&] { rect.sizeDelta = {500, 200}; },
      [&] { label.margins.left = 8; },
      [&] { label.horizontalAlignment = HorizontalAlignment::Center; },
      [&] { label.spriteAsset = {pictureOf(64, 64)}; },
      [&] { label.setText("Score <sprite=0> 1300"); },
      [&] { label.markDirty(); },
  };
  // Two draws follow each change: the first must lay out again and the second reuse the result, so
  // the count goes up by exactly one. The changes pile up, none is undone.
  uint64_t expected = laidOut;
  for (const auto& change : changes) {
    change();
    draw();
    draw();
    EXPECT_EQ(label.layoutCount(), ++expected);
  }
}

TEST_F(TextLabel, ContentSizeFitterGrowsAWrappedLabelToItsText) {
  ASSERT_TRUE(fontsLoaded);
  auto& fitter = object.addComponent<platform::ContentSizeFitter>();
  // Less than the top and bottom margins together, so nothing could show unless the fitter raises
  // the height.
  rect.sizeDelta = {300, 10};
  label.margins = {10, 10, 10, 10};
  label.setText("A wrapped label grows downwards until every word of it shows");
  h.step();
  EXPECT_EQ(rect.size().y, label.preferredSize().y);
  EXPECT_GT(label.lineCount(), 2);
  EXPECT_FALSE(label.isTruncated());
  // The fitter's new height is itself an input of the layout. Once it has settled, further frames
  // must not set off another round.
  const uint64_t settled = label.layoutCount();
  for (int i = 0; i < 3; ++i) {
    h.step();
    draw();
  }
  EXPECT_EQ(label.layoutCount(), settled);

  // Fitted on both axes the text takes one line, however the margins round.
  fitter.fitWidth = true;
  // Adding fractional margins to the text's width and taking them off again can lose the last bit
  // of a float. A box that much too narrow would wrap "world" or cut it.
  label.margins = {7.3f, 1.7f, 3.1f, 0.9f};
  label.setText("Hello, world");
  h.step();
  EXPECT_EQ(label.lineCount(), 1);
  EXPECT_FALSE(label.isTruncated());
  ASSERT_EQ(draw().size(), 1u);
  EXPECT_EQ(draw()[0].utf8, "Hello, world");
}

TEST_F(TextLabel, ATemplateCopyDrawsTheSameText) {
  ASSERT_TRUE(fontsLoaded);
  label.setText("Copied label");
  label.fontSize = 30;
  label.horizontalAlignment = HorizontalAlignment::Right;
  const auto original = draw();
  // The copy goes under the same canvas because the recorded calls include the origin: it must
  // also land where the original is.
  auto& copy = engine.instantiate(object, &canvas);
  RecordingContext context;
  copy.getComponent<platform::Text>()->draw(context, 1);
  EXPECT_EQ(context.calls, original);
}

TEST_F(TextLabel, TakesTouchesOnlyWhenAsked) {
  label.setText("Over the button");
  // A point the label covers; the test needs no fonts, since the touch is tested against the
  // rectangle and not the letters.
  const Vec2 centre{540, 960};
  EXPECT_EQ(engine.ui().raycast(centre), nullptr);
  label.raycastTarget = true;
  EXPECT_EQ(engine.ui().raycast(centre), &object);
}

TEST_F(TextLabel, MissingSpriteIsReportedOncePerTextNotPerFrame) {
  ASSERT_TRUE(fontsLoaded);
  label.spriteAsset = {pictureOf(64, 64)};
  label.setText("Gems <sprite=0> <sprite=4>");
  for (int i = 0; i < 3; ++i) {
    draw();
    h.step();
  }
  const std::vector<std::string> once{"(Text) no sprite 4 for <sprite=4> on /Canvas/Label"};
  EXPECT_EQ(h.logLines(), once);
  // Two sprites are missing from the new text, yet only one more line is logged, and with no other
  // text there is nothing to draw.
  label.setText("<sprite=4><sprite=7>");
  EXPECT_EQ(draw().size(), 0u);
  EXPECT_EQ(h.logLines().size(), 2u);
}

TEST(TextWithoutFonts, LaysOutNothingAndSaysSoOnce) {
  // A Harness of its own, in which no fonts are ever loaded, unlike the fixture above.
  Harness h;
  auto& object = h.engine->createObject("Label");
  object.addComponent<platform::RectTransform>();
  auto& label = object.addComponent<platform::Text>();
  label.setText("Hello");
  RecordingContext context;
  for (int i = 0; i < 3; ++i) label.draw(context, 1);
  EXPECT_TRUE(context.calls.empty());
  EXPECT_EQ(label.lineCount(), 0);
  EXPECT_EQ(h.logLines(), (std::vector<std::string>{"(Text) no fonts loaded: /Label shows no text"}));
}

}  // namespace

// --- sizing labels together -------------------------------------------------------------------

// One screen's labels of a style take the size the tightest of them needs (hidden ones count, a
// nested screen keeps its own), and grow back when that text goes.
TEST(TextSizeGroup, LabelsOfOneStyleShareTheTightestSize) {
  Harness h;
  platform::Engine& engine = *h.engine;
  std::string error;
  ASSERT_TRUE(engine.assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error)) << error;
  platform::GameObject& canvas = engine.createObject("Canvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>();
  // Adds a label that can shrink from 50 to 20 but not wrap, so its size depends on how long its
  // text is. The engine's object owns the component; the pointer is only borrowed.
  const auto add = [&](platform::GameObject& parent, const char* name, const char* style, std::string text) {
    platform::GameObject& o = engine.createObject(name, &parent);
    o.addComponent<platform::RectTransform>().sizeDelta = {300, 80};
    auto& t = o.addComponent<platform::Text>();
    t.setText(std::move(text));
    t.autoSize = true;
    t.wordWrap = false;
    t.fontSizeMin = 20;
    t.fontSizeMax = 50;
    t.styleName = style;
    return &t;
  };
  platform::GameObject& screen = engine.createObject("Screen", &canvas);
  screen.addComponent<platform::RectTransform>();
  screen.addComponent<platform::TextSizeGroup>();
  platform::Text* shortWord = add(screen, "Short", "button", "Go");
  platform::Text* longWord = add(screen, "Long", "button", "A rather long word");
  platform::Text* hidden = add(screen, "Hidden", "button", "Go");
  // Switched off before the first frame, so the group has never seen it active when sizes are
  // worked out.
  hidden->gameObject().setActive(false);
  platform::Text* title = add(screen, "Title", "title", "Title");
  platform::Text* plain = add(screen, "Plain", "", "Not styled, rather long");
  platform::GameObject& inner = engine.createObject("Inner", &screen);
  inner.addComponent<platform::RectTransform>();
  inner.addComponent<platform::TextSizeGroup>();
  platform::Text* nested = add(inner, "Nested", "button", "Go");
  h.step();

  // fittingFontSize is what a label needs on its own, renderedFontSize what it is drawn at. The
  // short label would fit at 50 and is still drawn at the long one's size.
  const float tight = longWord->fittingFontSize();
  ASSERT_LT(tight, 50);
  EXPECT_GE(tight, 20);
  for (platform::Text* t : {shortWord, longWord, hidden}) EXPECT_FLOAT_EQ(t->renderedFontSize(), tight);
  EXPECT_FLOAT_EQ(title->renderedFontSize(), 50);
  EXPECT_FLOAT_EQ(nested->renderedFontSize(), 50);
  EXPECT_LT(plain->renderedFontSize(), 50);  // sized on its own
  EXPECT_FLOAT_EQ(shortWord->fittingFontSize(), 50);

  // A long text on a hidden label shrinks the ones shown, so nothing jumps when it appears.
  longWord->setText("Go");
  // The long text moves from a shown label to the hidden one, so the shared size now has to come
  // from a label nobody sees.
  hidden->setText("Another long word here");
  h.step();
  EXPECT_FLOAT_EQ(shortWord->renderedFontSize(), hidden->fittingFontSize());
  hidden->setText("Go");
  h.step();
  for (platform::Text* t : {shortWord, longWord, hidden}) EXPECT_FLOAT_EQ(t->renderedFontSize(), 50);
}
