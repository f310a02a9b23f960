#pragma once
// The card window of a report definition: its name and code above two page controls. The upper
// one holds the reminder periods ("Основные сведения") and the built-in algorithm ("Специальные
// параметры отчета"); the lower one the event rows, the excluding events and two groups of
// free texts, each in a master list. A definition made by a built-in algorithm shows only its
// algorithm; a protected one keeps its name.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "reportry/RowList.h"
#include "ui/TQXFormMain.h"
#include "ui/TQXPanel.h"

namespace qx {
class TDllLexicary;
}

namespace reportry {

class TFormEventRow;
struct TDuplicateRule;

class TFormMainCard : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // `catalog`: the catalogs module the row dialogs choose events from; not owned, may be none.
  explicit TFormMainCard(QWidget* owner = nullptr, qx::TDllLexicary* catalog = nullptr);

  QLineEdit* EditName;  // "Название отчета"
  QLineEdit* EditKod;   // "Код отчета", disabled
  QTabWidget* PageControl1;
  QWidget* TabSheetMain;  // "Основные сведения"
  QLineEdit* EditBirthDays;
  QLineEdit* EditVaccinationDays;
  QLineEdit* EditDaysOfYear;
  QWidget* TabSheetSpecial;  // "Специальные параметры отчета"
  QCheckBox* CheckBoxAlg;    // never editable
  QPlainTextEdit* MemoAlg;
  // The protection mark; never shown, it carries "СПОТЧ" from load to store.
  QCheckBox* CheckBoxNO;
  QTabWidget* PageControl2;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  std::unique_ptr<TRowList> ListEvents;      // "События по которым делается отчет"
  std::unique_ptr<TRowList> ListExclusions;  // "Исключающие события"
  std::unique_ptr<TRowList> ListData;        // free texts, page without caption
  std::unique_ptr<TRowList> ListExtra;       // free texts, page without caption

  // Checked: the algorithm and its text only, without "Основные сведения" and the event lists.
  void SetAlgorithm(bool on);
  // Checked: the name, the algorithm and its text cannot be changed.
  void SetProtected(bool on);

  // The commands of the two event lists: the row dialog, empty to add or filled from the
  // selected row to edit; the input is refused while another row holds the same event (by
  // name in the event rows, by code in the excluding events), and the dialog shows it again.
  void EventAdd();
  void EventEdit();
  void ExclusionAdd();
  void ExclusionEdit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateTop();
  void CreateUpperPages();
  void CreateLowerPages();
  void CreateButtons();
  // A page of the lower page control with a host panel for its master list.
  QWidget* AddListPage(const char* name, const char* caption);
  void RunRowDialog(TRowList& list, TFormEventRow& dialog, bool adding,
                    const TDuplicateRule& rule);

  qx::TDllLexicary* const catalog_;
};

// The card window factory of the module's list window; the window belongs to owner.
qx::TQXForm* NewMainCard(QWidget* owner, qx::TDllLexicary* catalog);

}  // namespace reportry
