#pragma once
// The level catalogue: every level by mode and band with its progress, the selection the
// screens share (mode, band, level), the pass mark and star rule, and the band colours.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_types.h"
#include "core/mono_singleton.h"
#include "data/level_object_data.h"
#include "engine/core/math.h"

/// The material that particle effects share; its colour follows the current band.
struct EffectMaterial {
  engine::Color color = engine::Color::White();
};

class LevelManager : public MonoSingleton<LevelManager> {
 public:
  /// The bands of each mode, one entry per band in band order (EASY, NORMAL, HARD); set by the
  /// scene from the level catalogue file.
  std::vector<LevelObjectData> normalLevelData;
  std::vector<LevelObjectData> reverseLevelData;
  /// The bands' own colours (green, blue, pink), indexed by the LevelType value; tools that
  /// draw the levels outside a game use them too.
  static constexpr std::array<engine::Color, 3> kBandColors = {
      engine::Color{0.30f, 0.69f, 0.31f, 1}, engine::Color{0.13f, 0.59f, 0.95f, 1},
      engine::Color{0.91f, 0.12f, 0.39f, 1}};
  /// One colour per band, indexed by the LevelType value.
  std::vector<engine::Color> levelColor{kBandColors.begin(), kBandColors.end()};
  /// Shared with the particle effects of the scene.
  std::shared_ptr<EffectMaterial> particleEffectMaterial = std::make_shared<EffectMaterial>();
  /// Paints the main camera's background; connected by the scene that owns the camera.
  std::function<void(engine::Color)> applyCameraBackground;

  Mode currentMode() const { return _currentMode; }
  void SetMode(Mode mode) { _currentMode = mode; }
  LevelType currentLevelType() const { return _currentLevelType; }
  void SetLevelType(LevelType type) { _currentLevelType = type; }
  const LevelPtr& currentLevel() const { return _currentLevel; }
  void SetLevel(LevelPtr level) { _currentLevel = std::move(level); }
  /// The level with the current level's id + 1 in the current mode; null after the last level
  /// or when no level is current.
  LevelPtr nextLevel() const;

  /// Loads the progress of every level: the NORMAL mode's bands, then the REVERSE mode's.
  void Load();
  /// The level of that id in the mode, searching every band; null when there is none.
  LevelPtr GetLevel(Mode mode, int levelID) const;
  /// The level of that id in that band of the mode; null when there is none.
  LevelPtr GetLevel(Mode mode, LevelType type, int levelID) const;

  /// The band's colour on the camera background, then SetEffectColor(type).
  void SetCameraBackground(LevelType type);
  /// The band's colour with all four components times 0.6 on the effect material.
  void SetEffectColor(LevelType type);

  /// Percentage of a level's balls needed to pass it in the current band: EASY 65, NORMAL 55,
  /// HARD 50.
  float GetLevelPercentageCompletion() const;
  /// Stars, 0 to 3, that a caught percentage earns in the current band (single precision).
  int32_t ComputeStars(float percentage) const;

 private:
  const std::vector<LevelObjectData>& ModeData(Mode mode) const;
  static const LevelObjectData* GetLevelObjectDataType(const std::vector<LevelObjectData>& data,
                                                       LevelType type);
  static LevelPtr GetLevelByID(const LevelObjectData& data, int ID);
  engine::Color BandColor(LevelType type) const;

  Mode _currentMode = Mode::NORMAL;
  LevelType _currentLevelType = LevelType::EASY;
  LevelPtr _currentLevel;
};
