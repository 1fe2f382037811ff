/*
 * Fills the view's weak references by searching below its own object for the names declared in the
 * header. The panel builder uses the same constants, so a name changed there stays in step on both
 * sides, and the children must exist before this runs.
 */
#include "screens/options/options_view.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_helper.h"

void OptionsView::Init() {
  const engine::SceneObject& root = object();
  btnFacebook.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_FACEBOOK));
  btnTwitter.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_TWITTER));
  btnRate.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_RATE));
  btnCredits.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_CREDITS));
  btnSFX.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_SFX));
  btnBGM.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_BGM));
  btnWatch.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_WATCH));
  btnBack.Reset(UIHelper::FindObject<engine::Button>(root, BUTTON_BACK));
  rectRibbon.Reset(UIHelper::FindObject<engine::RectTransform>(root, RECT_RIBBON));
}
