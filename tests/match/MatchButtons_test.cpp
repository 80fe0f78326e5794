// The match's buttons by type: which taps click, and what an unknown type does.

#include <gtest/gtest.h>

#include "match/ButtonReferenceManager.h"
#include "shared/AudioManager.h"
#include "platform/AudioSource.h"
#include "MatchTable.h"

namespace {

using namespace match_test;

// The two silent types are gameResultTapToContinue and chestContinue. GameSettings is silent for
// another reason: its capital letter makes it an unknown type, which is logged.
TEST(MatchButtons, EveryTypeButTheTwoTapsThatMoveOnClicks) {
  struct Case {
    const char* type;
    bool clicks;
  };
  const Case cases[] = {
      {"gameSettings", true},           {"gameSettingsClose", true},  {"highscoreTapToContinue", true},
      {"gameSpecialResultDismiss", true}, {"chestOverviewSettings", true}, {"chestOpenAll", true},
      {"sfxButton", true},              {"musicButton", true},        {"nextLanguage", true},
      {"previousLanguage", true},       {"gameResultTapToContinue", false}, {"chestContinue", false},
      {"GameSettings", false},
  };
  // One table serves all the types, so the effects of earlier taps are still in place for later
  // ones.
  MatchTable t;
  t.start();
  GameObject& audio = t.engine.createObject("AudioManager");
  auto& manager = audio.addComponent<AudioManager>();
  auto& click = t.engine.createObject("click", &audio).addComponent<AudioSource>();
  click.setClip(AudioClip::silence(5));
  manager.click = click;
  t.h.step();
  for (const Case& c : cases) {
    auto& button = t.engine.createObject(c.type).addComponent<pinrise::ButtonReferenceManager>(c.type);
    t.h.step();
    // The clip may still be running from the type before. Without the stop, a silent type would
    // seem to click.
    click.stop();
    button.ManageButton();
    EXPECT_EQ(click.isPlaying(), c.clicks) << c.type;
  }
  EXPECT_TRUE(t.h.log.saw("(ManageButton) WRONG BUTTON TYPE!")) << "names are compared exactly";
}

}  // namespace
