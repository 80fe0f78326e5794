#pragma once
// The drain: a ball that falls in costs a life and, while lives remain, is launched again.

#include "platform/Component.h"
#include "platform/Object.h"

namespace pinrise {

class GameManager;

class LevelLose : public platform::Behaviour<LevelLose> {
 public:
  platform::Ref<GameManager> gameManager;

 protected:
  void onStart() override;
  void onTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace pinrise
