#pragma once
// The world pass of every frame: clears the surface with the main camera's background and
// draws every visible renderer of the loaded scenes through that camera, lowest sorting order
// first and hierarchy order within an order. The UI draws after it into the same surface.
// It also ages particle bursts on game time and answers the automation driver's screenshots.
//
// The camera's view is computed from the engine's screen size (as the game's screen world
// rectangle is) and stretched onto the surface, so the screen's edges are the surface's edges
// even when the surface has other pixel dimensions (a small headless surface, a high-DPI
// window). Camera rotation is ignored.
//
// Screenshots: the surface always holds the last complete frame between frames (off-screen,
// the software surface itself; on a window, Graphics draws into a frame texture that Present
// copies to the window), so a screenshot is that frame exactly, world and UI.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/status.h"
#include "engine/render/procedural_textures.h"

namespace engine {

class Camera;
class Engine;
class Graphics;
class ParticleBurst;
class Renderer;

class RenderSystem : public EngineSystem {
 public:
  /// Background when no camera is active: the menus' deep navy.
  static constexpr Color kNoCameraBackground{0.09f, 0.11f, 0.20f, 1};

  /// Precondition: graphics outlives the engine's objects (declare it before the engine).
  explicit RenderSystem(Graphics& graphics);
  ~RenderSystem() override;

  /// Adds the render system at SystemPriority::kWorldRender (or points the existing one at
  /// graphics), makes graphics the current surface, makes the procedural textures and
  /// registers the screenshot writer with the automation driver.
  static RenderSystem& Install(Engine& engine, Graphics& graphics);

  /// The installed system's procedural textures; a surface-less set when none is installed,
  /// so game code can make sprites (with sizes, without textures) in tests.
  static ProceduralTextures& Textures();

  Graphics& graphics() const { return *_graphics; }
  ProceduralTextures& textures() { return *_textures; }

  /// Ages every particle burst of an active object by this frame's game time.
  void LateFrame() override;
  /// Clears and draws the world.
  void Render() override;
  /// Writes the surface's last complete frame as a PNG; false with a reason.
  Status SaveScreenshot(const std::string& path);

  /// Renderers drawn by the last Render, in drawing order (tests, tools).
  const std::vector<const Renderer*>& lastDrawn() const { return _lastDrawn; }

 private:
  void Attach(Graphics& graphics);
  void CollectVisible(std::vector<Renderer*>& out) const;

  Graphics* _graphics;
  std::unique_ptr<ProceduralTextures> _textures;
  std::vector<const Renderer*> _lastDrawn;
};

}  // namespace engine
