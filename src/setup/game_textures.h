#pragma once
// The game's own procedural pictures, drawn by code like the engine's. White shapes that
// renderers tint: "coin" (the gold face of a coin ball), "ball_rim" (outline, light rim and
// glint drawn over a ball's shaded disc; "ball_tile_rim" the same for the store's larger
// picture), "coin_shine" (outline and glint over a coin), "cup"
// (a U-shaped bucket body, 3:2 like a bucket) and its patterned kin, the side walls ("bricks",
// "rubber_wall", ...: 40 times as tall as wide) with a square store picture of each, and the
// patterned balls of the store. The round and square ones are 128 pixels square. The store's
// pictures of buckets and walls are small pictures of their own ("cup_tile", "bricks_tile").
// For the play field: "ball_hole" (the mouth a ball comes out of; 128 x 64) and "hit_pop" (a
// soft ring; 64 square).
// For the menus: "lock" (a padlock with its keyhole cut out) and "home" (a house with a chimney
// and its door cut out), 96 pixels square.

namespace engine {
class ProceduralTextures;
}

namespace content {

inline constexpr const char* kCoinTexture = "coin";
inline constexpr const char* kBallRimTexture = "ball_rim";
inline constexpr const char* kBallTileRimTexture = "ball_tile_rim";
inline constexpr const char* kCoinShineTexture = "coin_shine";
inline constexpr const char* kCupTexture = "cup";
inline constexpr const char* kBricksTexture = "bricks";
inline constexpr const char* kRubberWallTexture = "rubber_wall";
inline constexpr const char* kCupStripesTexture = "cup_stripes";
inline constexpr const char* kCupPlanksTexture = "cup_planks";
inline constexpr const char* kCupNeonTexture = "cup_neon";
inline constexpr const char* kCupTileTexture = "cup_tile";
inline constexpr const char* kWideCupTileTexture = "cup_wide_tile";
inline constexpr const char* kCupStripesTileTexture = "cup_stripes_tile";
inline constexpr const char* kCupPlanksTileTexture = "cup_planks_tile";
inline constexpr const char* kCupNeonTileTexture = "cup_neon_tile";
inline constexpr const char* kIceWallTexture = "ice_wall";
inline constexpr const char* kWoodWallTexture = "wood_wall";
inline constexpr const char* kLaserWallTexture = "laser_wall";
inline constexpr const char* kBricksTileTexture = "bricks_tile";
inline constexpr const char* kRubberTileTexture = "rubber_wall_tile";
inline constexpr const char* kIceTileTexture = "ice_wall_tile";
inline constexpr const char* kWoodTileTexture = "wood_wall_tile";
inline constexpr const char* kLaserTileTexture = "laser_wall_tile";
inline constexpr const char* kNoWallTexture = "no_wall";
inline constexpr const char* kBallStripesTexture = "ball_stripes";
inline constexpr const char* kBallDotsTexture = "ball_dots";
inline constexpr const char* kBallPoolTexture = "ball_pool";
inline constexpr const char* kBallSwirlTexture = "ball_swirl";
inline constexpr const char* kBallStarTexture = "ball_star";
inline constexpr const char* kBallHoleTexture = "ball_hole";
inline constexpr const char* kHitPopTexture = "hit_pop";
inline constexpr const char* kLockTexture = "lock";
inline constexpr const char* kHomeTexture = "home";

/// Adds the game's pictures to the textures (replacing earlier ones of the same names).
void RegisterGameTextures(engine::ProceduralTextures& textures);

}  // namespace content
