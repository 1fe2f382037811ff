/*
 * Takes one pooled ball from its release to its outcome and back to the pool. OnFirstFrame caches
 * the screen bounds and the sprite's size, which the edge checks in OnFrame then use. Contacts set
 * wasCapHit, which ends the sideways wrapping and lets further balls be caught by touching this
 * one. A caught normal ball stays in the level controller's collected list, while a caught coin
 * rests, flies to the counter and is deactivated. ResetVelocity clears the state these steps
 * share, so code that needs the old flags has to read them first.
 */
#include "gameplay/ball.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/item_look.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine_wait.h"
#include "engine/tween/tweens.h"
#include "gameplay/level_controller.h"
#include "obstacles/do_move_transform.h"
#include "obstacles/effect_destroy.h"

namespace {

constexpr float kAngularDrag = 0.01f;
constexpr float kCoinRestSeconds = 1.0f;
constexpr float kCoinFlightSeconds = 0.5f;
constexpr float kCoinFlightBend = 1.0f;

float BandScale(LevelType type) {
  switch (type) {
    case LevelType::EASY:
      return 0.9f;
    case LevelType::NORMAL:
      return 0.8f;
    case LevelType::HARD:
      return 0.7f;
  }
  // Reached only by a value outside the three cases above, which leaves the ball at full size.
  return 1.0f;
}

}  // namespace

void Ball::OnCreate() {
  _body = object().Get<engine::PhysicsBody>();
  _sprite = object().GetInChildren<engine::SpriteRenderer>();
  _transform = &transform();
  if (_body) {
    // ResetVelocity writes these two values back at every release, so they have to be read before
    // play changes the body.
    _templateGravityScale = _body->gravityScale();
    _templateDrag = _body->drag();
  }
  engine::PhysicsLayers& layers = engine::Engine::Get().physics().layers();
  capLayer = layers.LayerIndex("cap");
  obstacleLayer = layers.LayerIndex("obstacle");
}

void Ball::OnFirstFrame() {
  gameManager = GameManager::instance();
  levelController = gameManager ? gameManager->levelController.get() : nullptr;
  if (gameManager) screenRectBounds = gameManager->screenWorldSpaceBounds();
  if (_sprite) {
    engine::Rect bounds = _sprite->bounds();
    ballSize = {bounds.width, bounds.height, 0};
  }
}

void Ball::Init() {
  // A coin collection left over from the earlier release would wake after its wait, reset the ball
  // in mid-play and send it to the counter.
  StopAllRoutines();
  ResetVelocity();
}

void Ball::ResetVelocity() {
  // Animations of the ball are keyed by its body (a portal's draw-in) or by its object (moves
  // of its transform).
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  if (_body) tweens.KillAll(engine::TweenTarget(_body));
  tweens.KillAll(engine::TweenTarget(&object()));
  if (_body) {
    _body->SetGravityScale(_templateGravityScale);
    _body->SetDrag(_templateDrag);
    _body->SetAngularDrag(kAngularDrag);
    _body->SetVelocity({0, 0});
    _body->SetAngularVelocity(0);
  }
  isCollected = false;
  wasCapHit = false;
  _flyingToCounter = false;
  hitList.clear();
}

void Ball::SetBallProperty(const ItemLook& icon, LevelType type) {
  if (_sprite) {
    _sprite->SetSprite(icon.WorldSprite(kBaseDiameter));
    _sprite->SetColor(icon.color);
  }
  // The transform's scale does the sizing: with an unscaled parent, HARD gives 0.32 * 0.7 = 0.224
  // world units across.
  float s = BandScale(type);
  transform().SetLocalScale({s, s, s});
}

void Ball::OnFrame() {
  WrapSideways();
  CheckBottomExit();
}

void Ball::WrapSideways() {
  // A caught ball rides in the bucket and must not be moved across the screen when the bucket
  // stands at an edge.
  if (wasCapHit) return;
  engine::Vec3 p = _transform->position();
  const float halfWidth = ballSize.x / 2;
  // The ball has to be wholly outside before it moves, and it lands wholly inside. With bounds -3
  // to 3 and a half width of 0.15, a ball at 3.2 goes to -2.85, where the opposite test does not
  // send it back on the next frame.
  if (p.x - halfWidth > screenRectBounds.xMax())
    _transform->SetPosition({screenRectBounds.xMin() + halfWidth, p.y, 0});
  else if (p.x + halfWidth < screenRectBounds.xMin())
    _transform->SetPosition({screenRectBounds.xMax() - halfWidth, p.y, 0});
}

void Ball::CheckBottomExit() {
  // Waits until the ball's top edge has reached the bottom bound: with a bound of -5 and a height
  // of 0.3, a ball at -5.1 is still in play and one at -5.2 is out.
  if (_transform->position().y + ballSize.y / 2 > screenRectBounds.yMin()) return;
  if (type == BallType::NORMAL && levelController) {
    levelController->CallOnBallMissed(1);
    // A ball that was caught and then fell out counts as missed, and its earlier catch is taken
    // back.
    if (isCollected) {
      levelController->CallOnBallCollected(-1);
      levelController->RemoveCollectedBalls(this);
    }
  }
  // A caught coin that falls out goes back to its pool uncounted; its next release can be
  // caught again.
  if (type == BallType::COIN && levelController) levelController->RemoveCollectedBalls(this);
  object().SetActive(false);
  // Comes last because it clears isCollected, which the miss handling above reads.
  ResetVelocity();
}

void Ball::OnContact(const engine::Contact& contact) {
  if (!contact.other) return;
  // The catch test goes first, so touching a caught ball is never treated as an obstacle hit,
  // whatever layer that ball is on.
  if (contact.otherLayer == capLayer || TouchesCaughtBall(*contact.other))
    OnCupContact();
  else if (contact.otherLayer == obstacleLayer)
    OnObstacleContact(*contact.other);
}

void Ball::OnCupContact() {
  if (wasCapHit || !levelController) return;
  if (type == BallType::NORMAL) {
    isCollected = true;
    // ResetVelocity does not touch the collected list, so a ball that was reset while still listed
    // is not counted a second time.
    if (!levelController->IsBallCollected(this)) levelController->CallOnBallCollected(1);
    PlaySound("Audio/SFX/BallCatch");
  } else if (!levelController->IsBallCollected(this)) {
    DeactivateBall();
  }
  // Added only now, because both branches above ask whether the ball is already listed.
  levelController->AddCollectedBalls(this);
  wasCapHit = true;
}

bool Ball::TouchesCaughtBall(const engine::SceneObject& other) const {
  const Ball* ball = other.Get<Ball>();
  // A coin on its way to the counter has left the bucket: a ball that brushes it in the air
  // has caught nothing.
  return ball && ball->wasCapHit && !ball->flyingToCounter() && ball->object().activeInHierarchy();
}

bool Ball::InHitList(const engine::SceneObject& obstacle) const {
  return std::any_of(
      hitList.begin(), hitList.end(),
      [&](const engine::Weak<engine::SceneObject>& o) { return o.get() == &obstacle; });
}

void Ball::OnObstacleContact(engine::SceneObject& obstacle) {
  if (InHitList(obstacle)) return;
  engine::SceneObject* effect =
      PoolManager::instance()->GetObject(GameConstants::HIT_EFFECT, _transform->position(), 0);
  if (effect)
    if (auto* destroy = effect->Get<EffectDestroy>()) destroy->Play();
  PlaySound("Audio/SFX/BallCollide");
  hitList.emplace_back(&obstacle);
}

void Ball::DeactivateBall() { StartRoutine(CoinCollection()); }

engine::Routine Ball::CoinCollection() {
  // During this rest wasCapHit stays set, so balls landing on the coin still count as caught.
  co_await engine::WaitSeconds(kCoinRestSeconds);
  ResetVelocity();
  engine::RectTransform* goal = levelController ? levelController->coinCounter.get() : nullptr;
  // Must follow ResetVelocity, which clears this flag. The reset also clears wasCapHit, so a
  // flying coin that brushes the cup gets through OnCupContact's first check again; its entry in
  // the collected list prevents a second collection.
  _flyingToCounter = true;
  DoMoveTransform(*this, *_transform, goal, kCoinFlightSeconds, kCoinFlightBend,
                  [this] { OnCoinArrived(); });
}

void Ball::OnCoinArrived() {
  _flyingToCounter = false;
  if (levelController) {
    // Counted: the copy goes back to its pool, and a later catch of it counts again.
    levelController->RemoveCollectedBalls(this);
    levelController->CallOnCoinCollected(1);
  }
  object().SetActive(false);
  PlaySound("Audio/SFX/CoinCatch");
}

void Ball::PlaySound(const char* path) {
  AudioManager::Instance().play_sfx(path, {0, 0, 0}, 1, true, 1, 0);
}
