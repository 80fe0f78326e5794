#pragma once
// Shorthand for building UI in scene builders: rectangles by anchor, images, labels and buttons
// in the game's look. Coordinates are reference-canvas units, y up, as the rectangles take them.

#include <string>
#include <string_view>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace pinrise::content {

struct Anchor {
  platform::Vec2 min, max;
  static Anchor at(float x, float y) { return {{x, y}, {x, y}}; }
};
namespace anchors {
inline const Anchor topLeft = Anchor::at(0, 1), top = Anchor::at(0.5f, 1), topRight = Anchor::at(1, 1);
inline const Anchor left = Anchor::at(0, 0.5f), center = Anchor::at(0.5f, 0.5f), right = Anchor::at(1, 0.5f);
inline const Anchor bottomLeft = Anchor::at(0, 0), bottom = Anchor::at(0.5f, 0), bottomRight = Anchor::at(1, 0);
inline const Anchor stretch{{0, 0}, {1, 1}};
inline const Anchor stretchTop{{0, 1}, {1, 1}};
}  // namespace anchors

// The game's palette.
namespace palette {
inline const platform::Color night = platform::Color::hex(0x0E1026);
inline const platform::Color ink = platform::Color::hex(0xFFFFFF);
inline const platform::Color muted = platform::Color::hex(0xAEB6E8);
inline const platform::Color gold = platform::Color::hex(0xFFD24A);
inline const platform::Color cyan = platform::Color::hex(0x39E1FF);
}  // namespace palette

// The game's text styles. Every worded label takes one: it starts at the style's size, shrinks to
// fit its box no further than the style's minimum, and keeps the style's padding inside its box
// free, so no word touches the edge of what it sits on. Labels of one style on one screen share a
// size (see `UiBuilder::shareTextSizes`).
enum class TextRole { Title, Heading, Body, Button, Caption };

struct TextRoleStyle {
  const char* name;
  float size;      // preferred
  float minimum;   // never drawn smaller
  float padX, padY;
  bool bold;
  bool wrap;       // long texts take more lines where the box has room for them
};

const TextRoleStyle& textStyle(TextRole role);
// The style of that name, or nullptr.
const TextRoleStyle* findTextStyle(std::string_view name);
// Height of a box for `lines` lines of the style at its preferred size, padding included.
float textBoxHeight(TextRole role, int lines = 1);

// A nine-slice picture's corner sizes in its natural pixels: left, bottom, right, top.
struct Border {
  float left, bottom, right, top;
  Border(float all) : left(all), bottom(all), right(all), top(all) {}
  Border(float sides, float ends) : left(sides), bottom(ends), right(sides), top(ends) {}
  Border(float l, float b, float r, float t) : left(l), bottom(b), right(r), top(t) {}
};

class UiBuilder {
 public:
  explicit UiBuilder(platform::Engine& engine) : engine_(engine) {}

  platform::GameObject& canvas(const std::string& name, int sortingOrder = 0);
  platform::RectTransform& rect(platform::GameObject& parent, const std::string& name, Anchor anchor,
                                platform::Vec2 position, platform::Vec2 size, platform::Vec2 pivot = {0.5f, 0.5f});
  platform::Image& image(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                         Anchor anchor, platform::Vec2 position, platform::Vec2 size);
  // A nine-sliced panel or row picture; the border is the picture's corner size.
  platform::Image& panel(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                         Border border, Anchor anchor, platform::Vec2 position, platform::Vec2 size);
  platform::Text& label(platform::GameObject& parent, const std::string& name, const std::string& text,
                        float fontSize, Anchor anchor, platform::Vec2 position, platform::Vec2 size,
                        platform::HorizontalAlignment align = platform::HorizontalAlignment::Center);
  // A label in one of the game's text styles.
  platform::Text& label(platform::GameObject& parent, const std::string& name, const std::string& text, TextRole role,
                        Anchor anchor, platform::Vec2 position, platform::Vec2 size,
                        platform::HorizontalAlignment align = platform::HorizontalAlignment::Center);
  static void applyStyle(platform::Text& label, TextRole role);
  // Makes `screen` one screen for text sizes: its labels of one style share one size.
  static void shareTextSizes(platform::GameObject& screen);
  // A pill button with a label in the button style as child 0.
  platform::Button& button(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                           const std::string& text, Anchor anchor, platform::Vec2 position, platform::Vec2 size);
  // The label of a button made by `button`.
  static platform::GameObject& labelOf(platform::Button& button);

  // The same with its word bound to the string-table entry `key`; `text` shows until the table
  // is ready.
  platform::Button& localizedButton(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                                    const std::string& key, const std::string& text, Anchor anchor,
                                    platform::Vec2 position, platform::Vec2 size);

  // The six inline icons of labels: coin, gem, and the glass, pirate, magma and cyber shards.
  std::vector<platform::Sprite> inlineIcons();

  platform::Engine& engine() { return engine_; }

 private:
  platform::Engine& engine_;
};

}  // namespace pinrise::content
