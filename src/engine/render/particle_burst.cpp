/*
 * Keeps a list of short-lived dots and draws each as a tinted square. Activation merely marks a
 * burst as waiting; the next Simulate throws it through Play, and later calls age, move and remove
 * its dots. Attached bursts stand in one list of plain pointers, so OnDetach has to take out what
 * OnAttach put in before the object goes.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"

namespace engine {

namespace {
// Built on the first call, so it is ready however early a burst is attached.
std::vector<ParticleBurst*>& Bursts() {
  static std::vector<ParticleBurst*> bursts;
  return bursts;
}
}  // namespace

const std::vector<ParticleBurst*>& ParticleBurst::all() { return Bursts(); }

void ParticleBurst::OnAttach() {
  _pending = activeInHierarchy();
  Bursts().push_back(this);
}

void ParticleBurst::OnDetach() { std::erase(Bursts(), this); }

void ParticleBurst::OnActiveChanged(bool active) {
  Stop();
  // Set after Stop, which clears the flag; the other way round no activation would throw a burst.
  _pending = active;
}

void ParticleBurst::Play() {
  _particles.clear();
  _pending = false;
  // Every burst gets the next seed, so a run replays its effects exactly.
  _seed = static_cast<uint32_t>(engine().effectsRandom().generator()());
  std::minstd_rand random(_seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vec2 origin = transform().position().xy();
  int count = std::max(0, settings.count);
  for (int i = 0; i < count; ++i) {
    // Angle, speed and life are drawn in this order for each dot; reordering the draws changes how
    // every seed looks.
    float angle = 360.0f * unit(random);
    float speed = settings.speed * (0.4f + 0.6f * unit(random));
    // The floor keeps the lifetime above 0, because Draw divides by it.
    float life = std::max(0.001f, settings.lifetime * (0.7f + 0.3f * unit(random)));
    _particles.push_back({origin, Rotate({speed, 0}, angle), 0, life});
  }
}

void ParticleBurst::Simulate(float dt) {
  if (_pending) {
    if (settings.playOnActivate) {
      Play();
      return;  // a fresh burst shows its first frame at the origin
    }
    // With playOnActivate off the wait ends here, so switching it on later does not fire for an
    // old activation.
    _pending = false;
  }
  if (dt <= 0 || _particles.empty()) return;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity changes before position: with gravity 10 and dt 0.1, a dot at rest drops 0.1 units
    // in its first step.
    p.velocity.y -= settings.gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

Rect ParticleBurst::bounds() const {
  if (_particles.empty()) {
    Vec2 p = transform().position().xy();
    return {p.x, p.y, 0, 0};
  }
  Vec2 lo = _particles[0].position, hi = lo;
  for (const Particle& p : _particles) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
  }
  float r = settings.size / 2;
  return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

void ParticleBurst::Draw(RenderContext& context) const {
  if (_particles.empty()) return;
  const Texture* dot = texture.get();
  std::shared_ptr<Texture> shared;
  if (!dot && context.textures) {
    // The local pointer holds the shared picture until the draw call is done, since dot does not
    // own it.
    shared = context.textures->Get("glow");
    dot = shared.get();
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(_particles.size() * 4);
  indices.reserve(_particles.size() * 6);
  for (const Particle& p : _particles) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float half = settings.size * Lerp(1.0f, settings.endSize, t) / 2;
    Color c = settings.color.WithAlpha(settings.color.a *
                                       Lerp(settings.startAlpha, settings.endAlpha, t));
    Vec2 tl = context.view.ToPixels({p.position.x - half, p.position.y + half});
    Vec2 br = context.view.ToPixels({p.position.x + half, p.position.y - half});
    int base = static_cast<int>(vertices.size());
    vertices.push_back({tl, c, {0, 0}});
    vertices.push_back({{br.x, tl.y}, c, {1, 0}});
    vertices.push_back({br, c, {1, 1}});
    vertices.push_back({{tl.x, br.y}, c, {0, 1}});
    // Two triangles over four corners: the second dot has base 4 and gets 4, 5, 6 and 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  context.graphics.DrawTriangles(dot, vertices, indices);
}

}  // namespace engine
