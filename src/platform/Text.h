#pragma once
// A text label in its rectangle, in reference-canvas units: wrapped at spaces, aligned inside the
// rectangle less its margins, optionally shrunk to fit, cut with "…" when it still does not fit,
// with `<sprite=N>` drawing `spriteAsset[N]` inline like a glyph. Nothing is ever drawn outside
// the rectangle.
//
// The layout is kept until one of its inputs changes: the text, any of the fields below, the
// sprites, the rectangle's size or the fonts being there. Fields may be set directly; the label
// notices the change on its next draw or query. A frame in which nothing changed measures nothing
// and draws the very same runs, which the renderer has cached.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Graphic.h"
#include "platform/PointerHandler.h"
#include "platform/Sprite.h"
#include "platform/TextLayout.h"

namespace platform {

class Text final : public Behaviour<Text, Graphic>, public LayoutSource {
 public:
  struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Margins&, const Margins&) = default;
  };

  // Labels let touches through to what lies below unless asked to take them.
  Text() { raycastTarget = false; }
  Text(const Text&) = default;

  // UTF-8; `<sprite=N>` (or `<sprite index=N>`) places sprite N, anything else shows as written.
  void setText(std::string utf8);
  const std::string& text() const { return text_; }

  float fontSize = 48;
  FontWeight weight = FontWeight::Regular;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  Margins margins;
  bool wordWrap = true;
  // Shrink-to-fit: the largest size between the two that fits, keeping words whole.
  bool autoSize = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  // Distance between baselines, as a multiple of the font's own.
  float lineSpacing = 1;
  // A ceiling on the shrink-to-fit size that a `TextSizeGroup` sets, so that labels of one style
  // on one screen share the size the tightest of them needs.
  float fontSizeCap = std::numeric_limits<float>::infinity();
  // The named style the label was given; labels of one name are sized together.
  std::string styleName;
  std::vector<Sprite> spriteAsset;

  // The size the text is drawn at: `fontSize`, or what shrink-to-fit chose.
  float renderedFontSize() const { return layout().fontSize; }
  // Lines shown, and whether anything was cut or left out.
  int lineCount() const { return layout().lineCount; }
  bool isTruncated() const { return layout().truncated; }
  // Whether a word had to be split between characters because no size kept it whole.
  bool splitsWords() const { return layout().splitWord; }
  // The size shrink-to-fit would choose with no cap: what this label needs on its own.
  float fittingFontSize() const;
  // The runs as drawn, in the rectangle's space.
  std::vector<TextRun> drawnRuns() const;
  // Lays out again on the next use even though no input changed (the fonts were reloaded).
  void markDirty() {
    dirty_ = true;
    preferredValid_ = false;
    fittedValid_ = false;
  }
  // How often the text has been laid out or measured for its preferred size, so that tests and
  // benchmarks can see that a steady label costs nothing.
  uint64_t layoutCount() const { return layoutCount_; }

  void draw(DrawContext& context, float alpha) override;
  // Width: the longest line unwrapped; height: the text wrapped at the current width. Both with
  // the margins.
  Vec2 preferredSize() override;

 private:
  struct Inputs {
    uint64_t textVersion = 0;
    uint64_t spriteVersion = 0;
    TextStyle style;
    Vec2 box;  // the rectangle's size less the margins
    bool fontsLoaded = false;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  struct Preferred {
    uint64_t textVersion = 0;
    uint64_t spriteVersion = 0;
    TextStyle style;
    Margins margins;
    float wrapWidth = 0;
    bool fontsLoaded = false;
    friend bool operator==(const Preferred&, const Preferred&) = default;
  };

  const TextLayout& layout() const;
  Inputs currentInputs() const;
  TextStyle style() const;
  TextStyle uncappedStyle() const;
  Rect innerRect() const;
  void refreshSprites() const;
  bool fontsReady() const;

  std::string text_;
  std::vector<TextSpan> spans_;
  uint64_t textVersion_ = 0;

  // Caches, refreshed from const queries.
  mutable TextLayout layout_;
  mutable Inputs laidOutFor_;
  mutable bool dirty_ = true;
  mutable uint64_t layoutCount_ = 0;
  mutable std::vector<const SpriteData*> spritesSeen_;
  mutable std::vector<float> spriteAspects_;
  mutable uint64_t spriteVersion_ = 0;
  mutable Inputs fittedFor_;
  mutable float fitted_ = 0;
  mutable bool fittedValid_ = false;
  mutable Preferred preferredFor_;
  mutable Vec2 preferred_;
  mutable bool preferredValid_ = false;
  mutable uint64_t spritesCheckedFor_ = 0;  // the text version whose missing sprites were reported
  mutable bool reportedNoFonts_ = false;
};

}  // namespace platform
