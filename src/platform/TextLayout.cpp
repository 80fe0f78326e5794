#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

// Sizes that come back from a content size fitter are the measured ones plus and minus the
// margins again; float rounding must not make such text wrap or lose its last line.
constexpr float slack = 0.01f;
constexpr float unbounded = std::numeric_limits<float>::infinity();

// The index of a sprite tag at the start of `s` and the tag's length, or false.
bool matchSpriteTag(std::string_view s, int& index, std::size_t& length) {
  for (std::string_view prefix : {std::string_view("<sprite="), std::string_view("<sprite index=")}) {
    if (!s.starts_with(prefix)) continue;
    std::size_t at = prefix.size();
    int value = 0, digits = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && digits < 3) {
      value = value * 10 + (s[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 2 || at >= s.size() || s[at] != '>') continue;
    index = value;
    length = at + 1;
    return true;
  }
  return false;
}

uint32_t decode(std::string_view s, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  switch (length) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

// Marks that belong to the letter before them: breaking between the two would strip an accent
// written in decomposed form ("n" + combining tilde) off its letter.
bool isCombiningMark(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

// The text cut into the pieces a line may break between: characters (with their marks), spaces,
// line breaks and inline sprites.
struct Unit {
  enum class Kind : uint8_t { Glyph, Space, Break, Icon };
  Kind kind = Kind::Glyph;
  uint32_t begin = 0, length = 0;  // bytes in the joined text; none for breaks and icons
  float aspect = 0;                // icons
  int sprite = -1;
};

struct LineRange {
  std::size_t begin = 0, end = 0;
};

struct Broken {
  std::vector<LineRange> lines;
  bool brokeWord = false;  // a word had to be split between characters
  bool tooWide = false;    // a line is wider than the box (no wrapping, or one character too wide)
};

class Breaker {
 public:
  Breaker(const std::vector<TextSpan>& spans, const std::vector<float>& aspects, FontWeight weight,
          TextMeasure& measure)
      : weight_(weight), measure_(measure) {
    for (const TextSpan& span : spans) {
      if (span.sprite >= 0) {
        const auto i = static_cast<std::size_t>(span.sprite);
        // A tag without a sprite takes no room, so the text around it reads as one run.
        if (i < aspects.size() && aspects[i] > 0) units_.push_back({Unit::Kind::Icon, 0, 0, aspects[i], span.sprite});
        continue;
      }
      const std::string_view t = span.text;
      for (std::size_t at = 0; at < t.size();) {
        const std::size_t n = utf8SequenceLength(t, at);
        const char c = t[at];
        if (c == '\r') {  // "\r\n" from a text file: the "\n" breaks
          at += n;
          continue;
        }
        if (n > 1 && isCombiningMark(decode(t, at, n)) && !units_.empty() &&
            units_.back().kind == Unit::Kind::Glyph && units_.back().begin + units_.back().length == plain_.size()) {
          units_.back().length += static_cast<uint32_t>(n);
          plain_.append(t.substr(at, n));
          at += n;
          continue;
        }
        Unit u;
        u.kind = c == '\n' ? Unit::Kind::Break : (c == ' ' || c == '\t') ? Unit::Kind::Space : Unit::Kind::Glyph;
        if (u.kind != Unit::Kind::Break) {
          u.begin = static_cast<uint32_t>(plain_.size());
          u.length = static_cast<uint32_t>(n);
          plain_.append(t.substr(at, n));
        }
        units_.push_back(u);
        at += n;
      }
    }
  }

  bool empty() const { return units_.empty(); }
  std::size_t size() const { return units_.size(); }
  bool isSpace(std::size_t i) const { return units_[i].kind == Unit::Kind::Space; }

  float lineHeight(float size) { return measure_.lineHeight(weight_, size); }
  float iconHeight(float size) { return std::min(inlineSpriteScale * size, lineHeight(size)); }

  std::size_t stripTrailingSpaces(std::size_t a, std::size_t b) const {
    while (b > a && isSpace(b - 1)) --b;
    return b;
  }

  // Units [a, b) of one line as drawn runs, laid from x = 0 at y = 0; `withEllipsis` ends the line
  // with "…". The boxes' widths add up to the line's width, so measuring and drawing agree.
  std::vector<TextRun> runs(std::size_t a, std::size_t b, float size, bool withEllipsis) {
    std::vector<TextRun> out;
    const float lh = lineHeight(size);
    float x = 0;
    std::size_t open = b;  // first unit of the text run being gathered
    const auto flush = [&](std::size_t end, bool addEllipsis) {
      std::string text;
      if (open < end) {
        const Unit& first = units_[open];
        const Unit& last = units_[end - 1];
        text.assign(plain_, first.begin, last.begin + last.length - first.begin);
      }
      if (addEllipsis) text += ellipsis;
      open = b;
      if (text.empty()) return;
      const float w = measure_.width(weight_, size, text);
      out.push_back({std::move(text), -1, {x, 0, w, lh}});
      x += w;
    };
    for (std::size_t i = a; i < b; ++i) {
      const Unit& u = units_[i];
      if (u.kind == Unit::Kind::Icon) {
        flush(i, false);
        const float h = iconHeight(size), w = h * u.aspect;
        out.push_back({{}, u.sprite, {x, (lh - h) / 2, w, h}});
        x += w;
      } else if (open == b) {
        open = i;
      }
    }
    flush(b, withEllipsis);
    return out;
  }

  float width(std::size_t a, std::size_t b, float size, bool withEllipsis = false) {
    float w = 0;
    for (const TextRun& r : runs(a, b, size, withEllipsis)) w += r.box.w;
    return w;
  }

  // Lines at `size` for a box `maxWidth` wide; with `wrap` off only explicit breaks end lines.
  Broken breakLines(float size, float maxWidth, bool wrap) {
    Broken out;
    const std::size_t n = units_.size();
    std::size_t p = 0;
    while (true) {
      std::size_t q = p;
      while (q < n && units_[q].kind != Unit::Kind::Break) ++q;
      breakParagraph(p, q, size, maxWidth, wrap, out);
      if (q >= n) break;
      p = q + 1;  // a break at the very end still opens an (empty) last line, as typed
    }
    return out;
  }

  // The end of the longest start of line [a, b) that fits `maxWidth` once "…" follows it, spaces
  // before the ellipsis dropped; false when not even the ellipsis fits.
  bool cutForEllipsis(std::size_t a, std::size_t b, float size, float maxWidth, std::size_t& end) {
    const auto fits = [&](std::size_t e) { return width(a, stripTrailingSpaces(a, e), size, true) <= maxWidth + slack; };
    if (!fits(a)) return false;
    std::size_t lo = a, hi = b;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo + 1) / 2;
      if (fits(mid)) lo = mid;
      else hi = mid - 1;
    }
    end = stripTrailingSpaces(a, lo);
    return true;
  }

 private:
  void breakParagraph(std::size_t p, std::size_t q, float size, float maxWidth, bool wrap, Broken& out) {
    if (!wrap || maxWidth == unbounded) {
      const std::size_t e = stripTrailingSpaces(p, q);
      if (e > p && width(p, e, size) > maxWidth + slack) out.tooWide = true;
      out.lines.push_back({p, e});
      return;
    }
    std::size_t start = p;
    do {
      // Whole words while they fit.
      std::size_t fit = start, wordEnd = start;
      for (std::size_t pos = start; pos < q;) {
        std::size_t ws = pos;
        while (ws < q && isSpace(ws)) ++ws;
        if (ws == q) break;
        std::size_t we = ws;
        while (we < q && !isSpace(we)) ++we;
        if (fit == start) wordEnd = we;
        if (width(start, we, size) > maxWidth + slack) break;
        fit = pos = we;
      }
      std::size_t end = fit;
      if (fit == start && wordEnd > start) {
        // Not even the first word fits: as many of its characters as do, at least one.
        std::size_t lo = start + 1, hi = wordEnd - 1;
        if (width(start, lo, size) > maxWidth + slack) {
          out.tooWide = true;
          hi = lo;
        }
        while (lo < hi) {
          const std::size_t mid = lo + (hi - lo + 1) / 2;
          if (width(start, mid, size) <= maxWidth + slack) lo = mid;
          else hi = mid - 1;
        }
        end = lo;
        out.brokeWord = true;
      }
      out.lines.push_back({start, stripTrailingSpaces(start, end)});
      start = end;
      while (start < q && isSpace(start)) ++start;  // a wrapped line starts at its next word
    } while (start < q);
  }

  FontWeight weight_;
  TextMeasure& measure_;
  std::string plain_;
  std::vector<Unit> units_;
};

}  // namespace

std::size_t utf8SequenceLength(std::string_view s, std::size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (at + n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  return n;
}

std::vector<TextSpan> parseSpriteTags(std::string_view utf8) {
  std::vector<TextSpan> out;
  const auto addText = [&](std::string_view t) {
    if (t.empty()) return;
    if (!out.empty() && out.back().sprite < 0) out.back().text.append(t);
    else out.push_back({std::string(t), -1});
  };
  std::size_t textStart = 0;
  for (std::size_t at = utf8.find('<'); at != std::string_view::npos; at = utf8.find('<', at + 1)) {
    int index = 0;
    std::size_t length = 0;
    if (!matchSpriteTag(utf8.substr(at), index, length)) continue;
    addText(utf8.substr(textStart, at - textStart));
    out.push_back({{}, index});
    textStart = at + length;
    at = textStart - 1;
  }
  addText(utf8.substr(textStart));
  return out;
}

TextLayout layoutText(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box,
                      const std::vector<float>& spriteAspects, TextMeasure& measure) {
  TextLayout out;
  const float W = std::max(0.0f, box.x), H = std::max(0.0f, box.y);
  const float lo = style.fontSizeMin, hi = std::max(style.fontSizeMin, style.fontSizeMax);
  out.fontSize = style.autoSize ? hi : style.fontSize;
  Breaker text(spans, spriteAspects, style.weight, measure);
  if (text.empty()) return out;

  const float spacing = std::max(0.0f, style.lineSpacing);
  const auto linesThatFit = [&](float size) -> std::size_t {
    const float lh = text.lineHeight(size), step = lh * spacing;
    if (lh > H + slack) return 0;
    if (step <= 0) return std::numeric_limits<std::size_t>::max();
    return 1 + static_cast<std::size_t>(std::floor((H + slack - lh) / step));
  };
  const auto fits = [&](float size) {
    const Broken b = text.breakLines(size, W, style.wordWrap);
    // Shrinking is there so that words stay whole: a size that splits one does not count.
    return !b.tooWide && !b.brokeWord && b.lines.size() <= linesThatFit(size);
  };

  float size = style.fontSize;
  if (style.autoSize) {
    // The largest size on a half-unit grid that fits; text that fits nowhere gets the smallest.
    size = lo;
    if (fits(hi)) {
      size = hi;
    } else if (fits(lo)) {
      int a = static_cast<int>(std::ceil(lo * 2)), b = static_cast<int>(std::floor(hi * 2));
      if (a <= b && fits(a / 2.0f)) {
        while (a < b) {
          const int mid = a + (b - a + 1) / 2;
          if (fits(mid / 2.0f)) a = mid;
          else b = mid - 1;
        }
        size = std::max(lo, a / 2.0f);
      }
    }
  }
  out.fontSize = size;
  if (!(size > 0)) return out;

  const Broken broken = text.breakLines(size, W, style.wordWrap);
  const std::size_t shown = std::min(broken.lines.size(), linesThatFit(size));
  const bool linesLeftOut = shown < broken.lines.size();
  out.truncated = linesLeftOut;
  out.splitWord = broken.brokeWord;
  out.lineCount = static_cast<int>(shown);

  const float lh = text.lineHeight(size), step = lh * spacing;
  const float blockHeight = shown > 0 ? lh + static_cast<float>(shown - 1) * step : 0;
  float top = H;
  if (style.vertical == VerticalAlignment::Middle) top = H - (H - blockHeight) / 2;
  else if (style.vertical == VerticalAlignment::Bottom) top = blockHeight;

  for (std::size_t i = 0; i < shown; ++i) {
    LineRange line = broken.lines[i];
    bool withEllipsis = false;
    if ((linesLeftOut && i + 1 == shown) || text.width(line.begin, line.end, size) > W + slack) {
      out.truncated = true;
      withEllipsis = text.cutForEllipsis(line.begin, line.end, size, W, line.end);
      if (!withEllipsis) continue;  // not even "…" fits this box: the line stays empty
    }
    auto runs = text.runs(line.begin, line.end, size, withEllipsis);
    float lineWidth = 0;
    for (const TextRun& r : runs) lineWidth += r.box.w;
    float x = 0;
    if (style.horizontal == HorizontalAlignment::Center) x = (W - lineWidth) / 2;
    else if (style.horizontal == HorizontalAlignment::Right) x = W - lineWidth;
    const float y = top - static_cast<float>(i) * step - lh;
    for (TextRun& r : runs) {
      r.box.x = std::clamp(r.box.x + x, 0.0f, W);
      r.box.y = std::clamp(r.box.y + y, 0.0f, H);
      r.box.w = std::min(r.box.w, W - r.box.x);
      r.box.h = std::min(r.box.h, H - r.box.y);
      out.runs.push_back(std::move(r));
    }
  }
  return out;
}

Vec2 measureText(const std::vector<TextSpan>& spans, const TextStyle& style, float wrapWidth,
                 const std::vector<float>& spriteAspects, TextMeasure& measure) {
  Breaker text(spans, spriteAspects, style.weight, measure);
  if (text.empty()) return {};
  const float size = style.autoSize ? std::max(style.fontSizeMin, style.fontSizeMax) : style.fontSize;
  if (!(size > 0)) return {};
  float widest = 0;
  for (const LineRange& line : text.breakLines(size, unbounded, false).lines)
    widest = std::max(widest, text.width(line.begin, line.end, size));
  const std::size_t lines = style.wordWrap ? text.breakLines(size, std::max(0.0f, wrapWidth), true).lines.size()
                                           : text.breakLines(size, unbounded, false).lines.size();
  const float lh = text.lineHeight(size), step = lh * std::max(0.0f, style.lineSpacing);
  return {widest, lh + static_cast<float>(lines - 1) * step};
}

}  // namespace platform
