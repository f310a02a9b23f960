/*
 * Keeps one library's clone records in a singly linked list. Create numbers each new record and
 * puts it at the head, Find searches by number, and Free and FreeAll detach records from the list
 * before destroying them.
 */
#include "modules/HeadVar.h"

#include <algorithm>

#include "modules/Siblings.h"

namespace qx {

THeadVarItem::THeadVarItem(int32_t cloneId, const std::string& fileName, int32_t year)
    : CloneId(cloneId), FileName(fileName), Year(year) {}

THeadVarItem::~THeadVarItem() {
  Release();
}

void THeadVarItem::Release() {
  // The use object is freed before the sibling wrappers are shut down.
  Use.reset();
  ReleaseSiblings(*this);
}

THeadVarItem& THeadVarList::Create(const std::string& fileName, int32_t year) {
  int32_t next = 0;
  // Example: clones 0 and 3 give 4. A freed number is reused only when it was the largest.
  for (const THeadVarItem& item : items_) next = std::max(next, item.CloneId + 1);
  return items_.emplace_front(next, fileName, year);
}

THeadVarItem* THeadVarList::Find(int32_t cloneId) {
  for (THeadVarItem& item : items_) {
    if (item.CloneId == cloneId) return &item;
  }
  return nullptr;
}

void THeadVarList::Free(int32_t cloneId) {
  std::forward_list<THeadVarItem> freed;
  for (auto before = items_.before_begin(), it = items_.begin(); it != items_.end();
       before = it++) {
    if (it->CloneId == cloneId) {
      // The record moves into `freed`, which destroys it on return, after it has already left
      // `items_`.
      freed.splice_after(freed.before_begin(), items_, before);
      return;
    }
  }
}

void THeadVarList::FreeAll() {
  std::forward_list<THeadVarItem> freed;
  // The swap empties `items_` first, and the records are destroyed when `freed` goes out of scope.
  freed.swap(items_);
}

}  // namespace qx
