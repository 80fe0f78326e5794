/*
 * Runs text scripts through ScenarioRunner against a headless engine and checks what they do and
 * how they fail. Rig loads the scene made by buildRunnerScene, and its run() hands a script to a
 * fresh runner that advances the engine one frame at a time. Results are read from the return
 * value, the out and err streams, the prefs, and the list of input events that InputProbe fills in
 * during frames. Positions in scripts are canvas units from the top left with y down, while the
 * scene is laid out with y up, so the expected values are flipped. The path resolver and the dump
 * functions are also tested directly on the same scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/ScenarioDump.h"
#include "app/ScenarioPath.h"
#include "app/ScenarioRunner.h"
#include "platform/Assets.h"
#include "platform/CultureFormat.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/PointerHandler.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using pinrise::app::ScenarioRunner;
using testing_support::makeCanvas;
using testing_support::makeImage;
using testing_support::makeRect;

namespace {

// A button as far as the event system is concerned. It counts its clicks in the profile, where a
// script can see them ("<name>Clicks"), and may switch another object on.
class ClickCounter final : public Behaviour<ClickCounter>, public PointerHandler {
 public:
  Ref<GameObject> shows;
  bool takesPress() const override { return true; }
  void onPointerClick(const PointerEvent&) override {
    const std::string key = gameObject().name() + "Clicks";
    // The key does not exist until the first click, which is what lets a script use expect-no-pref
    // to show that a button was never clicked.
    engine().prefs().setInt(key, engine().prefs().getInt(key, 0) + 1);
    log().write(gameObject().name() + " clicked");
    if (GameObject* o = shows.get()) o->setActive(true);
  }
};

// Turns screen pixels back into the coordinates a script uses. Canvas y grows upwards, so it is
// taken from the reference height: a point at canvas (900, 1800) reads "900,120". Rounding keeps
// small float errors of the conversion out of the compared strings.
std::string scriptPoint(const Engine& engine, Vec2 pixels) {
  const Vec2 c = engine.screen().screenToCanvas(pixels);
  auto text = [](float v) { return std::to_string(int(std::lround(v))); };
  return text(c.x) + "," + text(Screen::referenceHeight - c.y);
}

// Writes down the input each frame brings, in script coordinates (top left, y down).
class InputProbe final : public Behaviour<InputProbe> {
 public:
  // Not owned, and used without a null check, so it has to be set before the first update.
  // buildRunnerScene sets it as soon as it adds the component.
  std::vector<std::string>* seen = nullptr;

 protected:
  void onUpdate() override {
    const Input& in = engine().input();
    for (const Touch& t : in.touches()) {
      // Any other phase gives null and is not written down, so a finger that merely rests on the
      // screen adds nothing to the list however many frames pass.
      const char* phase = t.phase == TouchPhase::Began ? "began" : t.phase == TouchPhase::Moved ? "moved"
                          : t.phase == TouchPhase::Ended ? "ended" : nullptr;
      if (phase) seen->push_back("touch " + std::to_string(t.fingerId) + " " + phase + " " + scriptPoint(engine(), t.position));
    }
    // Within one frame the order is touches, mouse down, mouse up, wheel, key. The expected lists
    // in the tests depend on it when several events share a frame.
    if (in.mouseButtonDown(MouseButton::Left)) seen->push_back("mouse left down " + scriptPoint(engine(), in.mousePosition()));
    if (in.mouseButtonUp(MouseButton::Left)) seen->push_back("mouse left up " + scriptPoint(engine(), in.mousePosition()));
    if (in.mouseScrollDelta().y != 0)
      seen->push_back("wheel " + std::to_string(int(in.mouseScrollDelta().y)) + " at " + scriptPoint(engine(), in.mousePosition()));
    if (in.keyWentDown(Key::Right)) seen->push_back("key Right down");
    if (in.keyWentUp(Key::Right)) seen->push_back("key Right up");
  }
};

Text& label(Engine& e, GameObject& parent, const std::string& name, Vec2 centre, const std::string& text) {
  auto& text_ = makeRect(e, parent, name, {0, 0}, centre, {400, 100}).gameObject().addComponent<Text>();
  text_.setText(text);
  return text_;
}

// HUDCanvas #HUD: a settings button that opens an inactive screen, a score label, a button under a
// cover and one in the open; an inactive root with a tagged child; the input probe.
void buildRunnerScene(Engine& e, std::vector<std::string>& seen) {
  // The order of creation is part of the tests: HUDCanvas is root 0 and World root 1, and the
  // children of HUDCanvas are Settings, ScoreText, Covered, Cover and Uncovered, at indexes 0 to
  // 4. An object added in between shifts paths such as "/[1]" or "[3]" and the counts in error
  // messages.
  GameObject& hud = makeCanvas(e, "HUDCanvas");
  hud.setTag("HUD");
  GameObject& settings = makeRect(e, hud, "Settings", {0, 0}, {540, 960}, {1080, 1920}).gameObject();
  GameObject& button = makeImage(e, settings, "SettingsButton", {900, 1800}, {120, 120}).gameObject();
  GameObject& screen = makeRect(e, settings, "SettingsScreen", {0, 0}, {540, 960}, {800, 800}).gameObject();
  screen.setTag("SettingsScreen");
  label(e, screen, "Title", {540, 1300}, "Settings");
  // Switches off the screen alone. Title keeps its own active flag, so dumps show it as active
  // below an inactive parent, while a tap on it is refused because of that parent.
  screen.setActive(false);
  button.addComponent<ClickCounter>().shows = &screen;
  label(e, hud, "ScoreText", {540, 1700}, "900");
  makeImage(e, hud, "Covered", {300, 600}, {200, 100}).gameObject().addComponent<ClickCounter>();
  // Shares its centre with Covered and comes after it, so it lies on top at the very point a tap
  // aims for. It has no ClickCounter, and the click on Covered is lost.
  makeImage(e, hud, "Cover", {300, 600}, {50, 50});
  makeImage(e, hud, "Uncovered", {780, 600}, {200, 100}).gameObject().addComponent<ClickCounter>();

  GameObject& world = e.createObject("World");
  e.createObject("Hidden", &world).setTag("Hidden");
  // Hidden stays active itself and is inactive through World alone, so failures about it have to
  // name /World as the cause.
  world.setActive(false);
  // The probe is a root of its own, outside any canvas, which also makes it the target for the "is
  // not on a canvas" failure.
  e.createObject("Probe").addComponent<InputProbe>().seen = &seen;
}

// A headless engine on a letterboxed screen, so that any mix-up of canvas units and pixels shows.
struct Rig {
  // Declared first so that it is destroyed last: the renderer is given h.log and must not outlive
  // it.
  testing_support::Harness h;
  std::unique_ptr<Renderer> renderer;
  std::vector<std::string> seen;
  std::ostringstream out, err;

  Rig() {
    std::string error;
    renderer = Renderer::offscreen(1080, 1920, h.log, error);
    EXPECT_TRUE(renderer) << error;
    EXPECT_TRUE(h.engine->assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error)) << error;
    // At 540 pixels wide the canvas is drawn at half size, 960 pixels tall on a screen of 1200.
    // Pixels and canvas units then differ in both scale and offset, and code that confuses them
    // misses its target.
    h.engine->screen().setSize(540, 1200);
    // The builder captures this, so a Rig has to stay where it was constructed. It runs again when
    // a script says "scene RunnerTest", and the new probe then appends to the same list.
    h.engine->registerScene("RunnerTest", [this](Engine& e) { buildRunnerScene(e, seen); });
    h.engine->loadScene("RunnerTest");
    h.step();
  }

  // Each call makes a new runner, but the engine, prefs, clock and both streams carry over from
  // one call to the next in the same Rig. The name is the prefix of failure messages and also the
  // path from which includes are resolved.
  int run(const std::string& script, std::function<bool()> stopped = nullptr, const std::string& name = "t.txt") {
    ScenarioRunner runner(*h.engine, *renderer, h.clock, out, err);
    // The fixed step of 1/60 s decides how many frames a "seconds" command takes.
    runner.onFrame = [this] { h.engine->frame(1.0f / 60); };
    if (stopped) runner.stopped = std::move(stopped);
    std::istringstream in(script);
    return runner.run(in, name);
  }
  // Dereferences the result unchecked, so the path has to exist in the scene.
  GameObject& at(const std::string& path) { return *pinrise::app::resolvePath(*h.engine, path).object; }
};

TEST(ScenarioRunner, RunsEveryCommand) {
  Rig rig;
  // The process id keeps test processes that run at the same time from sharing a file. Removing
  // any leftover first means the size check further down can pass only on a picture written by
  // this run.
  const auto shot = std::filesystem::temp_directory_path() / ("pinrise-runner-" + std::to_string(getpid()) + ".png");
  std::filesystem::remove(shot);
  const std::string script = R"(# every command once
seed 7
clock 2026-12-22T10:00:00+01:00
advance-clock 1d1h30m
set-pref int languageId 2
set-pref float volume 0.5
set-pref string playerName "Ann \"the\" Player"
set-pref int dropped 1
delete-pref dropped
delete-pref neverThere
culture de-DE
scene RunnerTest
frames 1
touch down 0 300 1500
frames 1
touch move 0 320 1480
frames 1
touch up 0
mouse move 100 200
mouse down left 100 200
frames 1
mouse up left 100 200
wheel -2
frames 1
key down Right
seconds 0.05
key up Right
frames 1
tap /HUDCanvas/Settings/SettingsButton
expect-active /HUDCanvas/Settings/SettingsScreen true
expect-text /HUDCanvas/ScoreText "900"
expect-text #SettingsScreen/Title ~ "ett"
expect-count /HUDCanvas/Settings 2
expect-count #HUD//Title 0
expect-pref languageId == 2
expect-no-pref neverSet
expect-log "SettingsButton clicked"
expect-scene RunnerTest
dump-prefs
dump-tree /HUDCanvas/Settings
screenshot ")" + shot.string() + R"("
quit
set-pref int afterQuit 1
)";
  // The current culture is shared by the whole process and the script changes it, so it is put
  // back for the tests that follow.
  const std::string cultureBefore = currentCulture();
  ASSERT_EQ(rig.run(script), 0) << rig.err.str();
  EXPECT_EQ(currentCulture(), "de-DE");
  setCurrentCulture(cultureBefore);
  EXPECT_EQ(rig.err.str(), "");
  // The prefs come sorted by key with capitals before small letters, hence SettingsButtonClicks
  // ahead of languageId. The deleted key is gone, and deleting neverThere was no error.
  EXPECT_EQ(rig.out.str(),
            "SettingsButtonClicks int 1\n"
            "languageId int 2\n"
            "playerName string \"Ann \\\"the\\\" Player\"\n"
            "volume float 0.5\n"
            "Settings active\n"
            "  SettingsButton active\n"
            "  SettingsScreen #SettingsScreen active\n"
            "    Title active \"Settings\"\n");
  // Every event reached the game where the script put it; the tap hit the button's centre.
  EXPECT_EQ(rig.seen, (std::vector<std::string>{
                          "touch 0 began 300,1500",
                          "touch 0 moved 320,1480",
                          "touch 0 ended 320,1480",
                          "mouse left down 100,200",
                          "mouse left up 100,200",
                          "wheel -2 at 100,200",
                          "key Right down",
                          "key Right up",
                          "touch 0 began 900,120",
                          "touch 0 ended 900,120",
                      }));
  // 10:00 at +01:00 is 09:00 UTC, and 1d1h30m later it is 10:30 UTC on the 23rd. The exact match
  // also shows that running frames does not move this clock.
  EXPECT_EQ(rig.h.clock.now(), Instant{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10} +
                                       std::chrono::minutes{30}});
  EXPECT_EQ(rig.h.clock.zone().offsetAt(rig.h.clock.now()), 3600);
  // The next number equals the first of a fresh generator with seed 7, so "seed" reached the
  // game's generator and nothing later in the script drew from it.
  Random seven(7);
  EXPECT_EQ(rig.h.random.nextU32(), seven.nextU32());
  EXPECT_FALSE(rig.h.prefs->hasKey("afterQuit"));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  std::filesystem::remove(shot);
}

TEST(ScenarioRunner, TapPressesOnlyWhatTheHitTestReaches) {
  Rig rig;
  // The script's own finger 0 is still down while tapping, so the tap must take another.
  EXPECT_EQ(rig.run("touch down 0 10 10\n"
                    "tap /HUDCanvas/Covered\n"
                    "tap /HUDCanvas/Uncovered\n"
                    "touch up 0\n"
                    "frames 1\n"
                    "expect-no-pref CoveredClicks\n"
                    "expect-pref UncoveredClicks == 1\n"
                    "expect-log \"Uncovered clicked\"\n"),
            0)
      << rig.err.str();
  EXPECT_EQ(rig.seen[0], "touch 0 began 10,10");
  // Both taps use finger 1 and go to the centres of the buttons: canvas y 600 becomes 1920 - 600 =
  // 1320.
  EXPECT_EQ(rig.seen[1], "touch 1 began 300,1320");
  EXPECT_EQ(rig.seen[2], "touch 1 ended 300,1320");
  EXPECT_EQ(rig.seen[3], "touch 1 began 780,1320");

  // What a tap cannot reach at all is the script's mistake.
  Rig other;
  EXPECT_EQ(other.run("tap /HUDCanvas/Settings/SettingsScreen/Title\n"), 1);
  EXPECT_EQ(other.err.str(),
            "t.txt:1: tap /HUDCanvas/Settings/SettingsScreen/Title: /HUDCanvas/Settings/SettingsScreen/Title is inactive "
            "in the hierarchy (/HUDCanvas/Settings/SettingsScreen is inactive)\n");

  // What may or may not be offered is passed over when it is not showing, and tapped when it is;
  // a path that names nothing is still the script's mistake.
  Rig offered;
  EXPECT_EQ(offered.run("tap-if-active /HUDCanvas/Settings/SettingsScreen/Title\n"
                        "tap-if-active /HUDCanvas/Uncovered\n"
                        "frames 1\n"
                        "expect-pref UncoveredClicks == 1\n"),
            0)
      << offered.err.str();
  // The two events are the press and release on Uncovered. The tap that was passed over sent no
  // input at all.
  EXPECT_EQ(offered.seen.size(), 2u);
  Rig mistaken;
  EXPECT_EQ(mistaken.run("tap-if-active /HUDCanvas/Nope\n"), 1);
}

TEST(ScenarioRunner, StopsOnTheFirstFailureWithOneLine) {
  struct Case {
    std::string script;
    std::string message;
  };
  // A message has the form name:line: command: reason. Blank lines count towards the line number,
  // and the command is quoted without its indentation or trailing comment, so "\n  foo 1 2  #
  // later" is reported as "t.txt:2: foo 1 2".
  const std::vector<Case> cases = {
      {"frames 1\nexpect-text /HUDCanvas/ScoreText \"1.0k\"",
       "t.txt:2: expect-text /HUDCanvas/ScoreText \"1.0k\": expected \"1.0k\", found \"900\""},
      {"expect-text /HUDCanvas/ScoreText ~ \"1k\"   # a comment is not part of the command",
       "t.txt:1: expect-text /HUDCanvas/ScoreText ~ \"1k\": expected text containing \"1k\", found \"900\""},
      {"expect-text /HUDCanvas \"x\"", "t.txt:1: expect-text /HUDCanvas \"x\": expected a text label, found none on /HUDCanvas"},
      {"expect-text /HUDCanvas/ScoreText 900",
       "t.txt:1: expect-text /HUDCanvas/ScoreText 900: bad arguments: the text goes in double quotes"},
      {"\n  foo 1 2  # later", "t.txt:2: foo 1 2: unknown command \"foo\""},
      {"frames many",
       "t.txt:1: frames many: bad arguments: the number of frames must be a whole number from 0 to 2147483647 (got many)"},
      {"frames", "t.txt:1: frames: bad arguments: usage: frames N"},
      {"touch hold 0 1 2",
       "t.txt:1: touch hold 0 1 2: bad arguments: usage: touch down ID X Y | touch move ID X Y | touch up ID"},
      {"touch up 3", "t.txt:1: touch up 3: bad arguments: finger 3 is not down"},
      {"key down Hyper", "t.txt:1: key down Hyper: bad arguments: unknown key \"Hyper\""},
      {"scene Level99", "t.txt:1: scene Level99: no scene named \"Level99\""},
      {"expect-scene Level2", "t.txt:1: expect-scene Level2: expected \"Level2\", found \"RunnerTest\""},
      {"expect-pref coins >= 10", "t.txt:1: expect-pref coins >= 10: expected coins >= 10, found no such key"},
      {"set-pref int coins 5\nexpect-pref coins >= 10", "t.txt:2: expect-pref coins >= 10: expected coins >= 10, found 5"},
      {"set-pref int coins 5\nexpect-pref coins == 5.5",
       "t.txt:2: expect-pref coins == 5.5: bad arguments: \"coins\" holds an int; compare it with a whole number"},
      {"set-pref string name \"b\"\nexpect-pref name < \"c\"",
       "t.txt:2: expect-pref name < \"c\": bad arguments: strings compare only with == or !="},
      {"set-pref int coins 5\nset-pref float coins 1.5",
       "t.txt:2: set-pref float coins 1.5: bad arguments: \"coins\" holds an int, not a float"},
      {"set-pref int coins 3000000000",
       "t.txt:1: set-pref int coins 3000000000: bad arguments: the value must be a whole number from -2147483648 to "
       "2147483647 (got 3000000000)"},
      {"set-pref int coins 3\nexpect-no-pref coins", "t.txt:2: expect-no-pref coins: expected no such key, found int 3"},
      {"expect-active /World/Hidden true", "t.txt:1: expect-active /World/Hidden true: expected true, found false (/World is inactive)"},
      {"expect-active /HUDCanvas maybe", "t.txt:1: expect-active /HUDCanvas maybe: bad arguments: expected true or false (got maybe)"},
      {"tap /HUDCanvas/Nope/Button",
       "t.txt:1: tap /HUDCanvas/Nope/Button: segment \"Nope\": /HUDCanvas has no child named \"Nope\""},
      {"tap /World/Hidden/..", "t.txt:1: tap /World/Hidden/..: /World is inactive"},
      {"tap /Probe", "t.txt:1: tap /Probe: /Probe is not on a canvas"},
      {"expect-log \"never said\"", "t.txt:1: expect-log \"never said\": expected a log line \"never said\", found none among 0 lines"},
      {"expect-text /HUDCanvas/ScoreText \"9", "t.txt:1: expect-text /HUDCanvas/ScoreText \"9: bad arguments: a quote is not closed"},
      {"clock 2026-12-22T10:00:00",
       "t.txt:1: clock 2026-12-22T10:00:00: bad arguments: the moment needs its UTC offset (+01:00, -05:30 or Z)"},
      {"advance-clock 1w", "t.txt:1: advance-clock 1w: bad arguments: unknown unit in a duration (d, h, m or s)"},
      {"expect-count /HUDCanvas 2", "t.txt:1: expect-count /HUDCanvas 2: expected 2 children, found 5"},
      {"expect-count /HUDCanvas/Settings many",
       "t.txt:1: expect-count /HUDCanvas/Settings many: bad arguments: the number of children must be a whole number "
       "from 0 to 2147483647 (got many)"},
      {"set-pref int coins 3\ndelete-pref coins\nexpect-pref coins >= 1",
       "t.txt:3: expect-pref coins >= 1: expected coins >= 1, found no such key"},
      {"culture en_US", "t.txt:1: culture en_US: bad arguments: a culture is a tag such as en-US, de or pt-BR (got \"en_US\")"},
      {"culture de--DE", "t.txt:1: culture de--DE: bad arguments: a culture is a tag such as en-US, de or pt-BR (got \"de--DE\")"},
  };
  for (const Case& c : cases) {
    // A new Rig for each case, because several set "coins" and others expect it to be missing.
    Rig rig;
    // The leading newline is needed since the scripts do not end in one; without it the extra
    // command would become part of the line that is meant to fail.
    EXPECT_EQ(rig.run(c.script + "\nset-pref int ranOn 1\n"), 1) << c.script;
    EXPECT_EQ(rig.err.str(), c.message + "\n") << c.script;
    EXPECT_FALSE(rig.h.prefs->hasKey("ranOn")) << "nothing after the failed line runs: " << c.script;
    EXPECT_EQ(rig.out.str(), "");
  }
}

// Scripts in a folder of their own; `main` is the including script's name, as a path.
struct IncludeFolder {
  // Named after the process, so that test processes running side by side do not delete each
  // other's scripts. The constructor empties any folder left under the same name.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pinrise-include-" + std::to_string(getpid()));
  IncludeFolder() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "steps");
  }
  ~IncludeFolder() { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // runner opens the file. Streams create no folders, which is why the constructor makes "steps"
  // beforehand.
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  // No such file is written. The main script comes from a string, and this path serves to find the
  // includes and to label failures.
  std::string main() const { return (dir / "main.txt").string(); }
};

TEST(ScenarioRunner, IncludesRunInPlaceRelativeToTheIncludingFile) {
  IncludeFolder folder;
  // Nested: steps/a.txt includes b.txt beside itself, not beside main.txt.
  folder.write("steps/a.txt", "set-pref string order \"a\"\ninclude b.txt\nexpect-pref order == \"ab\"\n");
  folder.write("steps/b.txt", "set-pref string order \"ab\"\n");
  // A decoy beside main.txt. If the nested include were looked up from the main script's folder,
  // order would become "wrong b" and the expectation inside steps/a.txt would fail.
  folder.write("b.txt", "set-pref string order \"wrong b\"\n");
  Rig rig;
  ASSERT_EQ(rig.run("include steps/a.txt\nexpect-pref order == \"ab\"\nset-pref int after 1\n", nullptr, folder.main()), 0)
      << rig.err.str();
  EXPECT_EQ(rig.h.prefs->getInt("after", 0), 1);

  // A quit inside an included file ends the whole script.
  folder.write("steps/quit.txt", "quit\nset-pref int inside 1\n");
  Rig quitting;
  // Neither the rest of the included file nor the rest of the including one may run, and the
  // result is still success.
  EXPECT_EQ(quitting.run("include steps/quit.txt\nset-pref int outside 1\n", nullptr, folder.main()), 0);
  EXPECT_FALSE(quitting.h.prefs->hasKey("inside"));
  EXPECT_FALSE(quitting.h.prefs->hasKey("outside"));
}

TEST(ScenarioRunner, AFailureInAnIncludedFileNamesThatFileAndStops) {
  IncludeFolder folder;
  folder.write("steps/fails.txt", "frames 1\nexpect-pref coins >= 10\n");
  // Includes itself without end, so that the limit on nesting has to stop it. The failure is
  // reported against self.txt, where the include that went too deep stands, not against main.txt.
  folder.write("self.txt", "include self.txt\n");
  const std::string dir = folder.dir.string();
  struct Case {
    std::string script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"frames 1\ninclude steps/fails.txt",
       dir + "/steps/fails.txt:2: expect-pref coins >= 10: expected coins >= 10, found no such key"},
      {"include missing.txt", dir + "/main.txt:1: include missing.txt: cannot read " + dir + "/missing.txt"},
      {"include", dir + "/main.txt:1: include: bad arguments: usage: include FILE"},
      {"include self.txt", dir + "/self.txt:1: include self.txt: bad arguments: includes nest more than 8 files deep"},
  };
  for (const Case& c : cases) {
    Rig rig;
    EXPECT_EQ(rig.run(c.script + "\nset-pref int ranOn 1\n", nullptr, folder.main()), 1) << c.script;
    EXPECT_EQ(rig.err.str(), c.message + "\n") << c.script;
    EXPECT_FALSE(rig.h.prefs->hasKey("ranOn")) << c.script;
  }
}

// The distance runs from the first element's centre to the second's rectangle, as drawn.
TEST(ScenarioRunner, ExpectNearMeasuresFromACentreToARectangle) {
  struct Case {
    std::string line;
    std::string failure;  // empty when the expectation holds
  };
  // Covered is 200 wide around x = 300 and so ends at 400; from Uncovered's centre at 780 that
  // leaves 380. The other way round, Uncovered starts at 680, again 380 from 300. The limit is
  // inclusive: 380 holds and 379 fails. Cover's centre lies inside Covered, so its distance is 0.
  const std::vector<Case> cases = {
      {"expect-near /HUDCanvas/Cover /HUDCanvas/Covered 0", ""},
      {"expect-near /HUDCanvas/Uncovered /HUDCanvas/Covered 380", ""},
      {"expect-near /HUDCanvas/Uncovered /HUDCanvas/Covered 379",
       "expected at most 379 from /HUDCanvas/Covered, found 380 (at 780, 1320)"},
      {"expect-near /HUDCanvas/Covered /HUDCanvas/Uncovered 379",
       "expected at most 379 from /HUDCanvas/Uncovered, found 380 (at 300, 1320)"},
      {"expect-near /HUDCanvas/Cover /HUDCanvas/Covered", "bad arguments: usage: expect-near PATH PATH DISTANCE"},
  };
  for (const Case& c : cases) {
    Rig rig;
    EXPECT_EQ(rig.run(c.line), c.failure.empty() ? 0 : 1) << c.line;
    EXPECT_EQ(rig.err.str(), c.failure.empty() ? "" : "t.txt:1: " + c.line + ": " + c.failure + "\n") << c.line;
  }
}

TEST(ScenarioRunner, ScreenshotThatCannotBeWrittenFails) {
  Rig rig;
  EXPECT_EQ(rig.run("screenshot /nonexistent-folder/shot.png"), 1);
  // rfind with position 0 gives 0 exactly when the message starts with this text. The reason that
  // follows is left open.
  EXPECT_EQ(rig.err.str().rfind("t.txt:1: screenshot /nonexistent-folder/shot.png: cannot write /nonexistent-folder/shot.png: ", 0),
            0u)
      << rig.err.str();
}

TEST(ScenarioRunner, ComparesPrefsInTheirStoredType) {
  Rig rig;
  rig.h.prefs->setInt("coins", 10);
  rig.h.prefs->setFloat("volume", 0.1f);
  rig.h.prefs->setString("name", "Ann");
  struct Case {
    std::string expectation;
    bool holds;
  };
  // 0.1f is slightly more than 0.1 as a double, so "volume == 0.1" holds only if the number in the
  // script is also taken as a float. Strings compare with regard to case: "ann" is not "Ann".
  const std::vector<Case> cases = {
      {"coins == 10", true},   {"coins != 10", false}, {"coins < 11", true},   {"coins < 10", false},
      {"coins <= 10", true},   {"coins > 9", true},    {"coins >= 11", false}, {"coins > -1", true},
      {"volume == 0.1", true}, {"volume < 0.1", false}, {"volume >= 0.1", true}, {"volume > 0.09", true},
      {"volume == 1e-1", true}, {"name == \"Ann\"", true}, {"name != \"Ann\"", false}, {"name == \"ann\"", false},
  };
  for (const Case& c : cases) {
    // The Rig is shared by the cases, so the stream is emptied to leave the message of the current
    // case alone.
    rig.err.str("");
    EXPECT_EQ(rig.run("expect-pref " + c.expectation), c.holds ? 0 : 1) << c.expectation << ": " << rig.err.str();
  }
}

TEST(ScenarioRunner, FramesRunWhateverTheTimeScaleAndStopWhenTold) {
  Rig rig;
  rig.h.engine->time().timeScale = 0;  // a paused match still gets its frames
  // At 1/60 s a frame, 0.1 s is 6 frames and 2.5 s is 150. A wait shorter than a frame, such as
  // 0.001 s, still takes one, while 0 takes none.
  const std::vector<std::pair<std::string, uint64_t>> cases = {
      {"frames 0", 0}, {"frames 3", 3}, {"seconds 0.1", 6}, {"seconds 2.5", 150}, {"seconds 0.001", 1}, {"seconds 0", 0},
  };
  for (const auto& [script, frames] : cases) {
    const uint64_t before = rig.h.engine->time().frameCount;
    ASSERT_EQ(rig.run(script), 0) << rig.err.str();
    EXPECT_EQ(rig.h.engine->time().frameCount - before, frames) << script;
  }

  // Stopping in the middle of a long wait ends the script there, successfully.
  const uint64_t stopAt = rig.h.engine->time().frameCount + 5;
  // The runner has to ask stopped between the frames of a single command: it ends after exactly 5
  // of the 100, skips the command that follows, and returns 0 as for a finished script.
  EXPECT_EQ(rig.run("frames 100\nset-pref int ranOn 1", [&] { return rig.h.engine->time().frameCount >= stopAt; }), 0);
  EXPECT_EQ(rig.h.engine->time().frameCount, stopAt);
  EXPECT_FALSE(rig.h.prefs->hasKey("ranOn"));
}

TEST(ScenarioRunner, ResolvesPaths) {
  Rig rig;
  // Indexes count from 0, and ".." goes to the parent. "#SettingsScreen/../../[3]" climbs through
  // Settings to HUDCanvas and takes its fourth child, Cover.
  const std::vector<std::pair<std::string, std::string>> found = {
      {"/HUDCanvas/Settings/SettingsButton", "/HUDCanvas/Settings/SettingsButton"},
      {"/HUDCanvas/Settings/SettingsScreen/Title", "/HUDCanvas/Settings/SettingsScreen/Title"},  // inactive counts
      {"#HUD", "/HUDCanvas"},
      {"#Hidden", "/World/Hidden"},  // tagged and inactive in the hierarchy
      {"#HUD/Settings/[1]/[0]", "/HUDCanvas/Settings/SettingsScreen/Title"},
      {"/[1]", "/World"},
      {"/HUDCanvas/Settings/SettingsButton/..", "/HUDCanvas/Settings"},
      {"/HUDCanvas/Settings/../ScoreText", "/HUDCanvas/ScoreText"},
      {"#SettingsScreen/../../[3]", "/HUDCanvas/Cover"},
      {"#HUD//Title", "/HUDCanvas/Settings/SettingsScreen/Title"},  // any depth, inactive counts
      {"//Hidden", "/World/Hidden"},                                // below every root
      {"/HUDCanvas//Settings", "/HUDCanvas/Settings"},
      {"/HUDCanvas//Title/..", "/HUDCanvas/Settings/SettingsScreen"},
      {"//SettingsScreen//Title", "/HUDCanvas/Settings/SettingsScreen/Title"},
      // Breadth first: the shallow one wins over one met earlier going depth first.
      {"#HUD//ScoreText", "/HUDCanvas/ScoreText"},
  };
  // A second ScoreText, two levels deeper but below the first child of HUDCanvas, so a depth-first
  // search would meet it first. As it hangs under SettingsButton, the child count of HUDCanvas
  // stays 5 for the messages below.
  rig.h.engine->createObject("ScoreText", &rig.at("/HUDCanvas/Settings/SettingsButton"));
  for (const auto& [path, want] : found) {
    const auto r = pinrise::app::resolvePath(*rig.h.engine, path);
    ASSERT_TRUE(r.object) << path << ": " << r.error;
    EXPECT_EQ(r.object->path(), want) << path;
  }
  // "[5]" is the first index past the five children. "[-1]" is not read as an index but as a name,
  // so it fails as a child that was not found.
  const std::vector<std::pair<std::string, std::string>> missing = {
      {"/Nope", "segment \"Nope\": no scene root is named \"Nope\""},
      {"/HUDCanvas/Nope/Button", "segment \"Nope\": /HUDCanvas has no child named \"Nope\""},
      {"#NoSuchTag/Button", "segment \"#NoSuchTag\": no object has the tag \"NoSuchTag\""},
      {"/HUDCanvas/[5]", "segment \"[5]\": /HUDCanvas has 5 children"},
      {"/World/Hidden/[0]", "segment \"[0]\": /World/Hidden has 0 children"},
      {"/HUDCanvas/..", "segment \"..\": /HUDCanvas has no parent"},
      {"/HUDCanvas//Nope", "segment \"//Nope\": nothing below /HUDCanvas is named \"Nope\""},
      {"//Nope", "segment \"//Nope\": nothing below the scene is named \"Nope\""},
      {"/HUDCanvas///Settings", "empty segment in the path (a trailing /, or // not followed by a name)"},
      {"/HUDCanvas//[0]", "empty segment in the path (a trailing /, or // not followed by a name)"},
      {"/HUDCanvas/", "empty segment in the path (a trailing /, or // not followed by a name)"},
      {"HUDCanvas", "a path starts with / (from a scene root) or # (a tag)"},
      {"/HUDCanvas/[-1]", "segment \"[-1]\": /HUDCanvas has no child named \"[-1]\""},
  };
  for (const auto& [path, message] : missing) {
    const auto r = pinrise::app::resolvePath(*rig.h.engine, path);
    EXPECT_EQ(r.object, nullptr) << path;
    EXPECT_EQ(r.error, message) << path;
  }
}

TEST(ScenarioRunner, DumpsAreStableAndQuoted) {
  Rig rig;
  std::ostringstream tree;
  // The dump prints each object's own flag, so Title reads active although the screen above it is
  // off.
  pinrise::app::dumpTree(rig.at("/HUDCanvas"), tree);
  EXPECT_EQ(tree.str(),
            "HUDCanvas #HUD active\n"
            "  Settings active\n"
            "    SettingsButton active\n"
            "    SettingsScreen #SettingsScreen inactive\n"
            "      Title active \"Settings\"\n"
            "  ScoreText active \"900\"\n"
            "  Covered active\n"
            "  Cover active\n"
            "  Uncovered active\n");

  // Line breaks and quotes in a label have to come out escaped, or one object would spread over
  // several lines of the dump.
  rig.at("/HUDCanvas/ScoreText").getComponent<Text>()->setText("two\nlines \"quoted\"");
  std::ostringstream one;
  pinrise::app::dumpTree(rig.at("/HUDCanvas/ScoreText"), one);
  EXPECT_EQ(one.str(), "ScoreText active \"two\\nlines \\\"quoted\\\"\"\n");

  auto& prefs = *rig.h.prefs;
  prefs.setString("zeta", "back\\slash");
  prefs.setFloat("alpha", 0.1f);
  prefs.setInt("Beta", -3);
  prefs.setFloat("gamma", 16777216.0f);
  prefs.setString("empty", "");
  std::ostringstream dump;
  pinrise::app::dumpPrefs(prefs, dump);
  // Sorted with capitals first, so Beta precedes alpha. Floats are written in short form, 0.1 and
  // not the longer digits of the stored value, and 16777216 appears without an exponent.
  EXPECT_EQ(dump.str(),
            "Beta int -3\n"
            "alpha float 0.1\n"
            "empty string \"\"\n"
            "gamma float 16777216\n"
            "zeta string \"back\\\\slash\"\n");
}

}  // namespace
