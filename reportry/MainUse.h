#pragma once
// The use item of the report definitions: its field dictionary and the title of a definition;
// a new file starts with the built-in reports. Its words for a card are the framework's
// ("карточка", ...), which are this module's.

#include <string>

#include "storage/QXBUseIt.h"

namespace reportry {

class TMainUse : public qx::TQXBUseIt {
 public:
  TMainUse();

  // The report's name, "ФМ".
  std::string CardTitle(int kind, qx::TQXBFields& card) override;

 protected:
  // Record 1: after the framework's entries, "ФМ" named " ", the list fields and "АЛГ"
  // removed, and the event rows' fields with their names.
  void FillSystemRecord(qx::TQXBase& card, int n) override;
  // Built-in report n: "!6" "Возраст кроликов", "!7" "Контрольная случка", "!8" "Пары для
  // случки"; each made by its algorithm (АЛГ "T") and protected (СПОТЧ "T").
  void FillInitRecord(qx::TQXBase& card, int n) override;
};

}  // namespace reportry
