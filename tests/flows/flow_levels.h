#pragma once
// Level scenes of a flow test's own, for catalogues that must end one way whatever the seed.

#include <nlohmann/json.hpp>

namespace catchfall::testing {

/// A level scene with one drop point at `dropX` (world units) near the top and the restricted
/// area low on the screen: at 0 every ball falls straight into the still bucket, at 2.4 every
/// ball falls beside it.
inline nlohmann::json StraightDropScene(const char* about, float dropX) {
  using nlohmann::json;
  json area = {{"name", "RestrictedArea"},
               {"layer", "dash"},
               {"behaviours", {{{"class", "CreateMesh"}, {"fields", {{"height", 5}}}}}},
               {"children",
                {{{"name", "MarkerLeft"}, {"position", {-2.9, -2.5}}},
                 {{"name", "MarkerRight"}, {"position", {2.9, -2.5}}}}}};
  json holes = {{"name", "BallHoleParent"},
                {"children", {{{"name", "DropPoint1"}, {"position", {dropX, 2.9}}}}}};
  return {{"about", about}, {"objects", {holes, area}}};
}

}  // namespace catchfall::testing
