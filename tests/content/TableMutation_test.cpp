// The reader's promise, tried on the game's own tables broken at random: a table is either
// refused with "FILE: FIELD: REASON" lines, or it builds a level scene that plays a launched
// ball for a few hundred frames without a crash, a hang or a sanitizer report.
//
// Each shard is its own test, so the suite runs them side by side; the seed is fixed, so a
// failing mutant comes back the same way, and its text is printed to rebuild it by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelScene.h"
#include "content/TableFile.h"
#include "match/GameManager.h"
#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "support/Harness.h"

using platform::JsonValue;

namespace {

constexpr int kShards = 8;
constexpr int kMutantsPerShard = 40;
// Frames each accepted mutant plays: the launch comes after one second, then the ball runs.
constexpr int kFrames = 300;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A copy of `v` in which the node numbered `target` (in document order) is replaced by what
// `change` makes of it.
template <class Change>
JsonValue rebuild(const JsonValue& v, int& counter, int target, Change& change) {
  if (counter++ == target) return change(v);
  if (v.isArray()) {
    JsonValue out = JsonValue::array();
    for (const JsonValue& item : v.items()) out.push(rebuild(item, counter, target, change));
    return out;
  }
  if (v.isObject()) {
    JsonValue out = JsonValue::object();
    for (const auto& [key, member] : v.members()) out.set(key, rebuild(member, counter, target, change));
    return out;
  }
  return v;
}

int countNodes(const JsonValue& v) {
  int n = 1;
  for (const JsonValue& item : v.items()) n += countNodes(item);
  for (const auto& [key, member] : v.members()) n += countNodes(member);
  return n;
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  std::size_t pick(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }

  // One mutant of `table`, as file text.
  std::string mutate(const std::string& text, const JsonValue& table) {
    // Now and then the text itself breaks rather than one value in it.
    if (pick(10) == 0) return breakText(text);
    int counter = 0;
    const int target = static_cast<int>(pick(static_cast<std::size_t>(countNodes(table))));
    // Half the mutants are gentle (a number moved a little, an item repeated), so that many get
    // past the reader and are played; the others try anything.
    const bool gentle = pick(2) == 0;
    auto change = [this, gentle](const JsonValue& v) { return gentle ? nudged(v) : changed(v); };
    JsonValue mutant = rebuild(table, counter, target, change);
    // A second change at times, so two fields that are each fine can meet.
    if (pick(3) == 0) {
      counter = 0;
      const int second = static_cast<int>(pick(static_cast<std::size_t>(countNodes(mutant))));
      mutant = rebuild(mutant, counter, second, change);
    }
    return platform::writeJson(mutant, 1);
  }

 private:
  JsonValue nudged(const JsonValue& v) {
    if (v.isNumber()) {
      const double offsets[] = {-3, -1, -0.25, 0.25, 1, 3};
      const double factors[] = {0.5, 0.9, 1.1, 1.5};
      if (pick(2) == 0) return JsonValue::number(v.asNumber() + offsets[pick(std::size(offsets))]);
      return JsonValue::number(v.asNumber() * factors[pick(std::size(factors))]);
    }
    if (v.isArray() && !v.items().empty() && !v.items()[0].isNumber()) {
      JsonValue out = v;
      for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i) out.push(v.items()[pick(v.items().size())]);
      return out;
    }
    return v;
  }

  JsonValue changed(const JsonValue& v) {
    static const double numbers[] = {1e39, -1e39, 1e100, 1e23, -1e23, 4294967296.0, 1e9, -1e9, 3e38,
                                     0,    -1,    -0.5,  1e-30, 1e-7,  0.001,        200,  -200, 359.9,
                                     720,  -720,  2000,  5000,  1e6};
    // Numbers are mostly nudged, so that many mutants stay inside the ranges and get played.
    if (v.isNumber() && pick(2) == 0) {
      const double offsets[] = {-40, -8, -2, -0.5, 0.5, 2, 8, 40};
      const double factors[] = {0, 0.1, 0.5, 1.5, 3, 10};
      if (pick(2) == 0) return JsonValue::number(v.asNumber() + offsets[pick(std::size(offsets))]);
      return JsonValue::number(v.asNumber() * factors[pick(std::size(factors))]);
    }
    switch (pick(v.isNumber() ? 6 : v.isArray() ? 5 : v.isObject() ? 4 : 3)) {
      case 0: return JsonValue::string("NaN");
      case 1: return JsonValue{};
      case 2: return JsonValue::boolean(true);
      default: break;
    }
    if (v.isNumber()) {
      const std::size_t k = pick(3);
      if (k == 0) return JsonValue::number(-v.asNumber());
      if (k == 1) return JsonValue::number(v.asNumber() * std::pow(10.0, static_cast<double>(pick(40))));
      return JsonValue::number(numbers[pick(std::size(numbers))]);
    }
    if (v.isArray()) {
      JsonValue out = JsonValue::array();
      if (v.items().empty() || pick(4) == 0) return out;  // emptied
      if (pick(2) == 0) {
        // One item copied many times: a few or thousands.
        const std::size_t which = pick(v.items().size());
        const std::size_t copies = pick(2) == 0 ? 2 + pick(10) : 5000;
        for (const JsonValue& item : v.items()) out.push(item);
        for (std::size_t i = 0; i < copies; ++i) out.push(v.items()[which]);
        return out;
      }
      const std::size_t dropped = pick(v.items().size());
      for (std::size_t i = 0; i < v.items().size(); ++i)
        if (i != dropped) out.push(v.items()[i]);
      return out;
    }
    if (v.isObject()) {
      // A field deleted.
      JsonValue out = JsonValue::object();
      const std::size_t dropped = pick(v.members().size());
      for (std::size_t i = 0; i < v.members().size(); ++i)
        if (i != dropped) out.set(v.members()[i].first, v.members()[i].second);
      return out;
    }
    return v;
  }

  std::string breakText(const std::string& text) {
    switch (pick(4)) {
      case 0: return text.substr(0, pick(text.size()));
      case 1: {
        // The first number of the text becomes one no double holds.
        std::string out = text;
        const auto at = out.find_first_of("0123456789");
        if (at != std::string::npos) out.replace(at, 1, "1e400");
        return out;
      }
      case 2: return std::string(100000, '[') + std::string(100000, ']');
      default: {
        std::string out = text;
        out.insert(pick(out.size()), 1, "{[,:\"}]"[pick(7)]);
        return out;
      }
    }
  }

  std::mt19937_64 rng_;
};

struct Shipped {
  std::filesystem::path file;
  std::string text;
  JsonValue json;
};

std::vector<Shipped> shippedTables() {
  std::vector<Shipped> out;
  const auto dir = platform::Assets::defaultRoot() / "tables";
  for (const char* name : {"level01.json", "level02.json", "level03.json"}) {
    Shipped s{dir / name, readFile(dir / name), {}};
    std::string error;
    s.json = platform::parseJson(s.text, error);
    EXPECT_TRUE(error.empty()) << name << ": " << error;
    out.push_back(std::move(s));
  }
  return out;
}

// Builds the accepted table as every level scene, launches the ball and plays it with both
// flippers going up and down.
void play(const pinrise::content::Table& table, const std::string& mutant) {
  testing_support::Harness h;
  pinrise::profile::Profile(*h.prefs).set(pinrise::profile::keys::tutorialStep, 1);
  for (int level = 1; level <= pinrise::content::kLevelCount; ++level)
    h.engine->registerScene("Level" + std::to_string(level),
                            [&table](platform::Engine& e) { pinrise::content::buildLevel(e, table); });
  h.engine->registerScene("MainMenu", [](platform::Engine& e) { e.createObject("Menu"); });
  h.engine->loadScene("Level1");
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % 20 == 0) h.engine->input().keyDown(frame % 40 == 0 ? platform::Key::Left : platform::Key::Right);
    if (frame % 20 == 10) h.engine->input().keyUp(frame % 40 == 10 ? platform::Key::Left : platform::Key::Right);
    h.step();
  }
  platform::GameObject* ball = h.engine->findWithTag("Ball");
  if (!ball) return;  // a cleared level moved on to a scene of its own
  const platform::Vec2 at = ball->getComponent<platform::Rigidbody2D>()->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << mutant;
}

void runShard(int shard, int mutants) {
  static const std::vector<Shipped> tables = shippedTables();
  ASSERT_EQ(tables.size(), 3u);
  Mutator mutator(0x5eed0000u + static_cast<uint64_t>(shard));
  int refused = 0, played = 0;
  for (int i = 0; i < mutants; ++i) {
    const Shipped& base = tables[mutator.pick(tables.size())];
    const std::string mutant = mutator.mutate(base.text, base.json);
    const std::string name = base.file.generic_string();
    std::vector<std::string> errors;
    const auto table = pinrise::content::readTable(base.file, mutant, errors);
    if (!table) {
      ASSERT_FALSE(errors.empty()) << "refused without a reason:\n" << mutant;
      ++refused;
      // "FILE: FIELD: REASON", where a file that is no JSON names its line and column instead
      // of a field, and one whose top is no object says so.
      static const std::regex shape(R"(: (\S.*: \S.*|expected an object at the top, found \w+)$)");
      for (const std::string& e : errors) {
        ASSERT_EQ(e.rfind(name + ": ", 0), 0u) << e;
        ASSERT_TRUE(std::regex_match(e.substr(name.size()), shape)) << e;
      }
      continue;
    }
    ++played;
    play(*table, mutant.size() > 4000 ? mutant.substr(0, 4000) + "..." : mutant);
    if (testing::Test::HasFatalFailure()) return;
  }
  // Both outcomes occur, or the mutations have stopped reaching one side of the reader.
  EXPECT_GT(refused, 0);
  EXPECT_GT(played, 0);
}

// `make soak` sets PINRISE_SOAK: each shard then tries 25 times as many mutants, from seeds of its own.
bool soaking() { return std::getenv("PINRISE_SOAK") != nullptr; }

class TableMutants : public testing::TestWithParam<int> {};

TEST_P(TableMutants, AreRefusedWithTheirFieldOrPlayCleanly) {
  if (soaking())
    runShard(1000 + GetParam(), 25 * kMutantsPerShard);
  else
    runShard(GetParam(), kMutantsPerShard);
}

INSTANTIATE_TEST_SUITE_P(Shard, TableMutants, testing::Range(0, kShards));

}  // namespace
