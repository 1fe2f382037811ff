/*
 * Gathers the registration of the game's object templates in one call: balls and store items go
 * through their own register functions, while the two menu tiles are registered here directly,
 * each as a builder that receives the template's root.
 */
#include "content/templates/object_templates.h"

#include "content/templates/item_templates.h"
#include "content/ui/level_menu_panel.h"
#include "content/ui/store_panel.h"
#include "engine/core/templates.h"

namespace content {

void RegisterObjectTemplates(engine::Templates& templates, const StoreCatalogue& items) {
  RegisterBallTemplates(templates);
  RegisterItemTemplates(templates, items);
  templates.Register(kLevelSelectTemplate, BuildLevelSelectTile);
  templates.Register(kStoreItemTemplate, BuildStoreItemTile);
}

}  // namespace content
