#include "gameplay/ball.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "data/level_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/level_fixture.h"
#include "obstacles/portal.h"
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
  // The contact is built by hand and passed straight to the ball, so the repeat does not depend on
  // how the physics lets it bounce. With wasCapHit already set, the log must stay at its three
  // entries.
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
  // The pointer is taken before the ball leaves the list and is still used afterwards. That works
  // because a missed ball is switched off and kept in its pool, not destroyed.
  Ball* ball = controller().spawnedBallList.at(0).get();
  // One unit below the bottom edge counts as fallen out, and a single frame is enough for the ball
  // to notice.
  ball->transform().SetPosition({0, screen().yMin() - 1, 0});
  Frames(1);
  // The miss is logged before the catch is taken back. The counters go from 1 collected and 0
  // missed to 0 and 1, so the ball is never counted twice, even after the level has finished.
  EXPECT_EQ(log->events,
            (Events{"dropped 1", "collected +1", "finished", "missed 1", "collected -1"}));
  EXPECT_TRUE(controller().spawnedBallList.empty());
  EXPECT_FALSE(ball->object().activeSelf()) << "back in its pool";
  EXPECT_EQ(player().ballCollected(), 0);
  EXPECT_EQ(player().ballMissed(), 1);
}

TEST_F(BallTest, BallsWrapSidewaysOnlyBeforeTheirCatch) {
  Play(Mode::NORMAL, 5);
  // Without this the level would go on dropping balls of its own among the ones placed here.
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
    // Without gravity the height stays at 2, so a wrap that also moved the ball vertically would
    // show.
    ball.object().Get<engine::PhysicsBody>()->SetGravityScale(0);
    Frames(1);  // the first frame measures the ball
    const float w = ball.ballSize.x;
    ASSERT_GT(w, 0);
    // The ball is put just wholly outside the edge. With a width of 0.5 and a right edge at 3 that
    // is 3.26, and a free ball must come back at the left edge plus 0.25, fully inside the screen.
    const float beyond =
        c.right ? screen().xMax() + w / 2 + 0.01f : screen().xMin() - w / 2 - 0.01f;
    // Setting the flag directly stands for a catch without needing the bucket; such a ball must
    // stay where it was put.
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
  // Chances of 0 here and 101 below take luck out of which kind of ball drops.
  controller().SetCoinProbability(0);
  RunSeconds(2);
  ASSERT_FALSE(log->events.empty());
  Ball* normal = nullptr;
  // Idle pool copies are scene objects too, so only active ones count; their scale need not be
  // that of a ball in play.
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
  // The limit of 300 frames ends the loop if the coin is lost; the two times then keep their -1
  // and the assertions below report which step failed.
  for (int i = 0; i < 300 && countedAt < 0; ++i) {
    Frames(1);
    // Both times are read once per frame, so the measured gap can exceed the real delay by a
    // little, which the upper bound of 1.6 allows for.
    if (caughtAt < 0 && coin.wasCapHit) caughtAt = eng.clock().gameTime();
    if (player().coinsCollected() == 1) countedAt = eng.clock().gameTime();
  }
  ASSERT_GE(caughtAt, start) << "the coin never reached the cup";
  ASSERT_GT(countedAt, 0) << "the coin was never counted";
  EXPECT_GE(countedAt - caughtAt, 1.5 - 1e-6);
  EXPECT_LT(countedAt - caughtAt, 1.6);
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "coin 1"), 1);
  // A coin adds to the coins alone and must not also pass as a collected ball.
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
  // Set before Play so that the short gap holds from the first drop. Balls then follow closely and
  // land on ones already caught, not on the cup.
  c.ballDropTime = 0.4f;
  Play(Mode::NORMAL, 12);
  ASSERT_TRUE(session->RunUntilFinished(eng, 20));
  const content::LevelCounters counts = session->counters();
  // Every ball must end as exactly one of the two, for example 11 caught and 1 missed; a ball left
  // uncounted or counted twice breaks the sum.
  EXPECT_EQ(counts.ballCollected + counts.ballMissed, 12);
  EXPECT_GE(counts.ballCollected, 10) << "most balls fall straight into the bucket";
}

}  // namespace

namespace {

// An entry portal right under the drop point of (0, 3), its exit beside the bucket.
void AddPortalUnderTheDropPoint() {
  auto& scenes = engine::Scenes();
  engine::SceneObject& entry = scenes.CreateObject("PortalIn");
  entry.transform().SetPosition({0, 1.5f, 0});
  entry.Add<engine::CircleCollider>(0.3f).SetTrigger(true);
  entry.Add<Portal>();
  engine::SceneObject& exits = scenes.CreateObject("PortalOutParent");
  engine::SceneObject& exit = scenes.CreateObject("PortalOut", &exits);
  exit.transform().SetPosition({1.5f, 2, 0});
  exit.Add<Portal>().type = PortalType::OUT;
}

Ball* FloatingBall() {
  Ball* found = nullptr;
  engine::Scenes().Visit([&](engine::SceneObject& o) {
    Ball* b = o.Get<Ball>();
    if (b && o.activeInHierarchy() && o.Get<engine::PhysicsBody>()->gravityScale() == 0) found = b;
    return true;
  });
  return found;
}

// The player leaves a level (the pause screen's menu buttons) while a ball is being drawn into
// a portal, at each frame of the 0.1 s draw-in. That copy, handed out again in a later level,
// must fall like any other: a level that hands out every copy of the pool still ends.
TEST_F(BallTest, ABallLeftInAPortalsDrawInFallsWhenItIsReleasedAgain) {
  const int poolSize =
      static_cast<int>(PoolManager::instance()->GetObjectPool(GameConstants::OBJ_BALL)->size());
  LevelLayout withPortal;
  withPortal.extra = AddPortalUnderTheDropPoint;
  // Every copy of the pool is released once more, beside the bucket, so each falls out.
  LevelLayout beside;
  beside.drops = {{2.3f, 3, 0}};
  for (int framesIntoDrawIn : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(framesIntoDrawIn);
    controller().ballDropTime = 0.25f;
    Play(Mode::NORMAL, 1, withPortal);
    Ball* floating = nullptr;
    for (int i = 0; i < 120 && !floating; ++i) {
      Frames(1);
      floating = FloatingBall();
    }
    ASSERT_NE(floating, nullptr) << "the ball never reached the portal";
    Frames(framesIntoDrawIn);
    session->End();
    Frames(3);  // the level scene and its portal are gone
    Play(Mode::NORMAL, poolSize, beside);
    for (int i = 0; i < 60 * 20 && !session->finished(); ++i) {
      Frames(1);
      if (Ball* b = FloatingBall()) {
        ADD_FAILURE() << "a released ball floats at y " << b->transform().position().y;
        break;
      }
    }
    EXPECT_TRUE(session->finished()) << session->counters().ballCollected << " caught + "
                                     << session->counters().ballMissed << " missed of " << poolSize;
    session->End();
    Frames(3);
  }
}

// Coin balls on top of a level's supply, more of them than the coin pool holds copies, dropped
// into a still bucket: each coin caught is counted once its flight ends, so none is left lying
// in the bucket.
TEST_F(BallTest, EveryCaughtCoinIsCountedHoweverOftenItsCopyIsReused) {
  struct Case {
    float coinChance;
    int balls;
  };
  for (Case c : {Case{60, 30}, Case{50, 25}, Case{30, 40}}) {
    SCOPED_TRACE(testing::Message() << c.coinChance << " % of " << c.balls);
    controller().ballDropTime = 0.3f;
    const int poolSize =
        static_cast<int>(PoolManager::instance()->GetObjectPool(GameConstants::OBJ_COIN)->size());
    Play(Mode::NORMAL, c.balls);
    controller().SetCoinProbability(c.coinChance);
    struct Seen {
      const Ball* coin;
      float y;
    };
    std::vector<Seen> caughtNow;  // coins caught and not yet back in their pool
    int catches = 0, fellOut = 0;
    const float bottom = screen().yMin() + 0.5f;
    auto watchCoins = [&] {
      std::vector<Seen> still;
      engine::Scenes().Visit([&](engine::SceneObject& o) {
        const Ball* b = o.Get<Ball>();
        if (!b || b->type != BallType::COIN || !o.activeInHierarchy()) return true;
        const bool known = std::any_of(caughtNow.begin(), caughtNow.end(),
                                       [b](const Seen& c) { return c.coin == b; });
        if (known || b->wasCapHit) still.push_back({b, b->transform().position().y});
        if (!known && b->wasCapHit) ++catches;
        return true;
      });
      // A coin that bounced off the cup and left below the screen is returned uncounted.
      for (const Seen& c : caughtNow)
        if (c.y < bottom && std::none_of(still.begin(), still.end(),
                                         [&](const Seen& s) { return s.coin == c.coin; }))
          ++fellOut;
      caughtNow = std::move(still);
    };
    for (int i = 0; i < 60 * 60 && !session->finished(); ++i) {
      Frames(1);
      watchCoins();
    }
    ASSERT_TRUE(session->finished());
    controller().SetCoinProbability(0);
    for (int i = 0; i < 60 * 3; ++i) {
      Frames(1);
      watchCoins();
    }
    ASSERT_GT(catches, poolSize) << "the case must catch more coins than the pool has copies";
    EXPECT_EQ(session->counters().coinsCollected, catches - fellOut);
    EXPECT_LE(fellOut, 2) << "nearly every coin falls straight into the bucket";
    EXPECT_TRUE(caughtNow.empty()) << caughtNow.size() << " caught coins still lie in the bucket";
    session->End();
    Frames(3);
  }
}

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
