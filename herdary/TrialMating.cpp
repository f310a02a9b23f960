/*
 * Adds the trial-mating action to the list window and runs it. The user picks a buck and then a
 * doe through PickRabbit; the herd is then read, a pedigree graph built, and the lines from
 * PairLines shown in an info window. A cancelled pick or a failed look-up ends without a message
 * of its own.
 */
#include "herdary/TrialMating.h"

#include <QAction>

#include "herdary/RabbitPicker.h"
#include "modules/HeadVar.h"
#include "modules/TFormMain.h"
#include "pedigree/HerdReader.h"
#include "pedigree/PairLines.h"
#include "platform/Cp1251.h"
#include "schema/RabbitCard.h"
#include "services/QXMsg.h"
#include "ui/QtText.h"

namespace herdary {

using namespace qx::literals;
namespace pedigree = qx::pedigree;
namespace card = qx::schema::rabbit;

void AddTrialMating(qx::TFormMain& window, qx::THeadVarItem& clone, const QIcon& icon) {
  auto* item = new QAction(qx::ToQString("Пробная случка"_cp), &window);
  item->setObjectName("MenuServTrialMating");
  item->setShortcut(Qt::CTRL | Qt::Key_M);
  item->setStatusTip(qx::ToQString("Коэффициент инбридинга помета выбранной пары"_cp));
  window.MenuServ->addAction(item);
  // Adding the action to the window as well lets Ctrl+M fire while the menu is closed.
  window.addAction(item);
  QObject::connect(item, &QAction::triggered, &window,
                   [&clone, icon] { TrialMating(clone, icon); });
}

void TrialMating(qx::THeadVarItem& clone, const QIcon& icon) {
  TPickedRabbit buck;
  TPickedRabbit doe;
  // A cancelled buck pick stops here, before the doe list is opened.
  if (!PickRabbit(clone, icon, card::kSexMale, "", buck)) return;
  if (!PickRabbit(clone, icon, card::kSexFemale, "", doe)) return;
  std::vector<pedigree::THerdRabbit> herd;
  // A file that cannot be read has had the storage engine's own message.
  if (!pedigree::ReadHerd(clone.PathData, herd)) return;
  const pedigree::TPedigreeGraph graph(herd);
  const int father = graph.Find(buck.Code);
  const int mother = graph.Find(doe.Code);
  if (father < 0 || mother < 0) return;  // deleted by another program meanwhile
  pedigree::TInbreeding inbreeding(graph);
  qx::ShowInfo("Пробная случка"_cp, "Закрыть"_cp,
               pedigree::PairLines(graph, inbreeding, father, mother));
}

}  // namespace herdary
