#pragma once
// One pooled tile of the store: the item's picture (kept in its proportions), its name, its
// price beside the coin icon, a lock mark while it is not bought and an in-use mark while it
// is the look in use. The whole tile is one button. Main thread only.

#include <functional>
#include <string>

#include "data/item.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AspectRatioFitter;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class StoreItemView : public engine::Behaviour {
 public:
  /// The id of the item the tile shows.
  int id = 0;
  engine::Weak<engine::Text> txtName;
  engine::Weak<engine::Text> txtPrice;
  engine::Weak<engine::Image> imgIcon;
  /// Over the picture: the look's overlay (a ball's outline and rim), hidden for looks without.
  engine::Weak<engine::Image> imgIconOverlay;
  /// Keeps the picture's proportions inside its frame.
  engine::Weak<engine::AspectRatioFitter> arfIcon;
  engine::Weak<engine::SceneObject> goUsed;
  engine::Weak<engine::SceneObject> goLocked;
  engine::Weak<engine::Button> btnItem;
  /// The tile's background.
  engine::Weak<engine::Image> imgRect;
  /// UI units of the price's row that the coin icon and the gap beside it take.
  float priceRowReserve = 0;

  /// Shows the item: its id, name, price, picture, lock mark and in-use mark, in that order.
  void UpdateStoreItemView(const Item& item);
  /// "{0}" of the price: 150 reads "150", 2.5 reads "2.5". The price's box takes the width of
  /// the number, so a row that centres its children centres the coin and the number together.
  void SetPrice(float price);
  /// The item's picture (Item::icon), with the frame's aspect ratio set to the picture's width
  /// divided by its height. A picture more slender than 1:3 (or wider than 3:1) shows its middle
  /// part of that proportion, so a wall look reads as more than a hairline.
  void SetIcon(const std::string& icon);
  void SetName(const std::string& itemName);
  void SetLockStatus(bool locked);
  void SetUsedStatus(bool used);
  void SetColor(engine::Color color);

  /// A click on the tile calls callback(item).
  void AddListener(std::function<void(const ItemPtr&)> callback, const ItemPtr& item);
  /// Removes every click listener of the tile's button.
  void RemoveListener();

  std::string className() const override { return "StoreItemView"; }
};
