#pragma once
// Turns the window's SDL events into the engine's input: the left mouse button is finger 0,
// touch-screen fingers are 1, 2, ... in the order they land, and typed text goes to the UI's
// focused input field. Positions become pixels of the renderer's output with the origin at the
// bottom-left corner, as the engine's touches want.

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace catchfall {

class EventTranslator {
 public:
  /// Window size in SDL's window coordinates and the renderer's output size in pixels (they
  /// differ on high-density displays). Preconditions: all positive.
  void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

  /// Queues what the event means for the engine's touches, or hands typed text, backspace and
  /// return (which ends the editing) to the field the engine's UI has focused; other events,
  /// and text while no field has the focus, are ignored.
  void Translate(const SDL_Event& event, engine::Engine& engine);

  /// Number of touch-screen fingers down now (not counting the mouse).
  int fingersDown() const { return static_cast<int>(_fingers.size()); }

 private:
  /// SDL's window coordinates, or its touch coordinates (0..1 of the window), both from the
  /// top-left, as output pixels from the bottom-left.
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromNormalised(float x, float y) const;
  void Mouse(const SDL_Event& event, engine::Input& input);
  void Finger(const SDL_Event& event, engine::Input& input);
  /// Lifts everything held as cancelled (the window lost the focus mid-touch).
  void CancelAll(engine::Input& input);
  static void Type(const SDL_Event& event, engine::Engine& engine);
  int FingerFor(SDL_FingerID id, bool claim);

  int _windowW = 1, _windowH = 1, _outputW = 1, _outputH = 1;
  bool _mouseDown = false;
  engine::Vec2 _mouseAt;
  /// SDL finger id -> engine finger number, and the last position of each.
  struct Held {
    SDL_FingerID id;
    int finger;
    engine::Vec2 at;
  };
  std::vector<Held> _fingers;
};

}  // namespace catchfall
