#pragma once
// The scoreboard: a hundred made-up players and the player's best score among them.
//
// The hundred are drawn once, the first time the board is ever built, and kept as JSON under
// "scoreTable" with a lasting copy under "scoreTableCopy". Each build (once per menu load, when the
// scoreboard screen first shows) adds the player's "playerHighscore" for a moment, sorts, makes a
// row per entry and puts the stored table back to the bots alone. A player who beats the lowest bot
// takes a place in the hundred; any other is shown in a 101st row with a made-up worldwide rank.
// The rank goes to "scoreboardRank" and its tier, never lowered, to "scoreboardTopStat".
//
// Expects under its own object: child "ScrollArea" holding "ScoreEntryContainer", which holds the
// row template "ScoreEntryTemplate": a child "ScoreEntryButton" (an image) with the labels
// "ScoreEntryPlace", "ScoreEntryValue" and "ScoreEntryName" (the last with a disabled
// LocalizedText for the player's word), and an animator with the trigger "open".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Task.h"

namespace platform {
class ContentSizeFitter;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace platform

namespace pinrise {

struct ScoreEntry {
  std::string name;
  int32_t score = 0;
  friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

struct Scores {
  std::vector<ScoreEntry> scoreEntryList;
  friend bool operator==(const Scores&, const Scores&) = default;
};

// {"scoreEntryList":[{"name":"Ab","score":12},...]}: those keys in that order, no white space.
std::string scoresToJson(const Scores& scores);
// The list the text holds; an empty list for text that is not such a list. Entries that are not
// a name and a whole score are left out.
Scores scoresFromJson(std::string_view text);

class ScoreTable : public platform::Behaviour<ScoreTable> {
 public:
  // The player's name in the list; the row shows the localized word instead.
  static constexpr const char* kPlayerName = "YOU";
  static constexpr int kBots = 100;
  // Rows are this high with this gap between them, centred across a content 1081 wide.
  static constexpr float kRowHeight = 69;
  static constexpr float kRowGap = 10;
  static constexpr float kRowX = 540.5f;
  static constexpr float kFirstRowY = -44.5f;

  // --- configuration ---
  int32_t firstScore = 1153249;  // the best bot
  int32_t lastScore = 748603;    // the lowest bot: the player must beat it to enter the hundred
  platform::Sprite highlightSprite;
  platform::Ref<platform::ScrollRect> scoreboardScroll;
  platform::Ref<platform::ContentSizeFitter> scrollContentSizeFitter;
  platform::Ref<platform::VerticalLayoutGroup> scrollVerticalLayoutGroup;
  // The bots' nicknames: exactly kBots distinct names, handed over by the scene.
  std::vector<std::string> nicknameList;

  // --- state ---
  // False while the rows are being revealed; the close sequence waits for it.
  bool entryAnimationFinished = true;
  bool playerTop100 = false;
  int32_t playerScore = 0;
  int32_t generatedEntries = 0;  // rows made so far; places the next
  platform::Ref<platform::GameObject> scoreContainer, scoreTemplate;
  std::vector<ScoreEntry> scoreEntryList;
  std::vector<platform::Ref<platform::GameObject>> scoreEntryTransformList;

  // Reveals the rows one a frame, scrolls to the player's row once half of them show, and hands
  // the rows back to the layout when done.
  void StartScoreAnimation();
  void StartAutoScroll();
  // The layout group and the content size fitter together.
  void EnableScroll();
  void DisableScroll();

  // Appends one entry to the stored table and saves (`player` is not used).
  void AddScoreEntry(const std::string& name, int32_t score, bool player);
  void createEmptyTable();
  void AddDummyData();
  // Empties the stored table: the next build draws new bots.
  void ClearScores();
  // Builds the board now instead of when the screen is first shown, once per component: the menu
  // does it while it loads, so that the screen's first opening does not wait for it.
  void buildNow();

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  void build();
  bool built_ = false;
  void saveScoreTableCopy();
  void CheckTop100();
  void sortEntries();
  platform::GameObject* newRow();
  void setLabels(platform::GameObject& row, const std::string& place, int32_t score, const std::string& name);
  void CreateScoreEntryTransform(const ScoreEntry& entry);
  void CreatePlayerScoreEntry();
  int32_t CalculatePlayerRank();
  // Stores `rank`'s tier when it is above the stored one.
  void raiseRankTier(int32_t rank);
  platform::Task revealRows();
  platform::Task ScoreboardAutoScrollSmooth();

  platform::TaskHandle reveal_, scroll_;
};

}  // namespace pinrise
