/*
 * Turns local position, rotation and scale into world values by walking up the parents, and world
 * values back into local ones. Each change stamps its transform from one shared clock. The cached
 * world matrix is checked against the newest stamp on the path to the root, so a setter never has
 * to visit children.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

// The product applies o first, then this one, hence parent * local below.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis has no inverse; the default Affine2 is returned instead.
  if (det == 0) return {};
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Uses the inverted linear part, so it must follow the four lines above.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
  float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace {
// Readings of the transforms' shared clock; 0 is before any change.
uint64_t gTransformClock = 0;
}  // namespace

uint64_t Transform::clockNow() { return gTransformClock; }

void Transform::Changed() { _version = ++gTransformClock; }

uint64_t Transform::chainVersion() const {
  uint64_t latest = _version;
  for (const SceneObject* p = _owner.parent(); p; p = p->parent())
    latest = std::max(latest, p->transform()._version);
  return latest;
}

void Transform::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  Changed();
}
void Transform::SetLocalRotation(float degrees) {
  _localRotation = degrees;
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  _localScale = s;
  Changed();
}

Affine2 Transform::LocalToWorld() const {
  const uint64_t now = gTransformClock;
  // Cached at 7 with the clock at 9: if the chain last changed at 5, the matrix still holds and is
  // restamped 9, sparing the walk until the next change anywhere.
  if (_worldAt != 0 && (_worldAt == now || chainVersion() <= _worldAt)) {
    _worldAt = now;
    return _world;
  }
  Affine2 local = Affine2::Trs(_localPosition.xy(), _localRotation, _localScale.xy());
  const SceneObject* parent = _owner.parent();
  _world = parent ? parent->transform().LocalToWorld() * local : local;
  _worldAt = now;
  return _world;
}

Vec3 Transform::position() const {
  const SceneObject* parent = _owner.parent();
  if (!parent) return _localPosition;
  Vec2 p = parent->transform().LocalToWorld().Apply(_localPosition.xy());
  // Depth simply adds up; parent rotation and scale do not touch it.
  return {p.x, p.y, parent->transform().position().z + _localPosition.z};
}

void Transform::SetPosition(Vec3 p) {
  const SceneObject* parent = _owner.parent();
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  Vec2 local = parent->transform().LocalToWorld().Inverse().Apply(p.xy());
  SetLocalPosition({local.x, local.y, p.z - parent->transform().position().z});
}

// Angles add without wrapping: 350 under 20 reads 370.
float Transform::rotation() const {
  const SceneObject* parent = _owner.parent();
  return parent ? parent->transform().rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees) {
  const SceneObject* parent = _owner.parent();
  SetLocalRotation(parent ? degrees - parent->transform().rotation() : degrees);
}

// Multiplies axis by axis and ignores rotation between levels.
Vec3 Transform::lossyScale() const {
  const SceneObject* parent = _owner.parent();
  if (!parent) return _localScale;
  Vec3 ps = parent->transform().lossyScale();
  return {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
}

}  // namespace engine
