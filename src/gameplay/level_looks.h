#pragma once
// The bucket and the side walls of a level, made from the object templates of the store's
// current looks ("Prefabs/Buckets/<itemName>", "Prefabs/Walls/<itemName>") into the active
// scene, so they vanish with the level's scene; the play field's backdrop ("Prefabs/
// FieldBackdrop") the same way; and the drop points' entry markers, copies of the "BallHole"
// pool. Main thread only.

#include <vector>

#include "engine/core/math.h"

class PoolManager;
class StoreController;

namespace gameplay {

inline constexpr const char* kBucketFolder = "Prefabs/Buckets/";
inline constexpr const char* kWallFolder = "Prefabs/Walls/";
inline constexpr const char* kFieldBackdropTemplate = "Prefabs/FieldBackdrop";

/// Makes the current bucket look's bucket and sizes its cup; nothing without a store or a
/// current bucket item.
void SpawnBucket(const StoreController* store);
/// Makes the current wall look's wall set; nothing when no wall item is in use.
void SpawnWalls(const StoreController* store);
/// Makes the play field's backdrop (it takes the current band's colour and covers the screen);
/// nothing where the game has no such template (a run without the game's content).
void SpawnFieldBackdrop();
/// Shows an entry marker at each drop point: a copy of the "BallHole" pool placed there (the
/// level's reset gives them all back).
void PlaceEntryMarkers(PoolManager& pools, const std::vector<engine::Vec3>& dropPoints);

}  // namespace gameplay
