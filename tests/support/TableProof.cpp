/*
 * Plays a level scene and judges the ball's movement on each physics step. playTable sets up the
 * engine, table and scene, attaches a Proof and steps until an exit is reached or time is up.
 * Proof gets contacts through BallContacts and positions through a fixed-step hook, and writes
 * both into the TableRun. A jump to the launcher opens a ball's life and a lose zone closes it;
 * movement is checked only in between. attach needs the loaded scene, and finish belongs after the
 * last step.
 */
#include "support/TableProof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>

#include "content/LevelScene.h"
#include "content/TableFile.h"
#include "match/AutoPlayer.h"
#include "match/FlipperAim.h"
#include "match/GameManager.h"
#include "platform/Assets.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace testing_support {

using platform::Vec2;

namespace {

// Proof counts steps and multiplies by this, so its times are game time only while the engine's
// physics step has the same length.
constexpr double kStep = 1.0 / 120.0;
// A launch puts the ball back at the launcher, a portal at its exit: the only moves longer than
// this. A launch is told from a portal by where the ball lands.
constexpr float kTeleport = 20;
constexpr float kAtLauncher = 1;
// Still means moving less than this over the window, sampled ten times a second.
constexpr float kStillReach = 2;
constexpr int kStillSamples = 40;  // four seconds

// Tells a callback about every contact of its object with the ball.
class BallContacts : public platform::Behaviour<BallContacts> {
 public:
  explicit BallContacts(std::function<void()> hit) : hit_(std::move(hit)) {}

 protected:
  // Triggers and solid colliders report through different callbacks, so both are handled and a
  // watched object may be of either kind.
  void onTriggerEnter2D(platform::Collider2D& other) override {
    if (other.gameObject().compareTag("Ball")) hit_();
  }
  void onCollisionEnter2D(const platform::Collision2D& c) override {
    if (c.otherTag() == "Ball") hit_();
  }

 private:
  std::function<void()> hit_;
};

// One run's watcher: what the ball does, step by step.
class Proof {
 public:
  Proof(const pinrise::content::Table& table, TableRun& run)
      : table_(table), run_(run), walls_(wallSegments(table)) {
    float tipsY = 0;
    for (const auto& f : table.flippers) {
      pinrise::FlipperShape s;
      s.pivot = f.pivot;
      s.length = f.length;
      s.restAngle = f.restAngle;
      s.travel = std::abs(f.raisedAngle - f.restAngle);
      s.turnSense = f.left ? 1.0f : -1.0f;
      shapes_.push_back(s);
      const float a = platform::degToRad(f.restAngle);
      // The tip at rest lies `length` from the pivot along the rest angle: pivot (-3, -10), angle
      // 0 and length 2 give (-1, -10). The innermost tip on each side bounds the centre drain, and
      // the mean tip height becomes flipperLine_.
      const Vec2 tip = f.pivot + Vec2{std::cos(a), std::sin(a)} * f.length;
      tipsY += tip.y;
      (f.left ? leftTip_ : rightTip_) = f.left ? std::max(leftTip_, tip.x) : std::min(rightTip_, tip.x);
    }
    // The max avoids a division by zero for a table without flippers. The line is then 0 and the
    // tips stay at their far defaults, so drains count as Centre.
    flipperLine_ = tipsY / static_cast<float>(std::max<std::size_t>(1, table.flippers.size()));
  }

  void attach(platform::Engine& e) {
    platform::GameObject* ball = e.findWithTag("Ball");
    body_ = ball->getComponent<platform::Rigidbody2D>();
    collider_ = ball->getComponent<platform::CircleCollider2D>();
    previous_ = body_->position();
    for (platform::GameObject* pin : e.findAllWithTag("Pin"))
      for (platform::Collider2D* c : pin->getComponents<platform::Collider2D>()) flipperShapes_.push_back(c);
    auto watch = [&](const char* tag, std::function<void()> hit) {
      for (platform::GameObject* o : e.findAllWithTag(tag)) o->addComponent<BallContacts>(hit);
    };
    watch("Bumper", [this] { ++run_.bumperHits; });
    watch("Kicker", [this] { ++run_.kickerHits; });
    watch("LoseZone", [this] { drained(); });
    watch("WinZone", [this] {
      if (!run_.cleared) run_.cleared = true, run_.clearTime = now();
    });
    // The hook and the contact callbacks hold a pointer to this Proof, so the engine must not step
    // after it is gone.
    e.addFixedStepHook([this](float) { step(); });
  }

  double now() const { return static_cast<double>(steps_) * kStep; }

  void finish() {
    // A ball still in play adds a life but no drain, so ballLives can be one longer than drains.
    if (inPlay_) run_.ballLives.push_back(now() - launchedAt_);
  }

 private:
  void fault(int& counter, const char* what, Vec2 at) {
    if (run_.faults.first.empty()) {
      std::ostringstream s;
      s << what << " at " << now() << " s, ball at (" << at.x << ", " << at.y << ")";
      run_.faults.first = s.str();
    }
    ++counter;
  }

  void drained() {
    // Repeated contacts with lose zones count as one drain, because the ball is out of play until
    // its next launch.
    if (!inPlay_) return;
    inPlay_ = false;
    run_.ballLives.push_back(now() - launchedAt_);
    // The side is judged where the ball last fell past the flipper line, since it may drift
    // sideways below it. Without such a crossing its present place is used.
    const float x = crossedAt_.value_or(body_->position().x);
    run_.drains.push_back(x < leftTip_ ? DrainSide::LeftOutlane : x > rightTip_ ? DrainSide::RightOutlane : DrainSide::Centre);
  }

  // Before each physics step: the move the last one made.
  void step() {
    ++steps_;
    const Vec2 at = body_->position();
    const Vec2 from = previous_;
    // Stored before the early returns, so that the step after a jump measures only its own move.
    previous_ = at;
    if ((at - from).length() > kTeleport) {
      // A portal carries the same ball on: its life goes on, only the move is no crossing.
      if ((at - table_.launcher.position).length() < kAtLauncher) {
        inPlay_ = true;
        launchedAt_ = now();
      }
      // The crossing and the rest samples belong to the place the ball has left.
      crossedAt_.reset();
      still_.clear();
      return;
    }
    if (!inPlay_) return;
    if (from.y >= flipperLine_ && at.y < flipperLine_) crossedAt_ = at.x;
    // A ball that climbs well back above the line has been saved, so its old crossing must not
    // decide a later drain.
    if (at.y > flipperLine_ + 4) crossedAt_.reset();
    auto& f = run_.faults;
    if (!pinrise::content::insidePolygon(table_.outline()->points, at)) fault(f.escapes, "left the table", at);
    // The whole move is tested, not just its end, so a ball that jumps a thin wall within one step
    // is caught.
    for (const Segment& s : walls_)
      if (segmentsCross(from, at, s.a, s.b)) fault(f.throughWalls, "passed through a wall", at);
    // Through a launch the ball is meant to pass through everything but the walls.
    if (collider_->inWorld()) {
      for (platform::Collider2D* c : flipperShapes_)
        if (c->overlapPoint(at)) fault(f.throughFlippers, "passed through a flipper", at);
      // The centre must be well inside to count: for a radius of 2, nearer than 1.7.
      for (const auto& b : table_.bumpers)
        if ((at - b.position).length() < b.radius * 0.85f) fault(f.throughBumpers, "passed through a bumper", at);
    }
    // Twelve steps of 1/120 s make one sample every 0.1 s.
    if (steps_ % 12 == 0) watchForRest(at);
  }

  void watchForRest(Vec2 at) {
    still_.push_back(at);
    if (static_cast<int>(still_.size()) > kStillSamples) still_.pop_front();
    if (static_cast<int>(still_.size()) < kStillSamples) return;
    float moved = 0;
    // Distance is taken from the oldest sample, not summed along the way, so a ball rocking in
    // place still counts as still.
    for (Vec2 p : still_) moved = std::max(moved, (p - still_.front()).length());
    if (moved >= kStillReach) return;
    const bool reachable = std::any_of(shapes_.begin(), shapes_.end(), [&](const pinrise::FlipperShape& s) {
      return pinrise::FlipperAim::inReach(s, at, pinrise::content::kBallRadius);
    });
    if (!reachable) fault(run_.faults.restsOutOfReach, "lay still out of the flippers' reach", at);
    // Starting a new window makes a stuck ball count once per full window instead of at each
    // further sample.
    still_.clear();
  }

  const pinrise::content::Table& table_;
  TableRun& run_;
  std::vector<Segment> walls_;
  std::vector<pinrise::FlipperShape> shapes_;
  std::vector<platform::Collider2D*> flipperShapes_;
  platform::Rigidbody2D* body_ = nullptr;
  platform::CircleCollider2D* collider_ = nullptr;
  float leftTip_ = -1e9f, rightTip_ = 1e9f, flipperLine_ = 0;
  Vec2 previous_;
  uint64_t steps_ = 0;
  bool inPlay_ = false;
  double launchedAt_ = 0;
  std::optional<float> crossedAt_;
  std::deque<Vec2> still_;
};

}  // namespace

std::vector<Segment> wallSegments(const pinrise::content::Table& table) {
  std::vector<Segment> out;
  // A closed wall gets one more piece, from its last point back to the first through the modulo:
  // four points give four pieces closed and three open.
  for (const auto& w : table.walls)
    for (std::size_t i = 0; i + 1 < w.points.size() + (w.closed ? 1 : 0); ++i)
      out.push_back({w.points[i], w.points[(i + 1) % w.points.size()]});
  for (const auto& k : table.kickers)
    for (std::size_t i = 0; i + 1 < k.points.size(); ++i) out.push_back({k.points[i], k.points[i + 1]});
  return out;
}

bool segmentsCross(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
  if (std::max(p.x, q.x) < std::min(a.x, b.x) || std::min(p.x, q.x) > std::max(a.x, b.x) ||
      std::max(p.y, q.y) < std::min(a.y, b.y) || std::min(p.y, q.y) > std::max(a.y, b.y))
    return false;
  auto side = [](Vec2 o, Vec2 u, Vec2 c) { return (u.x - o.x) * (c.y - o.y) - (u.y - o.y) * (c.x - o.x); };
  // Each segment's ends must lie strictly on opposite sides of the other. For (0,-1) to (0,1)
  // against (-1,0) to (1,0) the values are -2, 2, 2 and -2, so they cross. A zero, from an end
  // exactly on the line, does not count.
  const float d1 = side(a, b, p), d2 = side(a, b, q), d3 = side(p, q, a), d4 = side(p, q, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<int> levelsWithTables(const std::filesystem::path& assetsRoot) {
  std::vector<int> levels;
  for (int level = 1; level <= pinrise::content::kLevelCount; ++level) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    if (std::filesystem::exists(assetsRoot / "tables" / name)) levels.push_back(level);
  }
  return levels;
}

TableRun playTable(int level, uint64_t seed, double seconds) {
  TableRun run;
  run.level = level;
  run.seed = seed;
  Harness h(seed);
  platform::Engine& e = *h.engine;
  pinrise::profile::Profile(e.prefs()).set(pinrise::profile::keys::tutorialStep, 6);
  std::vector<std::string> errors;
  const auto table = pinrise::content::loadTable(pinrise::content::tableFileForLevel(e.assets().root(), level), errors);
  // played and the counters stay 0 here, so faults.first alone tells the caller that nothing was
  // played.
  if (!table) {
    run.faults.first = errors.empty() ? "no table" : errors.front();
    return run;
  }
  pinrise::content::registerLevelScenes(e);
  e.loadScene("Level" + std::to_string(level));
  Proof proof(*table, run);
  proof.attach(e);
  e.createObject("AutoPlay").addComponent<pinrise::AutoPlayer>();
  h.step(1);
  e.findWithTag("GameManager")->getComponent<pinrise::GameManager>()->livesLeft = 1e6f;
  while (!run.cleared && proof.now() < seconds) h.step(1);
  // Time is tested only between steps, so this can end slightly above `seconds`.
  run.played = proof.now();
  proof.finish();
  return run;
}

}  // namespace testing_support
