#pragma once
// A bucket template per bucket item ("Prefabs/Buckets/<itemName>") and a wall-set template per
// wall item ("Prefabs/Walls/<itemName>"; "No Wall" has none, it stands for no walls), each in
// the item's look.
//
// A bucket is a kinematic body with a clear U picture, two solid sides that balls bounce off
// and its cup "BucketCup": the floor between the sides, on layer "cap", with a bright cup line
// on top. Its cup height is set where the U's floor is drawn on today's screen.

#include <string>

#include "gameplay/level_looks.h"

namespace engine {
class Templates;
}
class StoreCatalogue;

namespace content {

inline constexpr const char* kBucketFolder = gameplay::kBucketFolder;
inline constexpr const char* kWallFolder = gameplay::kWallFolder;

/// Where every bucket starts (world units): centred, its U standing on the screen's bottom
/// margin.
inline constexpr float kBucketStartY = -4.0f;

/// The shape of a bucket look, world units.
struct BucketShape {
  /// Outer width and height of the U.
  float width = 2.4f, height = 1.6f;
  /// The cup's (floor's) width between the sides.
  float cupSize = 1.58f;
};
/// The shape of a bucket item by its name; unknown names get the classic shape.
BucketShape BucketShapeOf(const std::string& itemName);

void RegisterItemTemplates(engine::Templates& templates, const StoreCatalogue& items);

}  // namespace content
