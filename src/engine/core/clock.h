#pragma once
// Real time, game time and the fixed physics step.

namespace engine {

class Clock {
 public:
  /// Length of one physics step in seconds of game time.
  static constexpr float kFixedStep = 0.02f;

  /// Seconds of real time since start.
  double realTime() const { return _realTime; }
  /// Seconds of game time since start (real time times the scale, frame by frame).
  double gameTime() const { return _gameTime; }
  /// Game-time scale; 0 stops game time, physics and game-time waits.
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  /// This frame's length in game seconds and in real seconds.
  float deltaTime() const { return _deltaTime; }
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  /// Frames completed since start.
  long frameCount() const { return _frameCount; }
  /// The frame rate the host aims at (60 unless the game sets it).
  int targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

  /// Starts a frame of the given real length; returns how many physics steps it owes.
  int BeginFrame(float realDelta);
  void EndFrame() { ++_frameCount; }

 private:
  double _realTime = 0, _gameTime = 0;
  float _timeScale = 1, _deltaTime = 0, _unscaledDeltaTime = 0;
  double _accumulator = 0;
  long _frameCount = 0;
  int _targetFrameRate = 60;
};

}  // namespace engine
