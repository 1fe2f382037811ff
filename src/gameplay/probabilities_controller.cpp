/*
 * Answers yes-or-no chances and picks an index from a list of chances. The pickers turn the list
 * into running sums, kept in a member that each call rebuilds, and return the first index whose
 * sum reaches a random draw.
 */
#include "gameplay/probabilities_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

bool ProbabilitiesController::ProbabilityCheck(float itemProbability) {
  // A draw at or below the value passes; draws start at 1, so a chance of 0 never does.
  return itemProbability >= engine().random().Range(1.0f, 101.0f);
}

bool ProbabilitiesController::MakeCumulativeProbability(const std::vector<float>& probability) {
  cumulativeProbability.clear();
  float sum = 0;
  for (float p : probability) {
    sum += p;
    cumulativeProbability.push_back(sum);
    // Leaves the sums built so far in the member; GetItemByProbability then returns -1 without
    // drawing.
    if (sum > 100) {
      engine::Log::Error("Probabilities exceed 100%");
      return false;
    }
  }
  return true;
}

// For sums 20, 50, 80 a draw of 35 gives index 1, and a draw of 90 gives -1, meaning no item.
int ProbabilitiesController::FirstAtLeast(const std::vector<float>& sums, int r) {
  for (size_t i = 0; i < sums.size(); ++i)
    if (sums[i] >= static_cast<float>(r)) return static_cast<int>(i);
  return -1;
}

int ProbabilitiesController::GetItemByProbability(const std::vector<float>& probability) {
  if (!MakeCumulativeProbability(probability)) return -1;
  return FirstAtLeast(cumulativeProbability, engine().random().Range(1, 101));
}

float ProbabilitiesController::GetprobabilityByRarityModifer(
    const std::vector<float>& probabilityRarity) {
  float total = 0;
  for (float p : probabilityRarity) total += p;
  // Scales weights to percent: 1 and 3 give 25, hence running sums 25 and 100. The weights must
  // not add up to zero.
  return 100 / total;
}

void ProbabilitiesController::MakeCumulativeByProbabilityRarity(
    const std::vector<float>& probabilityRarity) {
  cumulativeByRarity.clear();
  float modifier = GetprobabilityByRarityModifer(probabilityRarity);
  float sum = 0;
  for (float p : probabilityRarity) {
    sum += modifier * p;
    cumulativeByRarity.push_back(sum);
  }
}

int ProbabilitiesController::GetItemByProbabilityRarity(
    const std::vector<float>& probabilityRarity) {
  MakeCumulativeByProbabilityRarity(probabilityRarity);
  return FirstAtLeast(cumulativeByRarity, engine().random().Range(1, 101));
}

bool ProbabilitiesController::OneInProbability(int In) {
  return engine().random().Range(1, In + 1) < 2;
}

bool ProbabilitiesController::ChanceInProbability(int In, int chance) {
  // With In = 10 and chance = 3, draws of 1, 2 and 3 pass.
  return engine().random().Range(1, In + 1) <= chance;
}
