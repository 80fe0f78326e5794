/*
 * Checks that a screen can have its pictures and texts made while it is still hidden, so that
 * opening it costs nothing. A fixture builds a closed screen, runs frames through the engine and
 * an offscreen renderer, and plays the opening while adding up what the renderer had to make. The
 * tests hand the screen to the engine's picture requests, let frames pass, and read the renderer's
 * per-frame counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Assets.h"
#include "platform/CanvasGroup.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/PictureRequests.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;

namespace {

// Wraps the body in an SVG document of the given size and decodes it, so the tests need no picture
// files. The error text is dropped here.
Sprite svg(const char* name, const char* body, int w = 64, int h = 64) {
  std::string error;
  const std::string bytes = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + std::to_string(w) +
                            "\" height=\"" + std::to_string(h) + "\">" + body + "</svg>";
  return decodeSprite(name, bytes, error);
}

// A home screen and a closed screen over it, hidden shrunk away and faded out as a menu leaves
// one: a large nine-sliced card, a picture, two labels, and a part of it that is off.
struct HiddenScreen {
  // The harness comes first because the renderer is created with its log, and so it is also
  // destroyed after the renderer.
  Harness h;
  std::unique_ptr<Renderer> renderer;
  GameObject* screen = nullptr;
  CanvasGroup* group = nullptr;
  Text* price = nullptr;

  HiddenScreen() {
    std::string error;
    EXPECT_TRUE(h.engine->assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error)) << error;
    renderer = Renderer::offscreen(1080, 1920, h.log, error);
    EXPECT_TRUE(renderer) << error;
    Engine& e = *h.engine;
    auto& canvas = testing_support::makeCanvas(e);
    testing_support::makeImage(e, canvas, "Home", {540, 960}, {1080, 1920}).color = Color::hex(0x182048);
    auto& rect = testing_support::makeRect(e, canvas, "Screen", {0, 0}, {540, 960}, {1000, 1700});
    screen = &rect.gameObject();
    group = &screen->addComponent<CanvasGroup>();
    auto& card = testing_support::makeImage(e, *screen, "Card", {500, 850}, {960, 1640});
    card.sprite = svg("card", R"(<rect x="2" y="2" width="92" height="92" rx="30" fill="#1c2050" stroke="#a0a8ff" stroke-width="4"/>)", 96, 96);
    // The sprite data is const for its users, so the cast is what lets the test give it borders.
    // Borders of 40 on a 96 pixel picture leave a 16 pixel middle to stretch.
    for (float& side : const_cast<SpriteData&>(*card.sprite).border) side = 40;
    card.type = Image::Type::Sliced;
    auto& badge = testing_support::makeImage(e, *screen, "Badge", {500, 1100}, {300, 300});
    badge.sprite = svg("badge", R"(<circle cx="32" cy="32" r="28" fill="#ffd24a" stroke="#804000" stroke-width="3"/>)");
    auto label = [&](const char* name, const char* text, float y) {
      auto& t = testing_support::makeRect(e, *screen, name, {0, 0}, {500, y}, {800, 120}).gameObject().addComponent<Text>();
      t.setText(text);
      t.fontSize = 72;
      t.horizontalAlignment = HorizontalAlignment::Center;
      return &t;
    };
    label("Title", "Daily offers", 1500);
    price = label("Price", "1.2k coins", 500);
    // Off by itself, so it stays off when the screen is activated and must not appear among what
    // the opening shows.
    label("Hidden", "Only after a claim", 300)->gameObject().setActive(false);
    // The state a closed menu rests in: small, transparent and inactive. Anything prepared from it
    // must still fit the full size that the opening ends at.
    rect.setLocalScale({0.2f, 0.2f, 1});
    group->alpha = 0;
    screen->setActive(false);
  }
  // The engine steps before the renderer draws, so a change made by a test is seen in the same
  // frame.
  void frame() {
    h.step();
    renderer->render(*h.engine);
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  // The frames of its spring open and its rest; what they made in all.
  int open() {
    screen->setActive(true);
    // Pairs of scale and alpha, one for each frame. The scale overshoots to 1.06 before it
    // settles, so textures must serve sizes above and below the final one without being made anew.
    const std::pair<float, float> steps[] = {{0.3f, 0.1f}, {0.55f, 0.4f}, {0.8f, 0.7f}, {0.95f, 1}, {1.06f, 1},
                                             {1.03f, 1},   {0.99f, 1},    {1, 1},       {1, 1},     {1, 1}};
    int made = 0;
    for (auto [scale, alpha] : steps) {
      screen->getComponent<RectTransform>()->setLocalScale({scale, scale, 1});
      group->alpha = alpha;
      frame();
      // The counters describe the last frame only, so they are added up after every one.
      made += renderer->lastFrame().rasterizations + renderer->lastFrame().textRenders;
    }
    return made;
  }
};

TEST(HiddenScreen, ListedItsFirstOpeningMakesNothingElseItMakesItsPicturesAndTexts) {
  {
    SCOPED_TRACE("not listed: the spring makes what it shows, in its first frames");
    HiddenScreen m;
    m.idle(60);
    // At least four things have to be made: the card, the badge and the two labels that are on.
    EXPECT_GE(m.open(), 4);
  }
  HiddenScreen m;
  m.h.engine->pictures().prepareHidden({m.screen});
  // Gives the preparation frames to work in; the screen stays inactive throughout.
  m.idle(60);
  EXPECT_EQ(m.open(), 0);
  // Guards against a hollow zero above: nothing was made, yet the screen was really drawn.
  EXPECT_GE(m.renderer->lastFrame().draws, 4) << "the card, the badge and the labels shown";
}

TEST(HiddenScreen, WhatIsKeptLastsWhileListedAndAgesOnceTheListIsEmpty) {
  HiddenScreen m;
  m.h.engine->pictures().prepareHidden({m.screen});
  m.idle(30);
  // Taken once the preparation has had its frames, as the level that the later counts are compared
  // with.
  const std::size_t kept = m.renderer->lastFrame().cachedTextures;
  // Far past the two seconds an unused entry lasts: still there, for it is listed.
  m.idle(600);
  EXPECT_EQ(m.renderer->lastFrame().cachedTextures, kept);
  EXPECT_EQ(m.open(), 0);
  m.screen->setActive(false);
  // An empty list withdraws the request. The screen is also inactive by now, so nothing keeps its
  // entries in use and they may age.
  m.h.engine->pictures().prepareHidden({});
  m.idle(200);
  EXPECT_LT(m.renderer->lastFrame().cachedTextures, kept) << "the screen's entries went";
}

// A label whose text changed while hidden (a price, a count) is made again before the opening.
TEST(HiddenScreen, TextsChangedWhileHiddenAreMadeAgainAhead) {
  HiddenScreen m;
  m.h.engine->pictures().prepareHidden({m.screen});
  m.idle(30);
  // The text changes after the first preparation, so the texture made for "1.2k coins" no longer
  // fits and a new one is due before the opening.
  m.price->setText("1.3k coins");
  m.idle(120);
  EXPECT_EQ(m.open(), 0);
}

}  // namespace
