#include "storage/QXBPageCache.h"

#include <algorithm>

namespace qx {

void TQXBPageCache::Reset(std::int32_t blockSize) {
  chunkBytes_ = blockSize * kBlocksPerChunk;
  slots_.clear();
  spare_.reset();
}

bool TQXBPageCache::Chunk(std::int64_t chunk, std::string_view& bytes) const {
  if (chunk < 0 || chunk >= static_cast<std::int64_t>(slots_.size())) return false;
  const Slot& slot = slots_[chunk];
  if (slot.size < 0) return false;
  bytes = std::string_view(slot.bytes.get(), static_cast<std::size_t>(slot.size));
  return true;
}

char* TQXBPageCache::Buffer(std::int64_t chunk) {
  if (chunk >= static_cast<std::int64_t>(slots_.size())) slots_.resize(chunk + 1);
  Slot& slot = slots_[chunk];
  if (!slot.bytes) slot.bytes = std::move(spare_);
  // new char[] leaves the bytes as they are: no clearing of memory the read overwrites.
  if (!slot.bytes) slot.bytes.reset(new char[static_cast<std::size_t>(chunkBytes_)]);
  slot.size = -1;
  return slot.bytes.get();
}

void TQXBPageCache::ReleaseBefore(std::int64_t chunk) {
  const std::int64_t end = std::min<std::int64_t>(chunk, static_cast<std::int64_t>(slots_.size()));
  for (std::int64_t i = 0; i < end; ++i) {
    Slot& slot = slots_[i];
    if (!slot.bytes) continue;
    if (!spare_) {
      spare_ = std::move(slot.bytes);
    } else {
      slot.bytes.reset();
    }
    slot.size = -1;
  }
}

void TQXBPageCache::Loaded(std::int64_t chunk, std::int64_t size) { slots_[chunk].size = size; }

void TQXBPageCache::Update(std::int64_t areaOffset, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::int64_t chunk = ChunkOf(areaOffset);
    const std::int64_t inChunk = areaOffset - chunk * chunkBytes_;
    const std::int64_t take = std::min<std::int64_t>(bytes.size(), chunkBytes_ - inChunk);
    if (chunk < static_cast<std::int64_t>(slots_.size()) && slots_[chunk].size >= 0) {
      Slot& slot = slots_[chunk];
      // Bytes written past the loaded end (a block appended to the file) extend the chunk when
      // they follow on directly; a gap would mean unknown bytes, so the chunk is dropped.
      if (inChunk > slot.size) {
        slot.size = -1;
      } else {
        std::copy_n(bytes.data(), take, slot.bytes.get() + inChunk);
        slot.size = std::max(slot.size, inChunk + take);
      }
    }
    bytes.remove_prefix(static_cast<std::size_t>(take));
    areaOffset += take;
  }
}

}  // namespace qx
