#pragma once
// Trial mating in the rabbit list: a buck and a doe chosen through the rabbit picker, then the
// coefficient of inbreeding their litter would have, the common ancestors and a warning above
// 12,5 % in the system's message window. Nothing is stored.

#include <QIcon>

namespace qx {
class TFormMain;
class THeadVarItem;
}  // namespace qx

namespace herdary {

// "Пробная случка" (Ctrl+M) in the "Сервис" menu of the list window.
void AddTrialMating(qx::TFormMain& window, qx::THeadVarItem& clone, const QIcon& icon);
void TrialMating(qx::THeadVarItem& clone, const QIcon& icon);

}  // namespace herdary
