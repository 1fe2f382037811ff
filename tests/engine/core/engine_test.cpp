/*
 * Checks that an engine is complete on construction, starts without traces of an earlier engine,
 * and hands its own systems to its components. A helper changes many services of one engine, which
 * is then destroyed before a second is built and compared with the defaults. This guards against
 * state kept in globals or statics instead of in the engine.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/automation/automation.h"
#include "engine/core/behaviour.h"
#include "engine/io/assets.h"
#include "engine/io/config.h"
#include "engine/io/data_folder.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Never finishes, so the routine still counts as running whenever the test looks.
Routine Forever() {
  for (;;) co_await NextFrame();
}

// An empty behaviour, needed only as something to start a routine on.
class Idle : public Behaviour {};

// Leaves a mark in every system and service an engine has.
void Use(Engine& engine, const std::filesystem::path& folder) {
  engine.assets().SetRoot(folder);
  engine.dataFolder().SetOverride(folder);
  engine.config() = *Config::Parse(R"({"leaderboard": {"address": "http://x"}})", "t");
  engine.automation().AddStateContributor("mark", [](nlohmann::json& s) { s["mark"] = 1; });
  engine.random().Seed(99);
  SceneObject& ball = engine.scenes().CreateObject("ball");
  ball.Add<PhysicsBody>(BodyType::Dynamic);
  ball.Add<CircleCollider>(0.5f);
  ball.Add<Camera>();
  ball.Add<Idle>().StartRoutine(Forever());
  // The tween lasts 10 s, so it is still active after the single frame below. It is tied to the
  // ball by its life token.
  engine.tweens().To<float>(
      &ball, ball.lifeToken(), [] { return 0.0f; }, [](float) {}, 1.0f, 10.0f);
  engine.Frame(1.0f / 60);
}

// Nothing is done between construction and the checks. The zero counts show that the systems can
// be asked at once, while graphics and render are null in a headless engine.
TEST(EngineTest, EverySystemExistsBeforeAnythingUsesIt) {
  Engine engine;
  EXPECT_EQ(engine.physics().bodyCount(), 0);
  EXPECT_EQ(engine.routines().runningCount(), 0);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
  EXPECT_TRUE(engine.audio().silent()) << "headless by default";
  EXPECT_TRUE(engine.automation().HasControlLocator()) << "the UI answers the driver";
  EXPECT_EQ(engine.graphics(), nullptr);
  EXPECT_EQ(engine.render(), nullptr);
  EXPECT_EQ(engine.scenes().mainCamera(), nullptr);
}

TEST(EngineTest, ANewEngineKeepsNothingOfTheOneBefore) {
  const auto folder = std::filesystem::path(CATCHFALL_TEST_TMP) / "engine_before";
  std::filesystem::create_directories(folder);
  {
    // The inner block destroys the first engine before the second is constructed, so the two never
    // overlap.
    Engine first;
    Use(first, folder);
    // These two assertions prove that the helper really left marks; without them the checks on the
    // second engine could pass for the wrong reason.
    ASSERT_NE(first.scenes().mainCamera(), nullptr);
    ASSERT_EQ(first.routines().runningCount(), 1);
  }
  Engine second;
  EXPECT_EQ(second.assets().root(), Assets::DefaultRoot());
  EXPECT_FALSE(second.config().Has("leaderboard.address"));
  EXPECT_FALSE(second.automation().BuildState().contains("mark"));
  // The first engine was seeded with 99, so a shared generator would show up here.
  EXPECT_EQ(second.random().seedInUse(), Random::kDefaultSeed);
  EXPECT_EQ(second.scenes().mainCamera(), nullptr);
  EXPECT_EQ(second.physics().bodyCount(), 0);
  EXPECT_EQ(second.routines().runningCount(), 0);
  EXPECT_EQ(second.tweens().activeCount(), 0);
  std::filesystem::remove_all(folder);
}

TEST(EngineTest, ComponentsUseTheSystemsOfTheirOwnEngine) {
  Engine engine;
  SceneObject& ball = engine.scenes().CreateObject("ball");
  auto& body = ball.Add<PhysicsBody>(BodyType::Dynamic);
  EXPECT_EQ(&body.engine(), &engine);
  EXPECT_EQ(&ball.engine(), &engine);
  // The body was added through the object alone, yet it is counted in this engine's physics world.
  EXPECT_EQ(engine.physics().bodyCount(), 1);
}

}  // namespace
}  // namespace engine
