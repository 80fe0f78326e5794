#include "content/LevelScene.h"

#include <cmath>

#include "content/ClearOverlay.h"
#include "content/GameManagerObject.h"
#include "content/MatchHud.h"
#include "content/TableArt.h"
#include "match/Background.h"
#include "match/Ball.h"
#include "match/BallLauncher.h"
#include "match/BumperKick.h"
#include "match/CameraFix.h"
#include "match/CoinPickup.h"
#include "match/GemPickup.h"
#include "match/Kicker.h"
#include "match/LevelClear.h"
#include "match/LevelClearOverlay.h"
#include "match/LevelLose.h"
#include "match/PinControlsLeft.h"
#include "match/PinControlsRight.h"
#include "match/Portal.h"
#include "match/PowerupPickUp.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/CameraShake.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/PictureRequests.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise::content {

using namespace platform;

namespace {

// Drawing order of the world, back to front.
// The ball's shadow at rest, in world units: four fifths of the ball, offset down and right.
constexpr float kShadowSize = kBallRadius * 2 * 0.8f;
constexpr Vec2 kShadowOffset{1.1f, -1.2f};

enum Layer { kBackground = -100, kWalls = -50, kZones = -20, kPickups = 0, kBumpers = 5, kFlippers = 10, kBall = 20 };

GameObject& placed(Engine& engine, const std::string& name, const std::string& tag, Vec2 at, GameObject* parent = nullptr) {
  GameObject& o = engine.createObject(name, parent);
  if (!tag.empty()) o.setTag(tag);
  o.addComponent<Transform>().setLocalPosition({at.x, at.y, 0});
  return o;
}

SpriteRenderer& art(GameObject& o, const std::string& sprite, Vec2 size, int order) {
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = o.engine().assets().sprite(sprite);
  s.size = size;
  s.sortingOrder = order;
  return s;
}

// The flipper sprite: pivot centre at (22, 22) and tip centre at (171, 22) of 184 x 44 pixels.
constexpr float kFlipperArtLength = 14.9f, kFlipperArtCentre = 7.0f, kPivotRadius = 2.2f, kTipRadius = 1.1f;

// The sizes the table's small pictures are drawn at, in world units: the level is built with
// them, and they are made at them ahead of the level.
Vec2 exitArtSize(const TableBox& e) {
  const float w = std::max(e.size.x, 8.0f) + 4;
  return {w, w / 2};
}
Vec2 bumperArtSize(const TableBumper& b) { return {b.radius * 1.7f, b.radius * 1.7f}; }
Vec2 flipperArtSize(const TableFlipper& f) { return {18.4f * f.length / kFlipperArtLength, 4.4f}; }
// How far a waiting pickup swells in its pulse, and a bumper's cap when hit.
constexpr float kPickupPulse = 1.08f, kBumperHitSwell = 1.18f;
constexpr const char* kExitPicture = "sprites/world/exit.svg";
constexpr const char* kBumperPicture = "sprites/world/bumper.svg";
constexpr const char* kLitBumperPicture = "sprites/world/bumper_lit.svg";
constexpr const char* kFlipperPicture = "sprites/world/flipper.svg";
constexpr const char* kCoinPicture = "sprites/world/coin.svg";
constexpr const char* kGemPicture = "sprites/world/gem.svg";

std::string powerupPicture(const std::string& kind) {
  return kind == "ExtraLife"     ? "sprites/world/powerup_life.svg"
         : kind == "DoubleCoins" ? "sprites/world/powerup_coins.svg"
                                 : "sprites/world/powerup_score.svg";
}
std::string portalPicture(const std::string& color) { return "sprites/world/portal_" + color + ".svg"; }

// A pickup's life: a slow pulse while it waits, then a pop that fades out and calls `collect`.
std::shared_ptr<const AnimatorController> pickupController(const std::string& trigger, const std::string& collect) {
  auto idle = std::make_shared<AnimationClip>();
  idle->length = 1.6f;
  idle->loop = true;
  idle->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{1, 1, 1})
      .key(0.8f, Vec3{kPickupPulse, kPickupPulse, 1})
      .key(1.6f, Vec3{1, 1, 1});
  auto pop = std::make_shared<AnimationClip>();
  pop->length = 0.3f;
  pop->track("", AnimatedProperty::LocalScale).key(0, Vec3{1, 1, 1}).key(0.3f, Vec3{1.8f, 1.8f, 1});
  pop->track("", AnimatedProperty::Alpha).key(0, 1.0f).key(0.3f, 0.0f);
  pop->event(0.3f, collect);
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {trigger};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", idle}, {"Collect", pop}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Collect", .trigger = trigger}};
  return c;
}

std::shared_ptr<const AnimatorController> bumperController(Engine& engine) {
  auto idle = std::make_shared<AnimationClip>();
  idle->length = 1;
  idle->track("Cap", AnimatedProperty::Sprite).key(0, engine.assets().sprite(kBumperPicture));
  auto hit = std::make_shared<AnimationClip>();
  hit->length = 0.25f;
  hit->track("Cap", AnimatedProperty::Sprite)
      .key(0, engine.assets().sprite(kLitBumperPicture))
      .key(0.2f, engine.assets().sprite(kBumperPicture));
  hit->track("Cap", AnimatedProperty::LocalScale)
      .key(0, Vec3{kBumperHitSwell, kBumperHitSwell, 1})
      .key(0.25f, Vec3{1, 1, 1});
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"HitBumper"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", idle}, {"Hit", hit}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Hit", .trigger = "HitBumper"},
                      {.from = "Hit", .to = "Idle", .hasExitTime = true}};
  return c;
}

std::string portalTag(const std::string& color) {
  if (color == "green") return "GreenPortal";
  if (color == "blue") return "BluePortal";
  return "RedPortal";
}

GameObject& buildFlipper(Engine& engine, GameObject& table, const TableFlipper& f) {
  GameObject& o = placed(engine, f.left ? "LeftPin" : "RightPin", "Pin", f.pivot, &table);
  Transform::of(o)->setRotation(f.restAngle);
  auto& body = o.addComponent<Rigidbody2D>();
  body.gravityScale = 0;
  body.angularDamping = 0;
  // Heavy against the ball, so a strike barely slows it.
  const float density = 4;
  auto& pivot = o.addComponent<CircleCollider2D>(kPivotRadius);
  auto& tip = o.addComponent<CircleCollider2D>(kTipRadius);
  tip.offset = {f.length, 0};
  auto& blade = o.addComponent<PolygonCollider2D>(std::vector<Vec2>{
      {0, -kPivotRadius}, {f.length, -kTipRadius}, {f.length, kTipRadius}, {0, kPivotRadius}});
  for (Collider2D* c : std::initializer_list<Collider2D*>{&pivot, &tip, &blade}) {
    c->density = density;
    c->friction = 0.3f;
    c->bounciness = 0.15f;
  }
  auto& hinge = o.addComponent<HingeJoint2D>();
  hinge.useMotor = true;
  hinge.useLimits = true;
  const float travel = f.raisedAngle - f.restAngle;
  hinge.limits = f.left ? JointAngleLimits2D{0, travel} : JointAngleLimits2D{travel, 0};
  // S as the controls read it: with angles counter-clockwise, the left flipper rises at -S and
  // the right one at +S, so S is the rising speed with a minus sign for both.
  hinge.setMotor({-f.speed, f.maxTorque});
  if (f.left)
    o.addComponent<PinControlsLeft>().pcControls = true;
  else
    o.addComponent<PinControlsRight>().pcControls = true;

  // The body keeps "Pin" (the controls and the auto-player find it so); the picture carries the
  // side's tag, which the skins paint.
  GameObject& look = placed(engine, "Art", f.left ? "LeftPin" : "RightPin",
                            {kFlipperArtCentre * f.length / kFlipperArtLength, 0}, &o);
  art(look, kFlipperPicture, flipperArtSize(f), kFlippers);
  return o;
}

// The background the level's first frame shows: the one the match will pick for the level about
// to be counted, else (past the last table, where chance picks it, or with no match record) the
// table's own.
int32_t firstBackground(const Table& table, int32_t shownLevel) {
  const int32_t chosen = backgroundNumberForLevel(shownLevel);
  return chosen >= 1 ? chosen : table.background;
}

int32_t firstBackground(const Table& table) {
  const PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) return table.background;
  // The match counts the level in its first update.
  return firstBackground(table, saturatingAdd(record->shownLevel(), 1));
}

}  // namespace

namespace {

// --- the steps of a level scene, in the order the scene is built ---

GameObject& buildCamera(Engine& engine) {
  GameObject& camera = placed(engine, "Main Camera", "MainCamera", {kTableWidth / 2, kTableHeight / 2});
  camera.addComponent<Camera>().backgroundColor = Color::hex(0x05060F);
  // The table shakes sideways and up and down, not round: turning the whole picture would cost
  // the software renderer a rotated copy of every full-screen layer in each shaken frame.
  auto& shake = camera.addComponent<CameraShake>();
  shake.rotationInfluence = 0;
  shake.positionInfluence = {0.25f, 0.25f};
  camera.addComponent<CameraFix>();
  return camera;
}

void buildBackground(Engine& engine, const Table& table) {
  GameObject& background = placed(engine, "Background", "Background", {kTableWidth / 2, kTableHeight / 2});
  // The scene is drawn once before the match picks the level's background in its first update:
  // that frame shows the picture it will pick already, where it can be told.
  const int32_t firstPicture = firstBackground(table);
  const std::string tablePicture = "sprites/world/background_" + std::to_string(firstPicture) + ".svg";
  SpriteRenderer& backgroundArt = art(background, tablePicture, {kTableWidth, kTableHeight}, kBackground);
  backgroundArt.backdrop = true;
  Background& backgroundChoice = background.addComponent<Background>();
  backgroundChoice.backgroundRef = backgroundArt;
  backgroundChoice.background1 = engine.assets().sprite("sprites/world/background_1.svg");
  backgroundChoice.background2 = engine.assets().sprite("sprites/world/background_2.svg");
  backgroundChoice.background3 = engine.assets().sprite("sprites/world/background_3.svg");
  backgroundChoice.background4 = engine.assets().sprite("sprites/world/background_4.svg");
  backgroundChoice.background5 = engine.assets().sprite("sprites/world/background_5.svg");
}

// The walls' picture, their colliders and the flippers, under "Table".
void buildTable(Engine& engine, const Table& table) {
  GameObject& root = placed(engine, "Table", "", {0, 0});
  GameObject& look = placed(engine, "TableArt", "", {kTableWidth / 2, kTableHeight / 2}, &root);
  std::string error;
  auto& s = look.addComponent<SpriteRenderer>();
  s.sprite = engine.assets().generatedSprite(table.file + "#walls", tableArtSvg(table), error);
  if (!error.empty()) engine.log().write("Table art of " + table.file + " couldn't be drawn: " + error);
  s.size = {kTableWidth, kTableHeight};
  s.sortingOrder = kWalls;
  s.backdrop = true;
  for (std::size_t i = 0; i < table.walls.size(); ++i) {
    const TableWall& w = table.walls[i];
    GameObject& o = placed(engine, w.outer ? "OuterWall" : "Wall" + std::to_string(i), "Wall", {0, 0}, &root);
    auto& edge = o.addComponent<EdgeCollider2D>(w.points, w.closed);
    edge.insideOnly = w.outer;
    edge.bounciness = w.bounce;
    edge.friction = w.friction;
  }
  for (const TableFlipper& f : table.flippers) buildFlipper(engine, root, f);
}

void buildLauncher(Engine& engine, const TableLauncher& from) {
  GameObject& launcher = placed(engine, "BallLauncher", "BallLauncher", from.position);
  auto& l = launcher.addComponent<BallLauncher>();
  l.min_x_boost = from.min_x_boost;
  l.max_x_boost = from.max_x_boost;
  l.y_boost = from.y_boost;
  l.min_exclude_x = from.min_exclude_x;
  l.max_exclude_x = from.max_exclude_x;
}

// The ball waits beside the table, out of sight on a ledge of its own, until the first launch
// puts it on the launcher.
void buildBall(Engine& engine) {
  GameObject& rest = placed(engine, "BallRest", "", {-20, 0});
  rest.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-6, 0}, {6, 0}});
  GameObject& ball = placed(engine, "Ball", "Ball", {-20, kBallRadius + 0.05f});
  auto& body = ball.addComponent<Rigidbody2D>();
  body.bullet = true;
  body.maxSpeed = kBallMaxSpeed;
  body.linearDamping = 0.05f;
  auto& c = ball.addComponent<CircleCollider2D>(kBallRadius);
  c.friction = 0.1f;
  c.bounciness = 0.2f;
  // A light falling from the upper left: the shadow lies down and to the right, smaller than
  // the ball and faint, so that at twice its size at speed it still reads as shade on the
  // table rather than a hole in it. It takes the ball's own picture (a skin's outline); a soft
  // rim under it blurs that outline's hard edge.
  GameObject& shadow = placed(engine, "BallShadow", "", kShadowOffset, &ball);
  auto& s = art(shadow, "sprites/world/ball.svg", {kShadowSize, kShadowSize}, kBall - 1);
  s.color = Color{0, 0, 0.04f, 0.16f};
  GameObject& rim = placed(engine, "Rim", "", {0, 0}, &shadow);
  art(rim, "sprites/world/ball_shadow.svg", {kShadowSize * 1.25f, kShadowSize * 1.25f}, kBall - 2).color =
      Color{1, 1, 1, 0.5f};
  art(ball, "sprites/world/ball.svg", {kBallRadius * 2, kBallRadius * 2}, kBall);
  ball.addComponent<Ball>();
}

// The drain and the exits, each exit showing the clear through one overlay template.
void buildZones(Engine& engine, const Table& table) {
  GameObject& drain = placed(engine, "LoseZone", "LoseZone", table.drain.center);
  auto& box = drain.addComponent<BoxCollider2D>(table.drain.size, table.drain.angle);
  box.isTrigger = true;
  drain.addComponent<LevelLose>();
  GameObject& clearOverlay = buildLevelClearOverlay(engine);
  for (const TableBox& e : table.exits) {
    GameObject& o = placed(engine, "WinZone", "WinZone", e.center);
    o.addComponent<BoxCollider2D>(e.size, e.angle).isTrigger = true;
    o.addComponent<LevelClear>().clearOverlay = clearOverlay;
    art(o, kExitPicture, exitArtSize(e), kZones);
  }
}

void buildBumpers(Engine& engine, GameObject& elements, const Table& table) {
  auto bumperAnimation = bumperController(engine);
  for (const TableBumper& b : table.bumpers) {
    GameObject& o = placed(engine, "Bumper", "Bumper", b.position, &elements);
    auto& c = o.addComponent<CircleCollider2D>(b.radius);
    c.isTrigger = true;
    o.addComponent<BumperKick>(b.push);
    GameObject& cap = placed(engine, "Cap", "", {0, 0}, &o);
    art(cap, kBumperPicture, bumperArtSize(b), kBumpers);
    o.addComponent<Animator>(bumperAnimation);
  }
}

// Kickers are solid, so a ball cannot pass one however fast; their picture is in the walls'.
void buildKickers(Engine& engine, GameObject& elements, const Table& table) {
  for (const TableKicker& k : table.kickers) {
    GameObject& o = placed(engine, "Kicker", "Kicker", {0, 0}, &elements);
    auto& edge = o.addComponent<EdgeCollider2D>(k.points);
    edge.bounciness = 0.2f;
    edge.friction = 0.1f;
    o.addComponent<Kicker>(k.push);
  }
}

// One collectable: a trigger circle with its picture and the animation its component plays.
template <class Pickup>
void buildPickup(Engine& engine, GameObject& elements, const std::string& name, const std::string& tag, Vec2 at,
                 float radius, const std::string& sprite, Vec2 size,
                 const std::shared_ptr<const AnimatorController>& animation) {
  GameObject& o = placed(engine, name, tag, at, &elements);
  o.addComponent<CircleCollider2D>(radius).isTrigger = true;
  art(o, sprite, size, kPickups);
  o.addComponent<Pickup>();
  o.addComponent<Animator>(animation);
}

void buildPickups(Engine& engine, GameObject& elements, const Table& table) {
  auto coinAnimation = pickupController("CollectCoin", "CollectCoin");
  for (Vec2 p : table.coins)
    buildPickup<CoinPickup>(engine, elements, "Coin", "SingleCoin", p, 2.2f, kCoinPicture, kCoinArt, coinAnimation);
  auto gemAnimation = pickupController("CollectGem", "CollectGem");
  for (Vec2 p : table.gems)
    buildPickup<GemPickup>(engine, elements, "Gem", "SingleGem", p, 2.2f, kGemPicture, kGemArt, gemAnimation);
  auto powerupAnimation = pickupController("CollectPUP", "CollectPowerUp");
  for (const TablePowerup& p : table.powerups)
    buildPickup<PowerupPickUp>(engine, elements, p.kind, p.kind, p.position, 2.8f, powerupPicture(p.kind),
                               kPowerupArt, powerupAnimation);
}

// Portals and their exits, then each portal wired to the exit its id names.
void buildPortals(Engine& engine, GameObject& elements, const Table& table) {
  std::vector<std::pair<std::string, GameObject*>> ids;
  std::vector<std::pair<Portal*, std::string>> wiring;
  for (const TablePortal& p : table.portals) {
    GameObject& o = placed(engine, "Portal", portalTag(p.color), p.position, &elements);
    o.addComponent<CircleCollider2D>(3.0f).isTrigger = true;
    art(o, portalPicture(p.color), kPortalArt, kPickups - 1);
    auto& portal = o.addComponent<Portal>();
    portal.rotationSpeed = p.rotationSpeed;
    wiring.emplace_back(&portal, p.exit);
    ids.emplace_back(p.id, &o);
  }
  for (const TablePortalExit& e : table.portalExits) {
    // Tagged with its colour, so entering it neither shakes the camera nor does anything else.
    GameObject& o = placed(engine, "PortalExit", portalTag(e.color), e.position, &elements);
    o.addComponent<CircleCollider2D>(3.0f).isTrigger = true;
    auto& s = art(o, portalPicture(e.color), kPortalExitArt, kPickups - 1);
    s.color = Color{1, 1, 1, 0.45f};
    ids.emplace_back(e.id, &o);
  }
  for (auto& [portal, exit] : wiring)
    for (auto& [id, object] : ids)
      if (id == exit) portal->portalExitRef = object;
}

}  // namespace

void buildLevel(Engine& engine, const Table& table) {
  engine.physics().setGravity({0, -(table.gravity > 0 ? table.gravity : kDefaultGravity)});
  buildCamera(engine);
  GameObject& manager = buildGameManagerObject(engine);
  buildBackground(engine, table);
  buildTable(engine, table);
  buildLauncher(engine, table.launcher);
  buildBall(engine);
  buildZones(engine, table);
  GameObject& elements = placed(engine, "Elements", "", {0, 0});
  buildBumpers(engine, elements, table);
  buildKickers(engine, elements, table);
  buildPickups(engine, elements, table);
  buildPortals(engine, elements, table);
  buildMatchHud(engine, manager);
}

namespace {

// The pictures of a level about to be shown as `shownLevel`: its walls and, unless it is left to
// chance, its background, which both cover the table; the clear's burst; and its small pictures.
std::vector<PictureRequest> levelPictures(Engine& e, int level, int shownLevel) {
  std::vector<std::string> errors;
  const auto table = loadTable(tableFileForLevel(e.assets().root(), level), errors);
  if (!table) return {};
  std::vector<PictureRequest> out;
  std::string error;
  Sprite walls = e.assets().generatedSprite(table->file + "#walls", tableArtSvg(*table), error);
  if (error.empty()) out.push_back({walls, {kTableWidth, kTableHeight}});
  const std::string background = "sprites/world/background_" + std::to_string(firstBackground(*table, shownLevel)) + ".svg";
  out.push_back({e.assets().sprite(background), {kTableWidth, kTableHeight}});
  // The clear's burst grows over the whole top of the table in half a second: made once at its
  // largest, it is drawn from that all the way, instead of being rasterized afresh at each step of
  // its growth (up to 30 ms a step) in the frames that show the clear. Canvas units are a tenth of
  // a world unit, as the game area maps both.
  const float burst = kBurstSide * (LevelClearOverlay::kBurstFirstScale + LevelClearOverlay::kBurstGrowth) / 10;
  out.push_back({e.assets().sprite(kBurstPicture), {burst, burst}});
  // The small pictures too: each is quick to make, but a table shows a handful of them for the
  // first time in the very frame it is built. Those that swell are made at their largest, which
  // serves every size up to it.
  auto small = [&](const std::string& path, Vec2 size) { out.push_back({e.assets().sprite(path), size}); };
  for (const TableBox& exit : table->exits) small(kExitPicture, exitArtSize(exit));
  for (const TableFlipper& f : table->flippers) small(kFlipperPicture, flipperArtSize(f));
  for (const TableBumper& b : table->bumpers) {
    small(kBumperPicture, bumperArtSize(b));
    small(kLitBumperPicture, bumperArtSize(b) * kBumperHitSwell);
  }
  if (!table->coins.empty()) small(kCoinPicture, kCoinArt * kPickupPulse);
  if (!table->gems.empty()) small(kGemPicture, kGemArt * kPickupPulse);
  for (const TablePowerup& p : table->powerups) small(powerupPicture(p.kind), kPowerupArt * kPickupPulse);
  for (const TablePortal& p : table->portals) small(portalPicture(p.color), kPortalArt);
  for (const TablePortalExit& x : table->portalExits) small(portalPicture(x.color), kPortalExitArt);
  return out;
}

}  // namespace

void registerLevelScenes(Engine& engine) {
  for (int level = 1; level <= kLevelCount; ++level) {
    engine.pictures().setScenePictures("Level" + std::to_string(level),
                                       [&engine, level](int shown) { return levelPictures(engine, level, shown); });
    engine.registerScene("Level" + std::to_string(level), [level](Engine& e) {
      // A level opened directly (a development start, a script) rather than from the menu or a
      // level's exit counts from its own number, as the level the player sees.
      if (PlayerMatchData* record = PlayerMatchData::matchInstance;
          record && record->currentLevel == 0 && record->skippedLevels == 0)
        record->skippedLevels = level - 1;
      std::vector<std::string> errors;
      const auto file = tableFileForLevel(e.assets().root(), level);
      if (auto table = loadTable(file, errors)) {
        buildLevel(e, *table);
        return;
      }
      for (const std::string& line : errors) e.log().write(line);
      // A broken table must not strand the player on an empty screen.
      if (e.hasScene("MainMenu")) e.loadScene("MainMenu");
    });
  }
}

}  // namespace pinrise::content
