#pragma once
// The behaviours a level file may attach to its objects, by class name, each with the fields
// a level designer may set and their types. Loading a level checks every authored field
// against its type before any object is made, then creates the behaviour and writes the
// fields while the scene is being built (so the behaviour's creation hook sees them).
//
//   registry.Register<Arrow>("Arrow")
//       .Enum("direction", &Arrow::direction, {{"RIGHT", ArrowDirection::RIGHT}, ...})
//       .Float("speed", &Arrow::speed, -1000, 1000)
//       .Bool("baseOnCollision", &Arrow::baseOnCollision);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace content {

class BehaviourRegistry {
 public:
  enum class FieldType { Float, Int, Bool, Enum };

  struct Field {
    std::string name;
    FieldType type = FieldType::Float;
    /// The accepted names of an Enum field, in value order.
    std::vector<std::string> enumNames;
    /// The range of a Float field, both ends included: a number beyond it would drive its
    /// object out of the play field's limits, or Box2D out of its own (docs/level-format.md).
    double min = 0, max = 0;
    /// Writes a value that Check accepted.
    std::function<void(engine::Behaviour&, const nlohmann::json&)> apply;
  };

  struct Entry {
    std::string name;
    /// Adds the behaviour to the object (its creation hook waits for the build to end).
    std::function<engine::Behaviour&(engine::SceneObject&)> create;
    std::vector<Field> fields;
    /// Links the behaviour to components the builder made on its object (may be empty).
    std::function<void(engine::Behaviour&)> wire;

    const Field* FindField(std::string_view fieldName) const;
  };

  /// Adds fields to one behaviour's entry.
  template <typename T>
  class Fields {
   public:
    explicit Fields(Entry& entry) : _entry(entry) {}
    /// A number (whole or not) from `min` to `max`.
    Fields& Float(const char* name, float T::*member, double min, double max) {
      Fields& self = Add(name, FieldType::Float, [member](T& t, const nlohmann::json& v) {
        t.*member = static_cast<float>(v.get<double>());
      });
      _entry.fields.back().min = min;
      _entry.fields.back().max = max;
      return self;
    }
    /// A whole number.
    Fields& Int(const char* name, int32_t T::*member) {
      return Add(name, FieldType::Int,
                 [member](T& t, const nlohmann::json& v) { t.*member = v.get<int32_t>(); });
    }
    /// true or false.
    Fields& Bool(const char* name, bool T::*member) {
      return Add(name, FieldType::Bool,
                 [member](T& t, const nlohmann::json& v) { t.*member = v.get<bool>(); });
    }
    /// One of the given names.
    template <typename E>
    Fields& Enum(const char* name, E T::*member, std::vector<std::pair<std::string, E>> values) {
      Fields& self = Add(name, FieldType::Enum, [member, values](T& t, const nlohmann::json& v) {
        for (const auto& [valueName, value] : values)
          if (v.get<std::string>() == valueName) t.*member = value;
      });
      for (const auto& entry : values) _entry.fields.back().enumNames.push_back(entry.first);
      return self;
    }
    /// Runs after the fields are written, to link components of the same object.
    Fields& Wire(std::function<void(T&)> wire) {
      _entry.wire = [wire = std::move(wire)](engine::Behaviour& b) { wire(static_cast<T&>(b)); };
      return *this;
    }

   private:
    Fields& Add(const char* name, FieldType type,
                std::function<void(T&, const nlohmann::json&)> write) {
      Field field;
      field.name = name;
      field.type = type;
      field.apply = [write = std::move(write)](engine::Behaviour& b, const nlohmann::json& v) {
        write(static_cast<T&>(b), v);
      };
      _entry.fields.push_back(std::move(field));
      return *this;
    }
    Entry& _entry;
  };

  /// Adds (or replaces) the behaviour class T under `name`.
  template <typename T>
  Fields<T> Register(const std::string& name) {
    Entry& entry = Add(name);
    entry.create = [](engine::SceneObject& object) -> engine::Behaviour& {
      return object.Add<T>();
    };
    return Fields<T>(entry);
  }

  /// The same for a behaviour that comes with parts of its own: `make` adds them and the
  /// behaviour to the object and answers the behaviour.
  template <typename T>
  Fields<T> Register(const std::string& name, std::function<T&(engine::SceneObject&)> make) {
    Entry& entry = Add(name);
    entry.create = [make = std::move(make)](engine::SceneObject& object) -> engine::Behaviour& {
      return make(object);
    };
    return Fields<T>(entry);
  }

  /// The entry of that class name, or nullptr.
  const Entry* Find(std::string_view name) const;
  /// Registered class names, in registration order.
  std::vector<std::string> names() const;
  const std::vector<std::unique_ptr<Entry>>& entries() const { return _entries; }

  /// Empty when the value fits the field's type; otherwise what is wrong with it.
  static std::string Check(const Field& field, const nlohmann::json& value);
  /// "a number", "a whole number", "true or false", "one of RIGHT, LEFT".
  static std::string Describe(const Field& field);

  /// The game's own registry: the obstacles and the play-field behaviours of level scenes.
  static const BehaviourRegistry& Game();

 private:
  Entry& Add(const std::string& name);
  std::vector<std::unique_ptr<Entry>> _entries;
};

/// Registers every behaviour a level scene may hold (what Game() holds).
void RegisterLevelBehaviours(BehaviourRegistry& registry);

}  // namespace content
