#pragma once
// Choosing a rabbit from this module's own list (a father, a mother, the male of a mating):
// the list window in its choosing mode, listing only the rabbits of one sex.

#include <QIcon>
#include <string>

namespace qx {
class THeadVarItem;
}

namespace herdary {

struct TPickedRabbit {
  std::string Code;      // "К"
  std::string Nickname;  // "ФМ"; empty when the card has none
  std::string Pedigree;  // "ДНК"; empty when the card has none
};

// Shows the rabbit list of the clone (alarmed) for choosing, only rabbits whose sex is `sex`,
// starting on the card `start` (empty: none). True when a rabbit was chosen; its fields are
// then read from the card file into `picked`.
bool PickRabbit(qx::THeadVarItem& clone, const QIcon& icon, const std::string& sex,
                const std::string& start, TPickedRabbit& picked);

}  // namespace herdary
