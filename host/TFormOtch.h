#pragma once
// The report window: the lines of the report chosen in the main window, produced by "Отчет" for
// the calendar's date, printed by "&Печать" as a document the desktop opens, and saved by the
// list's context command as a CSV file of one column. Made once and
// reused for every report; what it shows lives in a TReportState, which the headless report
// runner shares.

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <string>

#include "report/ReportState.h"

namespace rabbit {

class TReportLinesModel;

class TFormOtch : public QDialog {
  Q_OBJECT

 public:
  explicit TFormOtch(QWidget* owner = nullptr);

  // Opens the report of a line of the main window's report list for a date: caption, the hint
  // line, "&Печать" disabled; then shows the window modally.
  void Open(const std::string& line, const QDate& date);

  // On every activation "Отчет" is enabled again and takes the focus.
  void FormActivate();
  // Produces the report from the card files of the data folder.
  void Button1Click();
  // Writes the list as "otch.rtf" into the data folder and has the desktop open it.
  void BitBtnRtfClick();
  // Saves the lines as a CSV file of one column where the save dialog says; offered once the
  // report is produced.
  void MenuCsvClick();

  const TReportState& State() const { return state_; }

  QListView* ListBox1;
  QPushButton* Button1;
  QPushButton* BitBtnRtf;
  QPushButton* BitBtnCancel;
  QAction* MenuCsv;  // in the list's context menu

 protected:
  bool event(QEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, const char* hint, int left,
                         void (TFormOtch::*click)());
  void ShowLines();

  TReportState state_;
  TReportLinesModel* model_;
};

}  // namespace rabbit
