/*
 * Reads a level scene from JSON and stops at the first problem, so the builder receives either a
 * complete, checked description or nothing. Load fetches the text and passes it to Parse, which
 * goes through JSON syntax, the Reader's walk over the object tree, the level limits and finally
 * the Requirements on objects found by name. Each stage runs only when the earlier ones passed,
 * because it relies on what they proved. From the Reader on, problems go through Reader::Fail into
 * one shared status, which Parse tests at the end. The description types' lookup methods stand
 * last and serve the Requirements.
 */
#include "levels/level_scene_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "data/json_fields.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"
#include "engine/render/procedural_textures.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_limits.h"

namespace content {
namespace {

using nlohmann::json;

// A key outside this set is refused, so a misspelt optional key is reported instead of quietly
// leaving its default. A new object key must be added here and read in Object, Placement or Parts.
const std::set<std::string> kObjectKeys = {"name",     "active", "position",   "rotation",
                                           "scale",    "layer",  "sprite",     "shape",
                                           "collider", "body",   "behaviours", "children"};
// The message in Layer spells out the same names and has to change together with this set.
const std::set<std::string> kLayers = {"Default", "ball", "cap", "obstacle", "dash"};
// Compared with the registry's class names in DefaultBody: a class renamed there must be renamed
// here, or its objects lose their kinematic body.
const std::set<std::string> kMotionBehaviours = {"Move", "Rotate", "Scale", "Flip"};

// The first problem found wins; every later check is skipped once one is kept.
class Reader {
 public:
  Reader(std::string origin, const BehaviourRegistry& registry)
      : _origin(std::move(origin)), _registry(registry) {}

  bool failed() const { return !_status.ok(); }
  /// Success, or the first problem found.
  const engine::Status& status() const { return _status; }

  // The result is false in every case, so a check can report and leave in one return statement.
  // With an empty object name the message holds just the origin and the problem.
  bool Fail(const std::string& object, const std::string& problem) {
    if (!failed())
      _status = engine::Status::Failure(
          object.empty() ? fmt::format("{}: {}", _origin, problem)
                         : fmt::format("{}: object \"{}\": {}", _origin, object, problem));
    return false;
  }

  // "about" is optional, "objects" is required. An empty list passes here and is refused by a
  // later stage, at the latest when BallHoleParent is not found.
  bool Top(const json& root, LevelSceneDescription& out) {
    if (!root.is_object()) return Fail("", "the file must hold one JSON object");
    for (auto& [key, value] : root.items())
      if (key != "about" && key != "objects") return Fail("", "unknown key \"" + key + "\"");
    if (root.contains("about")) {
      if (!root["about"].is_string()) return Fail("", "\"about\" must be a text");
      out.about = root["about"].get<std::string>();
    }
    if (!root.contains("objects") || !root["objects"].is_array())
      return Fail("", "\"objects\" must be a list of objects");
    return Objects(root["objects"], "", 1, out.objects);
  }

 private:
  /// Objects of a list at this depth (1: the file's top level).
  bool Objects(const json& list, const std::string& parentPath, int depth,
               std::vector<ObjectDescription>& out) {
    for (size_t i = 0; i < list.size(); ++i) {
      ObjectDescription object;
      // A failure leaves the earlier siblings in the output list; that does no harm, since Parse
      // then returns the status and drops the scene.
      if (!Object(list[i], parentPath, i, depth, object)) return false;
      out.push_back(std::move(object));
    }
    return true;
  }

  bool Object(const json& value, const std::string& parentPath, size_t i, int depth,
              ObjectDescription& out) {
    // The path names the object in messages: child "Left" of "Gate" is reported as "Gate/Left".
    // Until the name is known, the position counted from 1 stands in for it, as in "Gate/#2".
    std::string path = parentPath.empty() ? "" : parentPath + "/";
    if (!value.is_object())
      return Fail(parentPath, fmt::format("entry {} of the list is not an object", i + 1));
    // The order of these tests matters: contains comes before the lookup, and is_string before
    // get, which throws on a value of another type.
    if (!value.contains("name") || !value["name"].is_string() ||
        value["name"].get<std::string>().empty())
      return Fail(path + fmt::format("#{}", i + 1), "\"name\" must be a text that is not empty");
    out.name = value["name"].get<std::string>();
    path += out.name;
    // Checked after the name, so that the message can give the object's full path.
    for (auto& [key, v] : value.items())
      if (!kObjectKeys.count(key)) return Fail(path, "unknown key \"" + key + "\"");
    if (!Placement(value, path, out) || !Parts(value, path, out)) return false;
    if (value.contains("children")) {
      if (!value["children"].is_array()) return Fail(path, "\"children\" must be a list");
      // Reading, building and moving an object tree all recurse through it: a tree too deep
      // would exhaust the stack instead of being refused.
      if (depth >= LevelSceneFile::kMaxDepth && !value["children"].empty())
        return Fail(path, fmt::format("children may be nested at most {} levels deep",
                                      LevelSceneFile::kMaxDepth));
      // A top-level object has depth 1 and its children are read at depth 2. An object at
      // kMaxDepth may still carry a list of children, but only an empty one.
      if (!Objects(value["children"], path, depth + 1, out.children)) return false;
    }
    return true;
  }

  // Active flag, transform and layer.
  bool Placement(const json& value, const std::string& path, ObjectDescription& out) {
    // Absent keys leave the defaults of ObjectDescription. A key that is present must hold the
    // right type, so null is refused and does not count as absent.
    if (value.contains("active") && !BoolAt(value, "active", path, out.active)) return false;
    if (value.contains("position") && !Vec3At(value["position"], path, "position", out.position))
      return false;
    if (value.contains("rotation") && !NumberAt(value, "rotation", path, out.rotation))
      return false;
    if (value.contains("scale") && !Scale(value["scale"], path, out.scale)) return false;
    return !value.contains("layer") || Layer(value["layer"], path, out.layer);
  }

  // Looks, physics and behaviours.
  bool Parts(const json& value, const std::string& path, ObjectDescription& out) {
    // The order matters: Collider may copy the geometry of the shape, and DefaultBody needs both
    // the collider and the behaviours.
    if (value.contains("sprite") && !Sprite(value["sprite"], path, out)) return false;
    if (value.contains("shape") && !Shape(value["shape"], path, out)) return false;
    if (value.contains("collider") && !Collider(value["collider"], path, out)) return false;
    if (value.contains("behaviours") && !Behaviours(value["behaviours"], path, out)) return false;
    // An authored body wins, with or without a collider. Otherwise only an object with a collider
    // gets a default; one without keeps BodyKind::None.
    if (value.contains("body")) return Body(value["body"], path, out.body);
    if (out.collider) out.body = DefaultBody(out);
    return true;
  }

  // One motion behaviour in the list is enough: a collider with "Rotate" becomes Kinematic, while
  // a collider with no such behaviour stays None.
  static BodyKind DefaultBody(const ObjectDescription& o) {
    for (const BehaviourDescription& b : o.behaviours)
      if (kMotionBehaviours.count(b.type)) return BodyKind::Kinematic;
    return BodyKind::None;
  }

  // The key must be present, here and in the other helpers that take the whole object: nlohmann's
  // const operator[] has no defined result for a missing key.
  bool BoolAt(const json& o, const char* key, const std::string& path, bool& out) {
    if (!o[key].is_boolean()) return Fail(path, fmt::format("\"{}\" must be true or false", key));
    out = o[key].get<bool>();
    return true;
  }
  bool NumberAt(const json& o, const char* key, const std::string& path, float& out) {
    if (!o[key].is_number()) return Fail(path, fmt::format("\"{}\" must be a number", key));
    if (!FloatOf(o[key], out))
      return Fail(path,
                  fmt::format("\"{}\" {} is beyond any size a level can use", key, o[key].dump()));
    return true;
  }
  /// The number as a float; false when it is beyond what a float holds (1e39 would turn into
  /// infinity, which Box2D aborts on).
  static bool FloatOf(const json& n, float& out) {
    // The range is tested as a double because converting an out-of-range double to float is
    // undefined. 1e39 exceeds the float maximum of about 3.4e38 and is refused; 1e-50 passes and
    // becomes 0.
    const double v = n.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
  }
  bool IntAt(const json& o, const char* key, const std::string& path, int& out) {
    // Goes by how the number is written: 3 passes, while 3.0 is parsed as a floating-point number
    // and refused.
    if (!o[key].is_number_integer())
      return Fail(path, fmt::format("\"{}\" must be a whole number", key));
    out = o[key].get<int>();
    return true;
  }
  // Leaves the message to the caller, who knows the expected form. Values are appended, so the
  // list must come in empty; after a failure it may hold the numbers before the bad one.
  bool Numbers(const json& v, size_t minCount, size_t maxCount, std::vector<float>& out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const json& n : v) {
      float f = 0;
      if (!n.is_number() || !FloatOf(n, f)) return false;
      out.push_back(f);
    }
    return true;
  }
  /// False (and the problem kept) when a list holds a number beyond what a float holds.
  bool Representable(const json& v, const std::string& path, const std::string& what) {
    // Runs before Numbers, which would answer a plain false for [1e39, 0] and make the message
    // complain about the list's form instead of naming the number. A value that is no list passes
    // here and is left for Numbers to refuse.
    if (!v.is_array()) return true;
    float f = 0;
    for (const json& n : v)
      if (n.is_number() && !FloatOf(n, f))
        return Fail(
            path, fmt::format("\"{}\" holds {}, beyond any size a level can use", what, n.dump()));
    return true;
  }
  bool Vec2At(const json& v, const std::string& path, const std::string& what, engine::Vec2& out) {
    if (!Representable(v, path, what)) return false;
    std::vector<float> n;
    if (!Numbers(v, 2, 2, n)) return Fail(path, "\"" + what + "\" must be [x, y]");
    out = {n[0], n[1]};
    return true;
  }
  bool Vec3At(const json& v, const std::string& path, const std::string& what, engine::Vec3& out) {
    if (!Representable(v, path, what)) return false;
    std::vector<float> n;
    if (!Numbers(v, 2, 3, n)) return Fail(path, "\"" + what + "\" must be [x, y] or [x, y, z]");
    out = {n[0], n[1], n.size() > 2 ? n[2] : 0};
    return true;
  }
  bool Points(const json& v, const std::string& path, const std::string& what, size_t minCount,
              std::vector<engine::Vec2>& out) {
    // The caller sets the minimum: 3 for a polygon, 2 for an edge. The upper bound for polygons is
    // tested in ShapeGeometry.
    if (!v.is_array() || v.size() < minCount)
      return Fail(
          path, fmt::format("\"{}\" must be a list of at least {} [x, y] points", what, minCount));
    for (const json& p : v) {
      engine::Vec2 point;
      if (!Vec2At(p, path, what + "\" point \"", point)) return false;
      out.push_back(point);
    }
    return true;
  }
  bool Scale(const json& v, const std::string& path, engine::Vec3& out) {
    // A single number applies to all three axes: 2 becomes (2, 2, 2).
    if (v.is_number()) {
      float s = 0;
      if (!FloatOf(v, s)) return Fail(path, "\"scale\" " + v.dump() + " is beyond any size");
      out = {s, s, s};
      return true;
    }
    if (!Representable(v, path, "scale")) return false;
    std::vector<float> n;
    if (!Numbers(v, 2, 3, n)) return Fail(path, "\"scale\" must be a number, [x, y] or [x, y, z]");
    // A missing z becomes 1 so that the depth stays unscaled: [2, 3] gives (2, 3, 1). Vec3At fills
    // in 0 instead, which suits a position but would flatten a scale.
    out = {n[0], n[1], n.size() > 2 ? n[2] : 1};
    return true;
  }
  bool Layer(const json& v, const std::string& path, std::string& out) {
    if (!v.is_string() || !kLayers.count(v.get<std::string>()))
      return Fail(path, "\"layer\" must be one of Default, ball, cap, obstacle, dash");
    out = v.get<std::string>();
    return true;
  }
  bool ColorAt(const json& o, const std::string& path, engine::Color& out) {
    std::vector<float> n;
    if (!Numbers(o["color"], 3, 4, n) ||
        std::any_of(n.begin(), n.end(), [](float c) { return c < 0 || c > 1; }))
      return Fail(path, "\"color\" must be [r, g, b] or [r, g, b, a], each from 0 to 1");
    // Three numbers mean full opacity: [1, 0, 0] gets alpha 1, even on a shape, whose default
    // colour has alpha 0.3.
    out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1};
    return true;
  }
  bool Texture(const json& o, const std::string& path, std::string& out) {
    // The accepted names come from the engine's own textures, so this check, unlike the rest of
    // the Reader, needs the Engine. The builder later asks for the texture by this name without
    // testing it.
    const std::vector<std::string> names = engine::Engine::Get().textures().Names();
    if (!o["texture"].is_string() ||
        std::find(names.begin(), names.end(), o["texture"].get<std::string>()) == names.end())
      return Fail(path, "\"texture\" must be one of " + fmt::format("{}", fmt::join(names, ", ")));
    out = o["texture"].get<std::string>();
    return true;
  }
  bool OnlyKeys(const json& o, const std::string& path, const char* what,
                const std::set<std::string>& keys) {
    // Callers run this first, because their key lookups depend on the value being an object.
    if (!o.is_object()) return Fail(path, fmt::format("\"{}\" must be an object", what));
    for (auto& [key, v] : o.items())
      if (!keys.count(key)) return Fail(path, fmt::format("{}: unknown key \"{}\"", what, key));
    return true;
  }

  bool Sprite(const json& v, const std::string& path, ObjectDescription& out) {
    if (!OnlyKeys(v, path, "sprite", {"texture", "color", "order"})) return false;
    SpriteDescription sprite;
    if (!v.contains("texture")) return Fail(path, "sprite: \"texture\" is missing");
    if (!Texture(v, path, sprite.texture)) return false;
    if (v.contains("color") && !ColorAt(v, path, sprite.color)) return false;
    if (v.contains("order") && !IntAt(v, "order", path, sprite.order)) return false;
    // Stored only after every key has passed, so a sprite that is present is a complete one.
    out.sprite = sprite;
    return true;
  }

  bool ShapeGeometry(const json& v, const std::string& path, const std::string& kind,
                     ShapeDescription& out) {
    // Shared by Shape and Collider. Each kind reads only its own keys, and a missing size or
    // radius keeps the default of ShapeDescription: 1 by 1, or 0.5.
    if (kind == "box") {
      out.kind = ShapeDescription::Kind::Box;
      if (v.contains("size") && !Vec2At(v["size"], path, "size", out.size)) return false;
      if (out.size.x <= 0 || out.size.y <= 0) return Fail(path, "\"size\" must be above 0");
    } else if (kind == "circle") {
      out.kind = ShapeDescription::Kind::Circle;
      if (v.contains("radius") && !NumberAt(v, "radius", path, out.radius)) return false;
      // Tested on the converted float, so a radius of 1e-50, which has turned into 0, is refused
      // too.
      if (out.radius <= 0) return Fail(path, "\"radius\" must be above 0");
    } else if (kind == "polygon") {
      out.kind = ShapeDescription::Kind::Polygon;
      if (!v.contains("points")) return Fail(path, "a polygon needs \"points\"");
      if (!Points(v["points"], path, "points", 3, out.points)) return false;
      // The limit holds for drawn polygons as well, and a collider that copies its outline from
      // the shape relies on that.
      if (out.points.size() > 8) return Fail(path, "a polygon has at most 8 points");
    } else {
      return Fail(path, "\"kind\" must be box, circle or polygon");
    }
    return true;
  }

  bool Shape(const json& v, const std::string& path, ObjectDescription& out) {
    if (!OnlyKeys(v, path, "shape",
                  {"kind", "size", "radius", "points", "texture", "color", "tiling", "order"}))
      return false;
    LookDescription look;
    // A missing kind, or one that is not a text, becomes empty and is refused by ShapeGeometry. A
    // shape must therefore name its kind, while a collider may leave it out.
    std::string kind =
        v.contains("kind") && v["kind"].is_string() ? v["kind"].get<std::string>() : "";
    if (!ShapeGeometry(v, path, kind, look.shape)) return false;
    if (v.contains("texture") && !Texture(v, path, look.texture)) return false;
    if (v.contains("color") && !ColorAt(v, path, look.color)) return false;
    if (v.contains("tiling") && !Vec2At(v["tiling"], path, "tiling", look.tiling)) return false;
    if (v.contains("order") && !IntAt(v, "order", path, look.order)) return false;
    out.shape = look;
    return true;
  }

  bool Collider(const json& v, const std::string& path, ObjectDescription& out) {
    if (!OnlyKeys(
            v, path, "collider",
            {"kind", "size", "radius", "points", "offset", "trigger", "bounciness", "friction"}))
      return false;
    ColliderDescription c;
    if (v.contains("kind")) {
      std::string kind = v["kind"].is_string() ? v["kind"].get<std::string>() : "";
      if (kind == "edge") {
        c.kind = ColliderDescription::Kind::Edge;
        if (!v.contains("points")) return Fail(path, "an edge collider needs \"points\"");
        if (!Points(v["points"], path, "points", 2, c.points)) return false;
      } else {
        if (kind != "box" && kind != "circle" && kind != "polygon")
          return Fail(path, "collider: \"kind\" must be box, circle, polygon or edge");
        if (!ShapeGeometry(v, path, kind, c.shape)) return false;
      }
    } else if (out.shape) {
      // With a circle shape of radius 2, an empty collider object becomes a circle collider of
      // radius 2. Only offset, trigger, bounciness and friction are then read from the collider
      // itself.
      c.shape = out.shape->shape;
    } else {
      return Fail(path, "collider: \"kind\" is missing and there is no shape to take it from");
    }
    // Converts by number, so both enums must keep Box 0, Circle 1 and Polygon 2 in step. Edge
    // exists only for colliders and was set above, so it must not be overwritten from the unused
    // shape.
    if (c.kind != ColliderDescription::Kind::Edge)
      c.kind = static_cast<ColliderDescription::Kind>(static_cast<int>(c.shape.kind));
    if (v.contains("offset") && !Vec2At(v["offset"], path, "offset", c.offset)) return false;
    if (v.contains("trigger") && !BoolAt(v, "trigger", path, c.trigger)) return false;
    if (v.contains("bounciness") && !NumberAt(v, "bounciness", path, c.bounciness)) return false;
    if (v.contains("friction") && !NumberAt(v, "friction", path, c.friction)) return false;
    out.collider = c;
    return true;
  }

  bool Body(const json& v, const std::string& path, BodyKind& out) {
    // A value that is no text becomes empty and falls through to the refusal. No word stands for
    // BodyKind::None; leaving the key out is the way to get it or the default.
    std::string kind = v.is_string() ? v.get<std::string>() : "";
    if (kind == "static")
      out = BodyKind::Static;
    else if (kind == "kinematic")
      out = BodyKind::Kinematic;
    else if (kind == "dynamic")
      out = BodyKind::Dynamic;
    else
      return Fail(path, "\"body\" must be static, kinematic or dynamic");
    return true;
  }

  bool Behaviours(const json& list, const std::string& path, ObjectDescription& out) {
    if (!list.is_array()) return Fail(path, "\"behaviours\" must be a list");
    for (const json& b : list) {
      if (!b.is_object() || !b.contains("class") || !b["class"].is_string())
        return Fail(path, "every behaviour needs a \"class\" naming it");
      BehaviourDescription behaviour;
      behaviour.type = b["class"].get<std::string>();
      // Looked up before the fields are read, because the entry knows which fields exist and what
      // type each has.
      const BehaviourRegistry::Entry* entry = _registry.Find(behaviour.type);
      if (!entry) return Fail(path, "unknown behaviour \"" + behaviour.type + "\"");
      // A field such as "speed" written beside "class" ends up here, hence the hint in the
      // message.
      for (auto& [key, v] : b.items())
        if (key != "class" && key != "fields")
          return Fail(path, fmt::format("behaviour {}: unknown key \"{}\" (fields go in "
                                        "\"fields\")",
                                        behaviour.type, key));
      if (b.contains("fields") && !Fields(b["fields"], *entry, path, behaviour)) return false;
      // The file's order is kept: the builder creates behaviours in this order, and FindBehaviour
      // answers the first one of a class.
      out.behaviours.push_back(std::move(behaviour));
    }
    return true;
  }

  // Every authored field must exist and hold a value of its type.
  bool Fields(const json& fields, const BehaviourRegistry::Entry& entry, const std::string& path,
              BehaviourDescription& out) {
    if (!fields.is_object())
      return Fail(path, fmt::format("behaviour {}: \"fields\" must be an object", out.type));
    for (auto& [key, value] : fields.items()) {
      const BehaviourRegistry::Field* field = entry.FindField(key);
      if (!field) return Fail(path, fmt::format("behaviour {} has no field \"{}\"", out.type, key));
      std::string wrong = BehaviourRegistry::Check(*field, value);
      if (!wrong.empty()) return Fail(path, fmt::format("behaviour {}: {}", out.type, wrong));
      // The value stays JSON and is converted only by Field::apply during the build. That step
      // depends on the check above, since get would throw there on a value of the wrong type.
      out.fields.emplace_back(key, value);
    }
    return true;
  }

  std::string _origin;
  // Held by reference, so the registry must outlive the reader.
  const BehaviourRegistry& _registry;
  // Starts out as success; failed() and the rule that the first problem wins both rest on this.
  engine::Status _status;
};

// What the level controller and the portals look up by name.
class Requirements {
 public:
  // Borrows the reader, so problems found here get the same origin in front and land in the status
  // Parse tests.
  explicit Requirements(Reader& reader) : _reader(reader) {}

  bool Check(const LevelSceneDescription& scene) {
    // Found at any depth, and the first object of that name in depth-first order is the one that
    // counts.
    const ObjectDescription* holes = scene.Find("BallHoleParent");
    if (!holes) return _reader.Fail("BallHoleParent", "missing: the level has no drop points");
    if (holes->children.empty())
      return _reader.Fail("BallHoleParent", "no drop point: it needs at least one child");
    for (const ObjectDescription& drop : holes->children) {
      // A drop point is placed relative to its parent: scaled, turned, then moved by it.
      const float turn = holes->rotation * std::numbers::pi_v<float> / 180;
      // Without rotation, a parent at y 1 with scale 2 puts a drop at local y 1.5 at 1 + 2 * 1.5 =
      // 4. Turned by 90 degrees, the drop's x takes over: local x 1 gives y = 1 + 2 * 1 = 3.
      const float y = holes->position.y + std::sin(turn) * holes->scale.x * drop.position.x +
                      std::cos(turn) * holes->scale.y * drop.position.y;
      // A drop point exactly at the highest allowed y still passes.
      if (y > LevelSceneFile::kHighestDropPoint)
        return _reader.Fail(
            "BallHoleParent/" + drop.name,
            fmt::format("drop point at y {:.2f} is inside the HUD band: balls would appear "
                        "behind the HUD (its lowest edge is at y {:.1f}); put drop points at y "
                        "{:.1f} or lower",
                        y, LevelSceneFile::kHudBandBottom, LevelSceneFile::kHighestDropPoint));
    }
    const ObjectDescription* area = scene.Find("RestrictedArea");
    if (!area) return _reader.Fail("RestrictedArea", "missing");
    if (area->layer != "dash")
      return _reader.Fail("RestrictedArea", "must be on layer \"dash\" (taps on it are ignored)");
    if (area->children.size() < 2)
      return _reader.Fail("RestrictedArea", "needs at least two marker children");
    if (!area->HasBehaviour("CreateMesh"))
      return _reader.Fail("RestrictedArea", "needs the behaviour CreateMesh");
    // Starts from every root and recurses, since an entry portal may sit at any depth.
    for (const ObjectDescription& o : scene.objects)
      if (!Portals(o, scene)) return false;
    return true;
  }

 private:
  // Gives an authored field as text so that different types compare alike: the number 2 becomes
  // "2" and true becomes "true". The fallback stands for a field the file leaves out, so it has to
  // agree with the value the behaviour class starts with.
  static std::string FieldText(const BehaviourDescription& b, const char* name,
                               const std::string& fallback) {
    for (auto& [key, value] : b.fields)
      if (key == name) return value.is_string() ? value.get<std::string>() : value.dump();
    return fallback;
  }

  bool Portals(const ObjectDescription& o, const LevelSceneDescription& scene) {
    // A portal without an authored type counts as an entry and needs an exit as well.
    if (const BehaviourDescription* portal = o.FindBehaviour("Portal"))
      if (FieldText(*portal, "type", "IN") == "IN" && !HasExit(*portal, scene))
        return _reader.Fail(o.name, "entry portal without an exit portal: " + Why(*portal));
    for (const ObjectDescription& child : o.children)
      if (!Portals(child, scene)) return false;
    return true;
  }

  // Called once HasExit has failed, and splits on isOneToOne as it does, so the message names the
  // condition that was not met.
  static std::string Why(const BehaviourDescription& portal) {
    if (FieldText(portal, "isOneToOne", "false") == "true")
      return "no child of \"PortalOutParent\" is an OUT portal with index " +
             FieldText(portal, "index", "0");
    return "\"PortalOutParent\" holds no OUT portal";
  }

  // Only direct children of PortalOutParent count as exits; an OUT portal nested deeper or placed
  // elsewhere does not satisfy an entry.
  static bool HasExit(const BehaviourDescription& portal, const LevelSceneDescription& scene) {
    const ObjectDescription* parent = scene.Find("PortalOutParent");
    if (!parent) return false;
    bool oneToOne = FieldText(portal, "isOneToOne", "false") == "true";
    std::string index = FieldText(portal, "index", "0");
    for (const ObjectDescription& child : parent->children) {
      const BehaviourDescription* exit = child.FindBehaviour("Portal");
      if (!exit || FieldText(*exit, "type", "IN") != "OUT") continue;
      // Without isOneToOne any exit will do. With it the indexes must match as text, and a missing
      // index counts as "0" on both sides, so an entry and an exit that both leave it out belong
      // together.
      if (!oneToOne || FieldText(*exit, "index", "0") == index) return true;
    }
    return false;
  }

  Reader& _reader;
};

}  // namespace

engine::Expected<LevelSceneDescription> LevelSceneFile::Parse(std::string_view text,
                                                              const std::string& origin,
                                                              const BehaviourRegistry& registry) {
  LevelSceneDescription scene;
  scene.file = origin;
  json root;
  JsonFields syntax(origin);
  // This limit is for the nesting of the raw JSON; the Reader's kMaxDepth counts only levels of
  // objects.
  if (!syntax.Parse(text, root, LevelSceneFile::kMaxJsonDepth)) return syntax.status();
  Reader reader(origin, registry);
  // A breach of the limits skips the Requirements. The result of their Check is not needed here,
  // because a failure is already kept in the reader's status.
  if (reader.Top(root, scene)) {
    const level_limits::Breach breach = level_limits::Check(scene);
    if (!breach.problem.empty())
      reader.Fail(breach.object, breach.problem);
    else
      Requirements(reader).Check(scene);
  }
  if (reader.failed()) return reader.status();
  return scene;
}

engine::Expected<LevelSceneDescription> LevelSceneFile::Load(const std::filesystem::path& file,
                                                             const BehaviourRegistry& registry) {
  // Passes a byte limit for the file; a failed read ends the load before any parsing.
  engine::Expected<std::string> text =
      engine::Assets::ReadFile(file, engine::Assets::kMaxLevelFileBytes);
  if (!text) return engine::Status::Failure("Level file " + text.message());
  // The path becomes the origin, so it appears in the messages and in the scene's file member.
  return Parse(*text, file.string(), registry);
}

bool ObjectDescription::HasBehaviour(const std::string& type) const {
  return FindBehaviour(type) != nullptr;
}

// The answer points into this object's own list, so it is valid only while that list is unchanged
// and the description lives.
const BehaviourDescription* ObjectDescription::FindBehaviour(const std::string& type) const {
  for (const BehaviourDescription& b : behaviours)
    if (b.type == type) return &b;
  return nullptr;
}

namespace {
// An object is tested before its children, and its children before its next sibling: a "B" inside
// the first root is found before a later root named "B". The recursion goes as deep as the tree,
// which the reader has bounded.
const ObjectDescription* FindIn(const std::vector<ObjectDescription>& list,
                                const std::string& name) {
  for (const ObjectDescription& o : list) {
    if (o.name == name) return &o;
    if (const ObjectDescription* found = FindIn(o.children, name)) return found;
  }
  return nullptr;
}
}  // namespace

const ObjectDescription* LevelSceneDescription::Find(const std::string& name) const {
  return FindIn(objects, name);
}

}  // namespace content
