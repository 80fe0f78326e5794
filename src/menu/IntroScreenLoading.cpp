#include "menu/IntroScreenLoading.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace pinrise {

namespace {

// A background load stops at 0.9 while it waits to be switched in, so 0.9 is full.
float shownProgress(float loadProgress) {
  const float p = loadProgress / 0.9f;
  if (!(p > 0)) return 0;  // NaN too
  return std::min(p, 1.0f);
}

}  // namespace

int IntroScreenLoading::percentFor(float loadProgress) {
  // The default rounding mode sends a half to the even neighbour.
  return static_cast<int>(std::nearbyint(shownProgress(loadProgress) * 100.0f));
}

void IntroScreenLoading::onStart() { startTask(LoadMenu()); }

platform::Task IntroScreenLoading::LoadMenu() {
  const std::shared_ptr<platform::SceneLoad> load = engine().loadSceneAsync("MainMenu");
  if (!load) co_return;  // the engine has said why
  while (!load->isDone()) {
    if (platform::Slider* bar = progressBar.get()) bar->setValue(shownProgress(load->progress()));
    const std::string text = std::to_string(percentFor(load->progress())) + "%";
    if (platform::Text* label = progressText.get()) label->setText(text);
    if (text == "100%")
      if (platform::GameObject* end = progressBarRightSide.get()) end->setActive(true);
    co_await platform::nextFrame();
  }
}

}  // namespace pinrise
