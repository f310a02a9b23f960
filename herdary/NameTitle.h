#pragma once
// The title of a card laid out like a person's card (rabbits, cages), by which the delete
// question names it.

#include <string>

#include "herdary/Fields.h"
#include "storage/QXBFields.h"

namespace herdary {

// "ФМ", "ИЯ" and "ОЧ" joined by single blanks, untrimmed; a missing field counts as empty.
inline std::string NameTitle(qx::TQXBFields& card) {
  return card.GetField(kFieldNickname) + " " + card.GetField(kFieldNamePart2) + " " +
         card.GetField(kFieldNamePart3);
}

}  // namespace herdary
