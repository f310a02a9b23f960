#pragma once
// The list window of every module library: the column list of all cards (the module's view on
// PanelMain) and the commands that act on the selected card. The same window keeps the card
// file (add, edit, delete, unlock, copy) and chooses a card for a caller, which then reads the
// chosen card from the result pair. It never touches the database itself: every command goes
// through the view.
//
// Three layouts: the full one (rabbits, cages, report definitions), the expenses-and-income
// one (with the printed list) and the catalogs one (with a memo showing the selected entry's
// kind). Every control carries its name as its object name; controls a layout lacks are
// nullptr.
//
// Use: create the window, set its caption, Clone and CloneId, give the view its CloneId and
// its worker the use item, set the result pair to the card to start on, ShowList, read the
// result pair, free the window.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>

#include "services/CsvText.h"
#include "ui/QXStandardImages.h"
#include "ui/TQXFormMain.h"
#include "ui/TQXPanel.h"

namespace qx {

class THeadVarItem;
class TQXMainView;
class TQXBUseIt;

enum class TQXListLayout { Full, Ledger, Catalogs };

// What the copy command of the full layout needs: never offered (rabbits), a selected card
// (cages), or a card file that takes new cards (report definitions).
enum class TQXCopyRule { Never, Selected, Addable };

class TFormMain : public TQXFormMain {
  Q_OBJECT

 public:
  // Makes the module's view on the host panel; the window owns it.
  using ViewFactory = std::function<TQXMainView*(TQXPanel* host)>;

  TFormMain(TQXListLayout layout, TQXCopyRule copyRule, const ViewFactory& makeView,
            QWidget* owner = nullptr);
  ~TFormMain() override;

  // What the entry wrappers do: the view's ChoiceMode, then ShowList with the tool bar and the
  // result panel shown, and the edit panel too except in the catalogs layout.
  bool ExecuteList(bool choiceMode);
  // Shows or hides (and enables or disables) the tool bar, the result panel and the edit
  // panel, makes the data ready and shows the window modally. True when it closed with OK;
  // false also when it was not shown (year folder, cages module or database not ready).
  bool ShowList(bool toolBar, bool resultPanel, bool editPanel);

  // The clone the window works for: data folder, year and printing settings. Not owned; set
  // before the window is shown.
  THeadVarItem* Clone = nullptr;
  // Rabbits only: the cages module must be engaged while the list is shown. OnEngage answers
  // false (after its own message) to keep the window from being shown; OnRelease follows every
  // engagement that answered true.
  std::function<bool()> OnEngage;
  std::function<void()> OnRelease;

  // --- Handlers ---

  void FormActivate();
  void FormClose();
  void PanelMainResize();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  // Saves what the list shows as a CSV file, at the place the save dialog asks for.
  void MenuFileCsvClick();
  void MenuEditAddClick();
  void MenuEditEditClick();
  void MenuEditDelClick();
  void MenuEditUnlockClick();
  void MenuEditCopyClick();
  void MenuServicePrnClick();
  // The parameters, "Перерасчет" and "Печать" controls are never enabled: nothing to do.
  void MenuServParamClick() {}
  void BitBtnRtfClick() {}
  void Button1Click() {}

  // The command update for the row's card (kind -1: no row) and whether the list has the focus.
  void UpdateCommands(int kind, const std::string& code, bool listFocused);
  // The file the printed list goes to: PrnPath + "NaUd" + the year's last two digits + ".rtf".
  std::string PrintFileName() const;

  // --- Controls ---

  TQXMainView* View = nullptr;

  QMenuBar* MainMenu1;
  QMenu* MenuFile;
  QMenu* MenuEdit;
  QMenu* MenuServ = nullptr;  // "MainMenuService" in the expenses-and-income layout
  QAction* MenuFileOK;
  QAction* MenuFileCancel;
  QAction* MenuFileCsv;
  QAction* MenuEditAdd;
  QAction* MenuEditEdit;
  QAction* MenuEditDel;
  QAction* MenuEditUnlock;
  QAction* MenuEditCopy = nullptr;
  QAction* MenuServParam = nullptr;
  QAction* MenuServicePrn = nullptr;

  QToolBar* ToolBar1;
  QToolButton* ToolButtonOK;
  QToolButton* ToolButtonCancel;
  QToolButton* ToolButtonAdd;
  QToolButton* ToolButtonEdit;
  QToolButton* ToolButtonDel;
  QToolButton* ToolButtonUnlock;
  QToolButton* ToolButtonParam = nullptr;
  QToolButton* ToolButtonServicePrn = nullptr;

  TQXPanel* PanelEdit;
  QPushButton* BitBtnAdd;
  QPushButton* BitBtnEdit;
  QPushButton* BitBtnDel;
  QPushButton* BitBtnUnlock;
  QPushButton* BitBtnParam = nullptr;
  QPushButton* BitBtnCopy = nullptr;

  TQXPanel* PanelMain;
  QLabel* ImageNormal;
  QLabel* Image09;
  QLabel* Image90;
  QLabel* ImageEdit;
  QLabel* ImageBusy;
  QLabel* ImageDel = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

  TQXPanel* PanelResult;
  QPushButton* BitBtnRtf = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 protected:
  bool event(QEvent* event) override;
  // Every way of closing passes here: FormClose first.
  void done(int result) override;

 private:
  // --- Creation (TFormMain.cpp) ---
  void CreateMenu();
  void CreateToolBar();
  void CreateEditPanel();
  void CreateMainPanel();
  void CreateResultPanel();
  // Fonts differ between machines, so the written sizes are minimums: the edit panel widens to
  // its widest button, the result panel's buttons to their captions, and the window's `size`
  // to what its tool bar and result panel need (no button hidden behind the tool bar's mark).
  QSize FitTexts(QSize size);
  // FormCreate: the view, its events, images and columns.
  void FormCreate(const ViewFactory& makeView);
  QAction* AddMenuItem(QMenu* menu, const char* name, const std::string& caption,
                       TQXToolImage image, const QKeySequence& shortcut,
                       void (TFormMain::*handler)());
  QToolButton* AddToolButton(const char* name, QAction* item, TQXToolImage image,
                             void (TFormMain::*handler)());
  QPushButton* AddButton(QWidget* panel, const char* name, const std::string& caption,
                         const std::string& hint, const QRect& place, void (TFormMain::*handler)());
  QLabel* AddPicture(const char* name, const QPixmap& picture);

  // --- Command update (TFormMainCommands.cpp) ---
  void UpdateFull(int kind, bool listFocused);
  void UpdateLedger(int kind, bool listFocused);
  void UpdateCatalogs(int kind, const std::string& code, bool listFocused);
  // Memo1 := the field "ПРМ" of the selected card.
  void ShowKindOfCard(int kind, const std::string& code);
  std::string CardWord(int kind, int form) const;

  // --- Printing and saving (TFormMainPrint.cpp) ---
  void PrintList(const std::string& fileName);
  // The captions of the columns that show text under a caption, in their order, then the
  // texts of every row in the list's current order.
  std::vector<CsvRow> ShownTable();

  TQXBUseIt* UseItem() const;

  const TQXListLayout layout_;
  const TQXCopyRule copyRule_;
  bool firstActivation_ = true;
  bool activating_ = false;
};

}  // namespace qx
