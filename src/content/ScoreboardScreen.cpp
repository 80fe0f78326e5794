#include "content/ScoreboardScreen.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "content/Nicknames.h"
#include "menu/ScoreTable.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace boardAt = layout::menu::scoreboard;

namespace {

constexpr const char* kRow = "sprites/ui/row.svg";
constexpr const char* kPlayerRow = "sprites/menu/score_row_player.svg";
// The rows' own width, centred in a content as wide as the rows' places assume.
constexpr float kContentWidth = 2 * ScoreTable::kRowX;
constexpr float kRowWidth = 920;
constexpr float kBandTop = 190, kBandHeight = 170;
constexpr float kListTop = kBandTop + kBandHeight + 24, kListBottom = 40;

// Places 1 to 3 in the colours of their medals.
const Color kMedals[] = {palette::gold, Color::hex(0xD8E0F0), Color::hex(0xE09A5A)};

// A row fades in rather than growing: a row drawn at a new size each frame would be rasterized
// and its words rendered again each frame, a dozen rows at a time during the reveal.
std::shared_ptr<const AnimatorController> rowController() {
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"open"};
  AnimatorLayer& base = c->layers.emplace_back();
  auto fade = [](float length, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->track("", AnimatedProperty::Alpha).key(0, from).key(length, to);
    return clip;
  };
  base.states = {{"Hidden", fade(0.01f, 0, 0)}, {"Open", fade(0.18f, 0, 1)}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Open", .trigger = "open"}};
  return c;
}

Text& rowLabel(UiBuilder& ui, GameObject& button, const char* name, float left, float width, HorizontalAlignment align) {
  Text& t = ui.label(button, name, "", TextRole::Caption, anchors::left, {left + width / 2, 0},
                     {width, ScoreTable::kRowHeight}, align);
  t.raycastTarget = false;
  return t;
}

GameObject& rowTemplate(UiBuilder& ui, GameObject& container) {
  GameObject& row =
      ui.rect(container, "ScoreEntryTemplate", anchors::topLeft, {ScoreTable::kRowX, ScoreTable::kFirstRowY},
              {kRowWidth, ScoreTable::kRowHeight})
          .gameObject();
  Image& face = ui.panel(row, "ScoreEntryButton", kRow, 32, anchors::stretch, {0, 0}, {0, 0});
  face.raycastTarget = false;
  rowLabel(ui, face.gameObject(), "ScoreEntryPlace", 24, 230, HorizontalAlignment::Left);
  Text& name = rowLabel(ui, face.gameObject(), "ScoreEntryName", 262, 360, HorizontalAlignment::Left);
  rowLabel(ui, face.gameObject(), "ScoreEntryValue", 640, 256, HorizontalAlignment::Right);
  localize(name, "Scoreboard_You");
  // Bots show their own nicknames; the player's row turns this on.
  name.gameObject().getComponent<LocalizedText>()->setEnabled(false);
  row.addComponent<CanvasGroup>().blocksRaycasts = false;
  row.addComponent<Animator>(rowController());
  row.setActive(false);
  return row;
}

// The list: the frame is the scroll view and its viewport; its content is the row container.
GameObject& scrollArea(UiBuilder& ui, GameObject& screen, ScoreTable& table) {
  Image& frame = ui.panel(screen, "ScrollArea", kRow, 32, anchors::stretch, {0, -(kListTop - kListBottom) / 2},
                          {-80, -(kListTop + kListBottom)});
  frame.color = Color{1, 1, 1, 0.35f};
  frame.gameObject().addComponent<RectMask>();
  RectTransform& content =
      ui.rect(frame.gameObject(), "ScoreEntryContainer", anchors::top, {0, 0}, {kContentWidth, 0}, {0.5f, 1});
  auto& column = content.gameObject().addComponent<VerticalLayoutGroup>();
  // The same places as the rows are given while the layout is off.
  column.padding = {0, 0, ScoreTable::kFirstRowY * -1 - ScoreTable::kRowHeight / 2, 16};
  column.spacing = ScoreTable::kRowGap;
  column.childAlignment = Alignment::UpperCenter;
  auto& fitter = content.gameObject().addComponent<ContentSizeFitter>();
  auto& scroll = frame.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = frame.gameObject().getComponent<RectTransform>();
  rowTemplate(ui, content.gameObject());
  table.scoreboardScroll = &scroll;
  table.scrollContentSizeFitter = &fitter;
  table.scrollVerticalLayoutGroup = &column;
  return frame.gameObject();
}

// Plays the reveal whenever the screen opens, and keeps the band showing the player's row.
class ScoreboardOpening final : public Behaviour<ScoreboardOpening> {
 public:
  Ref<ScoreTable> table;
  Ref<Text> place, best;

 protected:
  void onEnable() override {
    ScoreTable* t = table.get();
    if (!t) return;
    if (!dressed_) dress(*t);
    // The content takes the rows' height before the layout hands them over to the reveal.
    engine().ui().layout();
    t->DisableScroll();
    t->StartScoreAnimation();
  }

 private:
  void dress(ScoreTable& t) {
    dressed_ = true;
    for (std::size_t i = 0; i < t.scoreEntryTransformList.size(); ++i) {
      GameObject* row = t.scoreEntryTransformList[i].get();
      GameObject* button = row ? row->find("ScoreEntryButton") : nullptr;
      GameObject* placeLabel = button ? button->find("ScoreEntryPlace") : nullptr;
      GameObject* valueLabel = button ? button->find("ScoreEntryValue") : nullptr;
      auto* placeText = placeLabel ? placeLabel->getComponent<Text>() : nullptr;
      auto* valueText = valueLabel ? valueLabel->getComponent<Text>() : nullptr;
      if (!placeText || !valueText) continue;
      if (i < std::size(kMedals)) placeText->color = kMedals[i];
      if (i < t.scoreEntryList.size() && t.scoreEntryList[i].name == ScoreTable::kPlayerName) {
        // The band says what the number is; the row's full stop is for the list.
        std::string shown = placeText->text();
        if (!shown.empty() && shown.back() == '.') shown.pop_back();
        if (Text* p = place.get()) p->setText(shown);
        if (Text* b = best.get()) b->setText(valueText->text());
      }
    }
  }
  bool dressed_ = false;
};

// The player's place and best score, pinned above the list.
void playerBand(UiBuilder& ui, GameObject& screen, ScoreboardOpening& opening) {
  Image& band = ui.panel(screen, "PlayerBand", kPlayerRow, 32, anchors::top, {0, -kBandTop - kBandHeight / 2},
                         {900, kBandHeight});
  band.raycastTarget = false;
  placedAt(band.gameObject(), boardAt::band);
  const std::pair<const char*, float> captions[] = {{"Scoreboard_YourRank", -220}, {"Scoreboard_BestScore", 220}};
  for (auto [key, x] : captions) {
    Text& c = ui.label(band.gameObject(), "Caption", key, TextRole::Caption, anchors::center, {x, 38},
                       {400, textBoxHeight(TextRole::Caption)});
    c.raycastTarget = false;
    localize(c, key);
  }
  for (auto [name, x, place] : {std::tuple{"PlayerPlace", -220.0f, boardAt::place},
                                std::tuple{"PlayerBest", 220.0f, boardAt::best}}) {
    Text& t = ui.label(screen, name, "", 60, anchors::top, {x, -kBandTop - kBandHeight / 2 - 24}, {400, 80});
    t.weight = FontWeight::Bold;
    t.autoSize = true;
    t.wordWrap = false;
    t.raycastTarget = false;
    placedAt(t.gameObject(), place);
    (place == boardAt::place ? opening.place : opening.best) = &t;
  }
}

}  // namespace

void addScoreboard(UiBuilder& ui, GameObject& screen) {
  Engine& engine = ui.engine();
  auto& table = screen.addComponent<ScoreTable>();
  table.highlightSprite = engine.assets().slicedSprite(kPlayerRow, 32, 32, 32, 32);
  std::vector<std::string> errors;
  if (auto names = loadNicknames(engine.assets().root() / "data" / "nicknames.json", errors))
    table.nicknameList = std::move(*names);
  for (const std::string& e : errors) engine.log().write(e);
  auto& opening = screen.addComponent<ScoreboardOpening>();
  opening.table = &table;
  playerBand(ui, screen, opening);
  placedAt(scrollArea(ui, screen, table), boardAt::scroll);
  // Built with the menu, behind its loading bar: in a browser the hundred rows took a frame of
  // some 20 ms when the screen first opened.
  table.buildNow();
}

}  // namespace pinrise::content
