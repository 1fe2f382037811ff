#pragma once
// The bucket and the side walls of a level, made from the object templates of the store's
// current looks ("Prefabs/Buckets/<itemName>", "Prefabs/Walls/<itemName>") into the active
// scene, so they vanish with the level's scene. Main thread only.

class StoreController;

namespace gameplay {

inline constexpr const char* kBucketFolder = "Prefabs/Buckets/";
inline constexpr const char* kWallFolder = "Prefabs/Walls/";

/// Makes the current bucket look's bucket and sizes its cup; nothing without a store or a
/// current bucket item.
void SpawnBucket(const StoreController* store);
/// Makes the current wall look's wall set; nothing when no wall item is in use.
void SpawnWalls(const StoreController* store);

}  // namespace gameplay
