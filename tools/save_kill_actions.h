#pragma once
// The player-action modes of save_kill_stress (see save_kill_actions.cpp).

#include <filesystem>

enum class KillAction { Purchase, Use, WonLevel };

/// "purchase", "use" or "won".
const char* KillActionName(KillAction action);

/// Kills the game `kills` times, each a random 0-30 ms after the action's OK, and checks each
/// next start; prints one line of figures. 0 when every action was found whole, 1 otherwise.
int RunActionKills(const std::filesystem::path& folder, long kills, long seed, KillAction action);
