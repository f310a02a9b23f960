#pragma once
// The title of a card laid out like a person's card (rabbits, cages), by which the delete
// question names it.

#include <string>

#include "schema/CommonFields.h"
#include "storage/QXBFields.h"

namespace qx::schema {

// "ФМ", "ИЯ" and "ОЧ" joined by single blanks, untrimmed; a missing field counts as empty.
inline std::string PersonTitle(TQXBFields& card) {
  return card.GetField(kFieldNickname) + " " + card.GetField(kFieldNamePart2) + " " +
         card.GetField(kFieldNamePart3);
}

}  // namespace qx::schema
