#pragma once
// What a tap on a level scene's button does, by the button type the scene gives it: the pause
// and settings buttons, the game-over, new-highscore and results screens, and the chest screens.

#include <cstdint>
#include <string>

#include "match/GameChestManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Task.h"

namespace pinrise {

class GameUIManager;

class GameManager;

class ButtonReferenceManager : public platform::Behaviour<ButtonReferenceManager> {
 public:
  ButtonReferenceManager() = default;
  explicit ButtonReferenceManager(std::string type) : buttonType(std::move(type)) {}

  // Gems from the wallet for one more life after the game over.
  static constexpr int32_t continuePrice = 10;

  std::string buttonType;
  platform::Ref<GameManager> gameManager;
  platform::Ref<GameUIManager> gameUIManager;
  platform::Ref<GameChestManager> gameChestManager;

  // Bound to the button's click.
  void ManageButton();

 protected:
  void onStart() override;

 private:
  void findManagers();
  void click();
  void giveUp();
  // Both close with the screen's "pop" animation, which plays in real time while paused.
  platform::Task CloseSettings();
  platform::Task CloseGameOver();

  void startClosing(platform::Task sequence);

  bool closing_ = false;
};

}  // namespace pinrise
