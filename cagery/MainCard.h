#pragma once
// The card window of a cage: its number and code, the rabbits that live in it (worked out by
// the record worker from the rabbit card file), and two actions on rabbit cards: registering a
// newborn litter (offered only when the record worker found one) and changing vaccination, cage
// and sex of the rabbits marked in the list. Both actions end by closing the window with OK, so
// that the cage card is stored as well.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <string>

#include "cagery/RabbitScan.h"
#include "cagery/RowList.h"
#include "ui/TQXFormMain.h"
#include "ui/TQXPanel.h"

namespace qx {
class TDllHerdary;
}

namespace cagery {

// The rabbit list's mark of a rabbit the bulk update acts on.
inline constexpr const char* kMark = "v";

class TFormMainCard : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // The card files are those of `dataFolder` (ending with '/'); `rabbits` (not owned; may be
  // nullptr) is the rabbits module, which names and chooses rabbits.
  TFormMainCard(const std::string& dataFolder, qx::TDllHerdary* rabbits, QWidget* owner = nullptr);
  ~TFormMainCard() override;

  std::string RabbitFile() const;
  std::string CageFile() const;
  std::string VaccinationFile() const;

  // The litter the record worker found: the group is shown with the mother's name and the date
  // of birth, and the window keeps the parents' codes and pedigree codes.
  void ShowLitter(const TLitterState& litter);

  // --- Handlers ---

  // "Доба&вить": registers the litter.
  void BitBtnAddClick();
  // "Записать": the bulk update of the marked rabbits.
  void BitBtn1Click();

  // --- State ---

  // The open card's cage code (empty while adding).
  std::string CageCode;
  // The litter's parents, as the record worker found them.
  TLitterState Litter;

  // --- Controls: the upper page ---

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Основные сведения"
  QLineEdit* EditNom;
  QLineEdit* EditKod;
  QGroupBox* GroupBoxAddR;
  QPushButton* ButtonM;
  QLineEdit* EditNameM;
  QPushButton* ButtonF;
  QLineEdit* EditNameF;
  QLineEdit* EditKol;
  QLineEdit* EditDR;
  QPushButton* BitBtnAdd;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBoxPriv;
  QLabel* LabelPr;
  QComboBox* ComboBoxVakc;
  QLabel* Label4;
  QLineEdit* EditDataPriv;
  QDateEdit* DateTimePickerPr;
  QCheckBox* CheckBoxKlet;
  QLabel* LabelKl;
  QComboBox* ComboBoxKlet;
  QCheckBox* CheckBoxSex;
  QRadioButton* RadioButtonM;
  QRadioButton* RadioButtonW;
  QPushButton* BitBtn1;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  // --- Controls: the lower page ---

  QTabWidget* PageControl2;
  qx::TQXPanel* PanelKrol;  // "Список кроликов в этой клетке": code, nickname, mark
  qx::TQXPanel* PanelDoc;   // the three pages without captions
  qx::TQXPanel* PanelFam;
  qx::TQXPanel* PanelInf;
  std::unique_ptr<TRowList> Rabbits;
  std::unique_ptr<TRowList> Documents;
  std::unique_ptr<TRowList> FormerNames;
  std::unique_ptr<TRowList> Extras;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateMainPage();
  QGroupBox* CreateLitterGroup();
  QGroupBox* CreateEventsGroup();
  void CreateLowerPages();
  // A lower page holding a row list on a host panel named `panelName`.
  qx::TQXPanel* AddListPage(const char* caption, const char* panelName);
  // The rabbit row dialog, with the duplicate rule on the code.
  bool EditRabbitRow(TRow& cells, int editedRow);
  // The extra row groups' dialog of unlabelled boxes.
  bool EditBoxesRow(TRow& cells);
  // Opening: the father's name, the picker at today, the cage and vaccination names.
  void Open();

  const std::string dataFolder_;
  qx::TDllHerdary* const rabbits_;
  bool opened_ = false;
};

// The card window factory of the module's list window (no owner: the window belongs to the
// application).
qx::TQXForm* NewMainCard(const std::string& dataFolder, qx::TDllHerdary* rabbits);

}  // namespace cagery
