#include "match/AttractMode.h"

#include <initializer_list>

#include "match/AutoPlayer.h"
#include "match/GameUIManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise {

using platform::GameObject;

namespace {

// A button that takes a press now: shown, on an active screen, and interactable.
GameObject* pressable(GameObject* root, const char* path) {
  GameObject* o = root ? (*path ? root->find(path) : root) : nullptr;
  if (!o || !o->activeInHierarchy()) return nullptr;
  const auto* button = o->getComponent<platform::Button>();
  return button && button->interactable ? o : nullptr;
}

}  // namespace

GameObject* AttractMode::waitingButton() const {
  const platform::Engine& e = engine();
  // Focus lost in a window opens the pause screen: resume.
  if (GameObject* manager = e.findWithTag("GameManager")) {
    if (auto* ui = manager->getComponent<GameUIManager>(); ui && ui->settingsScreen) {
      for (GameObject* card : ui->settingsScreen->children())
        if (GameObject* resume = pressable(card, "ResumeButton")) return resume;
    }
  }
  // In the order the screens come after a game over; the first one showing is on top.
  struct Step {
    const char* tag;
    const char* path;
  };
  for (const Step& s : std::initializer_list<Step>{
           {"GameOverScreen", "Card/GiveUpButton"},
           {"PostGameGUI", "NewHighscoreScreen"},
           {"MatchResults", "DoubleOffer/Card/DismissButton"},
           {"MatchResults", "ResultsPanel/OpenChestsButton"},
           {"MatchResults", "ResultsPanel/PlayAgainButton"},
           {"ChestUnboxScreen", "Overview/PlayAgainButton"},
           {"ChestUnboxScreen", "OpenAllButton"},
           {"ChestUnboxScreen", "TapArea"},
       }) {
    if (GameObject* button = pressable(e.findWithTag(s.tag), s.path)) return button;
  }
  return nullptr;
}

void AttractMode::onUpdate() {
  if (!player_) player_ = gameObject().getComponent<AutoPlayer>();
  if (player_ && player_->handedBack()) return;
  wait_ -= engine().time().unscaledDeltaTime;
  if (wait_ > 0) return;
  if (engine().activeSceneName() == "MainMenu") {
    if (startMatch) startMatch();
    ++presses;
    wait_ = pressPause;
    return;
  }
  GameObject* button = waitingButton();
  if (button) {
    button->getComponent<platform::Button>()->click();
    ++presses;
  }
  wait_ = button ? pressPause : lookPause;
}

}  // namespace pinrise
