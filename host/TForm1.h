#pragma once
// The program's main window: seven numbered buttons that run the module libraries and the
// report window, the list of report definitions, the balance of expenses and income read from
// the ledger's card file, and the calendar that gives the report date. Closing it ends the
// program.

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>

#include "modules/ModuleRun.h"
#include "ui/TQXPanel.h"

namespace rabbit {

class TForm1 : public QDialog {
  Q_OBJECT

 public:
  TForm1();

  // Fills the report list from the report definitions ("Otch.QXB" in the data folder): one
  // line "<name> - № <code>" per definition, in file order.
  void RefillReportList();
  // Lists and totals the expenses, net income and income in kind of the ledger ("Balans.QXB")
  // and shows the balance. The lists never lose lines: lines no card fills are blanked.
  void RecomputeBalance();

  // The date reports are made for.
  QDate ReportDate() const { return MonthCalendar1->selectedDate(); }

  // Runs the module of a button; false when an error escaped the module, which skips the
  // button's refresh. The program's module loader unless a test installs another.
  std::function<bool(qx::ModuleAction)> RunModule;
  // Opens the report window for the selected line of the report list and the report date;
  // installed by whoever owns the report window. Without it "&4.Результат отчета" only checks
  // that a report is selected.
  std::function<void(const std::string& line, const QDate& date)> OpenReport;

  // On every activation the calendar shows today. A start-up that fails ends the program
  // before the window is shown, so there is no closing mark to check here.
  void FormActivate();
  void BitBtnHozClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtnSPrClick();
  void BitBtnBalansClick();
  void BitBtnCancelClick();

  QPushButton* BitBtnHoz;
  QPushButton* BitBtn1;
  QPushButton* BitBtnCancel;
  qx::TQXPanel* PanelOtch;
  QPushButton* BitBtn2;
  QListWidget* ListBoxOtch;
  QPushButton* BitBtn3;
  QGroupBox* GroupBox1;
  QPushButton* BitBtn4;
  QPushButton* BitBtnSPr;
  QGroupBox* GroupBox2;
  QLineEdit* LabeledEditRs;
  QLineEdit* LabeledEditDh;
  QLineEdit* LabeledEditNtr;
  QListWidget* ListBoxRs;
  QListWidget* ListBoxDh;
  QListWidget* ListBoxNtr;
  QLabel* LabelStr;
  QLabel* Labelitog;
  QPushButton* BitBtnBalans;
  QCalendarWidget* MonthCalendar1;

 protected:
  bool event(QEvent* event) override;

 private:
  QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                         const QRect& geometry, void (TForm1::*click)());
  QLineEdit* AddTotalField(const char* name, const char* caption, int left);
  QListWidget* AddKindList(const char* name, int left);
  void ShowBalance();
  // Fonts differ between machines, so the written sizes are minimums: the left column widens to
  // its widest caption, each balance list to a line of a large amount, and the window with them.
  void FitTexts();
};

}  // namespace rabbit
