#include "levelbot/level_run.h"

#include <filesystem>
#include <map>
#include <memory>
#include <variant>

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/create_mesh.h"
#include "gameplay/level_controller.h"
#include "levels/level_scene_loader.h"
#include "levels/level_session.h"
#include "obstacles/arrow.h"
#include "obstacles/flip.h"
#include "setup/item_templates.h"

namespace levelbot {
namespace {

/// Game time a level may take beyond its balls' own share before the bot gives up on it.
constexpr double kSecondsPerBall = 8;
constexpr double kSpareSeconds = 60;

/// Gives each release of a pooled ball its own id and remembers when it was released.
class BallLedger {
 public:
  struct Entry {
    uint64_t id = 0;
    double releasedAt = 0;
    bool active = false;
    /// A normal ball that has reached the bucket.
    bool caught = false;
  };
  /// Normal balls that reached the bucket and then left play (fell out below the screen).
  int fellOut() const { return _fellOut; }
  /// Coin balls released so far.
  int coinBalls() const { return _coinBalls; }

  /// Every ball in play this frame (`balls`, in hierarchy order), with its id.
  std::vector<std::pair<Ball*, Entry>> Frame(double now, const std::vector<Ball*>& balls) {
    std::vector<std::pair<Ball*, Entry>> out;
    std::map<const Ball*, bool> seen;
    for (Ball* ball : balls) {
      Entry& e = _entries[ball];
      if (!e.active) {
        e = {++_next, now, true, false};
        if (ball->type == BallType::COIN) ++_coinBalls;
      }
      e.caught = ball->wasCapHit && ball->type == BallType::NORMAL;
      seen[ball] = true;
      out.push_back({ball, e});
    }
    for (auto& [ball, entry] : _entries)
      if (!seen.count(ball) && entry.active) {
        entry.active = false;
        if (entry.caught) ++_fellOut;
      }
    return out;
  }

 private:
  std::map<const Ball*, Entry> _entries;
  uint64_t _next = 0;
  int _fellOut = 0;
  int _coinBalls = 0;
};

/// What the bot looks at of the scene each frame: the balls, and the objects with a sign
/// (arrows, flippers), each in hierarchy order, of the active objects only.
struct Seen {
  std::vector<Ball*> balls;
  std::vector<engine::SceneObject*> signs;
};

void Look(engine::SceneObject& o, Seen& seen) {
  if (!o.activeInHierarchy()) return;
  if (Ball* ball = o.Get<Ball>()) seen.balls.push_back(ball);
  if (o.Get<Arrow>() || o.Get<Flip>()) seen.signs.push_back(&o);
  for (engine::SceneObject* child : o.children()) Look(*child, seen);
}

/// One walk over the scenes (nothing in it changes the scene, so no copies are needed).
Seen Look() {
  Seen seen;
  engine::SceneManager& scenes = engine::Scenes();
  auto roots = [&](engine::Scene& scene) {
    for (engine::SceneObject* root : scene.roots()) Look(*root, seen);
  };
  for (engine::Scene* scene : scenes.loadedScenes()) roots(*scene);
  roots(*scenes.persistentScene());
  return seen;
}

Field FieldOf(const LevelPtr& level) {
  Field field;
  const engine::Rect screen = GameManager::instance()->screenWorldSpaceBounds();
  field.xMin = screen.xMin();
  field.xMax = screen.xMax();
  field.gravity = -engine::Engine::Get().physics().gravity().y;
  const content::BucketShape shape = content::BucketShapeOf("Classic");
  if (Bucket* bucket = engine::Scenes().FindFirst<Bucket>()) {
    const float width = bucket->bucketSize.x > 0 ? bucket->bucketSize.x : shape.width;
    field.bucketHalfWidth = width / 2;
    // Halfway down the bucket: a ball there between its sides falls into the cup.
    field.catchY = bucket->transform().position().y;
    field.rimY = field.catchY + shape.height / 2;
    // Per physics step the patrol moves step^2 * moveSpeed * bucketSpeed.
    field.patrolSpeed = engine::Clock::kFixedStep * bucket->moveSpeed * bucket->bucketSpeed;
    field.catchHalfWidth = bucket->bucketCupSize / 2 - Ball::kBaseDiameter / 2 * 0.9f;
  }
  if (LevelController* controller = GameManager::instance()->levelController.get())
    for (const engine::Vec3& p : controller->holePositions) field.dropXs.push_back(p.x);
  if (level->mode == Mode::REVERSE)
    if (CreateMesh* area = engine::Scenes().FindFirst<CreateMesh>())
      for (const engine::Vec3& p : area->points) field.restrictedEdge.push_back({p.x, p.y});
  return field;
}

engine::Vec2 Pixel(engine::Vec2 world) {
  return engine::Scenes().mainCamera()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

}  // namespace

RunResult PlayLevel(engine::Engine& engine, const LevelPtr& level, const RunOptions& options) {
  RunResult result;
  result.total = level->totalBalls;
  engine.random().Seed(options.seed);
  // A level file the game would refuse is refused here, with the file's own message.
  if (std::filesystem::exists(content::LevelSceneLoader::FilePath(level->sceneIndex)))
    if (auto read = content::LevelSceneLoader::Read(level->sceneIndex); !read) {
      result.error = read.message();
      return result;
    }
  engine::Expected<content::LevelSession*> started = content::LevelSession::Start(level);
  if (!started) {
    result.error = started.message();
    return result;
  }
  content::LevelSession* session = *started;
  engine::Weak<content::LevelSession> alive(session);
  constexpr int kMaxLoadFrames = 600;
  for (int i = 0; i < kMaxLoadFrames && alive && !session->started() && !session->failed(); ++i)
    content::LevelSession::Step(engine, 1);
  if (!alive || !session->started()) {
    result.error = "the level's scene did not load";
    if (alive) session->End();
    return result;
  }
  // One frame so the bucket has measured itself.
  content::LevelSession::Step(engine, 1);
  const Field field = FieldOf(level);
  std::variant<NormalPlayer, ReversePlayer> player =
      level->mode == Mode::NORMAL ? std::variant<NormalPlayer, ReversePlayer>(
                                        NormalPlayer(field, options.limits, options.seed))
                                  : std::variant<NormalPlayer, ReversePlayer>(
                                        ReversePlayer(field, options.limits, options.seed));

  BallLedger ledger;
  const double start = engine.clock().gameTime();
  const double limit = start + kSecondsPerBall * level->totalBalls + kSpareSeconds;
  while (alive && !session->finished() && engine.clock().gameTime() < limit) {
    const double now = engine.clock().gameTime();
    View view;
    view.time = now;
    view.ballsLeft = session->remainingBalls();
    const Seen seen = Look();
    for (auto& [ball, entry] : ledger.Frame(now, seen.balls)) {
      engine::PhysicsBody* body = ball->object().Get<engine::PhysicsBody>();
      const engine::Vec3 p = ball->transform().position();
      view.balls.push_back(
          {entry.id, p.xy(), body ? body->velocity() : engine::Vec2{}, ball->wasCapHit});
      if (!ball->wasCapHit && now - entry.releasedAt > options.stuckSeconds)
        result.stuck.push_back({p.xy(), entry.releasedAt - start, now - entry.releasedAt});
    }
    result.fellOut = ledger.fellOut();
    if (!result.stuck.empty()) break;
    for (engine::SceneObject* o : seen.signs) {
      const engine::Vec3 at = o->transform().position();
      if (Arrow* arrow = o->Get<Arrow>())
        view.signs.push_back({at.x, arrow->scale / 2, at.y, arrow->isRight,
                              arrow->isSwitchinDirection && !arrow->baseOnCollision});
      if (Flip* flipper = o->Get<Flip>()) {
        const engine::BoxCollider* box = o->Get<engine::BoxCollider>();
        const float half = box ? box->size().x * o->transform().lossyScale().x / 2 : 0.5f;
        view.signs.push_back({at.x, half, at.y, flipper->isFlipRight, true});
      }
    }
    if (Bucket* bucket = engine::Scenes().FindFirst<Bucket>()) {
      view.bucketX = bucket->transform().position().x;
      view.bucketMovingRight = bucket->moveRight;
    }
    std::vector<Touch> touches = std::visit([&](auto& p) { return p.Step(view); }, player);
    if (options.stillBucket && level->mode == Mode::NORMAL) touches.clear();
    for (const Touch& t : touches) {
      const auto kind = t.kind == Touch::Kind::Down ? engine::Input::RawKind::Down
                        : t.kind == Touch::Kind::Up ? engine::Input::RawKind::Up
                                                    : engine::Input::RawKind::Move;
      engine.input().Queue(kind, 0, Pixel(t.at));
    }
    content::LevelSession::Step(engine, 1);
  }
  result.gameTime = engine.clock().gameTime() - start;
  if (!alive) {
    result.error = "the level session ended by itself";
    return result;
  }
  result.finished = session->finished();
  // A coin caught near the end still flies to the counter in the 3 s before the game-over
  // card, as in the game.
  for (const double end = engine.clock().gameTime() + 3;
       alive && result.finished && engine.clock().gameTime() < end;)
    content::LevelSession::Step(engine, 1);
  if (!alive) {
    result.error = "the level session ended by itself";
    return result;
  }
  const content::LevelCounters counters = session->counters();
  result.caught = counters.ballCollected;
  result.coins = counters.coinsCollected;
  result.coinBalls = ledger.coinBalls();
  result.missed = counters.ballMissed;
  result.percentage = counters.levelPercentage;
  result.stars = LevelManager::instance()->ComputeStars(counters.levelPercentage);
  engine.input().Queue(engine::Input::RawKind::Up, 0, {0, 0});
  session->End();
  content::LevelSession::Step(engine, 2);
  return result;
}

}  // namespace levelbot
