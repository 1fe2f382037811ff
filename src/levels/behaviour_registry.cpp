/*
 * Describes which behaviours a level's data may name and which fields each accepts, and checks
 * JSON values against that. RegisterLevelBehaviours fills a registry with one entry per behaviour,
 * tying each field's data name to a class member, with limits for numbers and names for enums.
 * Game() builds the shared registry through it. A reader finds an entry by name, then a field, and
 * passes the value to Check, which returns an empty string or a message to show.
 */
#include "levels/behaviour_registry.h"

#include <fmt/format.h>

#include "gameplay/create_mesh.h"
#include "gameplay/drop_interval.h"
#include "levels/restricted_area.h"
#include "obstacles/arrow.h"
#include "obstacles/flip.h"
#include "obstacles/move.h"
#include "obstacles/portal.h"
#include "obstacles/rotate.h"
#include "obstacles/scale.h"

namespace content {
namespace {

std::string JsonKind(const nlohmann::json& value) {
  if (value.is_boolean()) return "true or false";
  // Whole numbers must be tested before is_number, which is true for them as well.
  if (value.is_number_integer() || value.is_number_unsigned()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "the text \"" + value.get<std::string>() + "\"";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// Float takes whole numbers too, with both limits included. Int goes by how the JSON is written,
// so 2 fits and 2.0 does not. Enum names must match exactly, case included.
bool Fits(const BehaviourRegistry::Field& field, const nlohmann::json& value) {
  using Type = BehaviourRegistry::FieldType;
  switch (field.type) {
    case Type::Float:
      return value.is_number() && value.get<double>() >= field.min &&
             value.get<double>() <= field.max;
    case Type::Int:
      return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
             value.get<int64_t>() <= INT32_MAX;
    case Type::Bool:
      return value.is_boolean();
    case Type::Enum:
      if (!value.is_string()) return false;
      for (const std::string& name : field.enumNames)
        if (value.get<std::string>() == name) return true;
      return false;
  }
  return false;
}

}  // namespace

const BehaviourRegistry::Field* BehaviourRegistry::Entry::FindField(
    std::string_view fieldName) const {
  for (const Field& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// Registering a name again empties its entry in place: old fields are dropped, while the entry
// keeps its address and its position in names(). Entries are held by pointer, so a reference
// returned here outlives growth of the list.
BehaviourRegistry::Entry& BehaviourRegistry::Add(const std::string& name) {
  for (auto& e : _entries)
    if (e->name == name) {
      *e = Entry{};
      e->name = name;
      return *e;
    }
  _entries.push_back(std::make_unique<Entry>());
  _entries.back()->name = name;
  return *_entries.back();
}

// Returns null for an unknown name, so the caller has to test the result.
const BehaviourRegistry::Entry* BehaviourRegistry::Find(std::string_view name) const {
  for (auto& e : _entries)
    if (e->name == name) return e.get();
  return nullptr;
}

std::vector<std::string> BehaviourRegistry::names() const {
  std::vector<std::string> out;
  for (auto& e : _entries) out.push_back(e->name);
  return out;
}

std::string BehaviourRegistry::Describe(const Field& field) {
  switch (field.type) {
    case FieldType::Float:
      return "a number";
    case FieldType::Int:
      return "a whole number";
    case FieldType::Bool:
      return "true or false";
    case FieldType::Enum: {
      std::string out = "one of ";
      // The separator goes before every name but the first: a field with IN and OUT reads "one of
      // IN, OUT".
      for (size_t i = 0; i < field.enumNames.size(); ++i)
        out += (i ? ", " : "") + field.enumNames[i];
      return out;
    }
  }
  return "";
}

std::string BehaviourRegistry::Check(const Field& field, const nlohmann::json& value) {
  if (Fits(field, value)) return {};
  // A number that fails a Float field can only be out of range, so the message gives the limits:
  // 2000 for a speed limited to -1000 and 1000 names both. A value of another kind, such as the
  // text "fast", gets the general message below.
  if (field.type == FieldType::Float && value.is_number())
    return fmt::format("field \"{}\" must be from {} to {}, not {}", field.name, field.min,
                       field.max, value.dump());
  return "field \"" + field.name + "\" must be " + Describe(field) + ", not " + JsonKind(value);
}

const BehaviourRegistry& BehaviourRegistry::Game() {
  // Built on the first call and const from then on; C++ runs a static local's initialiser once
  // even if threads arrive together.
  static const BehaviourRegistry registry = [] {
    BehaviourRegistry r;
    RegisterLevelBehaviours(r);
    return r;
  }();
  return registry;
}

// The quoted names are what the data is matched against, so changing one, even its spelling, makes
// existing data that uses it unknown.
void RegisterLevelBehaviours(BehaviourRegistry& registry) {
  registry
      .Register<CreateMesh>("CreateMesh",
                            [](engine::SceneObject& area) -> CreateMesh& {
                              // CreateMesh has its own maker because the area needs more than the
                              // bare behaviour. BuildRestrictedArea must leave a CreateMesh on the
                              // object, since the next line dereferences it.
                              BuildRestrictedArea(area);
                              return *area.Get<CreateMesh>();
                            })
      .Float("height", &CreateMesh::height, -100, 100)
      .Bool("test", &CreateMesh::test);
  registry.Register<Portal>("Portal")
      .Int("index", &Portal::index)
      .Enum("type", &Portal::type, {{"IN", PortalType::IN}, {"OUT", PortalType::OUT}})
      .Bool("isOneToOne", &Portal::isOneToOne);
  registry.Register<Arrow>("Arrow")
      .Enum("direction", &Arrow::direction,
            {{"RIGHT", ArrowDirection::RIGHT}, {"LEFT", ArrowDirection::LEFT}})
      .Float("speed", &Arrow::speed, -1000, 1000)
      .Float("scale", &Arrow::scale, -100, 100)
      .Float("switchDelay", &Arrow::switchDelay, -3600, 3600)
      .Bool("isSwitchinDirection", &Arrow::isSwitchinDirection)
      .Bool("randomizeSpeed", &Arrow::randomizeSpeed)
      .Bool("baseOnCollision", &Arrow::baseOnCollision);
  registry.Register<Move>("Move")
      .Float("speed", &Move::speed, -1000, 1000)
      .Float("range", &Move::range, -100, 100)
      .Float("side", &Move::side, -1000, 1000)
      .Bool("usePosition", &Move::usePosition);
  registry.Register<Rotate>("Rotate")
      .Float("speed", &Rotate::speed, -1000, 1000)
      .Float("range", &Rotate::range, -3600, 3600)
      .Bool("isYoyo", &Rotate::isYoyo);
  registry.Register<Scale>("Scale")
      .Float("startScale", &Scale::startScale, -100, 100)
      .Float("range", &Scale::range, -100, 100)
      .Float("speed", &Scale::speed, -1000, 1000);
  // Negative values pass the check on purpose of the range: for this field, 0 or less keeps the
  // main scene's interval.
  registry.Register<DropInterval>("DropInterval")
      .Float("ballDropTime", &DropInterval::ballDropTime, -3600, 3600);
  registry.Register<Flip>("Flip")
      .Float("delay", &Flip::delay, -3600, 3600)
      .Float("flipAngle", &Flip::flipAngle, -3600, 3600)
      .Bool("instant", &Flip::instant);
}

}  // namespace content
