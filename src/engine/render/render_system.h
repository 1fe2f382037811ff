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
// A headless run may draw only the frames something looks at (Engine::DrawFrame): a screenshot
// then draws the frame before it reads the surface.
//
// Screenshots: the surface always holds the last complete frame between frames (off-screen,
// the software surface itself; on a window, Graphics draws into a frame texture that Present
// copies to the window), so a screenshot is that frame exactly, world and UI.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/status.h"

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

  /// Made by Engine::InstallGraphics; registers the screenshot writer with the engine's
  /// automation. Precondition: graphics outlives the engine's objects (declare it before the
  /// engine).
  RenderSystem(Engine& engine, Graphics& graphics);
  ~RenderSystem() override;

  Graphics& graphics() const { return *_graphics; }
  /// Draws on another surface from the next frame on.
  void Attach(Graphics& graphics) { _graphics = &graphics; }

  /// Ages every particle burst of an active object by this frame's game time.
  void LateFrame() override;
  /// Clears and draws the world.
  void Render() override;
  /// Writes the surface's last complete frame as a PNG (drawn first when the engine draws
  /// only on demand); false with a reason.
  Status SaveScreenshot(const std::string& path);

  /// Renderers drawn for the last frame, in drawing order (tests, tools); draws the frame
  /// first when it waits to be drawn.
  const std::vector<const Renderer*>& lastDrawn() const;

 private:
  void CollectVisible(std::vector<Renderer*>& out) const;

  Engine& _engine;
  Graphics* _graphics;
  std::vector<const Renderer*> _lastDrawn;
};

}  // namespace engine
