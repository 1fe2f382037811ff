#include "setup/object_templates.h"

#include "engine/core/templates.h"
#include "screens/level_menu/level_menu_panel.h"
#include "screens/store/store_panel.h"
#include "setup/item_templates.h"

namespace content {

void RegisterObjectTemplates(engine::Templates& templates, const StoreCatalogue& items) {
  RegisterBallTemplates(templates);
  RegisterItemTemplates(templates, items);
  templates.Register(kLevelSelectTemplate, BuildLevelSelectTile);
  templates.Register(kStoreItemTemplate, BuildStoreItemTile);
}

}  // namespace content
