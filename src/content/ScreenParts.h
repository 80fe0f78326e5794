#pragma once
// The parts every screen of the game is made of, for the match's overlay and the menu alike:
// worded and picture buttons, titles, modal cards, the opening animation, the sound and language
// rows. Buttons come back unbound; each scene binds them to its own button handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "platform/AnimatorController.h"

namespace pinrise::content {

// Hands a built button to the scene's handler with its button type.
using BindButton = std::function<void(platform::Button&, const std::string& buttonType)>;

inline constexpr const char* kBlueButton = "sprites/ui/button_blue.svg";
inline constexpr const char* kGreenButton = "sprites/ui/button_green.svg";
inline constexpr const char* kRedButton = "sprites/ui/button_red.svg";
inline constexpr const char* kGoldButton = "sprites/ui/button_gold.svg";
inline constexpr const char* kSolidCard = "sprites/ui/panel_solid.svg";

void localize(platform::Text& label, const std::string& key, std::vector<std::string> args = {});

// A pill button whose word comes from the string table.
platform::Button& wordButton(UiBuilder& ui, platform::GameObject& parent, const std::string& name, const char* sprite,
                             const std::string& key, platform::Vec2 at, platform::Vec2 size = {560, 150});

// A round picture button with no words; the picture is its own face and only its opaque pixels
// take touches.
platform::Button& iconButton(UiBuilder& ui, platform::GameObject& parent, const std::string& name, const char* icon,
                             Anchor anchor, platform::Vec2 at, float size);

platform::Text& title(UiBuilder& ui, platform::GameObject& parent, const std::string& key, TextRole role,
                      platform::Vec2 at, platform::Color color, float width = 860, int lines = 1);

// A full-screen layer that takes every touch, and the card it holds as its first child.
struct Modal {
  platform::GameObject& layer;
  platform::GameObject& card;
};
Modal modal(UiBuilder& ui, platform::GameObject& parent, const std::string& name, platform::Vec2 cardSize, float dim);

// The screen opens and closes with `controller`; on real time, so that it plays while a match
// stands paused.
void animateScreen(platform::GameObject& screen, std::shared_ptr<const platform::AnimatorController> controller);

// The music and effects rows and the language row of a settings card, `top` units above its
// centre; their buttons go to `bind` with the types "musicButton", "sfxButton", "nextLanguage" and
// "previousLanguage" for their clicks.
void soundAndLanguage(platform::Engine& engine, UiBuilder& ui, platform::GameObject& card, float top,
                      const BindButton& bind);

}  // namespace pinrise::content
