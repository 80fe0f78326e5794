/*
 * Builds a row of two arrow buttons around a flag image and wires it to the LanguageManager placed
 * on the row. A click on an arrow calls the manager's previous or next method, and the manager is
 * given the flag image and seven flag sprites to work with.
 */
#include "content/LanguageControls.h"

#include "content/UiBuilder.h"
#include "menu/LanguageManager.h"
#include "platform/Assets.h"

namespace pinrise::content {

using platform::Vec2;

platform::GameObject& addLanguageControls(platform::Engine& engine, platform::GameObject& parent) {
  UiBuilder ui(engine);
  platform::GameObject& row = ui.rect(parent, "LanguageControls", anchors::center, {0, 0}, {560, 180}).gameObject();
  // Comes before the arrows because their onClick binds to this instance.
  auto& manager = row.addComponent<LanguageManager>();

  auto arrow = [&](const char* name, const char* sprite, float x) -> platform::Button& {
    platform::Image& face = ui.image(row, name, sprite, anchors::center, {x, 0}, {140, 140});
    face.alphaHitTestMinimumThreshold = 0.1f;  // only the round face takes touches
    return face.gameObject().addComponent<platform::Button>();
  };
  arrow("PreviousLanguage", "sprites/ui/arrow_left.svg", -200).onClick.bind(manager, &LanguageManager::PreviousLanguage);
  // Created between the arrows to stay child 1. It spans 108 units either side of the centre and
  // the arrows begin at 130, leaving gaps of 22.
  platform::Image& flag = ui.image(row, "Flag", "sprites/ui/flags/flag_eng.svg", anchors::center, {0, 0}, {216, 144});
  arrow("NextLanguage", "sprites/ui/arrow_right.svg", 200).onClick.bind(manager, &LanguageManager::NextLanguage);

  platform::Assets& assets = engine.assets();
  manager.flagRef = flag;
  manager.flag_eng = assets.sprite("sprites/ui/flags/flag_eng.svg");
  manager.flag_fr = assets.sprite("sprites/ui/flags/flag_fr.svg");
  manager.flag_de = assets.sprite("sprites/ui/flags/flag_de.svg");
  manager.flag_it = assets.sprite("sprites/ui/flags/flag_it.svg");
  manager.flag_ptbr = assets.sprite("sprites/ui/flags/flag_ptbr.svg");
  manager.flag_ru = assets.sprite("sprites/ui/flags/flag_ru.svg");
  manager.flag_es = assets.sprite("sprites/ui/flags/flag_es.svg");
  return row;
}

}  // namespace pinrise::content
