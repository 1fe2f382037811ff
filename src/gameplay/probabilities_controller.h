#pragma once
// Chance tests and weighted picks on the game's shared random generator. Chances are
// percentages on a scale of 100, except the one-in-N tests.

#include <vector>

#include "engine/core/behaviour.h"

class ProbabilitiesController : public engine::Behaviour {
 public:
  /// Running sums built by the last weighted pick.
  std::vector<float> cumulativeProbability;
  /// Normalised running sums (ending at 100) built by the last rarity pick.
  std::vector<float> cumulativeByRarity;

  /// True when itemProbability >= r for r uniform in [1, 101]: 10 is true 9 % of the time,
  /// 1 or less practically never, 101 or more always.
  bool ProbabilityCheck(float itemProbability);
  /// Index picked by weights in percent (summing to at most 100), or -1 when the weights sum
  /// above 100 (logged) or the draw falls past the last running sum.
  int GetItemByProbability(const std::vector<float>& probability);
  /// Index picked by weights of any sum, normalised to 100; -1 for an empty list.
  int GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity);
  /// True with a chance of 1 in In.
  bool OneInProbability(int In);
  /// True with a chance of `chance` in In.
  bool ChanceInProbability(int In, int chance);

 private:
  /// Builds cumulativeProbability; false (and the error "Probabilities exceed 100%") as soon as
  /// a running sum passes 100.
  bool MakeCumulativeProbability(const std::vector<float>& probability);
  void MakeCumulativeByProbabilityRarity(const std::vector<float>& probabilityRarity);
  float GetprobabilityByRarityModifer(const std::vector<float>& probabilityRarity);
  static int FirstAtLeast(const std::vector<float>& sums, int r);
};
