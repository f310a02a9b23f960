#pragma once
// The rabbit card's "Родословная" page: the rabbit's ancestors as a tree over four generations
// (code, nickname and birth date where the ancestor's card exists, the typed name otherwise),
// its coefficient of inbreeding with its main common ancestors, and "Свидетельство", which
// prints the pedigree certificate. The pedigrees of the whole rabbit file are read when the page
// is shown, so the page knows the ancestors other cards name.

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <string>

namespace qx {
class THeadVarItem;
}

namespace herdary {

class TPedigreePage {
 public:
  // Builds the controls on `page`; `clone` (may be nullptr: nothing to read, nothing shown)
  // gives the data and print folders.
  TPedigreePage(QWidget* page, const qx::THeadVarItem* clone);

  // Reads the rabbit file and shows the rabbit with the card code; a card without a code yet
  // (being added) or one the file does not hold shows a note instead.
  void Show(const std::string& code);
  // "Свидетельство": the certificate written into the print folder ("Rodosl" + the code +
  // ".rtf") and opened by the desktop's program; a file that cannot be written gets a message.
  void ButtonCertificateClick();
  // The certificate's file.
  std::string CertificateFileName() const;

  QTreeWidget* TreePedigree;
  QLabel* LabelInbreeding;
  QLabel* LabelCommon;
  QPushButton* ButtonCertificate;

 private:
  const qx::THeadVarItem* const clone_;
  std::string code_;
  std::string certificate_;  // the document of the rabbit shown
};

}  // namespace herdary
