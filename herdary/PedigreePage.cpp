/*
 * Builds the pedigree page's controls and fills them for one rabbit. Show reads the whole herd
 * from the clone's data folder, builds a pedigree graph, and derives from it the ancestor tree,
 * the inbreeding coefficient with at most kMainAncestors common ancestors, and the certificate
 * text. The certificate is kept in certificate_ and the code in code_, so that
 * ButtonCertificateClick can later write the file named after that code. The button is enabled
 * only once Show has produced a certificate. Each Show first clears what the previous rabbit left.
 */
#include "herdary/PedigreePage.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "modules/HeadVar.h"
#include "pedigree/HerdReader.h"
#include "pedigree/Inbreeding.h"
#include "pedigree/PedigreeCertificate.h"
#include "pedigree/PedigreeGraph.h"
#include "pedigree/PedigreeText.h"
#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "storage/QXFile.h"
#include "ui/QtText.h"

namespace herdary {
namespace {

using namespace qx::literals;
namespace pedigree = qx::pedigree;

// The main common ancestors the page names.
constexpr std::size_t kMainAncestors = 3;

// Adds the known father and then the known mother under parentItem, each followed recursively by
// its own parents one generation further. It is called with generation 1 for the parents and stops
// past kCertificateGenerations, so the tree holds that many levels below the root. A negative
// index is an unknown parent and gets no item, while the other parent is still shown.
void AddAncestors(const pedigree::TPedigreeGraph& graph, int rabbit, int generation,
                  QTreeWidgetItem* parentItem) {
  if (generation > pedigree::kCertificateGenerations) return;
  const auto parents = graph.FatherAndMother(rabbit);
  const char* const roles[] = {"Отец: "_cp, "Мать: "_cp};
  for (int slot = 0; slot < 2; ++slot) {
    if (parents[slot] < 0) continue;
    auto* item = new QTreeWidgetItem(parentItem);
    item->setText(0, qx::ToQString(roles[slot] + pedigree::RabbitText(graph, parents[slot])));
    AddAncestors(graph, parents[slot], generation + 1, item);
  }
}

}  // namespace

TPedigreePage::TPedigreePage(QWidget* page, const qx::THeadVarItem* clone) : clone_(clone) {
  TreePedigree = new QTreeWidget(page);
  TreePedigree->setObjectName("TreePedigree");
  TreePedigree->setHeaderHidden(true);
  LabelInbreeding = new QLabel(page);
  LabelInbreeding->setObjectName("LabelInbreeding");
  LabelCommon = new QLabel(page);
  LabelCommon->setObjectName("LabelCommon");
  LabelCommon->setWordWrap(true);
  LabelCommon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ButtonCertificate = new QPushButton(qx::ToQString("Свидетельство"_cp), page);
  ButtonCertificate->setObjectName("ButtonCertificate");
  ButtonCertificate->setEnabled(false);
  QObject::connect(ButtonCertificate, &QPushButton::clicked, page,
                   [this] { ButtonCertificateClick(); });

  auto* side = new QVBoxLayout;
  side->addWidget(LabelInbreeding);
  side->addWidget(LabelCommon, 1);
  side->addWidget(ButtonCertificate, 0, Qt::AlignLeft);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->addWidget(TreePedigree, 3);
  layout->addLayout(side, 2);
}

void TPedigreePage::Show(const std::string& code) {
  code_ = code;
  certificate_.clear();
  TreePedigree->clear();
  LabelCommon->clear();
  ButtonCertificate->setEnabled(false);
  std::vector<pedigree::THerdRabbit> herd;
  // Short-circuit order: the herd is read only when there is a code and a clone. Every failure,
  // including a code the herd lacks, leaves the page empty except for the same note.
  if (code.empty() || clone_ == nullptr || !pedigree::ReadHerd(clone_->PathData, herd)) {
    LabelInbreeding->setText(qx::ToQString("Родословная видна у сохраненной карточки"_cp));
    return;
  }
  const pedigree::TPedigreeGraph graph(herd);
  const int rabbit = graph.Find(code);
  if (rabbit < 0) {
    LabelInbreeding->setText(qx::ToQString("Родословная видна у сохраненной карточки"_cp));
    return;
  }
  pedigree::TInbreeding inbreeding(graph);
  auto* root = new QTreeWidgetItem(TreePedigree);
  root->setText(0, qx::ToQString(pedigree::RabbitText(graph, rabbit)));
  AddAncestors(graph, rabbit, 1, root);
  TreePedigree->expandAll();

  const pedigree::TKinship kinship = inbreeding.OfRabbit(rabbit);
  LabelInbreeding->setText(
      qx::ToQString("Коэффициент инбридинга: "_cp + pedigree::PercentText(inbreeding.Of(rabbit))));
  std::string common = kinship.ancestors.empty() ? "Общих предков нет"_cp : "Общие предки:"_cp;
  // Lists at most the first kMainAncestors entries, in the order the kinship gives them; five
  // common ancestors, for example, show three lines.
  for (std::size_t i = 0; i < kinship.ancestors.size() && i < kMainAncestors; ++i) {
    // Appended piece by piece: "\n" + text makes an insert at the front that g++ 12 at -O3
    // takes for an overlapping copy (-Wrestrict, a false positive).
    common.append("\n")
        .append(pedigree::RabbitText(graph, kinship.ancestors[i].rabbit))
        .append(": ")
        .append(pedigree::PercentText(kinship.ancestors[i].contribution));
  }
  LabelCommon->setText(qx::ToQString(common));
  certificate_ = pedigree::CertificateRtf(graph, rabbit, kinship);
  ButtonCertificate->setEnabled(true);
}

std::string TPedigreePage::CertificateFileName() const {
  // The parts are joined without a separator: code "17" gives PrnPath + "Rodosl17.rtf". Without a
  // clone the name is relative.
  return (clone_ == nullptr ? std::string() : clone_->PrnPath) + "Rodosl" + code_ + ".rtf";
}

void TPedigreePage::ButtonCertificateClick() {
  if (certificate_.empty()) return;
  const std::string fileName = CertificateFileName();
  qx::TQXFile file;
  file.SetFileName(fileName);
  file.CreateEmpty();
  file.OpenReadWrite();
  if (file.Error().Ok()) {
    file.WriteString(certificate_);
    file.Close();
  }
  // Error is checked again after writing, so a failure in creating, opening, writing or closing
  // the file ends here and nothing is opened.
  if (file.Error().Failed()) {
    qx::MessageCancel("Внимание!"_cp, "\rОшибка создания файла:\r"_cp + fileName + "\r",
                      "Отмена"_cp);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(qx::ToQString(fileName)));
}

}  // namespace herdary
