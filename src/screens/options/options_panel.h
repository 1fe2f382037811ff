#pragma once
// The two menu panels that no game state shows, built hidden into the canvas so their
// controllers exist in the main scene: the options panel (a header ribbon, music, sound,
// rate, watch, credits, Twitter, Facebook and back, their objects named as the view looks
// them up) and the leaderboard panel (a header and its back button).

namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject& BuildOptionsPanel(engine::SceneObject& canvas);
engine::SceneObject& BuildLeaderBoardPanel(engine::SceneObject& canvas);

}  // namespace content
