#pragma once
// The indexed pictures a column list draws from: a chain of entries behind an empty head,
// each a picture with the colour that is transparent in it. Pictures are shared values, so an
// entry made from a form's picture and the form keep one copy between them.

#include <QColor>
#include <QPixmap>
#include <memory>

namespace qx {

struct TQXImageItem {
  int Index = -1;
  QPixmap Bitmap;
  QColor Transparent;
  // Bitmap with its transparent colour masked out, made once when the entry is made.
  QPixmap Masked;
  std::unique_ptr<TQXImageItem> Next;
};

class TQXImageList {
 public:
  TQXImageList();

  // An entry for `index` in front of `next`, whose entries are renumbered index+1, index+2, ...
  // Lists are built innermost-last and hung behind the head with Hang.
  static std::unique_ptr<TQXImageItem> Add(int index, const QPixmap& bitmap,
                                           std::unique_ptr<TQXImageItem> next,
                                           const QColor& transparent);
  // Frees every entry behind the head.
  void Clear();
  // Replaces the entries behind the head by `chain`.
  void Hang(std::unique_ptr<TQXImageItem> chain);
  // The entry of `index`, or nullptr (always for -1).
  const TQXImageItem* Find(int index) const;

 private:
  std::unique_ptr<TQXImageItem> head_;
};

}  // namespace qx
