/*
 * Builds the HUD's object tree from code in one call to `build`, working from the top down so that
 * a parent exists before its children are attached. `node` makes each object, and `label`,
 * `button` and `badge` add components on top of it. Objects wrapped in `placedAt` are tied to
 * constants from the layout headers, and code that looks parts up by those constants depends on
 * the same order of children. The struct keeps no state: everything it makes lives in the engine
 * that is passed in.
 */
#pragma once
// The match overlay's bare bones: the objects, tags, names and child positions that the HUD and
// the match buttons find their parts by, with no pictures and no animations, at the places the
// screens' layouts give them. Level scenes of the tests put it on top of their table.

#include <string>

#include "match/ButtonReferenceManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "shared/GameOverLayout.h"
#include "shared/HudLayout.h"
#include "shared/PauseLayout.h"
#include "shared/PostGameLayout.h"

namespace match_test {

struct HudSkeleton {
  // A null parent makes a top-level object, as for the HUD root. Every object gets a
  // `RectTransform` here, so the helpers below need not add one. An empty tag leaves the object
  // untagged.
  static platform::GameObject& node(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                    const std::string& tag = "") {
    platform::GameObject& o = e.createObject(name, parent);
    o.addComponent<platform::RectTransform>();
    if (!tag.empty()) o.setTag(tag);
    return o;
  }
  // Returns the text component and not its object, so callers that also place the label go back
  // through `gameObject()`.
  static platform::Text& label(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                               const std::string& tag = "") {
    return node(e, name, parent, tag).addComponent<platform::Text>();
  }
  // `type` goes to the handler's constructor and decides what a tap does. `ManageButton` compares
  // it exactly, upper and lower case included, so a misspelt type logs an error instead of acting.
  static platform::Button& button(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                  const std::string& type) {
    platform::GameObject& o = node(e, name, parent);
    auto& b = o.addComponent<platform::Button>();
    auto& handler = o.addComponent<pinrise::ButtonReferenceManager>(type);
    // Ties the platform button to the handler on the same object. Without it a click on the button
    // would not reach `ManageButton`.
    b.onClick.bind(handler, &pinrise::ButtonReferenceManager::ManageButton);
    return b;
  }
  // A power-up badge, first in its counter's group, with its timer first in it.
  static void badge(platform::Engine& e, const std::string& name, platform::GameObject& group) {
    // The badge becomes first by being created before the group's other children, so `build` has
    // to call this ahead of the labels.
    platform::GameObject& face =
        pinrise::layout::placedAt(node(e, name, &group), pinrise::layout::hud::counterGroup::badge);
    pinrise::layout::placedAt(label(e, "Timer", &face).gameObject(), pinrise::layout::hud::badge::timer);
  }

  // Returns the canvas.
  static platform::GameObject& build(platform::Engine& e) {
    using pinrise::layout::placedAt;
    using platform::GameObject;
    namespace hud = pinrise::layout::hud;
    namespace postGame = pinrise::layout::postGame;
    GameObject& root = node(e, "HUD", nullptr);
    // Order matters from here on, because parts are found by child position: the root gets Tint,
    // PostGameBackground, HUDCanvas and, near the end, PostGameGUI.
    placedAt(node(e, "Tint", &root), hud::root::tint);
    placedAt(node(e, "PostGameBackground", &root, "PostGameBackground"), hud::root::postGameBackground);
    GameObject& canvas = placedAt(node(e, "HUDCanvas", &root), hud::root::canvas);

    GameObject& score = placedAt(node(e, "ScoreGroup", &canvas), hud::canvas::scoreGroup);
    badge(e, "SpecialScoreBadge", score);
    // The counter labels carry tags and take no place constant, unlike the badge before them.
    label(e, "ScoreText", &score, "Score");
    label(e, "ScoreMultiplierText", &score, "ScoreMultiplier");
    GameObject& coins = placedAt(node(e, "CoinsGroup", &canvas), hud::canvas::coinsGroup);
    badge(e, "SpecialCoinsBadge", coins);
    label(e, "CoinsText", &coins, "Coins");
    // The group is made and placed while the arguments are evaluated, so it exists before the
    // label is attached to it. It has no badge.
    label(e, "GemsText", &placedAt(node(e, "GemsGroup", &canvas), hud::canvas::gemsGroup), "Gems");
    GameObject& livesGroup = placedAt(node(e, "LivesGroup", &canvas), hud::canvas::livesGroup);
    GameObject& lives = placedAt(node(e, "LivesIndicator", &livesGroup, "LivesIndicator"), hud::livesGroup::indicator);
    lives.addComponent<platform::Image>();
    GameObject& row = placedAt(node(e, "LivesRow", &lives), hud::livesIndicator::row);
    row.addComponent<platform::HorizontalLayoutGroup>();
    // Makes Life1 to Life5. Five is also the most lives a match starts with: a stored `livesValue`
    // of 1e30 is played as 5.
    for (int i = 0; i < 5; ++i) node(e, "Life" + std::to_string(i + 1), &row).addComponent<platform::Image>();

    GameObject& settings = placedAt(node(e, "Settings", &canvas), hud::canvas::settings);
    placedAt(button(e, "SettingsButton", &settings, "gameSettings").gameObject(), pinrise::layout::pause::button);
    GameObject& settingsScreen = placedAt(node(e, "SettingsScreen", &settings), pinrise::layout::pause::screen);
    button(e, "CloseButton", &settingsScreen, "gameSettingsClose");
    GameObject& chestSettings = placedAt(node(e, "ChestSettings", &canvas), hud::canvas::chestSettings);
    // Uses the same two pause constants as Settings, so the button and then the screen must come
    // in the same order in both. These two are plain objects with no `Button` component.
    placedAt(node(e, "ChestSettingsButton", &chestSettings), pinrise::layout::pause::button);
    placedAt(node(e, "ChestSettingsScreen", &chestSettings), pinrise::layout::pause::screen);
    GameObject& over = placedAt(node(e, "GameOverScreen", &canvas, "GameOverScreen"), hud::canvas::gameOverScreen);
    GameObject& card = placedAt(node(e, "Card", &over), pinrise::layout::gameOver::card);
    placedAt(label(e, "TotalGemsText", &card).gameObject(), pinrise::layout::gameOver::cardChild::totalGemsText);
    button(e, "ContinueButton", &card, "gameOverAd");
    button(e, "GiveUpButton", &card, "gameOverGiveUp");
    placedAt(node(e, "Effects", &canvas), hud::canvas::effects);
    placedAt(node(e, "ChestUnboxScreen", &canvas, "ChestUnboxScreen"), hud::canvas::chestUnboxScreen);
    GameObject& hands = placedAt(node(e, "HintHand", &canvas), hud::canvas::hintHands);
    // Each side gets a holder at its own place with a child called Hand in it, as in
    // LeftHand/Hand. Both pairs must have the same type, or the braced list does not compile.
    for (auto [side, place] :
         {std::pair{"LeftHand", hud::hintHands::left}, std::pair{"RightHand", hud::hintHands::right}})
      placedAt(node(e, "Hand", &placedAt(node(e, side, &hands), place)), hud::hintHand::picture);
    // The holder starts hidden with both hands ready inside it. The first match shows it until
    // both flippers have been tried.
    hands.setActive(false);
    GameObject& level = placedAt(node(e, "LevelGroup", &canvas), hud::canvas::levelGroup);
    placedAt(label(e, "LevelText", &level).gameObject(), hud::levelGroup::text);
    placedAt(node(e, "ChestProgress", &canvas, "ChestProgress"), hud::canvas::chestProgress);

    GameObject& post = placedAt(node(e, "PostGameGUI", &root, "PostGameGUI"), hud::root::postGame);
    GameObject& highscore = placedAt(node(e, "NewHighscoreScreen", &post), postGame::highscoreScreen);
    // Trophy and Title hold the first two child positions, which makes ScoreCard the third.
    // Caption does the same for HighscoreText inside the card. Leaving one out would shift the
    // placed object after it.
    node(e, "Trophy", &highscore);
    node(e, "Title", &highscore);
    GameObject& scoreCard = placedAt(node(e, "ScoreCard", &highscore), postGame::highscore::scoreCard);
    node(e, "Caption", &scoreCard);
    placedAt(label(e, "HighscoreText", &scoreCard).gameObject(), postGame::scoreCard::highscoreText);
    highscore.setActive(false);
    GameObject& results = placedAt(node(e, "MatchResults", &post, "MatchResults"), postGame::results);
    GameObject& panel = placedAt(node(e, "ResultsPanel", &results), postGame::resultsChild::panel);
    placedAt(button(e, "OpenChestsButton", &panel, "gameResultTapToContinue").gameObject(),
             postGame::panel::openChestsButton);
    // These fill the positions between the placed buttons. Counting from 0, the panel holds
    // OpenChestsButton 0, Ribbon 1, Title 2, the three rows 3 to 5, Divider 6, PlayAgainButton 7
    // and HomeButton 8.
    for (const char* name : {"Ribbon", "Title"}) node(e, name, &panel);
    label(e, "MatchResultsRScoreText", &node(e, "ScoreRow", &panel));
    label(e, "MatchResultsRCoinsText", &node(e, "CoinsRow", &panel));
    label(e, "MatchResultsRGemsText", &node(e, "GemsRow", &panel));
    node(e, "Divider", &panel);
    placedAt(button(e, "PlayAgainButton", &panel, "gameResultPlayAgain").gameObject(),
             postGame::panel::playAgainButton);
    placedAt(button(e, "HomeButton", &panel, "gameResultHome").gameObject(), postGame::panel::homeButton);
    // Hides the panel alone; its parent and the DoubleOffer beside it stay active.
    panel.setActive(false);
    GameObject& offer = placedAt(node(e, "DoubleOffer", &results), postGame::resultsChild::doubleOffer);
    button(e, "DoubleButton", &offer, "gameSpecialResultAd");
    button(e, "DismissButton", &offer, "gameSpecialResultDismiss");
    // The canvas and not the root, since `buildMatchTable` resolves the path to the hint hands
    // from here.
    return canvas;
  }
};

}  // namespace match_test
