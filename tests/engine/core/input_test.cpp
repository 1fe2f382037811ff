/*
 * Feeds raw finger events into Input and checks the touches that each BeginFrame shows. A table of
 * scripts drives one parameterised test: the events of a frame are queued, BeginFrame turns them
 * into touches, and the list is compared, in order, with what that frame should show. Two further
 * tests cover the per-frame delta with finger lookup, and the pointer position, which outlives the
 * touch that set it. Events have to be queued before the BeginFrame that is meant to see them.
 */
#include "engine/core/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Raw = Input::RawKind;

struct RawEvent {
  Raw kind;
  int finger;
  Vec2 at;
};

// What one frame shows for a finger: its phase and position.
struct Seen {
  int finger;
  TouchPhase phase;
  Vec2 at;
};

// The two lists run in parallel, one entry per BeginFrame. An empty entry in frames is a frame
// without input; an empty entry in expected is a frame that shows no touch.
struct PhaseCase {
  std::string name;
  /// Raw events queued before each frame, frame by frame.
  std::vector<std::vector<RawEvent>> frames;
  /// Touches each frame shows, in order.
  std::vector<std::vector<Seen>> expected;
};

class InputPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(InputPhaseTest, RawEventsBecomeOneTouchPhasePerFingerAndFrame) {
  const PhaseCase& c = GetParam();
  // The loop indexes expected by frame number, so a row with lists of unequal length has to stop
  // here.
  ASSERT_EQ(c.frames.size(), c.expected.size());
  Input input;
  for (size_t f = 0; f < c.frames.size(); ++f) {
    for (const RawEvent& e : c.frames[f]) input.Queue(e.kind, e.finger, e.at);
    input.BeginFrame();
    const auto& touches = input.touches();
    // This has to be an ASSERT: the loop below reads expected at the same index and would run past
    // its end on a surplus touch.
    ASSERT_EQ(touches.size(), c.expected[f].size()) << "frame " << f;
    for (size_t i = 0; i < touches.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(f) + ", touch " + std::to_string(i));
      EXPECT_EQ(touches[i].fingerId, c.expected[f][i].finger);
      EXPECT_EQ(touches[i].phase, c.expected[f][i].phase);
      EXPECT_FLOAT_EQ(touches[i].position.x, c.expected[f][i].at.x);
      EXPECT_FLOAT_EQ(touches[i].position.y, c.expected[f][i].at.y);
    }
  }
}

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

// Order within a frame matters: in FingersKeepTheirOwnPhases a finger with an event of its own is
// listed ahead of one that is merely held, so finger 1 comes first in the second frame and finger
// 0 in the third. The lambda at the end turns each name into part of the gtest name, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Phases, InputPhaseTest,
    ::testing::Values(
        PhaseCase{"HeldFingerIsStationaryUntilItMovesOrLifts",
                  {{{Raw::Down, 0, {1, 2}}},
                   {},
                   {{Raw::Move, 0, {5, 6}}},
                   {},
                   {{Raw::Up, 0, {5, 6}}},
                   {}},
                  {{{0, B, {1, 2}}},
                   {{0, S, {1, 2}}},
                   {{0, M, {5, 6}}},
                   {{0, S, {5, 6}}},
                   {{0, E, {5, 6}}},
                   {}}},
        PhaseCase{"DownAndUpInOneFrameShowBeganThenEnded",
                  {{{Raw::Down, 0, {3, 3}}, {Raw::Up, 0, {3, 3}}}, {}, {}},
                  {{{0, B, {3, 3}}}, {{0, E, {3, 3}}}, {}}},
        PhaseCase{"MovesWithinAFrameFoldIntoOneTouchAtTheLastPoint",
                  {{{Raw::Down, 0, {0, 0}}, {Raw::Move, 0, {1, 0}}, {Raw::Move, 0, {2, 0}}},
                   {{Raw::Move, 0, {4, 0}}, {Raw::Move, 0, {7, 0}}}},
                  {{{0, B, {2, 0}}}, {{0, M, {7, 0}}}}},
        PhaseCase{"CancelEndsATouchWithoutEndingIt",
                  {{{Raw::Down, 1, {9, 9}}}, {{Raw::Cancel, 1, {9, 9}}}, {}},
                  {{{1, B, {9, 9}}}, {{1, C, {9, 9}}}, {}}},
        PhaseCase{"MovesAndLiftsOfAFingerThatIsNotDownAreNoTouches",
                  {{{Raw::Move, 0, {1, 1}}, {Raw::Up, 2, {1, 1}}, {Raw::Cancel, 3, {1, 1}}}},
                  {{}}},
        PhaseCase{"FingersKeepTheirOwnPhases",
                  {{{Raw::Down, 0, {1, 1}}}, {{Raw::Down, 1, {8, 8}}}, {{Raw::Up, 0, {1, 1}}}, {}},
                  {{{0, B, {1, 1}}},
                   {{1, B, {8, 8}}, {0, S, {1, 1}}},
                   {{0, E, {1, 1}}, {1, S, {8, 8}}},
                   {{1, S, {8, 8}}}}},
        PhaseCase{"QuickSecondTapWaitsForTheFrameAfterTheLift",
                  {{{Raw::Down, 0, {1, 1}}, {Raw::Up, 0, {1, 1}}, {Raw::Down, 0, {2, 2}}}, {}, {}},
                  {{{0, B, {1, 1}}}, {{0, E, {1, 1}}}, {{0, B, {2, 2}}}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

TEST(InputTest, DeltaIsTheMoveSinceTheLastFrameAndDownMeansNotLifted) {
  Input input;
  input.Queue(Raw::Down, 0, {10, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.IsDown(0));
  EXPECT_FALSE(input.IsDown(1));
  input.Queue(Raw::Move, 0, {13, 14});
  input.Queue(Raw::Move, 0, {15, 20});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  // The delta spans both moves of the frame: from (10, 10) at the last BeginFrame to (15, 20) is
  // (5, 10). Measured from the passing point (13, 14) it would be (2, 6).
  EXPECT_FLOAT_EQ(input.GetTouch(0)->deltaPosition.x, 5);
  EXPECT_FLOAT_EQ(input.GetTouch(0)->deltaPosition.y, 10);
  EXPECT_EQ(input.GetTouch(1), nullptr);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.GetTouch(0)->deltaPosition.x, 0);  // stationary
  input.Queue(Raw::Up, 0, {15, 20});
  input.BeginFrame();
  // In the frame of the lift the touch is still listed, as Ended, but the finger already counts as
  // not down.
  EXPECT_FALSE(input.IsDown(0));
}

TEST(InputTest, PointerIsWhereTheLatestFingerEventWasAndStaysThereAfterTheLift) {
  Input input;
  input.BeginFrame();
  EXPECT_FALSE(input.pointerPosition().has_value()) << "no event yet";
  struct Step {
    std::vector<RawEvent> events;
    Vec2 pointer;
  };
  // All steps run on one Input, so each starts from the fingers and the pointer that the earlier
  // ones left. In the first, no finger is down: the move makes no touch but still places the
  // pointer.
  const Step steps[] = {
      {{{Raw::Move, 0, {5, 6}}}, {5, 6}},                                // a hovering mouse
      {{{Raw::Down, 0, {10, 10}}, {Raw::Move, 0, {12, 14}}}, {12, 14}},  // folded moves
      {{}, {12, 14}},                                                    // held still
      {{{Raw::Down, 1, {300, 40}}}, {300, 40}},                          // a second finger
      {{{Raw::Up, 1, {310, 45}}}, {310, 45}},
      {{}, {310, 45}},  // kept after the lift
      {{}, {310, 45}},
      // A lift queued behind a press of the same finger is handled in the next frame.
      {{{Raw::Down, 2, {50, 50}}, {Raw::Up, 2, {60, 60}}}, {50, 50}},
      {{}, {60, 60}},
  };
  int frame = 0;
  for (const Step& step : steps) {
    for (const RawEvent& e : step.events) input.Queue(e.kind, e.finger, e.at);
    input.BeginFrame();
    // The optional is dereferenced on the next line, so an empty one must end the test here.
    ASSERT_TRUE(input.pointerPosition().has_value()) << "frame " << frame;
    EXPECT_EQ(*input.pointerPosition(), step.pointer) << "frame " << frame;
    ++frame;
  }
}

}  // namespace
