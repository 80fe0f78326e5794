// Nothing in the menu is stuck: at every tutorial step, with the profile that step implies, every
// screen the player can reach is opened, every control shown on it is pressed once as a finger
// would (through the hit test), and after each press the menu must be in a sane state, the press
// must have done something unless a lesson lock or a spent control explains it, nothing may log an
// error, and the player must get back to the home screen with the back key or a close control.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "menu/MenuButtonReferenceManager.h"
#include "menu/MenuScene.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progression/SkinInfo.h"
#include "progression/SkinsScreenManager.h"

namespace {

using platform::Button;
using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;
using pinrise::layout::LayoutPath;

// The profile of a player who has just reached `step` the ordinary way.
void profileAt(int step, platform::PreferenceStore& p) {
  atStep(step)(p);
  // From the second match on the player comes back on a new day: the daily reward waits.
  if (step >= 2) p.deleteKey("lastDailyReward");
  if (step >= 1) {
    p.setInt("levelReached", 2);
    p.setInt("availableCoins", 150);
  }
  if (step >= 2) p.setInt("doubleCoinsLevel", 1);
  if (step >= 3) {
    // Three levels cleared today: the quests lesson's "tutQ1" is done and waits to be claimed.
    p.setInt("levelReached", 4);
    p.setInt("segmentsFinishedStat", 3);
    p.setInt("segmentsCompletedStat", 3);
    p.setInt("availableCoins", 700);
    p.setInt("availableGems", 6);
  }
  if (step >= 5) {
    p.setInt("levelReached", 7);
    p.setInt("availableCoins", 2500);
    p.setInt("availableGems", 25);
  }
  if (step >= 6) {
    // Enough of everything that each price in the shop can be paid once.
    p.setInt("levelReached", 9);
    p.setInt("availableCoins", 12000);
    p.setInt("availableGems", 160);
    p.setInt("gamesPlayedStat", 12);
  }
}

// What a player sees and what the game keeps: a press that changes none of it did nothing.
struct Look {
  std::string scene, tree, prefs;
  std::size_t logLines = 0;
  int handProgress = 0;
  bool operator==(const Look&) const = default;
};

void describe(const GameObject& o, std::ostringstream& out) {
  out << o.name() << (o.activeSelf() ? '+' : '-');
  if (o.activeSelf()) {
    if (auto* t = o.getComponent<platform::Text>()) out << '"' << t->text() << '"';
    if (auto* i = o.getComponent<platform::Image>()) out << '@' << i->sprite.get();
    if (auto* b = o.getComponent<Button>()) out << (b->interactable ? 'i' : 'x');
    for (const GameObject* c : o.children()) describe(*c, out);
  }
  out << ';';
}

Look lookOf(MenuScene& m) {
  Look l;
  l.scene = m.h.engine->activeSceneName();
  std::ostringstream tree;
  for (const GameObject* root : m.h.engine->roots()) describe(*root, tree);
  l.tree = tree.str();
  std::ostringstream prefs;
  for (const std::string& key : m.h.prefs->keys()) {
    prefs << key << '=';
    switch (*m.h.prefs->typeOf(key)) {
      case platform::PreferenceStore::Type::Int: prefs << m.h.prefs->getInt(key, 0); break;
      case platform::PreferenceStore::Type::Float: prefs << m.h.prefs->getFloat(key, 0); break;
      case platform::PreferenceStore::Type::String: prefs << m.h.prefs->getString(key, ""); break;
    }
    prefs << '\n';
  }
  l.prefs = prefs.str();
  l.logLines = m.h.logLines().size();
  if (l.scene == "MainMenu") l.handProgress = m.menu().tutorialHandProgress;
  return l;
}

// Lines that say the content or the code went wrong, whatever pressed them.
bool isErrorLine(const std::string& line) {
  static const char* const marks[] = {"INCORRECT", "WRONG",   "UNKNOWN",        "MISSING",       "NOT FOUND",
                                      "NEVER ENDED", "NOT BEEN LOADED", "NO REFERENCE", "NO ROW", "NO DAYS",
                                      "NO PILE", "QUEUE IS EMPTY", "(Animator) no", "(Text) no", "Localization: no",
                                      "couldn't be", "(Task)", "(startTask)", "(Tween)", "(setParent)"};
  for (const char* mark : marks)
    if (line.find(mark) != std::string::npos) return true;
  return false;
}

// The screens that cover the home screen, each with the control that closes it.
struct Screen {
  const char* state;
  LayoutPath root;
  LayoutPath close;
};
const Screen kScreens[] = {
    {"levelselect", {menuAt::safeArea::levelSelect}, {menuAt::safeArea::levelSelect, menuAt::levelSelect::closeButton}},
    {"scoreboard", {menuAt::safeArea::scoreboard}, {menuAt::safeArea::scoreboard, menuAt::scoreboard::closeButton}},
    {"settings", menuAt::path::settingsScreen, menuAt::path::settingsScreen.then(menuAt::settings::closeButton)},
    {"shop", {menuAt::safeArea::shop}, {menuAt::safeArea::shop, menuAt::listScreen::closeButton}},
    {"quests", {menuAt::safeArea::quests}, {menuAt::safeArea::quests, menuAt::listScreen::closeButton}},
    {"upgrades", {menuAt::safeArea::upgrades}, {menuAt::safeArea::upgrades, menuAt::listScreen::closeButton}},
    {"skins", {menuAt::safeArea::skins}, {menuAt::safeArea::skins, menuAt::skins::backButton}},
};
const LayoutPath kOverview{menuAt::safeArea::chestUnbox, menuAt::chestUnbox::overview};
const LayoutPath kChestTapArea{menuAt::safeArea::chestUnbox, menuAt::chestUnbox::chestArea,
                               menuAt::chestUnbox::area::tapArea};

// A button's name in the tables below: its menu button type, or its object's name.
std::string kindOf(const GameObject& o) {
  if (auto* handler = o.getComponent<pinrise::MenuButtonReferenceManager>()) return handler->buttonType;
  if (o.getComponent<pinrise::SkinInfo>()) return "skinTile";
  return o.name();
}

// The skins screen's buy control on the skin viewed: choosing the skin already chosen, a price the
// wallet cannot pay and an unlock condition not met change nothing, without a message.
bool skinBuyChangesNothing(MenuScene& m, int, GameObject&) {
  GameObject* screen = m.at({menuAt::safeArea::skins});
  auto* manager = screen ? screen->getComponent<pinrise::SkinsScreenManager>() : nullptr;
  if (!manager) return false;
  for (int tab : {menuAt::skins::pinsTab, menuAt::skins::ballsTab}) {
    GameObject* tiles = m.at(LayoutPath{menuAt::safeArea::skins, tab}.then(menuAt::skins::buttons));
    if (!tiles || !tiles->activeInHierarchy()) continue;
    for (GameObject* tile : tiles->children()) {
      auto* ring = tile->child(2) ? tile->child(2)->getComponent<platform::Image>() : nullptr;
      auto* skin = tile->getComponent<pinrise::SkinInfo>();
      if (!ring || !ring->enabled() || !skin) continue;
      if (manager->SkinAlreadyBought(skin->skinType, skin->skinName))
        return (skin->skinType == "pin" ? manager->pinIndex : manager->ballIndex) == skin->skinNumber;
      if (!skin->unlockCondition.empty() && skin->unlockCondition != "n/a")
        return m.h.prefs->getInt(skin->unlockCondition, 0) != 5;
      const int32_t held = skin->currencyType == "gems" ? m.wallet().availableGems
                                                         : m.wallet().availableShards(skin->currencyType);
      return held <= skin->skinPrice;
    }
  }
  return false;
}

// Presses that change nothing, and what says they may.
struct QuietPress {
  const char* kind;
  std::function<bool(MenuScene&, int step, GameObject& pressed)> when;
};
const QuietPress kQuietPresses[] = {
    // The tutorial's locks.
    {"questsButton", [](MenuScene&, int s, GameObject&) { return s == 5; }},
    {"upgradesButton", [](MenuScene&, int s, GameObject&) { return s == 3 || s == 5; }},
    {"buyOffer", [](MenuScene&, int s, GameObject&) { return s < 6; }},
    {"shopGoldenChest", [](MenuScene&, int s, GameObject&) { return s < 6; }},
    {"shopPlatinumChest", [](MenuScene& m, int s, GameObject&) { return s < 6 && m.menu().tutorialHandProgress == 2; }},
    {"closeButtonShop", [](MenuScene& m, int s, GameObject&) { return s < 5 || (s == 5 && m.menu().tutorialHandProgress < 2); }},
    {"closeButtonUpgrades", [](MenuScene& m, int s, GameObject&) { return s < 1 || (s == 1 && m.menu().tutorialHandProgress < 2); }},
    {"closeButtonQuests", [](MenuScene& m, int s, GameObject&) { return s < 3 || (s == 3 && m.menu().tutorialHandProgress < 2); }},
    {"BuyButton", skinBuyChangesNothing},
    // A skin's tile shows that skin: the one on view already is.
    {"skinTile", [](MenuScene&, int, GameObject& tile) {
       auto* ring = tile.child(2) ? tile.child(2)->getComponent<platform::Image>() : nullptr;
       return ring && ring->enabled();
     }},
};

bool mayBeQuiet(MenuScene& m, int step, const std::string& kind, GameObject& pressed) {
  for (const QuietPress& q : kQuietPresses)
    if (kind == q.kind && q.when(m, step, pressed)) return true;
  return false;
}

bool takesPress(const platform::PointerHandler& h) { return h.takesPress(); }

class Walker {
 public:
  explicit Walker(int step) : step_(step) { rebuild(); }

  MenuScene& m() { return *m_; }

  // The whole walk: the home screen's controls, then those of every screen they opened.
  void walk() {
    takeDailyReward();
    std::vector<std::pair<std::string, std::string>> openers;  // (control on home, state it opened)
    for (const std::string& id : shownButtons()) {
      const std::string opened = pressAndCheck(id, "home");
      if (opened != "home" && opened != "match" && opened != "")
        openers.emplace_back(id, opened);
      goHomeOrFail(id);
    }
    std::set<std::string> walked;
    for (const auto& [opener, state] : openers) {
      if (!walked.insert(state).second) continue;
      walkScreen(opener, state);
    }
  }

 private:
  void rebuild() {
    m_.reset();
    const int step = step_;
    const bool dailyTaken = dailyTaken_;
    m_ = std::make_unique<MenuScene>([step, dailyTaken](platform::PreferenceStore& p) {
      profileAt(step, p);
      // The day's reward is met once, on the first visit; the walk goes on the same day.
      if (dailyTaken) atStep(step)(p);
    });
  }

  std::string where() const { return "step " + std::to_string(step_); }

  bool inMenu() { return m().h.engine->activeSceneName() == "MainMenu"; }

  // Every shown, interactable button of the scene, by its path.
  std::vector<std::string> shownButtons() {
    std::vector<std::string> ids;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (!o.activeSelf()) return;
      if (auto* b = o.getComponent<Button>(); b && b->enabled() && b->interactable) ids.push_back(o.path());
      for (GameObject* c : o.children()) visit(*c);
    };
    for (GameObject* root : m().h.engine->roots()) visit(*root);
    return ids;
  }

  GameObject* find(const std::string& id) {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (found || !o.activeInHierarchy()) return;
      if (o.getComponent<Button>() && o.path() == id) found = &o;
      for (GameObject* c : o.children()) visit(*c);
    };
    for (GameObject* root : m().h.engine->roots()) visit(*root);
    return found;
  }

  // Presses `id` as a finger would if the player can reach it: a button in a list is scrolled to
  // first, and the hit test at its centre must find it. False when it cannot be reached.
  bool press(const std::string& id) {
    GameObject* target = find(id);
    if (!target) return false;
    for (GameObject* o = target->parent(); o; o = o->parent())
      if (auto* view = o->getComponent<platform::ScrollRect>()) {
        view->scrollToShow(*target);
        m().h.step();
        break;
      }
    target = find(id);
    if (!target) return false;
    auto& engine = *m().h.engine;
    engine.ui().layout();
    const platform::Vec2 centre = platform::matrixOf(*target).apply(platform::rectOf(*target).center());
    if (platform::findHandler(engine.ui().raycast(centre), takesPress) != target->getComponent<Button>()) {
      return false;
    }
    testing_support::tapObject(m().h, *target);
    return true;
  }

  bool closingUnderWay() {
    bool busy = false;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (auto* c = o.getComponent<pinrise::MenuButtonReferenceManager>(); c && c->closing()) busy = true;
      for (GameObject* child : o.children()) visit(*child);
    };
    for (GameObject* root : m().h.engine->roots()) visit(*root);
    return busy;
  }

  // Runs frames until the press has played out: its animations, a closing sequence, a match start.
  void settle() {
    m().h.stepSeconds(0.8);
    for (int i = 0; i < 40 && inMenu(); ++i) {
      const bool launching = !m().shown(menuAt::path::tapToPlay) && m().shown(menuAt::safeArea::home);
      if (!closingUnderWay() && !launching) break;
      m().h.stepSeconds(0.25);
    }
  }

  // The screen in front, "" when the menu is not in one sane state, "match" outside the menu.
  std::string front(std::string* fault = nullptr) {
    if (!inMenu()) return "match";
    auto bad = [&](const std::string& why) {
      if (fault) *fault = why;
      return std::string();
    };
    MenuScene& s = m();
    std::vector<std::string> open;
    if (s.shown(menuAt::safeArea::home)) open.push_back("home");
    for (const Screen& screen : kScreens)
      if (s.shown(screen.root)) open.push_back(screen.state);
    // The chest opening and the daily reward lie over whatever was open.
    const bool unboxing = s.shown(menuAt::safeArea::chestUnbox);
    const bool daily = s.shown(menuAt::safeArea::dailyRewards);
    if (open.size() != 1 && !(open.empty() && unboxing)) {
      std::string list;
      for (const auto& o : open) list += o + " ";
      return bad("screens open at once: " + list);
    }
    const std::string base = open.empty() ? "" : open.front();
    const std::string expected = daily ? "dailyrewards" : unboxing ? "chestunbox" : base;
    if (s.menu().menuState != expected)
      return bad("menuState is \"" + s.menu().menuState + "\" with \"" + expected + "\" in front");
    // The navigation row goes with the home screen; during a match start both go.
    const bool home = base == "home";
    if (s.shown(menuAt::safeArea::navigation) != home && s.shown(menuAt::path::tapToPlay))
      return bad("the navigation row is " + std::string(home ? "hidden on" : "shown off") + " the home screen");
    return expected;
  }

  bool atHome() { return front() == "home" && !closingUnderWay(); }

  // Presses one control and checks what it did; returns the screen in front afterwards ("" if
  // the control could not be reached).
  std::string pressAndCheck(const std::string& id, const std::string& on) {
    GameObject* target = find(id);
    if (!target) return "";
    const std::string kind = kindOf(*target);
    const Look before = lookOf(m());
    const bool quietAllowed = mayBeQuiet(m(), step_, kind, *target);
    if (!press(id)) return "";
    const std::size_t firstLine = before.logLines;
    settle();
    ++presses_;
    const std::string label = where() + ", " + on + ": " + id + " (" + kind + ")";
    const auto& lines = m().h.logLines();
    for (std::size_t i = firstLine; i < lines.size(); ++i)
      EXPECT_FALSE(isErrorLine(lines[i])) << label << " logged \"" << lines[i] << '"';
    std::string fault;
    const std::string now = front(&fault);
    EXPECT_NE(now, "") << label << " left the menu in no sane state: " << fault;
    if (now == "match") {
      EXPECT_TRUE(m().h.engine->activeSceneName().starts_with("Level"))
          << label << " led to the scene " << m().h.engine->activeSceneName();
    }
    if (!quietAllowed) {
      EXPECT_FALSE(lookOf(m()) == before) << label << " did nothing";
    }
    return now;
  }

  // Back to the home screen as a player would: the back key, else the close control of the
  // screen in front, else (a lesson holds its screen) what the lesson's hand points at.
  bool goHome() {
    for (int round = 0; round < 16; ++round) {
      if (atHome()) return true;
      if (!inMenu()) {
        // A match started: the menu comes back as after any match.
        m().h.engine->loadScene("MainMenu");
        m().h.step(2);
        continue;
      }
      const std::string state = front();
      const Look before = lookOf(m());
      m().pressBack();
      settle();
      if (!(lookOf(m()) == before)) continue;
      if (tapCloseOf(state)) {
        settle();
        // The back key presses the close control of the screen in front: if that control did
        // something, the back key should have.
        const bool closed = !(lookOf(m()) == before);
        EXPECT_FALSE(closed && state != "chestunbox") << where() << ": the back key did nothing on \"" << state << '"';
        if (closed) continue;
      }
      if (!doLesson(state)) return false;
      settle();
    }
    return atHome();
  }

  void goHomeOrFail(const std::string& after) {
    const bool home = goHome();
    EXPECT_TRUE(home) << where() << ": no way back home after " << after << "; in front: \"" << front() << '"';
    if (!home || profile().getInt("tutorialStep", 0) != step_) rebuild();
  }

  platform::PreferenceStore& profile() { return *m().h.prefs; }

  bool tapCloseOf(const std::string& state) {
    if (state == "chestunbox") {
      const LayoutPath& control = m().shown(kOverview) ? menuAt::path::overviewClose : kChestTapArea;
      if (!m().shown(control)) return false;
      m().tap(control);
      return true;
    }
    if (state == "dailyrewards") {
      if (!m().shown(menuAt::path::dailyRewardClaim)) return false;
      m().tap(menuAt::path::dailyRewardClaim);
      return true;
    }
    for (const Screen& screen : kScreens)
      if (state == screen.state && m().shown(screen.close)) {
        m().tap(screen.close);
        return true;
      }
    return false;
  }

  // The lesson's own action on the screen it holds open.
  bool doLesson(const std::string& state) {
    std::string control;
    if (state == "upgrades" && step_ == 1) control = "DoubleCoinsUpgrade";
    else if (state == "quests" && step_ == 3) control = "tutQ1";
    else if (state == "shop" && step_ == 5) control = "FreeChest";
    if (control.empty()) return false;
    for (const std::string& id : shownButtons()) {
      const bool inLesson = id.find("/" + control + "/") != std::string::npos || id.ends_with("/" + control);
      if (inLesson && press(id)) return true;
    }
    return false;
  }

  // The daily reward that waits when the menu starts is the first screen the player meets.
  void takeDailyReward() {
    if (!m().shown(menuAt::safeArea::dailyRewards)) return;
    const std::string claim = m().at(menuAt::path::dailyRewardClaim)->path();
    pressAndCheck(claim, "dailyrewards");
    dailyTaken_ = true;
    goHomeOrFail(claim);
  }

  // Opens the screen from its control on home, then presses each of its controls once, opening
  // it again for each.
  void walkScreen(const std::string& opener, const std::string& state) {
    if (!press(opener)) return;
    settle();
    if (front() != state) return;
    // Controls that a press brings out (the other tab's skins, a claim) join the queue.
    std::vector<std::string> todo = shownButtons();
    std::set<std::string> done(todo.begin(), todo.end());
    goHomeOrFail(opener);
    for (std::size_t i = 0; i < todo.size(); ++i) {
      const std::string& id = todo[i];
      if (front() != state || !find(id)) {
        // A press before this one changed the screen: it starts again as it opens.
        if (front() != "home") goHomeOrFail(i ? todo[i - 1] : opener);
        if (!atHome() || !press(opener)) continue;
        settle();
        if (front() != state) continue;
      }
      const std::string now = pressAndCheck(id, state);
      // A chest opened by this press is a screen of its own: its controls are pressed in turn.
      if (now == "chestunbox") walkInPlace("chestunbox", done);
      if (front() == state)
        for (const std::string& more : shownButtons())
          if (done.insert(more).second) todo.push_back(more);
    }
    if (front() != "home") goHomeOrFail(state);
  }

  // A screen that cannot be opened again at will: its controls are pressed in place, each once,
  // while it stays in front.
  void walkInPlace(const std::string& state, std::set<std::string>& done) {
    for (int guard = 0; guard < 40 && front() == state; ++guard) {
      std::string next;
      for (const std::string& id : shownButtons())
        if (!done.contains(id) && id.find("/ChestUnboxScreen/") != std::string::npos) {
          next = id;
          break;
        }
      if (next.empty()) {
        // Nothing new yet: the chest is opened on, tap by tap, until its overview shows.
        if (!m().shown(kChestTapArea)) return;
        m().tap(kChestTapArea);
        settle();
        continue;
      }
      done.insert(next);
      pressAndCheck(next, state);
    }
  }

  int step_;
  bool dailyTaken_ = false;
  std::unique_ptr<MenuScene> m_;

 public:
  int presses_ = 0;
};

class MenuWalk : public ::testing::TestWithParam<int> {};

TEST_P(MenuWalk, EveryShownControlDoesItsPartAndLeavesAWayHome) {
  Walker w(GetParam());
  w.walk();
  EXPECT_GT(w.presses_, 3);
}

INSTANTIATE_TEST_SUITE_P(TutorialSteps, MenuWalk, ::testing::Range(0, 7),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

}  // namespace
