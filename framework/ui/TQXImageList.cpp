/*
 * Builds and searches the picture chain. Add makes one entry, with its masked copy, in front of a
 * chain and renumbers that chain to follow it, so building from the last entry to the first yields
 * consecutive indices. Hang swaps the whole chain behind the empty head, and Find walks it
 * linearly.
 */
#include "ui/TQXImageList.h"

#include <QBitmap>

namespace qx {

TQXImageList::TQXImageList() : head_(std::make_unique<TQXImageItem>()) {}

std::unique_ptr<TQXImageItem> TQXImageList::Add(int index, const QPixmap& bitmap,
                                                std::unique_ptr<TQXImageItem> next,
                                                const QColor& transparent) {
  auto item = std::make_unique<TQXImageItem>();
  item->Index = index;
  item->Bitmap = bitmap;
  item->Transparent = transparent;
  item->Masked = bitmap;
  if (!bitmap.isNull()) {
    // MaskInColor makes every pixel of the transparent colour see-through in the masked copy.
    item->Masked.setMask(bitmap.createMaskFromColor(transparent, Qt::MaskInColor));
  }
  // Example: Add(3, ..., next) with two entries in `next` gives them the indices 4 and 5, whatever
  // they held before.
  int following = index;
  for (TQXImageItem* entry = next.get(); entry != nullptr; entry = entry->Next.get()) {
    entry->Index = ++following;
  }
  item->Next = std::move(next);
  return item;
}

void TQXImageList::Clear() {
  head_->Next.reset();
}

void TQXImageList::Hang(std::unique_ptr<TQXImageItem> chain) {
  Clear();
  head_->Next = std::move(chain);
}

const TQXImageItem* TQXImageList::Find(int index) const {
  if (index == -1) return nullptr;
  for (const TQXImageItem* entry = head_->Next.get(); entry != nullptr; entry = entry->Next.get()) {
    if (entry->Index == index) return entry;
  }
  return nullptr;
}

}  // namespace qx
