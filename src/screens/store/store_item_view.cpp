#include "screens/store/store_item_view.h"

#include <algorithm>
#include <cmath>

#include "data/item_look.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/number_format.h"

namespace {

/// The most slender (and, inverted, the widest) proportion a tile shows: a picture beyond it
/// (a wall look is forty times as tall as wide) shows its middle part of this proportion, so
/// the tile shows what the look is made of instead of a hairline.
constexpr float kSlenderest = 1.0f / 3;

/// Width over height of a look's picture: of its texture where one is drawn, else of the
/// picture's own size (a run without a drawing surface keeps the sizes).
float AspectOf(const ItemLook& look, const engine::UiSprite& picture) {
  engine::Vec2 size = picture.valid() ? picture.textureSize() : engine::Vec2{};
  if (size.x <= 0 || size.y <= 0) {
    const engine::Rect r = look.WorldSprite(0).pixelRect();
    size = {r.width, r.height};
  }
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

/// The middle part of the picture in the proportion `aspect`.
engine::UiSprite CutTo(const engine::UiSprite& picture, float aspect) {
  const engine::Vec2 size = picture.textureSize();
  if (!picture.valid() || size.x <= 0 || size.y <= 0) return picture;
  engine::Rect region{0, 0, size.x, size.y};
  if (size.x / size.y < aspect) {
    region.height = size.x / aspect;
    region.y = (size.y - region.height) / 2;
  } else {
    region.width = size.y * aspect;
    region.x = (size.x - region.width) / 2;
  }
  return picture.Cut(region);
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
  engine::Text* text = txtPrice.get();
  if (!text) return;
  text->text = FormatGeneral(price);
  // The price's box takes the width of its digits, so the row centres the coin and the number
  // together; a number too long for the row shrinks in it.
  auto* box = text->object().Get<engine::RectTransform>();
  const engine::SceneObject* row = text->object().parent();
  const auto* rowRect = row ? row->Get<engine::RectTransform>() : nullptr;
  if (!box || !rowRect) return;
  const float room = std::max(0.0f, rowRect->rect().width - priceRowReserve);
  box->sizeDelta.x = room;
  const float width = text->textSize().x;
  if (width > 0) box->sizeDelta.x = std::min(room, std::ceil(width) + 2);
}

void StoreItemView::SetIcon(const std::string& icon) {
  const ItemLook look = ItemLook::Resolve(icon);
  engine::UiSprite picture = look.UiPicture();
  const float aspect = AspectOf(look, picture);
  const float shown = std::clamp(aspect, kSlenderest, 1 / kSlenderest);
  if (shown != aspect) picture = CutTo(picture, shown);
  if (engine::AspectRatioFitter* fitter = arfIcon.get()) fitter->aspectRatio = shown;
  if (engine::Image* image = imgIcon.get()) {
    image->sprite = picture;
    image->color = look.color;
  }
  if (engine::Image* overlay = imgIconOverlay.get()) {
    const bool shown = !look.overlayTexture.empty();
    if (shown) {
      const auto texture = engine::Engine::Get().textures().Get(look.overlayTexture);
      overlay->sprite = texture ? engine::UiSprite(texture) : engine::UiSprite();
    }
    overlay->object().SetActive(shown);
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

void StoreItemView::AddListener(std::function<void(const ItemPtr&)> callback, const ItemPtr& item) {
  engine::Button* button = btnItem.get();
  if (!button || !callback) return;
  button->onClick.Add(this, [callback = std::move(callback), item] { callback(item); });
}

void StoreItemView::RemoveListener() {
  if (engine::Button* button = btnItem.get()) button->onClick.Clear();
}
