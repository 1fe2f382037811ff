/*
 * Plays levels on a headless engine, feeds the bucket raw touch events and checks its body, its
 * cup and the level's event log. Touches are queued in screen pixels and take effect when a frame
 * runs, so queueing comes before stepping. Motion is measured one physics step at a time, while
 * the parameterized test fills the bucket, swipes it hard and compares catches before and after.
 */
#include "gameplay/bucket.h"

#include <gtest/gtest.h>

#include "data/item.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_fixture.h"
#include "setup/item_templates.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class BucketTest : public LevelFixture {
 protected:
  // Queues one event and runs one frame, so calls in a row land in separate frames. The pixel is a
  // screen position; world points go through ScreenOf first.
  void Touch(engine::Input::RawKind kind, Vec2 pixel, int finger = 0) {
    eng.input().Queue(kind, finger, pixel);
    Frames(1);
  }
};

TEST_F(BucketTest, InNormalModeTheBucketGlidesATenthOfTheGapEachStepAndHoldsItsCup) {
  Play(Mode::NORMAL, 3);
  Bucket& b = *bucket();
  const Vec2 target = ScreenOf({2, 0, 0});
  Touch(engine::Input::RawKind::Down, ScreenOf({0, 0, 0}));
  Touch(engine::Input::RawKind::Move, target);
  ASSERT_TRUE(b.startMove);
  auto* body = b.object().Get<engine::PhysicsBody>();
  // The start of each step is read afresh, since the touches above already ran frames and may have
  // moved the bucket. From x 1 with the finger at 2, one step must end at 1.1 and the next at
  // 1.19.
  for (int i = 0; i < 3; ++i) {
    const float before = body->position().x;
    eng.Frame(engine::Clock::kFixedStep);  // exactly one physics step
    EXPECT_NEAR(body->position().x, before + (2 - before) * 0.1f, 1e-3f) << "step " << i;
    EXPECT_NEAR(body->position().y, content::kBucketStartY, 1e-4f);
  }
  EXPECT_NEAR(b.bucketCap->position().x, b.transform().position().x, 1e-4f);
  EXPECT_NEAR(b.bucketCap->position().y, b.bucketCupYPosition, 1e-4f);
  Touch(engine::Input::RawKind::Up, target);
  EXPECT_FALSE(b.startMove);
  const float stopped = body->position().x;
  Frames(10);
  EXPECT_NEAR(body->position().x, stopped, 1e-4f) << "a lifted finger stops the bucket";
}

TEST_F(BucketTest, InReverseModeTheBucketPatrolsAndTurnsAtTheEdges) {
  Play(Mode::REVERSE, 3);
  Bucket& b = *bucket();
  EXPECT_TRUE(b.startMove);
  auto* body = b.object().Get<engine::PhysicsBody>();
  const float x0 = body->position().x;
  eng.Frame(engine::Clock::kFixedStep);
  const float dt = engine::Clock::kFixedStep;
  // One dt scales the speed product into a velocity, the other turns that velocity into the
  // distance of one step. The difference is signed, so a start in the wrong direction fails too.
  EXPECT_NEAR(body->position().x - x0, dt * dt * b.moveSpeed * b.bucketSpeed, 1e-3f);
  float maxX = -100, minX = 100;
  for (int i = 0; i < 600; ++i) {
    eng.Frame(engine::Clock::kFixedStep);
    maxX = std::max(maxX, body->position().x);
    minX = std::min(minX, body->position().x);
  }
  // Positions are body centres, so half the width gives the sides. With a right edge at 2.8, the
  // right side's peak must lie above 2.6 and no further than 2.91: a small overshoot before the
  // turn is allowed, but turning early fails.
  const float half = b.bucketSize.x / 2;
  EXPECT_LE(maxX + half, screen().xMax() + 0.11f);
  EXPECT_GE(minX - half, screen().xMin() - 0.11f);
  EXPECT_GT(maxX + half, screen().xMax() - 0.2f) << "it reaches the right edge";
  EXPECT_LT(minX - half, screen().xMin() + 0.2f) << "and the left one";
}

TEST_F(BucketTest, TheCupIsSizedOnInit) {
  Play(Mode::NORMAL, 3);
  Bucket& b = *bucket();
  auto* cup = b.bucketCap->object().Get<engine::BoxCollider>();
  ASSERT_NE(cup, nullptr);
  EXPECT_FLOAT_EQ(cup->size().x, b.bucketCupSize);
  EXPECT_EQ(b.bucketCap->object().layer(),
            engine::Engine::Get().physics().layers().LayerIndex("cap"));
}

TEST_F(BucketTest, TwoFingersEachReportTheirOwnPhase) {
  Play(Mode::REVERSE, 3);
  InputController& input = *GameManager::instance()->inputController;
  struct Seen : engine::Behaviour {
    std::vector<std::string> events;
    void Down(Vec3 p) { events.push_back("down " + std::to_string(int(p.x))); }
    void Update(Vec3 p) { events.push_back("move " + std::to_string(int(p.x))); }
    void Up() { events.push_back("up"); }
  };
  Seen& seen = engine::Scenes().CreateObject("Seen").Add<Seen>();
  input.OnClickDown.Add(&seen, &Seen::Down);
  input.OnClickUpdate.Add(&seen, &Seen::Update);
  input.OnClickUp.Add(&seen, &Seen::Up);
  eng.input().Queue(engine::Input::RawKind::Down, 0, {100, 1500});
  Frames(1);
  // Both events wait for the same frame, and each finger must give its own report in queue order.
  // In the last frame finger 1 is still down without an event, so the list ends with one up and no
  // extra move.
  eng.input().Queue(engine::Input::RawKind::Move, 0, {120, 1500});
  eng.input().Queue(engine::Input::RawKind::Down, 1, {700, 1500});
  Frames(1);
  eng.input().Queue(engine::Input::RawKind::Up, 0, {120, 1500});
  Frames(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"down 100", "move 120", "down 700", "up"}));
  input.OnClickDown.RemoveAll(&seen);
  input.OnClickUpdate.RemoveAll(&seen);
  input.OnClickUp.RemoveAll(&seen);
}

// The fastest swipes a finger can make: across the whole screen in a tenth of a second, back
// again, lifting between swipes so that the bucket also stops dead. A full bucket keeps every ball
// it caught, in every band and with the narrow and the wide bucket.
struct FullBucket {
  LevelType band;
  int balls;
  const char* look;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe a case instead of
// dumping the struct's bytes.
void PrintTo(const FullBucket& c, std::ostream* out) {
  *out << c.look << " bucket, " << c.balls << " balls, band " << static_cast<int>(c.band);
}
class FullBucketTest : public BucketTest, public ::testing::WithParamInterface<FullBucket> {};

TEST_P(FullBucketTest, KeepsItsCatchUnderTheFastestSwipes) {
  const FullBucket& c = GetParam();
  StoreController& store = *GameManager::instance()->storeController;
  for (const ItemPtr& item : store.bucketItems)
    if (item->itemName == c.look) store.SetUseItem(item);
  ASSERT_EQ(store.currentBucket()->itemName, c.look);
  controller().ballDropTime = 0.2f;
  LevelLayout layout;  // balls land all over the cup and heap up as in play
  layout.drops = {{-0.55f, 3, 0}, {-0.2f, 3.4f, 0}, {0.15f, 3, 0}, {0.5f, 3.4f, 0}};
  Play(Mode::NORMAL, c.balls, layout, c.band);
  // Drop time for the whole supply plus four seconds to fall and settle: 25 balls take 5 + 4 = 9
  // s.
  RunSeconds(static_cast<float>(c.balls) * 0.2f + 4);
  const float y = ScreenOf({0, content::kBucketStartY, 0}).y;
  const float right = static_cast<float>(eng.screen().width) - 1;
  const float mid = ScreenOf(bucket()->transform().position()).x;
  // Six moves at 60 frames a second make the 0.1 s; Down and Up add a frame each. The last move,
  // with i equal to frames, lands on the target, and the lift lets the next swipe start at another
  // pixel.
  auto swipe = [&](float from, float to, int frames = 6) {  // 0.1 s
    eng.input().Queue(engine::Input::RawKind::Down, 0, {from, y});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      eng.input().Queue(
          engine::Input::RawKind::Move, 0,
          {from + (to - from) * static_cast<float>(i) / static_cast<float>(frames), y});
      Frames(1);
    }
    eng.input().Queue(engine::Input::RawKind::Up, 0, {to, y});
    Frames(1);
  };
  // A gentle sway first, so that the balls heap up as they do in play, not in columns.
  const float sway = ScreenOf({0.4f, 0, 0}).x - ScreenOf({0, 0, 0}).x;
  for (int i = 0; i < 3; ++i) {
    swipe(mid, mid + sway, 30);
    swipe(mid + sway, mid, 30);
  }
  RunSeconds(1);
  const int caught = player().ballCollected();
  ASSERT_GE(caught, c.balls - 2) << "the balls fall straight into the bucket";
  // Marks where the log stands, because an equal count alone would hide one ball lost and another
  // caught. The part after this mark must stay empty.
  const size_t eventsBefore = log->events.size();

  swipe(mid, right);
  swipe(right, 0);
  swipe(0, right);
  for (int i = 0; i < 3; ++i) {  // back and forth without a pause
    swipe(right, 0);
    swipe(0, right);
  }
  RunSeconds(0.5f);
  swipe(right, mid);
  // Leaves time for a ball thrown out to fall below the screen and be logged.
  RunSeconds(3);
  EXPECT_EQ(player().ballCollected(), caught);
  EXPECT_EQ(std::vector<std::string>(log->events.begin() + static_cast<long>(eventsBefore),
                                     log->events.end()),
            std::vector<std::string>{})
      << "nothing falls out";
}

INSTANTIATE_TEST_SUITE_P(BandsAndBuckets, FullBucketTest,
                         ::testing::Values(FullBucket{LevelType::EASY, 25, "Classic"},
                                           FullBucket{LevelType::NORMAL, 20, "Classic"},
                                           FullBucket{LevelType::HARD, 25, "Classic"},
                                           FullBucket{LevelType::EASY, 25, "Wide"},
                                           FullBucket{LevelType::HARD, 25, "Wide"}));

}  // namespace
