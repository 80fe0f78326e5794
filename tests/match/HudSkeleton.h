#pragma once
// The match overlay's bare bones: the objects, tags, names and child positions that the HUD and
// the match buttons find their parts by, with no pictures and no animations. Level scenes of the
// tests put it on top of their table.

#include <string>

#include "match/ButtonReferenceManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace match_test {

struct HudSkeleton {
  static platform::GameObject& node(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                    const std::string& tag = "") {
    platform::GameObject& o = e.createObject(name, parent);
    o.addComponent<platform::RectTransform>();
    if (!tag.empty()) o.setTag(tag);
    return o;
  }
  static platform::Text& label(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                               const std::string& tag = "") {
    return node(e, name, parent, tag).addComponent<platform::Text>();
  }
  static platform::Button& button(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                  const std::string& type) {
    platform::GameObject& o = node(e, name, parent);
    auto& b = o.addComponent<platform::Button>();
    auto& handler = o.addComponent<pinrise::ButtonReferenceManager>(type);
    b.onClick.bind(handler, &pinrise::ButtonReferenceManager::ManageButton);
    return b;
  }

  // Returns the canvas.
  static platform::GameObject& build(platform::Engine& e) {
    using platform::GameObject;
    GameObject& root = node(e, "HUD", nullptr);
    node(e, "Tint", &root);
    node(e, "PostGameBackground", &root, "PostGameBackground");
    GameObject& canvas = node(e, "HUDCanvas", &root);

    GameObject& score = node(e, "ScoreGroup", &canvas);
    label(e, "Timer", &node(e, "SpecialScoreBadge", &score));
    label(e, "ScoreText", &score, "Score");
    GameObject& coins = node(e, "CoinsGroup", &canvas);
    label(e, "Timer", &node(e, "SpecialCoinsBadge", &coins));
    label(e, "CoinsText", &coins, "Coins");
    label(e, "GemsText", &node(e, "GemsGroup", &canvas), "Gems");
    GameObject& lives = node(e, "LivesIndicator", &node(e, "LivesGroup", &canvas), "LivesIndicator");
    lives.addComponent<platform::Image>();
    GameObject& row = node(e, "LivesRow", &lives);
    row.addComponent<platform::HorizontalLayoutGroup>();
    for (int i = 0; i < 5; ++i) node(e, "Life", &row).addComponent<platform::Image>();

    GameObject& settings = node(e, "Settings", &canvas);
    button(e, "SettingsButton", &settings, "gameSettings");
    button(e, "CloseButton", &node(e, "SettingsScreen", &settings), "gameSettingsClose");
    GameObject& chestSettings = node(e, "ChestSettings", &canvas);
    node(e, "ChestSettingsButton", &chestSettings);
    node(e, "ChestSettingsScreen", &chestSettings);
    GameObject& over = node(e, "GameOverScreen", &canvas, "GameOverScreen");
    GameObject& card = node(e, "Card", &over);
    label(e, "TotalGemsText", &card);
    button(e, "ContinueButton", &card, "gameOverAd");
    button(e, "GiveUpButton", &card, "gameOverGiveUp");
    label(e, "ScoreMultiplierText", &node(e, "MultiplierGroup", &canvas), "ScoreMultiplier");
    node(e, "ChestUnboxScreen", &canvas, "ChestUnboxScreen");
    GameObject& hands = node(e, "HintHand", &canvas);
    for (const char* side : {"LeftHand", "RightHand"}) node(e, "Hand", &node(e, side, &hands));
    hands.setActive(false);
    label(e, "LevelText", &node(e, "LevelGroup", &canvas));
    node(e, "ChestProgress", &canvas, "ChestProgress");

    GameObject& post = node(e, "PostGameGUI", &root, "PostGameGUI");
    GameObject& highscore = node(e, "NewHighscoreScreen", &post);
    node(e, "Trophy", &highscore);
    node(e, "Title", &highscore);
    GameObject& scoreCard = node(e, "ScoreCard", &highscore);
    node(e, "Caption", &scoreCard);
    label(e, "HighscoreText", &scoreCard);
    highscore.setActive(false);
    GameObject& results = node(e, "MatchResults", &post, "MatchResults");
    GameObject& panel = node(e, "ResultsPanel", &results);
    button(e, "OpenChestsButton", &panel, "gameResultTapToContinue");
    for (const char* name : {"Ribbon", "Title"}) node(e, name, &panel);
    label(e, "MatchResultsRScoreText", &node(e, "ScoreRow", &panel));
    label(e, "MatchResultsRCoinsText", &node(e, "CoinsRow", &panel));
    label(e, "MatchResultsRGemsText", &node(e, "GemsRow", &panel));
    node(e, "Divider", &panel);
    button(e, "PlayAgainButton", &panel, "gameResultPlayAgain");
    button(e, "HomeButton", &panel, "gameResultHome");
    panel.setActive(false);
    GameObject& offer = node(e, "DoubleOffer", &results);
    button(e, "DoubleButton", &offer, "gameSpecialResultAd");
    button(e, "DismissButton", &offer, "gameSpecialResultDismiss");
    return canvas;
  }
};

}  // namespace match_test
