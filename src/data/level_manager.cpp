/*
 * Looks up levels and turns a caught percentage into stars. The current mode, band and level are
 * stored separately and setting one leaves the others alone, so callers must keep them in step:
 * nextLevel searches the current mode, while the pass mark and stars follow the current band,
 * whatever level is current. The lists must be filled before Load, which visits only the levels
 * then present.
 */
#include "data/level_manager.h"

#include <bit>
#include <cstdint>

#include "engine/core/log.h"

namespace {

// The star factors are fixed to the bit: 0x3F666667 is one step above the single-precision
// value nearest to 0.9, so 96.5 in EASY earns 2 stars, not 3.
constexpr float kThreeStarFactor = std::bit_cast<float>(uint32_t{0x3F666667});
constexpr float kTwoStarFactor = std::bit_cast<float>(uint32_t{0x3F19999A});
constexpr float kEffectDarkening = 0.6f;

}  // namespace

LevelPtr LevelManager::nextLevel() const {
  if (!_currentLevel) return nullptr;
  // The search covers the whole mode, so the result may lie in another band; the current band is
  // not moved along with it.
  return GetLevel(_currentMode, _currentLevel->id + 1);
}

void LevelManager::Load() {
  for (auto* modeData : {&normalLevelData, &reverseLevelData})
    for (LevelObjectData& band : *modeData)
      for (const LevelPtr& level : band.levelList)
        if (level) level->Load();
}

const std::vector<LevelObjectData>& LevelManager::ModeData(Mode mode) const {
  return mode == Mode::NORMAL ? normalLevelData : reverseLevelData;
}

LevelPtr LevelManager::GetLevel(Mode mode, int levelID) const {
  for (const LevelObjectData& band : ModeData(mode))
    if (LevelPtr level = GetLevelByID(band, levelID)) return level;
  return nullptr;
}

LevelPtr LevelManager::GetLevel(Mode mode, LevelType type, int levelID) const {
  const LevelObjectData* band = GetLevelObjectDataType(ModeData(mode), type);
  return band ? GetLevelByID(*band, levelID) : nullptr;
}

const LevelObjectData* LevelManager::GetLevelObjectDataType(
    const std::vector<LevelObjectData>& data, LevelType type) {
  // The returned pointer refers into data and must not be kept once that vector changes.
  for (const LevelObjectData& band : data)
    if (band.type == type) return &band;
  return nullptr;
}

LevelPtr LevelManager::GetLevelByID(const LevelObjectData& data, int ID) {
  for (const LevelPtr& level : data.levelList)
    if (level && level->id == ID) return level;
  return nullptr;
}

engine::Color LevelManager::BandColor(LevelType type) const {
  // levelColor is public and can be shortened, so its size is checked before the lookup.
  auto index = static_cast<size_t>(type);
  if (index >= levelColor.size()) {
    engine::Log::Warning("No colour for band {}", LevelTypeName(type));
    return engine::Color::White();
  }
  return levelColor[index];
}

void LevelManager::SetCameraBackground(LevelType type) {
  // Without a connected camera the background step is skipped, but the effect colour still
  // changes.
  if (applyCameraBackground) applyCameraBackground(BandColor(type));
  SetEffectColor(type);
}

void LevelManager::SetEffectColor(LevelType type) {
  engine::Color c = BandColor(type);
  if (particleEffectMaterial)
    particleEffectMaterial->color = {c.r * kEffectDarkening, c.g * kEffectDarkening,
                                     c.b * kEffectDarkening, c.a * kEffectDarkening};
}

float LevelManager::GetLevelPercentageCompletion() const {
  switch (_currentLevelType) {
    case LevelType::EASY:
      return 65;
    case LevelType::NORMAL:
      return 55;
    case LevelType::HARD:
      return 50;
  }
  return 50;
}

int32_t LevelManager::ComputeStars(float percentage) const {
  // EASY passes at 65, so the span is 35 and the marks sit about 31.5 and 21 above the pass mark:
  // 90 is 25 above and earns 2 stars, 65 earns 1, and 64 gives -1 and earns 0.
  const float passMark = GetLevelPercentageCompletion();
  const float span = 100.0f - passMark;
  const float above = percentage - passMark;
  // Each product is stored as a float first, so no wider intermediate decides a mark.
  const float threeStars = span * kThreeStarFactor;
  const float twoStars = span * kTwoStarFactor;
  if (above >= threeStars) return 3;
  if (above >= twoStars) return 2;
  if (above >= 0) return 1;
  return 0;
}
