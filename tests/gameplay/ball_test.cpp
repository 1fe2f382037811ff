#include "gameplay/ball.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "data/level_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/level_fixture.h"
#include "setup/ball_templates.h"

namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

class BallTest : public LevelFixture {};

TEST_F(BallTest, ABallReleasedAboveTheCupIsCaughtOnceHoweverOftenItBounces) {
  Play(Mode::NORMAL, 1);  // one drop point at (0, 3), straight above the bucket
  RunSeconds(6);
  EXPECT_EQ(log->events, (Events{"dropped 1", "collected +1", "finished"}));
  ASSERT_EQ(controller().spawnedBallList.size(), 1u);
  Ball* ball = controller().spawnedBallList[0].get();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->wasCapHit);
  EXPECT_TRUE(ball->object().activeInHierarchy()) << "a caught ball stays in the bucket";
  engine::Contact cup;  // one more bounce on the cup
  cup.other = &bucket()->bucketCap->object();
  cup.otherLayer = ball->capLayer;
  ball->OnContact(cup);
  EXPECT_EQ(log->events, (Events{"dropped 1", "collected +1", "finished"}));
  EXPECT_EQ(player().ballCollected(), 1);
  EXPECT_FLOAT_EQ(player().levelPercentage(), 100);
}

TEST_F(BallTest, ABallReleasedBesideTheBucketIsOnlyMissed) {
  LevelLayout layout;
  layout.drops = {{2.3f, 3, 0}};  // beyond the bucket's right side, inside the screen
  Play(Mode::NORMAL, 1, layout);
  RunSeconds(6);
  EXPECT_EQ(log->events, (Events{"dropped 1", "missed 1", "finished"}));
  EXPECT_EQ(player().ballMissed(), 1);
  EXPECT_EQ(player().ballCollected(), 0);
}

TEST_F(BallTest, ACaughtBallThatFallsOutIsMissedThenUncounted) {
  Play(Mode::NORMAL, 1);
  RunSeconds(5);
  ASSERT_EQ(log->events, (Events{"dropped 1", "collected +1", "finished"}));
  Ball* ball = controller().spawnedBallList.at(0).get();
  ball->transform().SetPosition({0, screen().yMin() - 1, 0});
  Frames(1);
  EXPECT_EQ(log->events,
            (Events{"dropped 1", "collected +1", "finished", "missed 1", "collected -1"}));
  EXPECT_TRUE(controller().spawnedBallList.empty());
  EXPECT_FALSE(ball->object().activeSelf()) << "back in its pool";
  EXPECT_EQ(player().ballCollected(), 0);
  EXPECT_EQ(player().ballMissed(), 1);
}

TEST_F(BallTest, BallsWrapSidewaysOnlyBeforeTheirCatch) {
  Play(Mode::NORMAL, 5);
  controller().SetStartDrop(false);
  struct Case {
    const char* name;
    bool caught;
    bool right;
  };
  for (Case c : {Case{"right edge, free", false, true},
                 {"left edge, free", false, false},
                 {"right edge, caught", true, true}}) {
    Ball& ball = TakeBall({0, 2, 0});
    ball.object().Get<engine::PhysicsBody>()->SetGravityScale(0);
    Frames(1);  // the first frame measures the ball
    const float w = ball.ballSize.x;
    ASSERT_GT(w, 0);
    const float beyond =
        c.right ? screen().xMax() + w / 2 + 0.01f : screen().xMin() - w / 2 - 0.01f;
    ball.wasCapHit = c.caught;
    ball.transform().SetPosition({beyond, 2, 0});
    Frames(1);
    const float expected = c.caught  ? beyond
                           : c.right ? screen().xMin() + w / 2
                                     : screen().xMax() - w / 2;
    EXPECT_NEAR(ball.transform().position().x, expected, 1e-3f) << c.name;
    EXPECT_NEAR(ball.transform().position().y, 2, 1e-3f) << c.name;
    ball.object().SetActive(false);
  }
}

TEST_F(BallTest, BandsSizeNormalBallsAndCoinsKeepTheirTemplateSize) {
  Play(Mode::NORMAL, 5, {}, LevelType::HARD);
  controller().SetCoinProbability(0);
  RunSeconds(2);
  ASSERT_FALSE(log->events.empty());
  Ball* normal = nullptr;
  engine::Scenes().Visit([&](engine::SceneObject& o) {
    if (Ball* b = o.Get<Ball>(); b && o.activeInHierarchy() && b->type == BallType::NORMAL)
      normal = b;
    return true;
  });
  ASSERT_NE(normal, nullptr);
  EXPECT_FLOAT_EQ(normal->transform().localScale().x, 0.7f);
  controller().SetCoinProbability(101);
  RunSeconds(1.6f);
  Ball* coin = nullptr;
  engine::Scenes().Visit([&](engine::SceneObject& o) {
    if (Ball* b = o.Get<Ball>(); b && o.activeInHierarchy() && b->type == BallType::COIN) coin = b;
    return true;
  });
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, content::kCoinScale);
}

// Counts the active copies of the hit-effect pool and the collision sounds playing.
struct HitCount {
  int effects = 0, sounds = 0;
};
HitCount CountHits() {
  HitCount count;
  for (auto& weak : *PoolManager::instance()->GetObjectPool(GameConstants::HIT_EFFECT))
    if (weak && weak->activeSelf()) ++count.effects;
  for (const auto& source : AudioManager::Instance().sfx_audiosouces)
    if (source->isPlaying() && source->clip() && source->clip()->name() == "Audio/SFX/BallCollide")
      ++count.sounds;
  return count;
}

TEST_F(BallTest, EachObstacleGivesOneEffectAndOneSoundPerRelease) {
  Play(Mode::NORMAL, 5);
  controller().SetStartDrop(false);
  const int obstacleLayer = engine::Engine::Get().physics().layers().LayerIndex("obstacle");
  engine::SceneObject& bar = engine::Scenes().CreateObject("Bar");
  engine::SceneObject& peg = engine::Scenes().CreateObject("Peg");
  struct Case {
    const char* name;
    std::vector<engine::SceneObject*> touches;
    int expected;
  };
  for (const Case& c : {Case{"one obstacle three times", {&bar, &bar, &bar}, 1},
                        Case{"two obstacles", {&bar, &peg, &bar}, 2}}) {
    Frames(60);  // earlier effects and sounds are over
    ASSERT_EQ(CountHits().effects, 0) << c.name;
    Ball& ball = TakeBall({0, 2, 0});
    for (engine::SceneObject* obstacle : c.touches) {
      engine::Contact contact;
      contact.other = obstacle;
      contact.otherLayer = obstacleLayer;
      ball.OnContact(contact);
    }
    HitCount count = CountHits();
    EXPECT_EQ(count.effects, c.expected) << c.name;
    EXPECT_EQ(count.sounds, c.expected) << c.name;
    ball.object().SetActive(false);
  }
}

TEST_F(BallTest, ACaughtCoinIsCountedAfterItsRestAndFlight) {
  Play(Mode::NORMAL, 5);
  controller().SetStartDrop(false);
  Ball& coin = TakeBall({0, -3.6f, 0}, GameConstants::OBJ_COIN);
  const double start = eng.clock().gameTime();
  double caughtAt = -1, countedAt = -1;
  for (int i = 0; i < 300 && countedAt < 0; ++i) {
    Frames(1);
    if (caughtAt < 0 && coin.wasCapHit) caughtAt = eng.clock().gameTime();
    if (player().coinsCollected() == 1) countedAt = eng.clock().gameTime();
  }
  ASSERT_GE(caughtAt, start) << "the coin never reached the cup";
  ASSERT_GT(countedAt, 0) << "the coin was never counted";
  EXPECT_GE(countedAt - caughtAt, 1.5 - 1e-6);
  EXPECT_LT(countedAt - caughtAt, 1.6);
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "coin 1"), 1);
  EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "collected +1"), 0);
}

// A ball touching a caught coin counts as caught while the coin rests in the bucket, not once
// the coin has left it on its flight to the counter (a ball brushing it in the air catches
// nothing).
TEST_F(BallTest, TouchingACoinCountsAsACatchOnlyWhileTheCoinRestsInTheBucket) {
  Play(Mode::NORMAL, 5);
  controller().SetStartDrop(false);
  Ball& coin = TakeBall({0, -3.6f, 0}, GameConstants::OBJ_COIN);
  for (int i = 0; i < 120 && !coin.wasCapHit; ++i) Frames(1);
  ASSERT_TRUE(coin.wasCapHit) << "the coin never reached the cup";
  auto touch = [&](const char* when) {
    Ball& ball = TakeBall({-2, 2, 0});
    Frames(1);  // its first frame
    engine::Contact contact;
    contact.other = &coin.object();
    contact.otherLayer = coin.object().layer();
    ball.OnContact(contact);
    const bool caught = ball.wasCapHit;
    EXPECT_EQ(caught, ball.isCollected) << when;
    ball.object().SetActive(false);
    ball.ResetVelocity();
    return caught;
  };
  EXPECT_TRUE(touch("resting"));
  for (int i = 0; i < 120 && !coin.flyingToCounter(); ++i) Frames(1);
  ASSERT_TRUE(coin.flyingToCounter());
  // As it takes off it brushes the cup or a resting ball again, which marks it once more.
  coin.wasCapHit = true;
  EXPECT_FALSE(touch("flying"));
  EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "collected +1"), 1);
}

}  // namespace

namespace {

TEST_F(BallTest, BallsLandingOnCaughtBallsAreCaughtSoAFullBucketFinishes) {
  LevelController& c = *GameManager::instance()->levelController;
  c.ballDropTime = 0.4f;
  Play(Mode::NORMAL, 12);
  ASSERT_TRUE(session->RunUntilFinished(eng, 20));
  const content::LevelCounters counts = session->counters();
  EXPECT_EQ(counts.ballCollected + counts.ballMissed, 12);
  EXPECT_GE(counts.ballCollected, 10) << "most balls fall straight into the bucket";
}

}  // namespace

namespace {

// A hit pops a light ring behind the ball, in a pale tint of the band, never a dark one over it.
TEST_F(BallTest, AHitPopsALightRingBehindTheBallOnEveryBand) {
  for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
    SCOPED_TRACE(static_cast<int>(band));
    Play(Mode::NORMAL, 5, {}, band);
    controller().SetStartDrop(false);
    engine::SceneObject& bar = engine::Scenes().CreateObject("Bar");
    Ball& ball = TakeBall({0, 2, 0});
    engine::Contact contact;
    contact.other = &bar;
    contact.otherLayer = engine::Engine::Get().physics().layers().LayerIndex("obstacle");
    ball.OnContact(contact);
    engine::ParticleBurst* pop = nullptr;
    for (auto& weak : *PoolManager::instance()->GetObjectPool(GameConstants::HIT_EFFECT))
      if (weak && weak->activeSelf()) pop = weak->Get<engine::ParticleBurst>();
    ASSERT_NE(pop, nullptr);
    const engine::Color bandColor = LevelManager::instance()->levelColor[static_cast<size_t>(band)];
    const engine::Color tint = pop->settings.color;
    for (float channel : {tint.r, tint.g, tint.b}) EXPECT_GT(channel, 0.75f) << "light";
    EXPECT_GT(tint.r + tint.g + tint.b, bandColor.r + bandColor.g + bandColor.b + 0.9f);
    EXPECT_EQ(pop->settings.count, 1) << "one ring, not specks";
    EXPECT_GT(pop->settings.endSize, 1) << "it grows";
    EXPECT_LT(pop->sortingOrder(), ball.object().Get<engine::SpriteRenderer>()->sortingOrder())
        << "behind the ball";
    ball.object().SetActive(false);
    session->End();
    Frames(5);
  }
}

}  // namespace
