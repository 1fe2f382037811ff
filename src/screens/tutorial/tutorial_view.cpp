/*
 * The button's object must already be under the view when Init runs.
 */
#include "screens/tutorial/tutorial_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "ui/ui_helper.h"

void TutorialView::Init() {
  btnMainMenu = UIHelper::FindObject<engine::Button>(object(), BUTTON_MAINMENU);
}
