/*
 * Builds the small pieces that screens are put together from, each one a UiBuilder call plus the
 * components the piece needs. Words go through localize, which ties a label to its string-table
 * key. The builders return references into the object tree, so a caller can go on to colour, move
 * or bind what it gets. soundAndLanguage has its controls built elsewhere, then looks their
 * buttons up by name to bind them.
 */
#include "content/ScreenParts.h"

#include "content/AudioObjects.h"
#include "content/LanguageControls.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"

namespace pinrise::content {

using namespace platform;

// The split picks between LocalizedText's two constructors, so a label without arguments does not
// pass an empty list.
void localize(Text& label, const std::string& key, std::vector<std::string> args) {
  if (args.empty())
    label.gameObject().addComponent<LocalizedText>(key);
  else
    label.gameObject().addComponent<LocalizedText>(key, std::move(args));
}

Button& wordButton(UiBuilder& ui, GameObject& parent, const std::string& name, const char* sprite,
                   const std::string& key, Vec2 at, Vec2 size) {
  return ui.localizedButton(parent, name, sprite, key, key, anchors::center, at, size);
}

Button& iconButton(UiBuilder& ui, GameObject& parent, const std::string& name, const char* icon, Anchor anchor,
                   Vec2 at, float size) {
  Image& face = ui.image(parent, name, icon, anchor, at, {size, size});
  face.alphaHitTestMinimumThreshold = 0.1f;
  return face.gameObject().addComponent<Button>();
}

Text& title(UiBuilder& ui, GameObject& parent, const std::string& key, TextRole role, Vec2 at, Color color,
            float width, int lines) {
  Text& t = ui.label(parent, "Title", key, role, anchors::center, at, {width, textBoxHeight(role, lines)});
  t.color = color;
  localize(t, key);
  return t;
}

Modal modal(UiBuilder& ui, GameObject& parent, const std::string& name, Vec2 cardSize, float dim) {
  Image& layer = ui.image(parent, name, "", anchors::stretch, {0, 0}, {0, 0});
  // The layer is stretched over its parent, so it must not keep a picture's proportions, or the
  // dimming could stop short of the edges.
  layer.preserveAspect = false;
  layer.color = Color{0, 0, 0, dim};
  UiBuilder::shareTextSizes(layer.gameObject());
  Image& card = ui.panel(layer.gameObject(), "Card", kSolidCard, 48, anchors::center, {0, 0}, cardSize);
  return {layer.gameObject(), card.gameObject()};
}

void animateScreen(GameObject& screen, std::shared_ptr<const AnimatorController> controller) {
  screen.addComponent<CanvasGroup>();
  auto& a = screen.addComponent<Animator>(std::move(controller));
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
}

void soundAndLanguage(Engine& engine, UiBuilder& ui, GameObject& card, float top, const BindButton& bind) {
  GameObject& sound = ui.rect(card, "Sound", anchors::center, {80, top}, {900, 360}).gameObject();
  addMusicMixerControls(engine, sound);
  // The sound row is 360 tall around `top`, this one 180 tall around top - 300. With top at 200
  // they span 20 to 380 and -190 to -10, which leaves a gap of 30.
  GameObject& language = ui.rect(card, "Language", anchors::center, {0, top - 300}, {560, 180}).gameObject();
  addLanguageControls(engine, language);
  // Their own handlers change the levels and the language; the scene's buttons add the click.
  const std::pair<GameObject*, const char*> clicks[] = {
      {sound.find("MusicButton"), "musicButton"},
      {sound.find("SFXButton"), "sfxButton"},
      {language.find("LanguageControls/NextLanguage"), "nextLanguage"},
      {language.find("LanguageControls/PreviousLanguage"), "previousLanguage"}};
  // A name that finds no object, or an object without a Button, is skipped silently, so these
  // names must follow those the two builders above give their controls.
  for (auto [object, type] : clicks)
    if (Button* b = object ? object->getComponent<Button>() : nullptr) bind(*b, type);
}

}  // namespace pinrise::content
