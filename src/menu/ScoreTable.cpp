/*
 * Draws the bots, merges the player's best score in among them and turns the sorted list into row
 * objects, then reveals the rows and scrolls to the player. The steps of a build hand the table
 * and the rank to each other through the stored profile, so their order matters: the bots are
 * copied before the player is appended, and the copy is put back at the end. The reveal and the
 * scroll run later as separate tasks; the scroll reads the rank that the build stored.
 * generatedEntries spaces the rows during a build and goes back to 0 when a reveal ends or is cut
 * short.
 */
#include "menu/ScoreTable.h"

#include <algorithm>
#include <utility>

#include "menu/ScoreRanks.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "shared/RankTiers.h"

namespace pinrise {

using platform::GameObject;
using platform::JsonValue;
namespace keys = profile::keys;

namespace {

// Shorter than a frame at 60 frames a second (about 0.017 s), so the frame rate, not this value,
// sets the pace there.
constexpr float kRevealStep = 0.005f;
// The reveal starts the scroll to the player once this many rows are showing.
constexpr int kScrollAfterRows = 50;
// Seconds between the last row's trigger and handing the rows back to the layout.
constexpr float kRevealTail = 0.5f;
constexpr float kScrollDelay = 1;
constexpr float kScrollDuration = 1;

}  // namespace

// --- the stored form ----------------------------------------------------------------------------

std::string scoresToJson(const Scores& scores) {
  JsonValue list = JsonValue::array();
  for (const ScoreEntry& e : scores.scoreEntryList) {
    JsonValue entry = JsonValue::object();
    entry.set("name", JsonValue::string(e.name));
    entry.set("score", JsonValue::number(e.score));
    list.push(std::move(entry));
  }
  JsonValue root = JsonValue::object();
  root.set("scoreEntryList", std::move(list));
  return platform::writeJson(root);
}

// Bad text and a valid empty list give the same result, so a caller cannot tell them apart; an
// append then simply starts a new list.
Scores scoresFromJson(std::string_view text) {
  Scores out;
  std::string error;
  const JsonValue root = platform::parseJson(text, error);
  const JsonValue* list = root.isObject() ? root.find("scoreEntryList") : nullptr;
  if (!error.empty() || !list || !list->isArray()) return out;
  // One place more than the stored entries, because AddScoreEntry appends to the list it gets from
  // here.
  out.scoreEntryList.reserve(list->items().size() + 1);
  for (const JsonValue& item : list->items()) {
    const JsonValue* name = item.isObject() ? item.find("name") : nullptr;
    const JsonValue* score = item.isObject() ? item.find("score") : nullptr;
    // One bad entry costs only itself; the entries around it are still loaded.
    if (!name || !name->isString() || !score || !score->isInt()) continue;
    out.scoreEntryList.push_back({name->asString(), int32_t(score->asNumber())});
  }
  return out;
}

// --- building -----------------------------------------------------------------------------------

void ScoreTable::onCreate() { buildNow(); }

// Called both by the menu and by onCreate; whichever comes first builds. The flag is set before
// build() runs, so a build that stops for want of a template is not tried again.
void ScoreTable::buildNow() {
  if (built_) return;
  built_ = true;
  build();
}

void ScoreTable::build() {
  GameObject* area = gameObject().find("ScrollArea");
  scoreContainer = area ? area->find("ScoreEntryContainer") : nullptr;
  scoreTemplate = scoreContainer ? scoreContainer->find("ScoreEntryTemplate") : nullptr;
  if (!scoreTemplate) {
    log().write("(ScoreTable) NO ROW TEMPLATE!");
    return;
  }
  // The template stays hidden; newRow copies it and switches each copy on.
  scoreTemplate->setActive(false);

  profile::Profile stored(engine());
  playerScore = stored.get(keys::playerHighscore);
  // Runs only while no table is stored. The copy must be taken here, before the player is appended
  // below, because it is what brings the bots-only table back at the end.
  if (stored.get(keys::scoreTable).empty()) {
    createEmptyTable();
    AddDummyData();
    saveScoreTableCopy();
  }
  AddScoreEntry(kPlayerName, playerScore, true);
  // Read again from the profile, since AddScoreEntry put the player into the stored table and not
  // into this list.
  scoreEntryList = scoresFromJson(stored.get(keys::scoreTable)).scoreEntryList;
  CheckTop100();
  sortEntries();
  // With 100 bots and the player the list holds 101 entries. A player who made the hundred pushes
  // out the lowest bot, now last; otherwise all 101 stay and the player has the last row.
  if (playerTop100 && !scoreEntryList.empty()) scoreEntryList.pop_back();

  scoreEntryTransformList.clear();
  scoreEntryTransformList.reserve(scoreEntryList.size());
  for (const ScoreEntry& entry : scoreEntryList) {
    // The player is recognised by name alone, so no nickname may equal kPlayerName: such a bot
    // would get a player row too.
    if (entry.name == kPlayerName)
      CreatePlayerScoreEntry();
    else
      CreateScoreEntryTransform(entry);
  }

  // Takes the player out again; without this each build would add one more player entry to the
  // table.
  stored.set(keys::scoreTable, stored.get(keys::scoreTableCopy));
  stored.save();
}

void ScoreTable::createEmptyTable() {
  profile::Profile stored(engine());
  stored.set(keys::scoreTable, scoresToJson({}));
  stored.save();
}

void ScoreTable::AddDummyData() {
  if (nicknameList.size() != std::size_t(kBots)) {
    log().write("(ScoreTable) NEED " + std::to_string(kBots) + " NICKNAMES, HAVE " +
                std::to_string(nicknameList.size()));
    return;
  }
  // The same draws and the same text as a hundred single appends, stored and saved once.
  profile::Profile stored(engine());
  Scores table = scoresFromJson(stored.get(keys::scoreTable));
  std::vector<std::string> left = nicknameList;
  platform::Random& random = engine().random();
  // c falls from 100 to 1 as names are used up. The first name drawn gets firstScore, the last
  // gets lastScore and the 98 between get scores strictly between the two, so both ends of the
  // board are fixed whatever the draws.
  for (int i = 0; i < kBots; ++i) {
    const int32_t c = int32_t(left.size());
    // The upper bound is exclusive, as the result indexes `left`.
    const int32_t pick = random.range(0, c);
    int32_t score;
    if (c == kBots)
      score = firstScore;
    else if (c == 1)
      score = lastScore;
    else
      score = random.range(lastScore + 1, firstScore);
    table.scoreEntryList.push_back({left[std::size_t(pick)], score});
    // Removing the name keeps it from being drawn twice, and the shrinking size drives the choice
    // of score above.
    left.erase(left.begin() + pick);
  }
  stored.set(keys::scoreTable, scoresToJson(table));
  stored.save();
}

void ScoreTable::saveScoreTableCopy() {
  profile::Profile stored(engine());
  stored.set(keys::scoreTableCopy, stored.get(keys::scoreTable));
  stored.save();
}

void ScoreTable::AddScoreEntry(const std::string& name, int32_t score, bool /*player*/) {
  profile::Profile stored(engine());
  Scores table = scoresFromJson(stored.get(keys::scoreTable));
  table.scoreEntryList.push_back({name, score});
  stored.set(keys::scoreTable, scoresToJson(table));
  stored.save();
}

void ScoreTable::ClearScores() {
  profile::Profile stored(engine());
  stored.set(keys::scoreTable, "");
  stored.save();
}

// Must run before sortEntries and the trimming in build, which both read playerTop100. A tie does
// not count: with the default lastScore, 748603 stays outside and 748604 gets in.
void ScoreTable::CheckTop100() {
  playerTop100 = lastScore < playerScore;
  if (!playerTop100) return;
  profile::Profile stored(engine());
  stored.set(keys::scoreboardTopStat, 5);
  stored.save();
}

void ScoreTable::sortEntries() {
  // An exchange sort whose order of ties is part of the board: a player level with a bot ends
  // below it, and a player outside the hundred is never moved up from the last place.
  std::vector<ScoreEntry>& list = scoreEntryList;
  // Pass i leaves the lowest score at i and the entries up to i in descending order: 7, 9, 5
  // becomes 5, 9, 7, then 9, 5, 7, then 9, 7, 5. The inner loop has to start at 0; started at i +
  // 1 it would sort ascending.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if ((list[i].name != kPlayerName || playerTop100) && list[j].score < list[i].score) std::swap(list[i], list[j]);
}

// --- rows ---------------------------------------------------------------------------------------

GameObject* ScoreTable::newRow() {
  GameObject& row = engine().instantiate(*scoreTemplate, scoreContainer.get());
  row.setActive(true);
  if (auto* r = row.getComponent<platform::RectTransform>()) {
    // Rows are 79 apart: the first is at y -44.5, the second at -123.5, the third at -202.5. The
    // caller must raise generatedEntries afterwards, or the next row lands on this one.
    const float g = float(generatedEntries);
    r->anchoredPosition = {kRowX, -kRowHeight * g + kFirstRowY - kRowGap * g};
  }
  return &row;
}

void ScoreTable::setLabels(GameObject& row, const std::string& place, int32_t score, const std::string& name) {
  GameObject* button = row.find("ScoreEntryButton");
  if (!button) return;
  const std::pair<const char*, std::string> labels[] = {
      {"ScoreEntryPlace", place}, {"ScoreEntryValue", std::to_string(score)}, {"ScoreEntryName", name}};
  for (const auto& [child, text] : labels)
    if (GameObject* o = button->find(child))
      if (auto* t = o->getComponent<platform::Text>()) t->setText(text);
}

void ScoreTable::CreateScoreEntryTransform(const ScoreEntry& entry) {
  GameObject* row = newRow();
  // The list is sorted and this row is not in it yet, so its size plus one is the place.
  setLabels(*row, std::to_string(scoreEntryTransformList.size() + 1) + ".", entry.score, entry.name);
  scoreEntryTransformList.emplace_back(row);
  ++generatedEntries;
}

void ScoreTable::CreatePlayerScoreEntry() {
  GameObject* row = newRow();
  int32_t rank;
  // Only a score below lastScore gets a made-up rank. One equal to it is outside the hundred but
  // still takes its real place, 101.
  if (playerScore < lastScore) {
    rank = CalculatePlayerRank();
  } else {
    rank = int32_t(scoreEntryTransformList.size()) + 1;
    profile::Profile stored(engine());
    stored.set(keys::scoreboardRank, rank);
    // The tier follows the rank shown, in this branch as in the made-up one.
    raiseRankTier(rank);
  }
  GameObject* button = row->find("ScoreEntryButton");
  if (auto* image = button ? button->getComponent<platform::Image>() : nullptr)
    if (highlightSprite) image->sprite = highlightSprite;
  // Written before the LocalizedText is enabled, so that the plain name does not replace the
  // localized word.
  setLabels(*row, std::to_string(rank) + ".", playerScore, kPlayerName);
  if (GameObject* name = button ? button->find("ScoreEntryName") : nullptr)
    if (auto* word = name->getComponent<platform::LocalizedText>()) word->setEnabled(true);
  scoreEntryTransformList.emplace_back(row);
  ++generatedEntries;
}

int32_t ScoreTable::CalculatePlayerRank() {
  const int32_t rank = inventedRank(playerScore, lastScore);
  profile::Profile stored(engine());
  stored.set(keys::scoreboardRank, rank);
  raiseRankTier(rank);
  return rank;
}

// An equal tier returns early as well, so nothing is saved unless the tier rises.
void ScoreTable::raiseRankTier(int32_t rank) {
  profile::Profile stored(engine());
  const int32_t tier = tierOfRank(rank);
  if (stored.get(keys::scoreboardTopStat) >= tier) return;
  stored.set(keys::scoreboardTopStat, tier);
  stored.save();
}

// --- the reveal and the scroll ------------------------------------------------------------------

void ScoreTable::EnableScroll() {
  if (auto* fitter = scrollContentSizeFitter.get()) fitter->setEnabled(true);
  if (auto* column = scrollVerticalLayoutGroup.get()) column->setEnabled(true);
}

void ScoreTable::DisableScroll() {
  if (auto* fitter = scrollContentSizeFitter.get()) fitter->setEnabled(false);
  if (auto* column = scrollVerticalLayoutGroup.get()) column->setEnabled(false);
}

void ScoreTable::StartScoreAnimation() {
  entryAnimationFinished = false;
  // A second start replaces the running reveal instead of triggering the rows twice.
  stopTask(reveal_);
  reveal_ = startTask(revealRows());
  // Shown on an object that is not active, nothing reveals and nothing waits for it.
  if (!reveal_) entryAnimationFinished = true;
}

void ScoreTable::StartAutoScroll() {
  stopTask(scroll_);
  scroll_ = startTask(ScoreboardAutoScrollSmooth());
}

platform::Task ScoreTable::revealRows() {
  int counter = 0;
  GameObject* container = scoreContainer.get();
  const std::size_t rows = container ? container->childCount() : 0;
  for (std::size_t i = 0; i < rows; ++i) {
    co_await platform::waitSeconds(kRevealStep);
    ++counter;
    // Fetched again after each wait, because the container may be gone by the time the task
    // resumes.
    container = scoreContainer.get();
    GameObject* child = container ? container->child(i) : nullptr;
    if (auto* animation = child ? child->getComponent<platform::Animator>() : nullptr) animation->setTrigger("open");
    // Equality makes this fire once per reveal; a container with fewer children never starts the
    // scroll.
    if (counter == kScrollAfterRows) StartAutoScroll();
  }
  co_await platform::waitSeconds(kRevealTail);
  entryAnimationFinished = true;
  EnableScroll();
  generatedEntries = 0;
}

platform::Task ScoreTable::ScoreboardAutoScrollSmooth() {
  co_await platform::waitSeconds(kScrollDelay);
  const float target = autoScrollTarget(profile::Profile(engine()).get(keys::scoreboardRank));
  platform::ScrollRect* view = scoreboardScroll.get();
  if (!view) co_return;
  const float start = view->verticalNormalizedPosition();
  float elapsed = 0;
  // Linear from where the view stands: from 1 to a target of 0.4, it is at 0.7 after half a
  // second.
  while (elapsed < kScrollDuration) {
    const float t = std::clamp(elapsed / kScrollDuration, 0.0f, 1.0f);
    if (platform::ScrollRect* v = scoreboardScroll.get()) v->setVerticalNormalizedPosition(start + t * (target - start));
    elapsed += engine().time().deltaTime;
    co_await platform::nextFrame();
  }
  // Inside the loop t stays below 1, so this last step is what lands exactly on the target.
  if (platform::ScrollRect* v = scoreboardScroll.get()) v->setVerticalNormalizedPosition(target);
}

void ScoreTable::onDisable() {
  // Hidden before the reveal ended (its task ends with the screen): nothing is left half-revealed
  // for the next close to wait on, and the layout has the rows again.
  if (!entryAnimationFinished) {
    entryAnimationFinished = true;
    EnableScroll();
    generatedEntries = 0;
  }
}

}  // namespace pinrise
