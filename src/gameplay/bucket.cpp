/*
 * Steers the bucket and keeps the balls in its reach moving with it. Finger events, or REVERSE
 * mode from the first frame on, set startMove. While it is set, each physics step picks a target,
 * eases the body towards it and derives the velocity of that step. HoldCatch then damps the balls
 * against this velocity, or against zero when the bucket stands still. The cup is a separate
 * object that OnFrame places from the bucket's position.
 */
#include "gameplay/bucket.h"

#include <cmath>

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/ball.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_controller.h"
#include "ui/ui_helper.h"

void Bucket::OnCreate() {
  _body = object().Get<engine::PhysicsBody>();
  // Taken before OnFirstFrame moves the bucket to startBucketPosition; NormalTarget steers to this
  // height.
  position = transform().position();
  _sprite = object().GetInChildren<engine::SpriteRenderer>();
}

void Bucket::Init() {
  if (!bucketCap) {
    engine::SceneObject* cup = engine::Scenes().FindObject("BucketCup");
    if (!cup) {
      engine::Log::Error("Bucket: no \"BucketCup\" to size");
      return;
    }
    bucketCap = &cup->transform();
  }
  _cupCollider = bucketCap->object().Get<engine::BoxCollider>();
  if (_cupCollider) _cupCollider->SetSize({bucketCupSize, _cupCollider->size().y});
}

void Bucket::OnFirstFrame() {
  transform().SetPosition({startBucketPosition.x, startBucketPosition.y, 0});
  levelManager = LevelManager::instance();
  gameManager = GameManager::instance();
  inputController = gameManager ? gameManager->inputController.get() : nullptr;
  _input = inputController;
  if (gameManager) screenRectBounds = gameManager->screenWorldSpaceBounds();
  if (_sprite) {
    engine::Rect bounds = _sprite->bounds();
    bucketSize = {bounds.width, bounds.height, 0};
  }
  currentMode = levelManager ? levelManager->currentMode() : Mode::NORMAL;
  // The patrol does not subscribe to the finger events, so OnClickUp never clears startMove and
  // the bucket keeps moving.
  if (currentMode == Mode::REVERSE) {
    startMove = true;
  } else if (inputController) {
    inputController->OnClickUpdate.Add(this, &Bucket::OnClickUpdate);
    inputController->OnClickUp.Add(this, &Bucket::OnClickUp);
  }
}

void Bucket::OnFrame() {
  if (UIHelper::IsPointerOverUI() || !bucketCap) return;
  engine::Vec3 p = transform().position();
  bucketCap->SetPosition({p.x + startBucketPosition.x, bucketCupYPosition, p.z});
}

void Bucket::OnClickUpdate(engine::Vec3 fingerPosition) {
  if (UIHelper::IsPointerOverUI()) return;
  startMove = true;
  updatePosition = fingerPosition;
}

void Bucket::OnClickUp() {
  if (UIHelper::IsPointerOverUI()) return;
  startMove = false;
}

engine::Vec2 Bucket::NormalTarget(engine::Vec2 p) const {
  engine::Camera* camera = gameManager ? gameManager->mainCamera() : engine::Scenes().mainCamera();
  if (!camera) return p;
  // Converted afresh at each step from the last reported pixel position, so the bucket goes on
  // gliding to a finger that rests. Only x follows the finger.
  return {camera->ScreenToWorldPoint(updatePosition).x, position.y};
}

engine::Vec2 Bucket::PatrolTarget(engine::Vec2 p) {
  const float dt = engine::Clock::kFixedStep;
  // The edge tests set a direction instead of toggling it, so a bucket still past the edge on the
  // next step does not turn back outwards.
  if (screenRectBounds.xMax() <= p.x + bucketSize.x / 2)
    moveRight = false;
  else if (screenRectBounds.xMin() >= p.x - bucketSize.x / 2)
    moveRight = true;
  // The target is one step ahead and is smoothed again by the caller. With a step of 0.02 s and
  // the default speeds it lies 50 * 0.02 = 1 unit away, of which 5 * 0.02 = 0.1 is covered, about
  // 5 units per second.
  return {moveRight ? p.x + dt * moveSpeed : p.x - dt * moveSpeed, p.y};
}

void Bucket::OnPhysicsStep() {
  if (!_body) return;
  const float dt = engine::Clock::kFixedStep;
  const engine::Vec2 p = _body->position();
  engine::Vec2 stepVelocity{0, 0};
  if (startMove) {
    engine::Vec2 target = currentMode == Mode::NORMAL ? NormalTarget(p) : PatrolTarget(p);
    const float f = dt * bucketSpeed;
    const engine::Vec2 next{engine::Lerp(p.x, target.x, f), engine::Lerp(p.y, target.y, f)};
    _body->MovePosition(next);
    // The velocity that covers this step's distance: 0.1 units in 0.02 s gives 5 units per second.
    stepVelocity = (next - p) * (1 / dt);
  }
  // Runs with zero velocity too, so the balls also lose their motion when the bucket stops.
  HoldCatch(p, stepVelocity);
}

bool Bucket::Holds(engine::Vec2 bucketAt, engine::Vec3 ballAt) const {
  const float halfWidth = bucketSize.x / 2;
  const float bottom = bucketAt.y - bucketSize.y / 2;
  // A full bucket's heap may stand above its rim.
  const float top = bucketAt.y + bucketSize.y * 1.5f;
  // For a bucket 2 wide and 1 high at the origin, this accepts x between -1 and 1 and y between
  // -0.5 and 1.5, one bucket height above the rim.
  return std::abs(ballAt.x - bucketAt.x) < halfWidth && ballAt.y > bottom && ballAt.y < top;
}

void Bucket::HoldCatch(engine::Vec2 bucketAt, engine::Vec2 stepVelocity) {
  LevelController* level = gameManager ? gameManager->levelController.get() : nullptr;
  if (!level) return;
  for (const engine::Weak<Ball>& weak : level->spawnedBallList) {
    Ball* ball = weak.get();
    // A coin in flight is moved by its own animation and must not be pulled along with the bucket.
    if (!ball || !ball->object().activeInHierarchy() || ball->flyingToCounter()) continue;
    if (!Holds(bucketAt, ball->transform().position())) continue;
    auto* body = ball->object().Get<engine::PhysicsBody>();
    if (!body) continue;
    // Motion relative to the cup dies away: the caught balls ride with the bucket however hard
    // it starts or stops, and they still settle under their weight.
    engine::Vec2 relative = body->velocity() - stepVelocity;
    // If the bucket starts at 5 units per second under a resting ball, the relative speed of -5
    // becomes -1 and the ball moves at 4 at once. Downward relative motion is left unchanged.
    relative.x *= kSidewaysKept;
    if (relative.y > 0) relative.y *= kUpwardKept;
    body->SetVelocity(stepVelocity + relative);
  }
}

void Bucket::OnDestroy() {
  // The main scene may be going down too; only a live input controller is told.
  InputController* input = _input.get();
  if (!input) return;
  // Undoes the registrations made in OnFirstFrame, so the lists keep no handler for a destroyed
  // bucket.
  input->OnClickUpdate.Remove(this, &Bucket::OnClickUpdate);
  input->OnClickUp.Remove(this, &Bucket::OnClickUp);
}
