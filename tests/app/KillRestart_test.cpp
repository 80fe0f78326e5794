// The program killed (SIGKILL) at a random moment of a scenario on a fresh profile, then started
// again on that profile with a short resume script: the file is sound, no balance is negative,
// the store is a cut of what the killed run did (nothing bought was lost, nothing given twice),
// and the game reaches its home screen.
//
// The suite runs two kills in the first minute of the run; `make soak` runs the shards below
// PINRISE_SOAK, ten kills each, at moments uniform over the length of one uncut run of the same
// script, measured first (and held against its ledger whole). The moments are drawn from a seed
// of the shard, so that a failure names its kill.
//
// Which scenario is killed: `kRun` below, or PINRISE_KILL_SCRIPT / PINRISE_KILL_RESUME (file
// names in tests/scenarios/) and PINRISE_KILL_CUT=0|1 to try another without a rebuild.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/SkinRecords.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/LedgerCut.h"

extern char** environ;

namespace pinrise {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct KilledRun {
  const char* script;  // the run that is cut short
  const char* resume;  // the run that follows the kill
  bool ledgerCut;      // whether the script's ledger lines must explain the store
};
// A week of play, and the morning after it.
constexpr KilledRun kRun{"week.txt", "resume_week.txt", true};

constexpr int kSuiteKills = 2;
// The suite does without the uncut run, which takes a minute and a half in a debug build: its
// kills fall in the first minute, wherever the run has got to by then.
constexpr auto kSuiteSpan = std::chrono::seconds(60);
constexpr int kSoakKillsPerShard = 10;

fs::path scenarios() { return fs::path(PINRISE_TEST_DATA).parent_path().parent_path() / "scenarios"; }

std::string env(const char* name, std::string fallback = {}) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

fs::path program() {
  const std::string given = env("PINRISE_PROGRAM");
  if (!given.empty()) return given;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pinrise";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lastLines(const std::string& text, size_t count = 12) {
  size_t at = text.size();
  for (size_t n = 0; n <= count && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

struct Child {
  pid_t pid = 0;
  bool ended = false;
  int status = 0;

  bool poll() {
    if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
    return ended;
  }
};

// Starts the program on `profile` with its stderr in `log`; every run of one shard shares a
// picture cache, as one player's runs do.
Child start(const fs::path& script, const fs::path& profile, const fs::path& log, const fs::path& cache,
            uint32_t seed) {
  std::vector<std::string> args = {program().string(), "--headless", "--dev-keys", "--profile", profile.string(),
                                   "--script", script.string(), "--seed", std::to_string(seed)};
  std::vector<std::string> envs;
  for (char** e = environ; *e != nullptr; ++e)
    if (!std::string_view(*e).starts_with("XDG_CACHE_HOME=")) envs.emplace_back(*e);
  envs.push_back("XDG_CACHE_HOME=" + cache.string());
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : envs) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Child child;
  const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    child.ended = true;
    child.status = -1;
  }
  return child;
}

// Waits for the child to end by itself; a hung one is killed after `limit`.
bool finish(Child& child, std::chrono::seconds limit) {
  for (const auto until = Clock::now() + limit; !child.poll();) {
    if (Clock::now() > until) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &child.status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool exitedWith(const Child& child, int code) { return WIFEXITED(child.status) && WEXITSTATUS(child.status) == code; }

ledger::SkinNames skinNames() {
  std::vector<std::string> errors;
  const auto catalogue = content::loadSkinCatalogue(fs::path(PINRISE_TEST_DATA).parent_path().parent_path()
                                                        .parent_path() / "assets" / "data" / "skins.json",
                                                    errors);
  return [catalogue](std::string_view kind, int number) -> std::string {
    if (!catalogue) return "?";
    for (const SkinRecord& r : kind == "ball" ? catalogue->balls : catalogue->pins)
      if (r.skinNumber == number) return r.skinName;
    return "?";
  };
}

// The profile as the next start would find it, read from a copy so that the original (its
// journal included) reaches that start untouched.
struct Snapshot {
  bool sound = false;
  std::string why;
  ledger::Stored stored;
};
Snapshot snapshot(const fs::path& profile, const fs::path& into) {
  Snapshot shot;
  if (!fs::exists(profile)) {
    shot.sound = true;  // killed before the file was made: a fresh profile
    return shot;
  }
  shot.why = platform::PreferenceStore::integrityCheck(profile);
  if (shot.why != "ok") {
    shot.why = "integrity check: " + shot.why;
    return shot;
  }
  fs::remove_all(into);
  fs::create_directories(into);
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = profile.string() + suffix;
    if (fs::exists(from)) fs::copy_file(from, into / (profile.filename().string() + suffix));
  }
  platform::Log log;
  log.startCapture();
  {
    auto store = platform::PreferenceStore::openFile(into / profile.filename(), log);
    shot.stored = ledger::readStore(*store);
    if (!store->isPersistent()) log.write("the copy could not be opened for saves");
  }
  shot.sound = log.captured().empty();
  shot.why.clear();
  for (const std::string& line : log.captured()) shot.why += "\n  " + line;
  return shot;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class KillRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = scenarios() / env("PINRISE_KILL_SCRIPT", kRun.script);
    resume_ = scenarios() / env("PINRISE_KILL_RESUME", kRun.resume);
    cut_ = env("PINRISE_KILL_CUT", kRun.ledgerCut ? "1" : "0") == "1";
    shard_ = std::stoi(env("PINRISE_KILL_SHARD", "0"));
    dir_ = fs::temp_directory_path() / ("pinrise-kill-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(fs::exists(program())) << program() << " is missing; set PINRISE_PROGRAM";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
    else std::fprintf(stderr, "the runs' profiles and logs are kept in %s\n", dir_.c_str());
  }

  // One whole run: its length, and its ledger held against the store it leaves.
  Clock::duration uncutRun() {
    const fs::path profile = dir_ / "uncut" / "profile.sqlite";
    fs::create_directories(profile.parent_path());
    const auto began = Clock::now();
    Child child = start(script_, profile, dir_ / "uncut" / "stderr.txt", dir_ / "cache", 1);
    const bool ended = finish(child, std::chrono::seconds(300));
    const auto length = Clock::now() - began;
    const std::string log = readFile(dir_ / "uncut" / "stderr.txt");
    EXPECT_TRUE(ended && exitedWith(child, 0)) << script_ << " fails uncut:\n" << lastLines(log);
    std::vector<std::string> errors;
    const auto entries = ledger::parse(log, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    if (cut_) {
      const Snapshot shot = snapshot(profile, dir_ / "uncut" / "copy");
      EXPECT_TRUE(shot.sound) << shot.why;
      const ledger::Cut whole = ledger::findCut(entries, shot.stored, names_, /*wholeRun=*/true);
      EXPECT_TRUE(whole.lines) << whole.why;
    }
    return length;
  }

  void killAndRestart(int kill, Clock::duration runLength, std::mt19937& random) {
    const std::string name = "kill-" + std::to_string(shard_) + "-" + std::to_string(kill);
    const fs::path at = dir_ / name;
    const fs::path profile = at / "profile.sqlite";
    fs::create_directories(at);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int64_t>(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runLength).count())(random));
    const uint32_t seed = random();
    SCOPED_TRACE(name + ": killed " + std::to_string(delay.count() / 1000) + " ms into " + script_.filename().string() +
                 " (seed " + std::to_string(seed) + ")");

    Child child = start(script_, profile, at / "killed.txt", dir_ / "cache", seed);
    for (const auto until = Clock::now() + delay; Clock::now() < until && !child.poll();)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!child.poll()) {
      ::kill(child.pid, SIGKILL);
      waitpid(child.pid, &child.status, 0);
    } else {
      // A moment drawn at the very end of the run may find it over: it must have passed.
      EXPECT_TRUE(exitedWith(child, 0)) << lastLines(readFile(at / "killed.txt"));
    }

    std::vector<std::string> errors;
    const std::vector<ledger::Entry> killed = ledger::parse(readFile(at / "killed.txt"), errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    EXPECT_TRUE(ledger::duplicates(killed).empty()) << joined(ledger::duplicates(killed));

    const Snapshot left = snapshot(profile, at / "left");
    ASSERT_TRUE(left.sound) << "the profile the kill left: " << left.why;
    EXPECT_TRUE(ledger::negativeBalances(left.stored).empty()) << joined(ledger::negativeBalances(left.stored));
    std::vector<ledger::Entry> kept;
    if (cut_) {
      const ledger::Cut cut = ledger::findCut(killed, left.stored, names_);
      ASSERT_TRUE(cut.lines) << "the profile the kill left: " << cut.why;
      kept.assign(killed.begin(), killed.begin() + std::ptrdiff_t(*cut.lines));
    }

    Child again = start(resume_, profile, at / "resumed.txt", dir_ / "cache", seed + 1);
    const bool ended = finish(again, std::chrono::seconds(120));
    const std::string resumedLog = readFile(at / "resumed.txt");
    ASSERT_TRUE(ended && exitedWith(again, 0)) << "the restart did not reach home:\n" << lastLines(resumedLog);
    EXPECT_EQ(resumedLog.find("(PreferenceStore)"), std::string::npos) << lastLines(resumedLog);

    const std::vector<ledger::Entry> resumed = ledger::parse(resumedLog, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    const Snapshot after = snapshot(profile, at / "after");
    ASSERT_TRUE(after.sound) << "the profile after the restart: " << after.why;
    EXPECT_TRUE(ledger::negativeBalances(after.stored).empty()) << joined(ledger::negativeBalances(after.stored));
    if (cut_) {
      kept.insert(kept.end(), resumed.begin(), resumed.end());
      EXPECT_TRUE(ledger::duplicates(kept).empty()) << "over the kept run and the restart:" << joined(ledger::duplicates(kept));
      const ledger::Cut total = ledger::findCut(kept, after.stored, names_, /*wholeRun=*/true);
      EXPECT_TRUE(total.lines) << "after the restart: " << total.why;
    } else {
      EXPECT_TRUE(ledger::duplicates(resumed).empty()) << joined(ledger::duplicates(resumed));
    }
  }

  void run(int kills, bool uncut) {
    const Clock::duration length = uncut ? uncutRun() : Clock::duration(kSuiteSpan);
    if (HasFailure()) return;
    std::mt19937 random(20260601u + uint32_t(shard_) * 7919u);
    for (int k = 0; k < kills && !HasFatalFailure(); ++k) killAndRestart(k, length, random);
  }

  fs::path script_, resume_, dir_;
  bool cut_ = false;
  int shard_ = 0;
  ledger::SkinNames names_ = skinNames();
};

TEST_F(KillRestart, LosesOnlyTheUnsavedEndAndReachesHome) {
  const bool soak = env("PINRISE_SOAK") == "1";
  run(soak ? kSoakKillsPerShard : kSuiteKills, soak);
}

}  // namespace
}  // namespace pinrise
