/*
 * Joins a template folder and the current item's itemName into the path to instantiate, so the
 * item names must match the template names.
 */
#include "gameplay/level_looks.h"

#include <string>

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
  // The cup is sized only when the copy was made and carries a Bucket; otherwise Init is skipped.
  if (Bucket* bucket = copy ? copy->Get<Bucket>() : nullptr) bucket->Init();
}

void SpawnWalls(const StoreController* store) {
  if (!store || !store->currentWall()) return;
  engine::Engine& engine = engine::Engine::Get();
  engine.templates().Instantiate(engine.scenes(), kWallFolder + store->currentWall()->itemName);
}

}  // namespace gameplay
