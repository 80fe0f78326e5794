// The chosen skins on a real level: both flippers' pictures, the ball and its shadow, which keeps
// its dark tint; the flipper bodies keep the tag the controls find them by.

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "shared/PlayerMatchData.h"
#include "support/Harness.h"

namespace {

using namespace platform;

TEST(SkinPainting, ALevelWearsTheStoredSkinsAndTheShadowStaysAShadow) {
  testing_support::Harness h;
  Engine& e = *h.engine;
  pinrise::profile::Profile p(e.prefs());
  p.set(pinrise::profile::keys::tutorialStep, 6);
  p.set(pinrise::profile::keys::ballSkin, 7);
  p.set(pinrise::profile::keys::pinSkin, 9);
  e.createObject("Record").addComponent<pinrise::PlayerMatchData>();
  pinrise::content::registerScenes(e);
  e.loadScene("Level1");
  h.step(2);

  GameObject* ball = e.findWithTag("Ball");
  ASSERT_NE(ball, nullptr);
  const auto* look = ball->getComponent<SpriteRenderer>();
  const auto* shadow = ball->child(0)->getComponent<SpriteRenderer>();
  EXPECT_EQ(look->sprite->path, "sprites/skins/ball7.svg");
  EXPECT_EQ(shadow->sprite->path, "sprites/skins/ball7.svg");
  EXPECT_LT(shadow->color.r + shadow->color.g + shadow->color.b, 0.3f);
  EXPECT_LT(shadow->color.a, 0.5f);

  ASSERT_EQ(e.findAllWithTag("Pin").size(), 2u);
  for (const char* side : {"LeftPin", "RightPin"}) {
    const auto pins = e.findAllWithTag(side);
    ASSERT_EQ(pins.size(), 1u) << side;
    EXPECT_EQ(pins[0]->parent()->tag(), "Pin");
    EXPECT_EQ(pins[0]->getComponent<SpriteRenderer>()->sprite->path, "sprites/skins/pin9.svg") << side;
  }

  // The development keys paint at random within the catalogue.
  e.devKeys = true;
  auto& skins = *e.findWithTag("GameManager")->getComponent<pinrise::SkinManager>();
  for (int i = 0; i < 20; ++i) {
    e.input().keyDown(Key::C);
    e.input().keyDown(Key::V);
    h.step();
    e.input().keyUp(Key::C);
    e.input().keyUp(Key::V);
    h.step();
    EXPECT_GE(skins.ballSkin, 1);
    EXPECT_LE(skins.ballSkin, 15);
    EXPECT_GE(skins.pinSkin, 1);
    EXPECT_LE(skins.pinSkin, 13);
    EXPECT_EQ(look->sprite->path, "sprites/skins/ball" + std::to_string(skins.ballSkin) + ".svg");
  }
}

}  // namespace
