#pragma once
// A level scene with the match's chest opener on its real unbox screen: the match table of the
// match tests, a HUD canvas whose child 5 holds the overview's settings (child 0 the button,
// child 1 the screen) and whose child 8 is the unbox screen. The tap area and the open-all button
// call the opener straight away; the grade templates are the test's own records.

#include <map>
#include <string>

#include "content/ChestUnboxScreen.h"
#include "content/UiBuilder.h"
#include "economy/ChestInfo.h"
#include "match/GameChestManager.h"
#include "match/MatchTable.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace chest_test {

using namespace platform;
using namespace pinrise;

struct Grade {
  int32_t coinsMin = 0, coinsMax = 0, gemsMin = 0, gemsMax = 0, skinShards = 0, uniqueRewardAmount = 0;
};

class ChestScene : public match_test::MatchTable {
 public:
  // The grades the opener gets; the ones not named give nothing in one step.
  explicit ChestScene(std::map<std::string, Grade> grades = {}) : grades_(std::move(grades)) {
    for (int level = 1; level <= 40; ++level)
      engine.registerScene("Level" + std::to_string(level), [this](Engine& e) { build(e); });
  }

  GameChestManager& opener() const { return *managerObject().getComponent<GameChestManager>(); }
  const ChestScreenParts& parts() const { return opener().screenParts(); }
  GameObject& unbox() const { return *opener().unboxScreen; }
  GameObject& overview() const { return *unbox().child(8); }
  GameObject& settingsScreen() const { return *canvas_->child(5)->child(1); }
  GameObject& settingsButton() const { return *canvas_->child(5)->child(0); }
  const std::string& buttonType(const std::string& name) const { return buttonTypes_.at(name); }

  // Lets the running chest or reward animation play past the tap gate.
  void settle() { h.stepSeconds(0.6); }
  // A tap that the gate accepts, then the frame that applies its triggers.
  void tap() {
    settle();
    opener().progressChest();
    h.step();
  }
  void queue(std::initializer_list<const char*> names) {
    for (const char* n : names) opener().addToChestQueue(n);
  }

  // The overview's entries, as (kind, amount).
  std::vector<std::pair<std::string, int32_t>> entries() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (std::size_t i = 0; i < opener().overviewList.size(); ++i)
      out.emplace_back(opener().overviewList[i], opener().overviewListValues[i]);
    return out;
  }
  int32_t shardsCredited() const { return gm().glassShards + gm().pirateShards + gm().magmaShards + gm().cyberShards; }

 private:
  void build(Engine& e) {
    match_test::buildMatchTable(e, false);
    GameObject& manager = *e.findWithTag("GameManager");
    content::UiBuilder ui(e);
    GameObject& canvas = ui.canvas("HUDCanvas", 10);
    canvas_ = canvas;
    for (int i = 0; i < 8; ++i) {
      RectTransform& slot = ui.rect(canvas, "Slot" + std::to_string(i), content::anchors::stretch, {0, 0}, {0, 0});
      if (i == 0) {
        // The counters the crediting refreshes.
        for (const char* tag : {"Score", "Coins", "Gems"})
          e.createObject(tag, &slot.gameObject()).addComponent<Text>().gameObject().setTag(tag);
      }
      if (i == 5) {
        ui.rect(slot.gameObject(), "SettingsButton", content::anchors::topRight, {-80, -80}, {120, 120});
        ui.rect(slot.gameObject(), "SettingsScreen", content::anchors::stretch, {0, 0}, {0, 0})
            .gameObject()
            .setActive(false);
      }
    }
    GameChestManager& opener = content::addGameChestManager(ui, manager);
    content::buildChestUnboxScreen(ui, canvas, [this, &opener](Button& button, const std::string& type) {
      buttonTypes_[button.gameObject().name()] = type;
      if (type == "chestContinue") button.onClick.bind(opener, &GameChestManager::progressChest);
      if (type == "chestOpenAll") button.onClick.bind(opener, &GameChestManager::openAllChests);
    });
    for (const char* name : {"bronze", "silver", "golden", "platinum", "ad"}) {
      GameObject& holder = e.createTemplate(name);
      ChestInfo& info = holder.addComponent<ChestInfo>();
      const Grade g = grades_.count(name) ? grades_.at(name) : Grade{};
      info.coinsMin = g.coinsMin;
      info.coinsMax = g.coinsMax;
      info.gemsMin = g.gemsMin;
      info.gemsMax = g.gemsMax;
      info.skinShards = g.skinShards;
      info.uniqueRewardAmount = g.uniqueRewardAmount;
      const std::string n = name;
      (n == "bronze"     ? opener.bronzeChest
       : n == "silver"   ? opener.silverChest
       : n == "golden"   ? opener.goldenChest
       : n == "platinum" ? opener.platinumChest
                         : opener.adChest) = holder;
    }
  }

  std::map<std::string, Grade> grades_;
  std::map<std::string, std::string> buttonTypes_;
  Ref<GameObject> canvas_;
};

}  // namespace chest_test
