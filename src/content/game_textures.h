#pragma once
// The game's own procedural pictures, drawn by code like the engine's. White shapes that
// renderers tint: "coin" (the gold face of a coin ball), "ball_rim" (outline, light rim and
// glint drawn over a ball's shaded disc), "coin_shine" (outline and glint over a coin), "cup"
// (a U-shaped bucket body, 3:2 like a bucket) and the side walls "bricks" and "rubber_wall",
// 40 times as tall as wide. The round ones are 128 pixels square. For the menus: "lock" (a
// padlock with its keyhole cut out) and "home" (a house with a chimney and its door cut out),
// 96 pixels square.

namespace engine {
class ProceduralTextures;
}

namespace content {

inline constexpr const char* kCoinTexture = "coin";
inline constexpr const char* kBallRimTexture = "ball_rim";
inline constexpr const char* kCoinShineTexture = "coin_shine";
inline constexpr const char* kCupTexture = "cup";
inline constexpr const char* kBricksTexture = "bricks";
inline constexpr const char* kRubberWallTexture = "rubber_wall";
inline constexpr const char* kLockTexture = "lock";
inline constexpr const char* kHomeTexture = "home";

/// Adds the game's pictures to the textures (replacing earlier ones of the same names).
void RegisterGameTextures(engine::ProceduralTextures& textures);

}  // namespace content
