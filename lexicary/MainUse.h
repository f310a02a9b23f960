#pragma once
// The use item of a catalog file: its field dictionary, its words for a card and the title of
// an entry. One module serves both catalogs; the events catalog also starts with its reserved
// entries.

#include <string>

#include "schema/CardFiles.h"
#include "storage/QXBUseIt.h"

namespace lexicary {

class TMainUse : public qx::TQXBUseIt {
 public:
  // "событие", "события", ... for both catalogs; the empty text for any other form.
  std::string CardWord(int kind, int form) override;
  // The entry's name, "НАЗ".
  std::string CardTitle(int kind, qx::TQXBFields& card) override;

 protected:
  // Record 1: after the framework's entries, "НАЗ" and "ПРМ" with their names.
  void FillSystemRecord(qx::TQXBase& card, int n) override;
  // Right before a new file's initial entries are written: the events catalog gets the
  // reserved events, any other catalog none. (The file name is set after the use item is made,
  // so this is the first moment it is known for certain.)
  void SystemRecordDone(qx::TQXBase& card) override;
  // Reserved event n: "!0" "Окрол", "!1" "Отсадка", "!2" "Случка" (value kind "2"),
  // "!9" "Контрольная случка"; the others of value kind "0"; all protected.
  void FillInitRecord(qx::TQXBase& card, int n) override;
};

}  // namespace lexicary
