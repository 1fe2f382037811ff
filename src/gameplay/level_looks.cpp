/*
 * Turns the store's current looks into scene objects. A template's path is its folder constant
 * plus the item's itemName, so renaming an item means renaming its template. Entry markers come
 * from a pool instead, so they need LevelController::ResetLevel to give them back.
 */
#include "gameplay/level_looks.h"

#include <string>

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "data/item.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "gameplay/bucket.h"

namespace gameplay {

void SpawnBucket(const StoreController* store) {
  if (!store || !store->currentBucket()) return;
  engine::Engine& engine = engine::Engine::Get();
  engine::SceneObject* copy = engine.templates().Instantiate(
      engine.scenes(), kBucketFolder + store->currentBucket()->itemName);
  // The cup is set up only when the template gave an object that carries a Bucket.
  if (Bucket* bucket = copy ? copy->Get<Bucket>() : nullptr) bucket->Init();
}

void SpawnWalls(const StoreController* store) {
  if (!store || !store->currentWall()) return;
  engine::Engine& engine = engine::Engine::Get();
  engine.templates().Instantiate(engine.scenes(), kWallFolder + store->currentWall()->itemName);
}

void SpawnFieldBackdrop() {
  engine::Engine& engine = engine::Engine::Get();
  if (engine.templates().Has(kFieldBackdropTemplate))
    engine.templates().Instantiate(engine.scenes(), kFieldBackdropTemplate);
}

void PlaceEntryMarkers(PoolManager& pools, const std::vector<engine::Vec3>& dropPoints) {
  for (const engine::Vec3& point : dropPoints)
    pools.GetObject(GameConstants::OBJ_BALL_HOLE, point, 0);
}

}  // namespace gameplay
