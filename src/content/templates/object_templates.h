#pragma once
// The object templates of the game, built in code: the pooled balls, coin balls, drop-point
// markers and hit effects, and the pooled level buttons and store tiles of the menus.

namespace engine {
class Templates;
}

namespace content {

/// Template names (the pools copy them).
inline constexpr const char* kBallTemplate = "Prefabs/Ball";
inline constexpr const char* kCoinTemplate = "Prefabs/Coin";
inline constexpr const char* kBallHoleTemplate = "Prefabs/BallHole";
inline constexpr const char* kHitEffectTemplate = "Prefabs/HitEffect";
inline constexpr const char* kLevelSelectTemplate = "Prefabs/UI/LevelSelect";
inline constexpr const char* kStoreItemTemplate = "Prefabs/UI/StoreItem";

/// World size of a ball, in world units.
inline constexpr float kBallDiameter = 0.36f;

/// Registers every template above.
void RegisterObjectTemplates(engine::Templates& templates);

}  // namespace content
