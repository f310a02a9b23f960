/*
 * Opens the rabbit list in choosing mode for one sex and, when a card is chosen, reads its
 * nickname and pedigree from the card file through the clone's Use object.
 */
#include "herdary/RabbitPicker.h"

#include "herdary/Fields.h"
#include "herdary/MainView.h"
#include "modules/HeadVar.h"
#include "services/Strings.h"

namespace herdary {
namespace {

constexpr int kCardKind = 0;
constexpr int kPluralNominative = 256;

}  // namespace

bool PickRabbit(qx::THeadVarItem& clone, const QIcon& icon, const std::string& sex,
                const std::string& start, TPickedRabbit& picked) {
  // Without a Use object no list can be shown: the result is false and picked is left untouched.
  if (!clone.Use) return false;
  qx::TQXListRequest request{clone, qx::TQXListRequest::Purpose::Choose,
                             qx::Capitalize(clone.Use->CardWord(kCardKind, kPluralNominative)),
                             start, icon};
  if (!ShowRabbitList(request, sex) || request.code.empty()) return false;
  picked.Code = request.code;
  // "" is what the field gets when the card lacks it.
  clone.Use->FindFieldOfCardOr(kCardKind, picked.Code, picked.Nickname, "", kFieldNickname);
  clone.Use->FindFieldOfCardOr(kCardKind, picked.Code, picked.Pedigree, "", kFieldPedigree);
  return true;
}

}  // namespace herdary
