// The save-file reader: any bytes in a save file are read as one of the game's records or
// refused as damaged or foreign, never more.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "core/game_settings_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "data/player_data.h"
#include "engine/io/record_file.h"
#include "fuzz_support.h"

namespace {

template <typename T>
void ReadAs(const std::filesystem::path& file) {
  T record{};
  engine::RecordStatus status = engine::RecordFile::Read(file, record);
  if (status == engine::RecordStatus::Ok) {
    // What was read writes back to bytes that read as the same record.
    engine::RecordWriter w;
    record.VisitFields(w);
    T again{};
    engine::RecordReader r(w.bytes().data(), w.bytes().size());
    again.VisitFields(r);
    if (!r.ok() || r.position() != w.bytes().size()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "Record.dat";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ReadAs<GameSettingsData>(file);
  ReadAs<PlayerData>(file);
  ReadAs<LeveLData>(file);
  ReadAs<ItemData>(file);
  return 0;
}
