/*
 * Takes the key and life token from the given object; a null pointer gives a null key and an empty
 * token, and a transform uses those of its scene object.
 */
#include "engine/tween/tween_target.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

TweenTarget::TweenTarget(const Component* component)
    : key(component), life(component ? component->lifeToken() : std::weak_ptr<void>()) {}

TweenTarget::TweenTarget(const SceneObject* object)
    : key(object), life(object ? object->lifeToken() : std::weak_ptr<void>()) {}

TweenTarget::TweenTarget(const Transform* transform)
    : TweenTarget(transform ? &transform->object() : static_cast<const SceneObject*>(nullptr)) {}

}  // namespace engine
