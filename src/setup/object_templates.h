#pragma once
// The object templates of the game, built in code: the pooled balls, coin balls, drop-point
// markers and hit effects (templates/ball_templates.h), a bucket and a wall set per store item
// (templates/item_templates.h), and the pooled level buttons and store tiles of the menus.

#include "setup/ball_templates.h"

namespace engine {
class Templates;
}
class StoreCatalogue;

namespace content {

inline constexpr const char* kLevelSelectTemplate = "Prefabs/UI/LevelSelect";
inline constexpr const char* kStoreItemTemplate = "Prefabs/UI/StoreItem";

/// Registers every template above; the store's items name the bucket and wall templates.
void RegisterObjectTemplates(engine::Templates& templates, const StoreCatalogue& items);

}  // namespace content
