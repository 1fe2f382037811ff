/*
 * Shows one store item in a reusable cell: UpdateStoreItemView rewrites the id, name, price, icon
 * and both marks from the item, so nothing of the previous item stays behind. The cell's colour
 * and its click are set separately, through SetColor and AddListener. Each setter skips a control
 * that is not there.
 */
#include "screens/menus/store_item_view.h"

#include "data/item_look.h"
#include "engine/core/scene_object.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/number_format.h"

namespace {

/// Width over height of a look's picture: of its texture where one is drawn, else of the
/// picture's own size (a run without a drawing surface keeps the sizes).
float AspectOf(const ItemLook& look, const engine::UiSprite& picture) {
  engine::Vec2 size = picture.valid() ? picture.textureSize() : engine::Vec2{};
  if (size.x <= 0 || size.y <= 0) {
    const engine::Rect r = look.WorldSprite(0).pixelRect();
    size = {r.width, r.height};
  }
  // A 200 by 100 picture gives 2; when either side is still zero the result is 1, a square, which
  // also avoids dividing by zero.
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

}  // namespace

void StoreItemView::UpdateStoreItemView(const Item& item) {
  id = item.id;
  SetName(item.itemName);
  SetPrice(item.itemPrice);
  SetIcon(item.icon);
  SetLockStatus(item.itemData.isLocked);
  SetUsedStatus(item.itemData.isUsed);
}

void StoreItemView::SetPrice(float price) {
  if (engine::Text* text = txtPrice.get()) text->text = FormatGeneral(price);
}

void StoreItemView::SetIcon(const std::string& icon) {
  const ItemLook look = ItemLook::Resolve(icon);
  const engine::UiSprite picture = look.UiPicture();
  // The ratio is set along with the sprite because looks differ in shape; keeping the old one
  // would stretch the new picture.
  if (engine::AspectRatioFitter* fitter = arfIcon.get())
    fitter->aspectRatio = AspectOf(look, picture);
  if (engine::Image* image = imgIcon.get()) {
    image->sprite = picture;
    image->color = look.color;
  }
}

void StoreItemView::SetName(const std::string& itemName) {
  if (engine::Text* text = txtName.get()) text->text = itemName;
}

void StoreItemView::SetLockStatus(bool locked) {
  if (engine::SceneObject* mark = goLocked.get()) mark->SetActive(locked);
}

void StoreItemView::SetUsedStatus(bool used) {
  if (engine::SceneObject* mark = goUsed.get()) mark->SetActive(used);
}

void StoreItemView::SetColor(engine::Color color) {
  if (engine::Image* image = imgRect.get()) image->color = color;
}

void StoreItemView::AddListener(std::function<void(const ItemPtr&)> callback,
                                const ItemPtr& item) {
  engine::Button* button = btnItem.get();
  // An empty callback is refused here, since calling an empty std::function on a click would
  // throw.
  if (!button || !callback) return;
  button->onClick.Add(this, [callback = std::move(callback), item] { callback(item); });
}

void StoreItemView::RemoveListener() {
  // Clears the button's whole click list, not just the entry added under this view.
  if (engine::Button* button = btnItem.get()) button->onClick.Clear();
}
