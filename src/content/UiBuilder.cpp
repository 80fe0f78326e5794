/*
 * Builds UI objects under a given parent and hands back the component just added, so a caller can
 * go on adjusting it. The picture, label and button helpers all go through `rect`, which creates
 * the object and places it; they then add their own component, and a button is a panel with a
 * label inside. Text looks come from one constant table that `applyStyle` copies into a label. The
 * builder itself holds only a reference to the engine, which must outlive it.
 */
#include "content/UiBuilder.h"

#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/LocalizedText.h"
#include "platform/TextSizeGroup.h"

#include <array>

namespace pinrise::content {

using namespace platform;

namespace {

// Minimums are where a phone held at arm's length still reads the word; paddings keep words off
// the rims of the pills and cards they sit on.
constexpr std::array<TextRoleStyle, 5> kStyles{{
    {"title", 92, 64, 16, 4, true, false},
    {"heading", 62, 46, 16, 4, true, true},
    {"body", 46, 34, 16, 4, false, true},
    {"button", 56, 40, 30, 4, true, false},
    {"caption", 42, 30, 12, 2, false, true},
}};

}  // namespace

// The role's number is the row index, unchecked, so the rows of `kStyles` must stay in the order
// of `TextRole`, one for each value.
const TextRoleStyle& textStyle(TextRole role) { return kStyles[static_cast<std::size_t>(role)]; }

const TextRoleStyle* findTextStyle(std::string_view name) {
  // Compares characters exactly, case included: "title" finds the first row, "Title" finds none.
  for (const TextRoleStyle& s : kStyles)
    if (name == s.name) return &s;
  return nullptr;
}

// Padding is added once, not per line: two Body lines take 46 * 1.4 * 2 + 2 * 4 = 136.8 units.
float textBoxHeight(TextRole role, int lines) {
  const TextRoleStyle& s = textStyle(role);
  // The font's lines are about 1.36 of its size apart.
  return s.size * 1.4f * static_cast<float>(lines) + 2 * s.padY;
}

void UiBuilder::applyStyle(Text& t, TextRole role) {
  const TextRoleStyle& s = textStyle(role);
  t.styleName = s.name;
  t.fontSize = s.size;
  // The preferred size is also the upper limit, so automatic sizing can only shrink the text.
  t.fontSizeMax = s.size;
  t.fontSizeMin = s.minimum;
  t.autoSize = true;
  t.wordWrap = s.wrap;
  t.weight = s.bold ? FontWeight::Bold : FontWeight::Regular;
  t.margins = {s.padX, s.padY, s.padX, s.padY};
}

void UiBuilder::shareTextSizes(GameObject& screen) {
  // The check makes repeated calls on one screen harmless.
  if (!screen.getComponent<TextSizeGroup>()) screen.addComponent<TextSizeGroup>();
}

Text& UiBuilder::label(GameObject& parent, const std::string& name, const std::string& text, TextRole role,
                       Anchor anchor, Vec2 position, Vec2 size, HorizontalAlignment align) {
  // Passing a float picks the other overload, which creates the object; `applyStyle` must follow,
  // as it replaces the size limits set there. For Body the minimum goes from 22 to 34.
  Text& t = label(parent, name, text, textStyle(role).size, anchor, position, size, align);
  applyStyle(t, role);
  return t;
}

GameObject& UiBuilder::canvas(const std::string& name, int sortingOrder) {
  GameObject& o = engine_.createObject(name);
  o.addComponent<RectTransform>();
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

RectTransform& UiBuilder::rect(GameObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                               Vec2 pivot) {
  GameObject& o = engine_.createObject(name, &parent);
  auto& r = o.addComponent<RectTransform>();
  r.anchorMin = anchor.min;
  r.anchorMax = anchor.max;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

Image& UiBuilder::image(GameObject& parent, const std::string& name, const std::string& sprite, Anchor anchor,
                        Vec2 position, Vec2 size) {
  auto& r = rect(parent, name, anchor, position, size);
  auto& image = r.gameObject().addComponent<Image>();
  // With an empty name the lookup is skipped and the image keeps its default sprite.
  if (!sprite.empty()) image.sprite = engine_.assets().sprite(sprite);
  image.preserveAspect = true;
  return image;
}

Image& UiBuilder::panel(GameObject& parent, const std::string& name, const std::string& sprite, Border border,
                        Anchor anchor, Vec2 position, Vec2 size) {
  auto& r = rect(parent, name, anchor, position, size);
  auto& image = r.gameObject().addComponent<Image>();
  // The border goes in the order left, bottom, right, top.
  image.sprite = engine_.assets().slicedSprite(sprite, border.left, border.bottom, border.right, border.top);
  image.type = Image::Type::Sliced;
  return image;
}

Text& UiBuilder::label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                       Anchor anchor, Vec2 position, Vec2 size, HorizontalAlignment align) {
  auto& r = rect(parent, name, anchor, position, size);
  auto& t = r.gameObject().addComponent<Text>();
  t.setText(text);
  t.fontSize = fontSize;
  t.fontSizeMax = fontSize;
  // Keeps the minimum from exceeding the size: 40 may shrink to 22, while 18 stays at 18.
  t.fontSizeMin = std::min(fontSize, 22.0f);
  t.horizontalAlignment = align;
  t.verticalAlignment = VerticalAlignment::Middle;
  t.spriteAsset = inlineIcons();
  return t;
}

Button& UiBuilder::button(GameObject& parent, const std::string& name, const std::string& sprite,
                          const std::string& text, Anchor anchor, Vec2 position, Vec2 size) {
  // The 48 converts to a `Border` with all four sides equal.
  Image& face = panel(parent, name, sprite, 48, anchor, position, size);
  face.alphaHitTestMinimumThreshold = 0.1f;  // rounded corners do not take touches
  auto& b = face.gameObject().addComponent<Button>();
  // Stretched over the face, the label is 40 narrower and 24 shorter than it, then raised by 6. It
  // must be the face's first child, because `labelOf` finds it by position.
  label(face.gameObject(), "Label", text, TextRole::Button, anchors::stretch, {0, 6}, {-40, -24});
  return b;
}

Button& UiBuilder::localizedButton(GameObject& parent, const std::string& name, const std::string& sprite,
                                   const std::string& key, const std::string& text, Anchor anchor, Vec2 position,
                                   Vec2 size) {
  Button& b = button(parent, name, sprite, text, anchor, position, size);
  // The binding sits on the same object as the `Text`, which already shows `text`.
  labelOf(b).addComponent<LocalizedText>(key);
  return b;
}

// Dereferences child 0 unchecked, so the button needs its label still in first place.
GameObject& UiBuilder::labelOf(Button& button) { return *button.gameObject().child(0); }

std::vector<Sprite> UiBuilder::inlineIcons() {
  static const char* files[] = {"sprites/ui/icon_coin.svg",         "sprites/ui/icon_gem.svg",
                                "sprites/ui/icon_shard_glass.svg",  "sprites/ui/icon_shard_pirate.svg",
                                "sprites/ui/icon_shard_magma.svg",  "sprites/ui/icon_shard_cyber.svg"};
  std::vector<Sprite> out;
  for (const char* f : files) out.push_back(engine_.assets().sprite(f));
  return out;
}

}  // namespace pinrise::content
