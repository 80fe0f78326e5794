#pragma once
// A level scene with the match's chest opener on its real unbox screen: the match table of the
// match tests and a HUD canvas holding, at the places the HUD's layout gives them, the overview's
// settings corner and the unbox screen, with bare slots before them. The tap area and the
// open-all button call the opener straight away; the grade templates are the test's own records.

#include <map>
#include <string>

#include "content/ChestUnboxScreen.h"
#include "content/UiBuilder.h"
#include "economy/ChestInfo.h"
#include "match/GameChestManager.h"
#include "match/MatchTable.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "shared/ChestOverviewLayout.h"
#include "shared/ChestUnboxLayout.h"
#include "shared/GameNames.h"
#include "shared/HudLayout.h"

namespace chest_test {

using namespace platform;
using namespace pinrise;
namespace hudAt = layout::hud::canvas;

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
  GameObject& overview() const { return *layout::resolve(&unbox(), layout::chestUnbox::overview); }
  GameObject& settingsCorner() const { return *layout::resolve(canvas_.get(), hudAt::chestSettings); }
  GameObject& settingsScreen() const {
    return *layout::resolve(&settingsCorner(), layout::chestOverview::settings::screen);
  }
  GameObject& settingsButton() const {
    return *layout::resolve(&settingsCorner(), layout::chestOverview::settings::button);
  }
  GameObject& canvas() const { return *canvas_; }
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
    for (int i = 0; i < hudAt::chestUnboxScreen; ++i) {
      const std::string name = i == hudAt::chestSettings ? "ChestSettings" : "Slot" + std::to_string(i);
      GameObject& slot = ui.rect(canvas, name, content::anchors::stretch, {0, 0}, {0, 0}).gameObject();
      if (i == 0) {
        // The counters the crediting refreshes.
        for (const char* tag : {"Score", "Coins", "Gems"})
          e.createObject(tag, &slot).addComponent<Text>().gameObject().setTag(tag);
      }
      if (i == hudAt::chestSettings) {
        layout::placedAt(
            ui.rect(slot, "ChestSettingsButton", content::anchors::topRight, {-80, -80}, {120, 120}).gameObject(),
            layout::chestOverview::settings::button);
        layout::placedAt(ui.rect(slot, "ChestSettingsScreen", content::anchors::stretch, {0, 0}, {0, 0}).gameObject(),
                         layout::chestOverview::settings::screen)
            .setActive(false);
      }
    }
    GameChestManager& opener = *manager.getComponent<GameChestManager>();
    content::configureGameChestManager(ui, opener);
    GameObject& unbox =
        content::buildChestUnboxScreen(ui, canvas, [this, &opener](Button& button, const std::string& type) {
          buttonTypes_[button.gameObject().name()] = type;
          if (type == "chestContinue") button.onClick.bind(opener, &GameChestManager::progressChest);
          if (type == "chestOpenAll") button.onClick.bind(opener, &GameChestManager::openAllChests);
        });
    layout::placedAt(unbox, hudAt::chestUnboxScreen);
    for (std::size_t grade = 0; grade < names::chestGrades.size(); ++grade) {
      const char* name = names::chestGrades[grade];
      GameObject& holder = e.createTemplate(name);
      ChestInfo& info = holder.addComponent<ChestInfo>();
      const Grade g = grades_.count(name) ? grades_.at(name) : Grade{};
      info.coinsMin = g.coinsMin;
      info.coinsMax = g.coinsMax;
      info.gemsMin = g.gemsMin;
      info.gemsMax = g.gemsMax;
      info.skinShards = g.skinShards;
      info.uniqueRewardAmount = g.uniqueRewardAmount;
      opener.*chestGradeSlots[grade] = holder;
    }
  }

  std::map<std::string, Grade> grades_;
  std::map<std::string, std::string> buttonTypes_;
  Ref<GameObject> canvas_;
};

}  // namespace chest_test
