#include "content/MatchHud.h"

#include "content/AudioObjects.h"
#include "content/LanguageControls.h"
#include "content/UiBuilder.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"

namespace pinrise::content {

using namespace platform;

namespace {

constexpr const char* buttonSprite = "sprites/ui/button_blue.svg";
constexpr const char* handSprite = "sprites/ui/hand.svg";

template <class T>
T& getOrAdd(GameObject& object) {
  if (T* existing = object.getComponent<T>()) return *existing;
  return object.addComponent<T>();
}

// A badge label: the timer text on the right, what the power-up does on the left.
Text& badge(UiBuilder& ui, GameObject& canvas, const std::string& name, const std::string& caption, Anchor anchor,
            Vec2 position) {
  Text& timer = ui.label(canvas, name, "", 44, anchor, position, {360, 64}, HorizontalAlignment::Right);
  timer.color = palette::gold;
  ui.label(timer.gameObject(), "Caption", caption, 44, anchors::stretch, {0, 0}, {0, 0}, HorizontalAlignment::Left)
      .color = palette::gold;
  timer.gameObject().setActive(false);
  return timer;
}

// A dimmed full-screen layer that takes every touch, with a card in the middle.
GameObject& screen(UiBuilder& ui, GameObject& parent, const std::string& name, Vec2 cardSize) {
  Image& dim = ui.image(parent, name, "", anchors::stretch, {0, 0}, {0, 0});
  dim.preserveAspect = false;
  dim.color = Color{0, 0, 0, 0.55f};
  ui.panel(dim.gameObject(), "Card", "sprites/ui/panel_solid.svg", 48, anchors::center, {0, 0}, cardSize);
  return dim.gameObject();
}

}  // namespace

GameObject& buildMatchHud(Engine& engine, GameObject& gameManagerObject) {
  UiBuilder ui(engine);
  auto& hud = getOrAdd<pinrise::GameUIManager>(gameManagerObject);
  auto& gm = getOrAdd<pinrise::GameManager>(gameManagerObject);
  GameObject& canvas = ui.canvas("HUDCanvas", 10);

  hud.scoreText = ui.label(canvas, "ScoreText", "0", 64, anchors::topLeft, {260, -70}, {460, 90});
  hud.scoreText->weight = FontWeight::Bold;
  hud.scoreMultiplierText = ui.label(canvas, "MultiplierText", "x1", 40, anchors::topLeft, {260, -140}, {460, 56});
  hud.scoreMultiplierText->color = palette::muted;
  hud.livesText = ui.label(canvas, "LivesText", "", 40, anchors::topLeft, {260, -196}, {460, 56});
  hud.levelText = ui.label(canvas, "LevelText", "", 40, anchors::topLeft, {260, -252}, {460, 56});
  hud.levelText->color = palette::cyan;
  hud.livesText->gameObject().addComponent<LocalizedText>("Lives", std::vector<std::string>{""});
  hud.levelText->gameObject().addComponent<LocalizedText>("Level", std::vector<std::string>{""});
  hud.coinsText = ui.label(canvas, "CoinsText", "<sprite=0> 0", 48, anchors::topRight, {-330, -70}, {360, 80},
                           HorizontalAlignment::Right);
  hud.gemsText = ui.label(canvas, "GemsText", "<sprite=1> 0", 48, anchors::topRight, {-330, -150}, {360, 80},
                          HorizontalAlignment::Right);
  hud.specialCoinsTimeText = badge(ui, canvas, "SpecialCoinsText", "x2 <sprite=0>", anchors::topRight, {-330, -230});
  hud.specialScoreTimeText = badge(ui, canvas, "SpecialScoreText", "x3", anchors::topLeft, {230, -320});

  // The hands point at where a finger holds each flipper, low on its half of the screen.
  RectTransform& hands = ui.rect(canvas, "HintHand", anchors::stretch, {0, 0}, {0, 0});
  ui.image(hands.gameObject(), "LeftHand", handSprite, anchors::bottomLeft, {270, 420}, {160, 200}).raycastTarget =
      false;
  Image& right = ui.image(hands.gameObject(), "RightHand", handSprite, anchors::bottomRight, {-270, 420}, {160, 200});
  right.raycastTarget = false;
  right.flipX = true;
  hands.gameObject().setActive(false);
  hud.hinthand = hands.gameObject();

  RectTransform& settings = ui.rect(canvas, "Settings", anchors::stretch, {0, 0}, {0, 0});
  Button& pause = ui.button(settings.gameObject(), "SettingsButton", buttonSprite, "II", anchors::topRight,
                            {-80, -80}, {120, 120});
  pause.onClick.bind(hud, &pinrise::GameUIManager::pressSettingsButton);
  // The pause screen holds the settings: music and effects levels, and the language.
  GameObject& paused = screen(ui, settings.gameObject(), "SettingsScreen", {940, 1180});
  GameObject& pausedCard = *paused.child(0);
  Text& pausedTitle = ui.label(pausedCard, "Title", "Paused", 88, anchors::center, {0, 470}, {760, 130});
  pausedTitle.weight = FontWeight::Bold;
  pausedTitle.gameObject().addComponent<LocalizedText>("Paused");
  addMusicMixerControls(engine, ui.rect(pausedCard, "Sound", anchors::center, {80, 190}, {900, 360}).gameObject());
  addLanguageControls(engine, ui.rect(pausedCard, "Language", anchors::center, {0, -110}, {560, 180}).gameObject());
  Button& resume = ui.button(pausedCard, "ResumeButton", buttonSprite, "Resume", anchors::center, {0, -400}, {460, 140});
  resume.onClick.bind(hud, &pinrise::GameUIManager::pressSettingsButton);
  resume.gameObject().child(0)->addComponent<LocalizedText>("Resume");
  paused.setActive(false);
  hud.settingsScreen = paused;

  GameObject& over = screen(ui, canvas, "GameOverScreen", {860, 820});
  over.setTag("GameOverScreen");
  GameObject& overCard = *over.child(0);
  Text& title = ui.label(overCard, "Title", "Game over", 96, anchors::center, {0, 260}, {760, 140});
  title.weight = FontWeight::Bold;
  title.color = palette::gold;
  title.gameObject().addComponent<LocalizedText>("GameOver");
  hud.finalScoreText = ui.label(overCard, "FinalScoreText", "", 64, anchors::center, {0, 90}, {760, 100});
  hud.finalScoreText->gameObject().addComponent<LocalizedText>("Score", std::vector<std::string>{""});
  Button& again = ui.button(overCard, "PlayAgainButton", "sprites/ui/button_green.svg", "Play again", anchors::center,
                            {0, -90}, {520, 140});
  again.onClick.bind(gm, [](pinrise::GameManager& g) { g.saveMatchResults(true); });
  again.gameObject().child(0)->addComponent<LocalizedText>("PlayAgain");
  Button& menu = ui.button(overCard, "MenuButton", buttonSprite, "Menu", anchors::center, {0, -260}, {520, 140});
  menu.onClick.bind(gm, [](pinrise::GameManager& g) { g.saveMatchResults(false); });
  menu.gameObject().child(0)->addComponent<LocalizedText>("Menu");
  over.setActive(false);
  hud.gameOverScreen = over;

  return canvas;
}

}  // namespace pinrise::content
