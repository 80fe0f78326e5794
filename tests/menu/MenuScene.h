#pragma once
// The real menu scene in a test engine, and ways to reach into it.

#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "economy/ChestManager.h"
#include "economy/PlayerInfoManager.h"
#include "menu/MenuUIManager.h"
#include "platform/Engine.h"
#include "platform/Clock.h"
#include "platform/CultureFormat.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/EventSystem.h"
#include "shared/MenuLayout.h"
#include "shared/PlayerMatchData.h"
#include "support/Harness.h"
#include "support/Ui.h"

namespace testing_support {

// A profile setup: the tutorial at `step`, and today's daily reward already claimed, so that its
// screen does not come up over what a test taps.
inline auto atStep(int step) {
  return [step](platform::PreferenceStore& p) {
    p.setInt("tutorialStep", step);
    p.setString("lastDailyReward",
                platform::formatTimestamp(platform::TimeZone::fixed(0).toLocal(defaultTestInstant())));
  };
}

struct MenuScene {
  Harness h;

  // Builds the start-up objects and the menu, with the profile set up by `before`.
  template <class Setup>
  explicit MenuScene(Setup before) {
    pinrise::content::registerScenes(*h.engine);
    before(*h.prefs);
    h.engine->loadScene("Startup");
    h.engine->loadScene("MainMenu");
    h.step(2);
  }
  MenuScene() : MenuScene([](platform::PreferenceStore&) {}) {}

  pinrise::MenuUIManager& menu() {
    return *h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::MenuUIManager>();
  }
  pinrise::PlayerInfoManager& wallet() {
    return *h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::PlayerInfoManager>();
  }
  pinrise::ChestManager& chests() {
    return *h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::ChestManager>();
  }
  platform::GameObject& safeArea() { return *menu().homeScreen->parent(); }
  platform::GameObject* at(const pinrise::layout::LayoutPath& path) {
    return pinrise::layout::resolve(&safeArea(), path);
  }
  bool shown(const pinrise::layout::LayoutPath& path) {
    platform::GameObject* o = at(path);
    return o && o->activeInHierarchy();
  }

  // A finger on the object's centre for one frame, as a player's tap.
  void tap(platform::GameObject& target) { tapObject(h, target); }
  void tap(const pinrise::layout::LayoutPath& path) {
    platform::GameObject* o = at(path);
    ASSERT_NE(o, nullptr);
    tap(*o);
  }
  void pressBack() {
    h.engine->input().keyDown(platform::Key::Escape);
    h.step();
    h.engine->input().keyUp(platform::Key::Escape);
    h.step();
  }
  bool logged(const std::string& line) const {
    for (const auto& l : h.logLines())
      if (l == line) return true;
    return false;
  }
};

}  // namespace testing_support
