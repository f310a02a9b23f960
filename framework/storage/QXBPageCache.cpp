#include "storage/QXBPageCache.h"

#include <algorithm>

namespace qx {

void TQXBPageCache::Reset(std::int32_t blockSize) {
  chunkBytes_ = blockSize * kBlocksPerChunk;
  chunks_.clear();
  loaded_.clear();
}

const std::string* TQXBPageCache::Chunk(std::int64_t chunk) const {
  if (chunk < 0 || chunk >= static_cast<std::int64_t>(loaded_.size()) || !loaded_[chunk]) {
    return nullptr;
  }
  return &chunks_[chunk];
}

void TQXBPageCache::Store(std::int64_t chunk, std::string bytes) {
  if (chunk >= static_cast<std::int64_t>(chunks_.size())) {
    chunks_.resize(chunk + 1);
    loaded_.resize(chunk + 1, false);
  }
  chunks_[chunk] = std::move(bytes);
  loaded_[chunk] = true;
}

void TQXBPageCache::Update(std::int64_t areaOffset, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::int64_t chunk = ChunkOf(areaOffset);
    const std::int64_t inChunk = areaOffset - chunk * chunkBytes_;
    const std::int64_t take = std::min<std::int64_t>(bytes.size(), chunkBytes_ - inChunk);
    if (chunk < static_cast<std::int64_t>(loaded_.size()) && loaded_[chunk]) {
      std::string& data = chunks_[chunk];
      // Bytes written past the loaded end (a block appended to the file) extend the chunk when
      // they follow on directly; a gap would mean unknown bytes, so the chunk is dropped.
      if (inChunk > static_cast<std::int64_t>(data.size())) {
        loaded_[chunk] = false;
        data.clear();
      } else {
        if (inChunk + take > static_cast<std::int64_t>(data.size())) data.resize(inChunk + take);
        std::copy_n(bytes.data(), take, data.begin() + inChunk);
      }
    }
    bytes.remove_prefix(take);
    areaOffset += take;
  }
}

}  // namespace qx
