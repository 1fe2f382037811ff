/*
 * Covers and uncovers the screen by tweening one disc's scale between 0 and `scale`, with hasShow
 * as the gate shared by both directions. A show opens the panel group before its tween starts,
 * while a hide closes it only in the tween's completion step, so input stays blocked for the whole
 * shrink.
 */
#include "screens/loading/loading_controller.h"

#include "data/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

void LoadingController::SetColor(engine::Color color) {
  if (engine::Image* image = imgRect.get()) image->color = color;
}

void LoadingController::TakeBandColor() {
  LevelManager* levels = LevelManager::instance();
  if (!levels) return;
  // A negative band would turn into a huge size_t, so the single comparison below rejects it too;
  // the disc then keeps its previous colour.
  const auto band = static_cast<size_t>(levels->currentLevelType());
  if (band < levels->levelColor.size()) SetColor(levels->levelColor[band]);
}

void LoadingController::ShowLoadingSceneTransition(Callback onShowFinished) {
  if (hasShow) return;
  engine::RectTransform* disc = rectTransition.get();
  engine::PanelGroup* group = canvasGroup.get();
  if (!disc || !group) return;
  TakeBandColor();
  hasShow = true;
  group->alpha = 1;
  group->interactable = true;
  group->blocksRaycasts = true;
  engine::ScaleTo(disc->object().transform(), engine::Vec3{scale, scale, scale}, duration)
      .SetEase(engine::Ease::InOutBounce)
      .SetRealTime()
      .OnComplete([onShowFinished = std::move(onShowFinished)] {
        if (onShowFinished) onShowFinished();
      });
}

void LoadingController::HideLoadingSceneTransition(Callback onHideFinished) {
  if (!hasShow) return;
  engine::RectTransform* disc = rectTransition.get();
  if (!disc) return;
  TakeBandColor();
  // The overlay may be destroyed before the tween ends, so the completion step holds it weakly and
  // then skips onHideFinished as well.
  engine::Weak<LoadingController> self(this);
  engine::ScaleTo(disc->object().transform(), engine::Vec3{0, 0, 0}, duration)
      .SetEase(engine::Ease::OutBounce)
      .SetRealTime()
      .OnComplete([self, onHideFinished = std::move(onHideFinished)] {
        LoadingController* overlay = self.get();
        if (!overlay) return;
        if (engine::PanelGroup* group = overlay->canvasGroup.get()) {
          group->alpha = 0;
          group->interactable = false;
          group->blocksRaycasts = false;
        }
        if (onHideFinished) onHideFinished();
        // Cleared after the callback, so a show requested inside onHideFinished is still dropped.
        overlay->hasShow = false;
      });
}
