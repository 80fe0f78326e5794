/*
 * Exercises a typed key-value store kept in a SQLite file: its defaults, type rules, gathered
 * saves, and recovery from kills, corrupt files and failed writes. The file tests mostly change a
 * store, save it, destroy it and open another on the same path, so what the second one reads came
 * from disk. The log is checked as closely as the values: ordinary use must leave it empty, and
 * the type mismatches and file failures tried here must each leave a single line. Values travel as
 * a variant whose index doubles as the store's type number, so the same helpers write, read and
 * compare all three types.
 */
#include "platform/PreferenceStore.h"
#include "tools/SaveLoopGeneration.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/Log.h"

// POSIX leaves this declaration to the program; it is passed to posix_spawn so that the child gets
// this process's environment.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;
using Value = std::variant<int32_t, float, std::string>;

// Binary mode and raw stream iterators keep each byte as it is. A file that cannot be opened reads
// as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so no tail of a longer earlier file is left behind the new bytes.
void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

void set(PreferenceStore& store, std::string_view key, const Value& value) {
  // The cast holds only while Type numbers its members in the order of Value's alternatives: int,
  // float, string. If one order changed alone, std::get would be asked for the wrong alternative
  // and throw.
  switch (static_cast<Type>(value.index())) {
    case Type::Int: store.setInt(key, std::get<int32_t>(value)); break;
    case Type::Float: store.setFloat(key, std::get<float>(value)); break;
    case Type::String: store.setString(key, std::get<std::string>(value)); break;
  }
}

// Reads `key` as the type of `fallback`, with `fallback` as the default.
Value readAs(const PreferenceStore& store, std::string_view key, const Value& fallback) {
  switch (static_cast<Type>(fallback.index())) {
    case Type::Int: return store.getInt(key, std::get<int32_t>(fallback));
    case Type::Float: return store.getFloat(key, std::get<float>(fallback));
    case Type::String: return store.getString(key, std::get<std::string>(fallback));
  }
  // Reached only when no case matches; the result is then a Value holding the int 0.
  return {};
}

// Floats by their bits (so -0 is not +0); any NaN equals any NaN, since SQLite keeps no payload.
bool same(const Value& a, const Value& b) {
  // Different types are never the same, and past this line the std::get on b cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    // -0.0f has the bits 0x80000000 and +0.0f has 0, though == calls them equal.
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
  }
  return a == b;
}

// Gives each test its own temporary directory and a capturing log. SetUp only names the profile
// file and creates nothing there, so a test can still point path_ elsewhere or put its own bytes
// in place before calling open().
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and dir_ may
    // be taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "profile.sqlite";
    log_.startCapture();
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<PreferenceStore> open() { return PreferenceStore::openFile(path_, log_); }

  fs::path dir_;
  fs::path path_;
  Log log_;
};

TEST_F(PreferenceStoreTest, FreshStoreReadsDefaultsAndReadsCreateNoKey) {
  auto file = open();
  auto memory = PreferenceStore::inMemory(log_);
  EXPECT_TRUE(file->isPersistent());
  EXPECT_FALSE(memory->isPersistent());
  for (PreferenceStore* store : {file.get(), memory.get()}) {
    // The same key read with two defaults gives each back: the default belongs to the read.
    EXPECT_EQ(store->getInt("levelReached", 0), 0);
    EXPECT_EQ(store->getInt("levelReached", 1), 1);
    EXPECT_EQ(store->getFloat("livesValue", 3.0f), 3.0f);
    EXPECT_EQ(store->getString("savedQuests", ""), "");
    EXPECT_EQ(store->getString("savedQuests", "error"), "error");
    EXPECT_FALSE(store->hasKey("levelReached"));
    EXPECT_EQ(store->typeOf("savedQuests"), std::nullopt);
    EXPECT_TRUE(store->keys().empty());
  }
  // Saving with nothing to write still succeeds for a file, while a store in memory reports false
  // because it has nowhere to keep anything.
  EXPECT_TRUE(file->save());
  EXPECT_FALSE(memory->save());
  // The first store has to go before the reopening, so the last key check looks at a separate
  // store.
  file.reset();
  EXPECT_TRUE(open()->keys().empty());
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

TEST_F(PreferenceStoreTest, KeyKeepsItsTypeAgainstReadsAndWritesOfAnother) {
  // Both arrays and the names follow the variant's order, so one index picks matching entries.
  // Skipping equal types leaves six of the nine pairs; for int against float, 7 is stored, then
  // -1.0f is used as default and as new value.
  const Value samples[] = {int32_t{7}, 2.5f, std::string("BLUE")};
  const Value others[] = {int32_t{-1}, -1.0f, std::string("fallback")};
  const char* typeNames[] = {"int", "float", "string"};
  for (const Value& stored : samples) {
    for (const Value& other : others) {
      if (other.index() == stored.index()) continue;
      SCOPED_TRACE(std::string(typeNames[stored.index()]) + " read and written as " +
                   typeNames[other.index()]);
      auto store = PreferenceStore::inMemory(log_);
      set(*store, "ballSkin", stored);
      // From here the one expected line can only come from the mismatched read.
      log_.clearCaptured();

      EXPECT_TRUE(same(readAs(*store, "ballSkin", other), other));
      ASSERT_EQ(log_.captured().size(), 1u);
      for (const std::string_view part : {std::string_view("(PreferenceStore) "),
                                          std::string_view("\"ballSkin\""),
                                          std::string_view(typeNames[stored.index()]),
                                          std::string_view(typeNames[other.index()])}) {
        EXPECT_NE(log_.captured()[0].find(part), std::string::npos) << log_.captured()[0];
      }

      log_.clearCaptured();
      set(*store, "ballSkin", other);
      // A write of another type is refused with one warning. The read as the other type below
      // would return the same value had the write gone through, so it is typeOf and the final read
      // of the stored value that show nothing changed.
      EXPECT_EQ(log_.captured().size(), 1u) << joined(log_.captured());
      EXPECT_EQ(store->typeOf("ballSkin"), static_cast<Type>(stored.index()));
      EXPECT_TRUE(same(readAs(*store, "ballSkin", other), other));
      log_.clearCaptured();
      EXPECT_TRUE(same(readAs(*store, "ballSkin", stored), stored));
      EXPECT_TRUE(log_.captured().empty());
    }
  }
}

TEST_F(PreferenceStoreTest, DeletedKeyReadsItsDefaultAndMayChangeType) {
  {
    auto store = open();
    store->setInt("doubleCoinsLevel", 3);
    store->setFloat("doubleCoinsValue", 12.0f);
    ASSERT_TRUE(store->save());

    // Deleting frees the key from its type, which is why the string written below is accepted. The
    // int is already in the file, so the next save has to replace it there too.
    store->deleteKey("doubleCoinsLevel");
    // Deleting a key that was never written does nothing and logs nothing, as the empty log at the
    // end confirms.
    store->deleteKey("neverWritten");
    EXPECT_FALSE(store->hasKey("doubleCoinsLevel"));
    EXPECT_EQ(store->typeOf("doubleCoinsLevel"), std::nullopt);
    EXPECT_EQ(store->getInt("doubleCoinsLevel", 0), 0);
    EXPECT_EQ(store->getFloat("doubleCoinsValue", 9.0f), 12.0f);
    store->setString("doubleCoinsLevel", "three");
    // Set and deleted between two saves, so this key must not turn up in the list after reopening.
    store->setInt("dailyRewardDay", 4);
    store->deleteKey("dailyRewardDay");
    ASSERT_TRUE(store->save());
  }
  auto store = open();
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"doubleCoinsLevel", "doubleCoinsValue"}));
  EXPECT_EQ(store->getString("doubleCoinsLevel", ""), "three");
  store->deleteKey("doubleCoinsLevel");
  ASSERT_TRUE(store->save());
  store.reset();
  EXPECT_FALSE(open()->hasKey("doubleCoinsLevel"));
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

TEST_F(PreferenceStoreTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
  // None of these parent directories exist yet, so the store has to create them.
  path_ = dir_ / "not" / "yet" / "there" / "profile.sqlite";
  // Edge values for each type. The length 12 for the embedded NUL counts 6 + 1 + 5 characters;
  // without it the string would end at "before".
  const std::vector<std::pair<std::string, Value>> values = {
      {"intMin", std::numeric_limits<int32_t>::min()},
      {"intMax", std::numeric_limits<int32_t>::max()},
      {"intZero", int32_t{0}},
      {"negativeZero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"floatMax", std::numeric_limits<float>::max()},
      {"tenth", 0.1f},
      {"minusInfinity", -std::numeric_limits<float>::infinity()},
      {"notANumber", std::numeric_limits<float>::quiet_NaN()},
      {"empty", std::string()},
      {"unicode", std::string("Ключ \xe2\x9c\x93 \xf0\x9f\x8e\xb1")},
      {"embeddedNul", std::string("before\0after", 12)},
      {"long", std::string(200000, 'x')},
  };
  {
    auto store = open();
    for (const auto& [key, value] : values) set(*store, key, value);
    ASSERT_TRUE(store->save());
    // Nothing saves after these three changes, and destroying the store must not do it either:
    // intZero has to come back as 0 and "empty" has to still exist.
    store->setInt("unsaved", 1);
    store->setInt("intZero", 5);
    store->deleteKey("empty");
  }
  // Picked by type index, and different from each stored value, so a lost key would read as 42 or
  // "?" and fail the comparison.
  const Value fallbacks[] = {int32_t{42}, 42.0f, std::string("?")};
  auto store = open();
  EXPECT_FALSE(store->hasKey("unsaved"));
  EXPECT_EQ(store->keys().size(), values.size());
  for (const auto& [key, value] : values) {
    EXPECT_EQ(store->typeOf(key), static_cast<Type>(value.index())) << key;
    EXPECT_TRUE(same(readAs(*store, key, fallbacks[value.index()]), value)) << key;
  }
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

// A frame's saves are made once at its end: a store gone mid-frame (a killed program) has
// written none of them, never the first half of an action without the second.
TEST_F(PreferenceStoreTest, GatheredSavesLandTogetherWhenTheOutermostGatheringEnds) {
  {
    auto store = open();
    store->beginGatheringSaves();
    store->setInt("charged", 1);
    // While gathering, save() reports success though nothing has been written. The store then goes
    // without ending its gathering, and the next block finds neither key.
    EXPECT_TRUE(store->save());
    store->setInt("given", 1);
    EXPECT_TRUE(store->save());
  }
  {
    auto store = open();
    EXPECT_FALSE(store->hasKey("charged"));
    EXPECT_FALSE(store->hasKey("given"));
    // Gatherings nest: after two begins the first end leaves one still open, and only the second
    // makes the save, with both keys in it.
    store->beginGatheringSaves();
    store->beginGatheringSaves();
    store->setInt("charged", 1);
    store->save();
    EXPECT_TRUE(store->endGatheringSaves());  // the inner end saves nothing yet
    store->setInt("given", 1);
    store->save();
    EXPECT_TRUE(store->endGatheringSaves());
    // Outside a gathering a save is made at once again.
    store->setInt("later", 1);
    store->save();
  }
  auto store = open();
  EXPECT_EQ(store->getInt("charged", 0), 1);
  EXPECT_EQ(store->getInt("given", 0), 1);
  EXPECT_EQ(store->getInt("later", 0), 1);
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
  const std::vector<std::string> texts = {
      "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "x' OR '1'='1", "?1 :key @v $w",
      "%s%n", "a;b", "",
  };
  {
    auto store = open();
    // Each value repeats its own key, so a value stored under the wrong key shows. The empty text
    // is a valid key too, with the value "|".
    for (const std::string& text : texts) store->setString(text, text + "|" + text);
    // A plain key spelled like the table in the DROP TABLE text above.
    store->setInt("prefs", 1);
    ASSERT_TRUE(store->save());
  }
  auto store = open();
  std::vector<std::string> expected = texts;
  expected.push_back("prefs");
  // keys() is expected in ascending byte order, which puts the empty key first.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->keys(), expected);
  for (const std::string& text : texts) EXPECT_EQ(store->getString(text, "?"), text + "|" + text);
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

::testing::AssertionResult holdsOneGeneration(const PreferenceStore& store, int32_t& generation) {
  // Generation 0 means no save reached the file, so the store must hold no keys at all. Otherwise
  // it must hold keyCount values plus the "generation" key itself.
  generation = store.getInt("generation", 0);
  const size_t expectedKeys = generation == 0 ? 0 : save_loop::keyCount + 1;
  if (store.keys().size() != expectedKeys) {
    return ::testing::AssertionFailure() << store.keys().size() << " keys at generation "
                                         << generation << ", expected " << expectedKeys;
  }
  for (int i = 0; generation != 0 && i < save_loop::keyCount; ++i) {
    const Value expected = save_loop::value(generation, i);
    // The expected value is also the default, so a missing or wrongly typed key would pass the
    // first comparison; typeOf is what catches it.
    if (!same(readAs(store, save_loop::key(i), Value(expected)), expected) ||
        store.typeOf(save_loop::key(i)) != static_cast<Type>(expected.index())) {
      return ::testing::AssertionFailure()
             << save_loop::key(i) << " is not from generation " << generation;
    }
  }
  return ::testing::AssertionSuccess();
}

fs::path toolPath(const char* name) {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("PINRISE_TEST_TOOLS"); dir != nullptr && *dir != '\0') {
    return fs::path(dir) / name;
  }
  // Run by hand rather than by ctest: the tools are built next to the test programs.
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// Blocks until the child has printed one line (one finished save); false if it closed stdout.
bool awaitLine(int fd) {
  // Reads one byte at a time and stops at the newline, so later lines stay in the pipe. A timeout,
  // an error and the end of the stream all return false.
  for (char c = 0; c != '\n';) {
    pollfd ready{fd, POLLIN, 0};
    // Only a guard against a hung child; the test never depends on how fast it runs.
    if (poll(&ready, 1, 60'000) != 1 || ::read(fd, &c, 1) != 1) return false;
  }
  return true;
}

// Starts a child that saves in a loop, kills it after a random delay and checks that the file
// holds exactly one complete save. The rounds share one file, so each child starts from what the
// killed one before it left.
TEST_F(PreferenceStoreTest, SaveKilledAtAnyInstantLeavesOneWholeGeneration) {
  const fs::path tool = toolPath("profile_save_loop");
  ASSERT_TRUE(fs::exists(tool)) << tool << " is missing; set PINRISE_TEST_TOOLS";
  // A fixed seed gives the same series of delays on each run.
  std::mt19937 random(20261222);
  // From before the child has even opened the file to many saves into its run.
  const std::chrono::microseconds longestDelay[] = {std::chrono::microseconds(300),
                                                    std::chrono::milliseconds(3),
                                                    std::chrono::milliseconds(15),
                                                    std::chrono::milliseconds(40)};
  int32_t lastGeneration = 0;
  for (int round = 0; round < 48; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every other round waits for one finished save first, so the generation must grow.
    const bool afterASave = round % 2 == 1;
    // Rounds 0 and 1 use 300 microseconds, 2 and 3 use 3 ms, and 8 and 9 start over. Dividing by
    // two gives each limit both kinds of round, six times each in 48.
    const auto longest = longestDelay[(round / 2) % 4];
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, longest.count())(random));

    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes on
    // stdout does not carry the flag and stays open.
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string toolArg = tool.string();
    std::string pathArg = path_.string();
    char* argv[] = {toolArg.data(), pathArg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the death of the child would not end the stream, and
    // awaitLine would sit out its whole timeout.
    close(out[1]);
    ASSERT_EQ(spawned, 0);

    const bool saved = !afterASave || awaitLine(out[0]);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it can neither hold the file nor write to it
    // when the store opens below.
    waitpid(child, &status, 0);
    close(out[0]);
    // Checked only now because a failing ASSERT leaves the test at once, which earlier would have
    // left the child running.
    ASSERT_TRUE(saved) << "the child stopped before its first save";
    // A child that had already exited was not interrupted by the kill, and the round would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, status " << status;

    Log log;
    log.startCapture();
    auto store = PreferenceStore::openFile(path_, log);
    ASSERT_TRUE(store->isPersistent());
    // Recovering from a kill is ordinary work for the store: no warning, and no file moved aside.
    ASSERT_TRUE(log.captured().empty()) << joined(log.captured());
    int32_t generation = 0;
    ASSERT_TRUE(holdsOneGeneration(*store, generation));
    // Without the wait the child may die before its first save, so an unchanged generation is
    // allowed; after a finished save it must have grown.
    ASSERT_GE(generation, lastGeneration);
    if (afterASave) {
      ASSERT_GT(generation, lastGeneration);
    }
    lastGeneration = generation;
  }
}

// "profile.sqlite.broken-" + a UTC stamp like 20261222T235959Z, maybe + "-N" to keep it unique.
bool isBrokenName(std::string_view name) {
  constexpr std::string_view prefix = "profile.sqlite.broken-";
  constexpr std::string_view stamp = "########T######Z";
  // substr stops at the end of a short name, which then simply fails to match.
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  if (name.size() < stamp.size()) return false;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < stamp.size(); ++i) {
    // '#' stands for any digit and other characters for themselves: eight digits, T, six digits,
    // Z. The length check above keeps name[i] in range.
    if (stamp[i] == '#' ? !digit(name[i]) : name[i] != stamp[i]) return false;
  }
  name.remove_prefix(stamp.size());
  if (name.empty()) return true;
  // "-1" passes and a lone "-" does not. "-wal" and "-shm" fail on their letters, so companion
  // files are not counted as broken databases.
  return name.size() > 1 && name[0] == '-' && std::all_of(name.begin() + 1, name.end(), digit);
}

std::vector<fs::path> brokenFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (isBrokenName(entry.path().filename().string())) found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// += appends without a separator, giving "profile.sqlite-wal" where / would name a file inside a
// directory.
fs::path withSuffix(fs::path path, const char* suffix) { return path += suffix; }

TEST_F(PreferenceStoreTest, FileThatIsNotADatabaseIsMovedAsideWithItsWal) {
  // Twice, so that the second broken file needs a name of its own if the second is the same.
  std::vector<std::string> garbage = {std::string(5000, '\x5a'), "not a profile at all\n"};
  for (const std::string& bytes : garbage) {
    // The second pass overwrites the fresh profile left by the first. Each companion file carries
    // the pass's own bytes, so it can be matched to its database after the move.
    writeFile(path_, bytes);
    writeFile(withSuffix(path_, "-wal"), "wal of " + bytes);
    writeFile(withSuffix(path_, "-shm"), "shm of " + bytes);
    log_.clearCaptured();
    auto store = open();
    ASSERT_EQ(log_.captured().size(), 1u) << joined(log_.captured());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->keys().empty());
    const std::string& line = log_.captured()[0];
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(line.rfind("(PreferenceStore) ", 0), 0u) << line;
    EXPECT_NE(line.find(path_.string()), std::string::npos) << line;
    const std::vector<fs::path> moved = brokenFiles(dir_);
    ASSERT_FALSE(moved.empty());
    // The space after the path matters: a name with "-1" added begins with the name without it,
    // and a bare search could pick the wrong file.
    const auto named = std::find_if(moved.begin(), moved.end(), [&](const fs::path& p) {
      return line.find(p.string() + " ") != std::string::npos;
    });
    ASSERT_NE(named, moved.end()) << line;
    EXPECT_TRUE(readFile(*named) == bytes);
    EXPECT_TRUE(readFile(withSuffix(*named, "-wal")) == "wal of " + bytes);
    // SQLite may already have rebuilt the shared-memory index; it only has to go with the WAL.
    EXPECT_TRUE(fs::exists(withSuffix(*named, "-shm")));
  }
  // One file per pass, so the second move did not overwrite the first.
  EXPECT_EQ(brokenFiles(dir_).size(), garbage.size());
}

TEST_F(PreferenceStoreTest, DatabaseFailingItsCheckIsMovedAsideAndAFreshProfileWorks) {
  {
    auto store = open();
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(store->save());
  }
  // The 300 values of 100 bytes make at least 30,000 bytes, well past the 12,288 asserted below.
  // Page 1 with the file header stays intact, so unlike plain garbage this still looks like a
  // database and fails only when its content is checked.
  std::string bytes = readFile(path_);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Page 2 is the root of the only table; nothing there parses as a b-tree page.
  std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xa5');
  writeFile(path_, bytes);

  log_.clearCaptured();
  {
    auto store = open();
    ASSERT_EQ(log_.captured().size(), 1u) << joined(log_.captured());
    const std::vector<fs::path> moved = brokenFiles(dir_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(log_.captured()[0].find(moved[0].string()), std::string::npos);
    EXPECT_TRUE(readFile(moved[0]) == bytes);
    EXPECT_TRUE(store->keys().empty());
    store->setInt("levelReached", 4);
    ASSERT_TRUE(store->save());
  }
  log_.clearCaptured();
  EXPECT_EQ(open()->getInt("levelReached", 0), 4);
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

TEST_F(PreferenceStoreTest, UnwritableLocationKeepsValuesInMemoryUntilARetrySucceeds) {
  // A regular file in place of a parent directory stops the creation for any user, where
  // permission bits would not stop root.
  const fs::path blocker = dir_ / "blocker";
  writeFile(blocker, "a file where a directory should be");
  path_ = blocker / "pinrise" / "profile.sqlite";
  {
    auto store = open();
    ASSERT_EQ(log_.captured().size(), 1u) << joined(log_.captured());
    EXPECT_NE(log_.captured()[0].find(path_.string()), std::string::npos);
    EXPECT_FALSE(store->isPersistent());

    store->setInt("availableCoins", 5);
    store->setString("playerName", "it's me");
    EXPECT_FALSE(store->save());
    store->setInt("availableCoins", 6);
    store->deleteKey("playerName");
    EXPECT_FALSE(store->save());
    // The single line is the one from opening; the two failed saves add none.
    EXPECT_EQ(log_.captured().size(), 1u) << "warns once: " << joined(log_.captured());
    EXPECT_EQ(store->getInt("availableCoins", 0), 6);

    // With the blocker gone the directories can be made, and the next save tries the file again.
    // It has to write everything held in memory, including the coins set before the failures, and
    // not the deleted name.
    fs::remove(blocker);
    store->setFloat("musicVolume", -3.0f);
    EXPECT_TRUE(store->save());
    EXPECT_TRUE(store->isPersistent());
  }
  log_.clearCaptured();
  auto store = open();
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"availableCoins", "musicVolume"}));
  EXPECT_EQ(store->getInt("availableCoins", 0), 6);
  EXPECT_EQ(store->getFloat("musicVolume", 0.0f), -3.0f);
  EXPECT_TRUE(log_.captured().empty()) << joined(log_.captured());
}

// Lowers this process's file size limit, so writes past it fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    // That has to be in place before the limit drops.
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { lift(); }
  void lift() {
    // A test may lift the limit early and the destructor calls this again; the flag makes the
    // second call do nothing.
    if (lifted_) return;
    lifted_ = true;
    // The limit goes back up before the old handler returns, so no write can meet the low limit
    // with the default action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
  bool lifted_ = false;
};

TEST_F(PreferenceStoreTest, SaveThatFailsHalfwayKeepsEveryValueForTheNextSave) {
  // 4 MiB against the 1 MiB limit below, so this save cannot fit, while the small first one was
  // made without a limit.
  const std::string big(4 << 20, 'j');
  {
    auto store = open();
    store->setInt("availableGems", 10);
    ASSERT_TRUE(store->save());
    {
      FileSizeLimit limit(1 << 20);
      store->setInt("availableGems", 20);
      store->setString("scoreTable", big);
      EXPECT_FALSE(store->save());
      EXPECT_FALSE(store->save());
      EXPECT_FALSE(store->isPersistent());
      EXPECT_EQ(log_.captured().size(), 1u) << joined(log_.captured());
      // The limit holds for the whole process, so it must be gone before a second store opens the
      // file.
      limit.lift();
      {
        Log other;
        other.startCapture();
        // Opened while the first store is still alive with its unsaved values, so this one shows
        // what is really on disk: 10, not 20.
        auto before = PreferenceStore::openFile(path_, other);
        EXPECT_EQ(before->getInt("availableGems", 0), 10) << "a failed save changed the file";
        EXPECT_FALSE(before->hasKey("scoreTable"));
        EXPECT_TRUE(other.captured().empty()) << joined(other.captured());
      }
    }
    EXPECT_EQ(store->getInt("availableGems", 0), 20);
    // The same store saves again once writing works, with no value set anew.
    EXPECT_TRUE(store->save());
  }
  auto store = open();
  EXPECT_EQ(store->getInt("availableGems", 0), 20);
  EXPECT_EQ(store->getString("scoreTable", ""), big);
}

TEST(PreferenceStoreDefaultPath, FollowsXdgDataHomeWhenAbsoluteElseHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/pinrise/profile.sqlite"},
      {nullptr, "/home/player/.local/share/pinrise/profile.sqlite"},
      {"", "/home/player/.local/share/pinrise/profile.sqlite"},
      {"relative/data", "/home/player/.local/share/pinrise/profile.sqlite"},
  };
  // Copies the text, because a later setenv or unsetenv may invalidate the pointer from getenv.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> home = saved("HOME");
  const std::optional<std::string> xdg = saved("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    if (c.xdg != nullptr) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    // Empty and relative values count as unset and fall back to HOME. EXPECT rather than ASSERT
    // lets the loop go on to the restoring below after a mismatch.
    EXPECT_EQ(PreferenceStore::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
  // A variable that was unset before is unset again, not left empty.
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  };
  restore("HOME", home);
  restore("XDG_DATA_HOME", xdg);
}

}  // namespace
}  // namespace platform
