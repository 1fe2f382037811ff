/*
 * Turns the store's JSON text into three checked item lists and hands them to the store
 * controller. Load reads the text and passes it to Parse, which runs ReadKind once per list, and
 * that runs ReadItem once per entry. One JsonFields object goes through the whole parse and
 * collects the failure, so Parse returns either its status or a complete catalogue. ApplyTo has to
 * run before the controller's Init, which reads the lists and refuses a second run.
 */
#include "data/store_catalogue.h"

#include <optional>
#include <set>

#include "data/json_fields.h"
#include "data/store_controller.h"
#include "engine/io/assets.h"

namespace {

bool ReadItem(JsonFields& f, const nlohmann::json& json, const std::string& where, ItemType kind,
              Item& item) {
  if (!f.Object(json, where)) return false;
  f.Int(json, where, "id", item.id);
  f.String(json, where, "itemName", item.itemName);
  f.Enum(json, where, "type", &ParseItemType, item.type);
  f.String(json, where, "icon", item.icon);
  f.Bool(json, where, "isLocked", item.isLocked);
  f.Bool(json, where, "isUsed", item.isUsed);
  f.Float(json, where, "itemPrice", item.itemPrice);
  f.String(json, where, "description", item.description);
  f.Float(json, where, "value", item.value);
  // The reads above ignore their results, so this one test covers them; the rules below may then
  // rely on values that were really read.
  if (!f.ok()) return false;
  if (item.type != kind)
    return f.Fail(where, "type",
                  "is " + ItemTypeName(item.type) + " in the " + ItemTypeName(kind) + " list");
  if (item.id < 0) return f.Fail(where, "id", "must be 0 or more");
  if (item.itemName.empty()) return f.Fail(where, "itemName", "is empty");
  if (item.icon.empty()) return f.Fail(where, "icon", "is empty");
  if (item.itemPrice < 0) return f.Fail(where, "itemPrice", "must be 0 or more");
  if (item.isUsed && item.isLocked)
    return f.Fail(where, "isUsed", "an item in use must be unlocked");
  // Only balls have a bounded value: 100 passes, 101 fails, while a bucket or wall may hold
  // either.
  if (kind == ItemType::BALL && (item.value < 0 || item.value > 100))
    return f.Fail(where, "value", "a ball's coin chance must be 0 to 100");
  return true;
}

bool ReadKind(JsonFields& f, const nlohmann::json& root, const char* key, ItemType kind,
              bool needsOneInUse, std::vector<ItemPtr>& out) {
  const nlohmann::json* items = nullptr;
  if (!f.Array(root, "", key, items)) return false;
  // A fresh set for each list, so a bucket and a ball may both have id 0.
  std::set<int32_t> ids;
  int inUse = 0;
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    auto item = std::make_shared<Item>();
    if (!ReadItem(f, (*items)[i], where, kind, *item)) return false;
    if (!ids.insert(item->id).second)
      return f.Fail(where, "id", "duplicate id " + std::to_string(item->id));
    if (item->isUsed) ++inUse;
    // Items join the list before the in-use count is known, so a failed call can leave `out`
    // partly filled; Parse drops the whole catalogue then.
    out.push_back(std::move(item));
  }
  if (inUse > 1) return f.Fail("", key, "more than one item starts in use");
  if (needsOneInUse && inUse == 0) return f.Fail("", key, "no item starts unlocked and in use");
  return true;
}

}  // namespace

engine::Expected<StoreCatalogue> StoreCatalogue::Parse(std::string_view text,
                                                       const std::string& origin) {
  StoreCatalogue c;
  JsonFields f(origin);
  nlohmann::json root;
  if (f.Parse(text, root) && f.Object(root, "")) {
    // The first failing list stops the rest. Walls pass false because a level can do without one.
    if (ReadKind(f, root, "bucketItems", ItemType::BUCKET, true, c.bucketItems) &&
        ReadKind(f, root, "ballItems", ItemType::BALL, true, c.ballItems))
      ReadKind(f, root, "wallItems", ItemType::WALL, false, c.wallItems);
  }
  if (!f.ok()) return f.status();
  return c;
}

engine::Expected<StoreCatalogue> StoreCatalogue::Load(const std::filesystem::path& file) {
  engine::Expected<std::string> text =
      engine::Assets::ReadFile(file, engine::Assets::kMaxItemsBytes);
  if (!text) return engine::Status::Failure("Store catalogue " + text.message());
  return Parse(*text, file.string());
}

void StoreCatalogue::ApplyTo(StoreController& store) const {
  // The vectors are copied but their pointers lead to the same items, so a change the store makes
  // to an item is seen through this catalogue too.
  store.bucketItems = bucketItems;
  store.ballItems = ballItems;
  store.wallItems = wallItems;
}

engine::Expected<StoreCatalogue> StoreCatalogue::LoadFromAssets(const engine::Assets& assets) {
  return Load(assets.root() / FILE_NAME);
}
