#pragma once
// Marks the object that hears the game's sounds. Sounds are mixed flat (spatial blend is kept
// on each source but not applied), so the listener's position does not change what is heard;
// the component exists so that scenes say where the ear is, as the game's audio manager does.

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {};

}  // namespace engine
