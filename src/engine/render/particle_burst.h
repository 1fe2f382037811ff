#pragma once
// A short burst of small soft dots flying out from the object (the hit effect). It fires each
// time its object becomes active (and when it is attached to an active object), runs on game
// time, so it holds still while the game is paused, and draws in world space: the dots stay
// where they were thrown even if the object moves on. A burst started by activation is thrown
// at the next simulation step, from where the object stands then, so a pool may activate an
// object first and place it afterwards in the same frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Texture;

class ParticleBurst : public Renderer {
 public:
  struct Settings {
    /// Dots per burst.
    int count = 14;
    /// Seconds of game time a dot lives (each lives 70 to 100 % of it).
    float lifetime = 0.45f;
    /// Launch speed in world units per second (each gets 40 to 100 % of it).
    float speed = 3.0f;
    /// Diameter of a dot in world units at birth; it shrinks to endSize × size.
    float size = 0.18f;
    float endSize = 0.4f;
    /// Tint of the dots; its alpha is multiplied by startAlpha at birth fading to endAlpha.
    Color color = Color::White();
    float startAlpha = 1.0f;
    float endAlpha = 0.0f;
    /// Downward pull in world units per second squared (0: none).
    float gravity = 0.0f;
    /// Fire when the object becomes active.
    bool playOnActivate = true;
  };
  Settings settings;
  /// The dot picture; null draws the shared "glow" texture.
  std::shared_ptr<Texture> texture;

  /// Throws a fresh burst from the object's current world position (replacing any dots).
  void Play();
  /// Removes every dot at once (and a burst waiting to be thrown).
  void Stop() {
    _particles.clear();
    _pending = false;
  }
  /// True while a burst waits to be thrown or any dot is alive.
  bool isPlaying() const { return (_pending && settings.playOnActivate) || !_particles.empty(); }
  int aliveCount() const { return static_cast<int>(_particles.size()); }

  /// Throws a waiting burst, then ages and moves the dots by dt seconds (the render system
  /// calls it every frame with game time).
  void Simulate(float dt);
  /// Every burst in existence, in the order they were made (the render system ages those that
  /// are active without walking the whole scene for them).
  static const std::vector<ParticleBurst*>& all();

  /// The box around the living dots (a zero-size box at the object when none live).
  Rect bounds() const override;
  void Draw(RenderContext& context) const override;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnActiveChanged(bool active) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  std::vector<Particle> _particles;
  // Bursts draw from their own sequence so effects never shift the game's random draws.
  uint32_t _seed = 0;
  bool _pending = false;
};

}  // namespace engine
