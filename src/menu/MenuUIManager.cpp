#include "menu/MenuUIManager.h"

#include "economy/PlayerInfoManager.h"
#include "platform/Log.h"
#include "shared/AmountText.h"

namespace pinrise {

std::string MenuUIManager::AbbreviateAmount(int32_t amount) { return abbreviateAmount(amount); }

void MenuUIManager::onStart() {}
void MenuUIManager::onUpdate() {}

void MenuUIManager::updateText(const std::string& textType) {
  PlayerInfoManager* wallet = playerInfo_.get();
  if (textType == "coins") {
    for (auto& t : coinsTexts_)
      if (t) t->setText(AbbreviateAmount(wallet ? wallet->shownCoins : 0));
  } else if (textType == "gems") {
    for (auto& t : gemsTexts_)
      if (t) t->setText(AbbreviateAmount(wallet ? wallet->shownGems : 0));
  } else {
    log().write("(updateText) INCORRECT TEXT TYPE!");
  }
}

}  // namespace pinrise
