#pragma once
// The block area as read during one open period. Between BaseOpen and BaseClose no other
// program can write the file, so what was read stays true: reads are served from chunks of
// the file loaded once, and the engine's own writes update them. Dropped at close.

#include <cstdint>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace qx {

class TQXBPageCache {
 public:
  // Chunks hold whole blocks: blockSize * kBlocksPerChunk bytes of the block area.
  static constexpr std::int64_t kBlocksPerChunk = 1024;

  void Reset(std::int32_t blockSize);
  std::int64_t ChunkBytes() const { return chunkBytes_; }
  std::int64_t ChunkOf(std::int64_t areaOffset) const { return areaOffset / chunkBytes_; }
  // The loaded bytes of a chunk (shorter than ChunkBytes at the end of the file), or nullptr.
  const std::string* Chunk(std::int64_t chunk) const;
  void Store(std::int64_t chunk, std::string bytes);
  // Puts bytes written at an offset of the block area into the loaded chunks.
  void Update(std::int64_t areaOffset, std::string_view bytes);

 private:
  std::int64_t chunkBytes_ = 0;
  std::deque<std::string> chunks_;  // a deque keeps views into loaded chunks valid as it grows
  std::vector<bool> loaded_;
};

}  // namespace qx
