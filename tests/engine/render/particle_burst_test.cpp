/*
 * Drives a particle burst through whole engine frames of 1/60 s and checks when it starts, moves,
 * pauses and ends. The fixture attaches the burst to an active object, so a throw is already
 * pending when a test body begins; tests change settings or the transform before the frame that
 * uses them.
 */
#include "engine/render/particle_burst.h"

#include <gtest/gtest.h>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace {

class ParticleBurstTest : public ::testing::Test {
 protected:
  ParticleBurstTest() {
    engine.InstallGraphics(*graphics);
    object.transform().SetPosition({1, 2, 0});
    // The burst is already attached here, yet these settings still apply because the dots are
    // thrown at the next frame.
    burst.settings.count = 20;
    burst.settings.lifetime = 0.5f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Declared before the engine so that it is destroyed after it: the engine is handed a reference
  // to these graphics.
  std::unique_ptr<Graphics> graphics = Graphics::Offscreen(64, 64);
  Engine engine;
  SceneObject& object = engine.scenes().CreateObject("HitEffect");
  ParticleBurst& burst = object.Add<ParticleBurst>();
};

TEST_F(ParticleBurstTest, FiresOnActivationAndEndsAfterItsLifetime) {
  EXPECT_TRUE(burst.isPlaying());  // attached to an active object: thrown at the next frame
  Frames(1);
  EXPECT_EQ(burst.aliveCount(), 20);
  Rect start = burst.bounds();
  EXPECT_NEAR(start.center().x, 1, 1e-4f);
  EXPECT_NEAR(start.center().y, 2, 1e-4f);
  Frames(10);
  EXPECT_GT(burst.bounds().width, start.width);  // the dots fly apart
  Frames(25);                                    // 36 frames: past the 0.5 s lifetime
  EXPECT_FALSE(burst.isPlaying());

  object.SetActive(false);
  object.SetActive(true);                      // a pool handing the effect out again
  object.transform().SetPosition({-1, 0, 0});  // placed after activation, same frame
  Frames(1);
  EXPECT_EQ(burst.aliveCount(), 20);
  EXPECT_NEAR(burst.bounds().center().x, -1, 1e-4f);
}

TEST_F(ParticleBurstTest, HoldsStillWhileGameTimeIsStopped) {
  Frames(3);
  engine.clock().SetTimeScale(0);
  Rect paused = burst.bounds();
  // 120 frames are 2 s, four lifetimes, so a burst running on unscaled time would have ended.
  Frames(120);
  EXPECT_EQ(burst.bounds(), paused);
  EXPECT_TRUE(burst.isPlaying());
  engine.clock().SetTimeScale(1);
  Frames(40);
  EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, DeactivationClearsTheDotsAndGravityPullsDown) {
  Frames(2);
  object.SetActive(false);
  EXPECT_FALSE(burst.isPlaying());
  burst.settings.gravity = 40;
  // Almost no outward speed, so the drop measured below comes from gravity rather than from the
  // spread of the dots.
  burst.settings.speed = 0.01f;
  object.SetActive(true);
  Frames(15);
  EXPECT_LT(burst.bounds().center().y, 2 - 1.0f);  // ~0.5 * 40 * 0.23^2 below the start
}

TEST_F(ParticleBurstTest, WithoutPlayOnActivateItWaitsForPlay) {
  // Cancels the throw still pending from attachment, since no frame has run yet.
  burst.settings.playOnActivate = false;
  EXPECT_FALSE(burst.isPlaying());
  Frames(2);
  EXPECT_FALSE(burst.isPlaying());
  burst.Play();
  // Play throws at once: the dots are counted without running a frame.
  EXPECT_EQ(burst.aliveCount(), 20);
}

}  // namespace
