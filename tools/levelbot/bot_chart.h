#pragma once
// The difficulty curve as a PNG: the bot's median caught share of every level by its id, one
// line per mode with the spread as whiskers, the bands as coloured columns with their pass
// marks, drawn with the engine's software surface.

#include <string>
#include <vector>

#include "engine/core/status.h"
#include "levelbot/bot_report.h"

namespace levelbot {

engine::Status WriteChart(const std::vector<LevelRow>& rows, const std::string& path);

}  // namespace levelbot
