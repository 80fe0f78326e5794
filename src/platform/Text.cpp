/*
 * Turns a label's text, style and rectangle into positioned runs and draws them. setText parses
 * the text into spans and raises a version number. Draws and size queries then gather the current
 * inputs, compare them with those of the last result and call the layout functions only on a
 * difference. The drawn layout, the uncapped fitting size and the preferred size each have their
 * own key and result, so asking for one does not disturb the others. The caches are filled from
 * const methods without locking.
 */
#include "platform/Text.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Lets the layout code measure through the font library; it holds only a reference, so it is built
// on the stack for a single layout or measurement.
class FontMeasure final : public TextMeasure {
 public:
  explicit FontMeasure(FontLibrary& fonts) : fonts_(fonts) {}
  float width(FontWeight weight, float size, std::string_view utf8) override { return fonts_.measure(weight, size, utf8); }
  float lineHeight(FontWeight weight, float size) override { return fonts_.lineHeight(weight, size); }

 private:
  FontLibrary& fonts_;
};

}  // namespace

void Text::setText(std::string utf8) {
  if (utf8 == text_) return;  // labels refreshed every frame with the same text stay laid out
  text_ = std::move(utf8);
  spans_ = parseSpriteTags(text_);
  ++textVersion_;
}

TextStyle Text::uncappedStyle() const {
  return {fontSize, weight, horizontalAlignment, verticalAlignment, wordWrap, autoSize, fontSizeMin, fontSizeMax, lineSpacing};
}

TextStyle Text::style() const {
  TextStyle s = uncappedStyle();
  // The cap lowers the maximum but never below the minimum: with sizes 18 to 72, a cap of 30 gives
  // 30 and a cap of 10 gives 18.
  if (autoSize) s.fontSizeMax = std::max(fontSizeMin, std::min(fontSizeMax, fontSizeCap));
  return s;
}

float Text::fittingFontSize() const {
  if (!autoSize) return fontSize;
  Inputs now = currentInputs();
  // With the cap kept out of the key as well as the measurement, changing the cap neither alters
  // this answer nor forces a new fit.
  now.style = uncappedStyle();
  if (fittedValid_ && now == fittedFor_) return fitted_;
  fittedFor_ = now;
  fittedValid_ = true;
  ++layoutCount_;
  if (!now.fontsLoaded) return fitted_ = std::max(fontSizeMin, fontSizeMax);
  FontMeasure measure(engine().assets().fonts());
  return fitted_ = layoutText(spans_, now.style, now.box, spriteAspects_, measure).fontSize;
}

Rect Text::innerRect() const {
  const Rect r = rectOf(gameObject());
  // y points up, so the bottom margin shifts the origin. Margins of 60 and 60 on a width of 100
  // give width 0, not -20.
  return {r.x + margins.left, r.y + margins.bottom, std::max(0.0f, r.w - margins.left - margins.right),
          std::max(0.0f, r.h - margins.top - margins.bottom)};
}

bool Text::fontsReady() const { return engine().assets().fonts().loaded(); }

void Text::refreshSprites() const {
  bool same = spritesSeen_.size() == spriteAsset.size();
  // Compares by pointer and position, so reordering the sprites counts as a change too.
  for (std::size_t i = 0; same && i < spriteAsset.size(); ++i) same = spritesSeen_[i] == spriteAsset[i].get();
  if (same) return;
  spritesSeen_.clear();
  spriteAspects_.clear();
  for (const Sprite& s : spriteAsset) {
    spritesSeen_.push_back(s.get());
    // An empty slot gets 0, which the layout treats as no sprite; a 64 by 32 sprite gets 2, and
    // one without a usable size counts as square.
    spriteAspects_.push_back(!s ? 0.0f : (s->width > 0 && s->height > 0) ? float(s->width) / float(s->height) : 1.0f);
  }
  ++spriteVersion_;
}

Text::Inputs Text::currentInputs() const {
  // Must come before spriteVersion_ is read below, or a swapped sprite would go unnoticed until a
  // later call.
  refreshSprites();
  const Rect inner = innerRect();
  return {textVersion_, spriteVersion_, style(), {inner.w, inner.h}, fontsReady()};
}

const TextLayout& Text::layout() const {
  const Inputs now = currentInputs();
  if (!dirty_ && now == laidOutFor_) return layout_;
  dirty_ = false;
  laidOutFor_ = now;
  ++layoutCount_;

  // Tied to the text version, so resizing the label does not log the same missing sprite again.
  if (spritesCheckedFor_ != textVersion_) {
    spritesCheckedFor_ = textVersion_;
    for (const TextSpan& span : spans_) {
      const auto i = static_cast<std::size_t>(span.sprite);
      if (span.sprite >= 0 && (i >= spriteAspects_.size() || spriteAspects_[i] <= 0)) {
        const std::string n = std::to_string(span.sprite);
        log().write("(Text) no sprite " + n + " for <sprite=" + n + "> on " + gameObject().path());
        break;
      }
    }
  }
  if (!now.fontsLoaded) {
    if (!reportedNoFonts_) log().write("(Text) no fonts loaded: " + gameObject().path() + " shows no text");
    reportedNoFonts_ = true;
    // Drops the runs of an earlier layout. Since fontsLoaded is part of the key, the text is laid
    // out once the fonts arrive.
    layout_ = {};
    layout_.fontSize = autoSize ? std::max(fontSizeMin, fontSizeMax) : fontSize;
    return layout_;
  }
  FontMeasure measure(engine().assets().fonts());
  layout_ = layoutText(spans_, now.style, now.box, spriteAspects_, measure);
  return layout_;
}

std::vector<TextRun> Text::drawnRuns() const {
  // Works on a copy: shifting the cached runs themselves would add the offset again on each call.
  std::vector<TextRun> runs = layout().runs;
  const Rect inner = innerRect();
  for (TextRun& r : runs) {
    r.box.x += inner.x;
    r.box.y += inner.y;
  }
  return runs;
}

void Text::draw(DrawContext& context, float alpha) {
  const TextLayout& laid = layout();
  const Color c = drawColor(alpha);
  if (c.a <= 0 || laid.runs.empty()) return;
  const Affine m = matrixOf(gameObject());
  // The layout is kept relative to the inner rectangle, so moving the rectangle costs nothing.
  const Rect inner = innerRect();
  for (const TextRun& r : laid.runs) {
    const Rect box{r.box.x + inner.x, r.box.y + inner.y, r.box.w, r.box.h};
    // The index is within spriteAsset, because layout() has just matched the aspects to it and
    // tags without a positive aspect produce no run.
    if (r.sprite >= 0)
      context.drawSprite(spriteAsset[static_cast<std::size_t>(r.sprite)], m, box, c);
    else
      context.drawText(weight, laid.fontSize, r.text, m, box, c);
  }
}

Vec2 Text::preferredSize() {
  refreshSprites();
  const Rect r = rectOf(gameObject());
  // The height is left out, as it does not affect the result; the margins are in because they are
  // added back to the content below.
  const Preferred now{textVersion_, spriteVersion_, style(), margins, std::max(0.0f, r.w - margins.left - margins.right),
                      fontsReady()};
  if (!preferredValid_ || !(now == preferredFor_)) {
    preferredFor_ = now;
    preferredValid_ = true;
    ++layoutCount_;
    Vec2 content;
    if (now.fontsLoaded) {
      FontMeasure measure(engine().assets().fonts());
      content = measureText(spans_, now.style, now.wrapWidth, spriteAspects_, measure);
    }
    preferred_ = {content.x + margins.left + margins.right, content.y + margins.top + margins.bottom};
  }
  return preferred_;
}

}  // namespace platform
