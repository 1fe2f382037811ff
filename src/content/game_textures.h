#pragma once
// The game's own procedural pictures, drawn by code like the engine's: "coin" (the gold face of
// a coin ball) and "cup" (a U-shaped bucket body). White shapes that renderers tint.

namespace engine {
class ProceduralTextures;
}

namespace content {

inline constexpr const char* kCoinTexture = "coin";
inline constexpr const char* kCupTexture = "cup";

/// Adds the game's pictures to the textures (replacing earlier ones of the same names).
void RegisterGameTextures(engine::ProceduralTextures& textures);

}  // namespace content
