#pragma once
// The pooled objects of play, built in code: the normal ball, the coin ball, the drop-point
// marker and the hit effect.

namespace engine {
class Templates;
}

namespace content {

inline constexpr const char* kBallTemplate = "Prefabs/Ball";
inline constexpr const char* kCoinTemplate = "Prefabs/Coin";
inline constexpr const char* kBallHoleTemplate = "Prefabs/BallHole";
inline constexpr const char* kHitEffectTemplate = "Prefabs/HitEffect";

/// Mass of every ball in kg, fixed whatever its size: an arrow's push of strength F for one
/// 0.02 s step gives F * 0.02 / kBallMass units per second sideways (2 for a push of 3).
inline constexpr float kBallMass = 0.03f;
/// Scale of a coin ball (its template keeps it in every band).
inline constexpr float kCoinScale = 0.9f;

void RegisterBallTemplates(engine::Templates& templates);

}  // namespace content
