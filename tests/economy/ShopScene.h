#pragma once
// The real menu scene for the shop's tests: the clock and the profile set before the menu starts,
// on a store in memory or in a file (two of which may share one file, as a restart after a kill).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "economy/DailyOfferManager.h"
#include "economy/PlayerInfoManager.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "support/Harness.h"
#include "support/Ui.h"

namespace testing_support {

// 2026-12-22 at `h`:`m`:`s` UTC.
inline platform::Instant decemberAt(int h, int m = 0, int s = 0) {
  return defaultTestInstant() + std::chrono::hours(h - 10) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

struct ShopSetup {
  platform::Instant at = defaultTestInstant();
  std::optional<platform::TimeZone> zone;
  std::function<void(platform::PreferenceStore&)> profile;
  // A profile file instead of memory.
  std::filesystem::path file;
};

struct ShopScene {
  Harness h;

  using Setup = ShopSetup;

  ShopScene() : ShopScene(ShopSetup{}) {}
  explicit ShopScene(const ShopSetup& setup) {
    if (!setup.file.empty()) {
      h.engine.reset();
      h.prefs = platform::PreferenceStore::openFile(setup.file, h.log);
      h.engine = std::make_unique<platform::Engine>(platform::Services{h.log, h.clock, h.random, *h.prefs});
      h.engine->localization().overrideSystemLanguage("en");
    }
    h.clock.set(setup.at);
    if (setup.zone) h.clock.setZone(*setup.zone);
    pinrise::content::registerScenes(*h.engine);
    if (setup.profile) setup.profile(*h.prefs);
    h.engine->loadScene("Startup");
    h.engine->loadScene("MainMenu");
    h.step(2);
  }

  platform::GameObject& manager() { return *h.engine->findWithTagIncludingInactive("MenuManager"); }
  pinrise::DailyOfferManager& offers() { return *manager().getComponent<pinrise::DailyOfferManager>(); }
  pinrise::PlayerInfoManager& wallet() { return *manager().getComponent<pinrise::PlayerInfoManager>(); }
  platform::GameObject* find(const std::string& name) {
    return below(h.engine->findWithTagIncludingInactive("ShopScreen"), name);
  }
  static platform::GameObject* below(platform::GameObject* o, const std::string& name) {
    if (!o) return nullptr;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      platform::GameObject* c = o->child(i);
      if (c->name() == name) return c;
      if (platform::GameObject* deeper = below(c, name)) return deeper;
    }
    return nullptr;
  }
  platform::GameObject& grid() { return *offers().offerGrid; }
  // The grid's item `i`, and its child `part`.
  platform::GameObject& item(int i) { return *offers().offerItems().at(std::size_t(i)); }
  bool shown(int i, int part) { return item(i).child(std::size_t(part))->activeSelf(); }
  std::string pref(const std::string& key) const { return h.prefs->getString(key, "<none>"); }

  // A finger on the object's centre for one frame, as a player's tap.
  void tap(platform::GameObject& target) { tapObject(h, target); }
  // Seconds of wall clock and of frames together, one second at a time.
  void tick(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      h.clock.advance(std::chrono::seconds(1));
      h.stepSeconds(1);
    }
  }
  bool logged(const std::string& line) const {
    for (const auto& l : h.logLines())
      if (l == line) return true;
    return false;
  }
};

}  // namespace testing_support
