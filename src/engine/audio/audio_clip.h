#pragma once
// A sound loaded from the assets: its resource path, its length, and (when an audio device is
// open) its decoded samples for the mixer.

#include <memory>
#include <string>

#include "engine/io/assets.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  /// A clip of the given length read from `file`; the samples are decoded on demand.
  /// An empty `file` gives a clip without samples: the silent backend plays it for its length,
  /// the mixer plays nothing (useful in tests).
  AudioClip(std::string name, double lengthSeconds, std::string file = {});

  /// The resource path it was loaded by (e.g. "Audio/SFX/BallSpawn").
  const std::string& name() const { return _name; }
  /// Length in seconds.
  double length() const { return _length; }
  /// The file it came from; empty for a clip without samples.
  const std::string& file() const { return _file; }

  /// The samples in the open mixer device's format, decoded on first call; nullptr when no
  /// device is open or the file cannot be decoded (logged once).
  Mix_Chunk* chunk() const { return Decode(MissReport::Log); }
  /// chunk(), with a failed decode logged only when `report` says so.
  Mix_Chunk* Decode(MissReport report) const;

 private:
  std::string _name;
  double _length;
  std::string _file;
  mutable std::shared_ptr<Mix_Chunk> _chunk;
  mutable bool _decodeFailed = false;
};

}  // namespace engine
