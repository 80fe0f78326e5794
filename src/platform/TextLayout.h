#pragma once
// Label text without a scene: the inline sprite tags, line breaking, alignment, shrink-to-fit and
// the ellipsis. It only measures through `TextMeasure`, so it runs the same over the real fonts
// and over a fake one with round numbers in tests.
//
// Coordinates are those of the box the text is laid out in: its lower-left corner at the origin,
// y up, as everywhere in the UI.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Math.h"

namespace platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// One piece of label text: plain text (with its line breaks) or an inline sprite.
struct TextSpan {
  std::string text;  // empty for a sprite
  int sprite = -1;   // the sprite's index, or -1 for plain text
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Splits `<sprite=N>` and `<sprite index=N>` (N of one or two digits) out of the text. Anything
// else between angle brackets is plain text, kept as written.
std::vector<TextSpan> parseSpriteTags(std::string_view utf8);

// The byte length of the UTF-8 sequence at `at`; a stray or cut-off byte counts as one.
std::size_t utf8SequenceLength(std::string_view utf8, std::size_t at);

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Advance width of a run on one line, in the units of `size`.
  virtual float width(FontWeight weight, float size, std::string_view utf8) = 0;
  // Distance between baselines at `size`; also the height of a run's box.
  virtual float lineHeight(FontWeight weight, float size) = 0;
};

struct TextStyle {
  float fontSize = 48;
  FontWeight weight = FontWeight::Regular;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wordWrap = true;
  bool autoSize = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  float lineSpacing = 1;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Inline sprites are this many font sizes tall (less if the line is lower), their aspect kept.
inline constexpr float inlineSpriteScale = 1.1f;
// The ellipsis that ends cut text.
inline constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// One drawn piece: a run of plain text on one line, or an inline sprite.
struct TextRun {
  std::string text;  // empty for a sprite
  int sprite = -1;
  Rect box;          // a text run's box is its measured width by the line height
};

struct TextLayout {
  std::vector<TextRun> runs;  // line by line, left to right
  float fontSize = 0;         // the size used (shrink-to-fit may lower it)
  int lineCount = 0;          // lines shown
  bool truncated = false;     // something did not fit and was cut or left out
  bool splitWord = false;     // a word was broken between characters to fit the width
};

// `spriteAspects[i]` is sprite i's width over its height; 0 (or no entry) means there is no such
// sprite, and its tags take no room.
TextLayout layoutText(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box,
                      const std::vector<float>& spriteAspects, TextMeasure& measure);

// The width of the longest line when only explicit line breaks count, and the height of the text
// wrapped at `wrapWidth` (when the style wraps) with no height limit. Shrink-to-fit text is
// measured at its largest size, the size it would like to have.
Vec2 measureText(const std::vector<TextSpan>& spans, const TextStyle& style, float wrapWidth,
                 const std::vector<float>& spriteAspects, TextMeasure& measure);

}  // namespace platform
