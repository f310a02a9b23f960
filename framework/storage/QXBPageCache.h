#pragma once
// The block area as read during one open period. Between BaseOpen and BaseClose no other
// program can write the file, so what was read stays true: reads are served from chunks of
// the file loaded once, and the engine's own writes update them. Dropped at close.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qx {

class TQXBPageCache {
 public:
  // Chunks hold whole blocks: blockSize * kBlocksPerChunk bytes of the block area.
  static constexpr std::int64_t kBlocksPerChunk = 256;

  void Reset(std::int32_t blockSize);
  std::int64_t ChunkBytes() const { return chunkBytes_; }
  std::int64_t ChunkOf(std::int64_t areaOffset) const { return areaOffset / chunkBytes_; }
  // The loaded bytes of a chunk (shorter than ChunkBytes at the end of the file); false when
  // it is not loaded.
  bool Chunk(std::int64_t chunk, std::string_view& bytes) const;
  // A buffer of ChunkBytes for loading a chunk, not cleared first (the file's bytes fill it);
  // Loaded then records how many bytes it holds.
  char* Buffer(std::int64_t chunk);
  void Loaded(std::int64_t chunk, std::int64_t size);
  // Puts bytes written at an offset of the block area into the loaded chunks.
  void Update(std::int64_t areaOffset, std::string_view bytes);
  // Drops the chunks before this one (views into them end): a forward walk holds only the
  // chunks it is reading, not the whole file. Their bytes are read again when needed.
  void ReleaseBefore(std::int64_t chunk);

 private:
  struct Slot {
    std::unique_ptr<char[]> bytes;  // ChunkBytes long; stays put, so views into it stay valid
    std::int64_t size = -1;         // -1: not loaded
  };

  std::int64_t chunkBytes_ = 0;
  std::vector<Slot> slots_;
  std::unique_ptr<char[]> spare_;  // a released chunk's buffer, taken by the next load
};

}  // namespace qx
