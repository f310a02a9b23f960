#pragma once
// The visible item: a column list bound to a database. It fills the list with one row per card
// (the module's list view adds the cells of each row), keeps one key per row (the card's kind
// and code), offers the card jobs on the selected row, and refreshes the list once a second
// when another program has changed the file, keeping the selection on the same card.
//
// The refresh timer runs while the suspend count is 0; it starts suspended, the module resumes
// it when its window is shown, and every row action pauses it except while a card window is
// open. The list remembers the stamp of the file it last loaded on its own: the use item's
// stamp also moves with its cache look-ups, which would hide a change the list has not seen.
//
// Events assigned here replace the virtual operation of the same role (OnSelectCard replaces
// CardSelected, ..., OnRefresh replaces RefreshTick).

#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "services/DateStamp.h"
#include "ui/TQXColLi.h"

namespace qx {

class TQXBase;
class TQXBFields;
class TQXBVisItJobIt;
class TQXForm;

class TQXBVisIt : public TQXColLi {
  Q_OBJECT

 public:
  using CardEvent =
      std::function<void(TQXBVisIt* list, int row, int kind, const std::string& code)>;

  explicit TQXBVisIt(QWidget* hostPanel);
  ~TQXBVisIt() override;

  // --- Row keys: the kind in decimal, zero-padded to KindDigits, then the card code ---
  std::string KeyOf(int kind, const std::string& code) const;
  void AddRowKey(int kind, const std::string& code);
  // The card of a row; false (kind -1, code empty) when there is no such row.
  bool CardOfRow(int row, int& kind, std::string& code) const;
  // The row of a card, or -1.
  int RowOfCard(int kind, const std::string& code) const;
  // The selected row (or -1) and its card.
  int SelectedCard(int& kind, std::string& code);
  // Selects the row of a card; no row is selected when the card is not listed.
  void SelectCard(int kind, const std::string& code);

  // --- Virtual operations ---
  // Around the filling of the list, and one row per card (nothing by default: the module's
  // list view adds the row's key and cells).
  virtual void BeginFill(TQXBase& card);
  // The fields AddCardRow reads, as a code list (MakeCodeList); empty (the default): the whole
  // card is read. A list of a few columns over cards of many fields fills faster with a list.
  virtual std::string ListedFields() const;
  // What a row needs of its card alone, worked out off the window's thread as soon as the card
  // is parsed, while the rows before it are added (nothing by default). It runs on two threads
  // at once for different cards: it reads the card and what does not change during a fill,
  // nothing else.
  virtual void PrepareCardRow(TQXBFields& card, std::vector<std::string>& texts) const;
  // With the texts PrepareCardRow left for the card, which it may move.
  virtual void AddCardRow(TQXBase& card, std::vector<std::string>& prepared);
  virtual void EndFill(TQXBase& card);
  // The timer's check: reloads the list when the file's stamp differs from the one it loaded.
  virtual void RefreshTick();
  // The row events of the list with the row's card (kind -1 and empty without a row).
  virtual void CardSelected(int row, int kind, const std::string& code);
  virtual void CardEntered(int row, int kind, const std::string& code);
  virtual void CardExited(int row, int kind, const std::string& code);
  // Closes the owner form with OK (a choose-a-card window).
  virtual void CardPicked(int row, int kind, const std::string& code);
  // Every card of the file into the list, sorted. The list window passes all true when it
  // opens; every other reload passes all false. True when the file was read without error.
  virtual bool Reload(bool showWait, bool checkHeader, bool refreshSystem, bool checkOpen);
  // How many fills have begun: what a list remembers for one fill (TQXBVisItMemo) is
  // forgotten when this moves on.
  int FillCount() const { return fillCount_; }
  // Whether a row action is offered for a kind of card (all true by default).
  virtual bool CanPick(int kind);
  virtual bool CanAdd(int kind);
  virtual bool CanEdit(int kind);
  virtual bool CanDelete(int kind);
  virtual bool CanUnlock(int kind);
  // The card window of a job: a new base form owned by the owner form's owner / freed.
  virtual void MakeCardWindow(int kind, TQXForm*& window);
  virtual void FreeCardWindow(int kind, TQXForm*& window);
  // The row actions on the selected row (AddRow takes the kind from its caller). Each hands
  // back the kind and code of the card it acted on and the job's error bits, and answers
  // whether it did what was asked; without a selected row nothing happens.
  virtual bool PickRow(int& kind, std::string& code);
  virtual bool AddRow(int& kind, std::string& code, bool copy, int& errors);
  virtual bool AddNewRow(int& kind, std::string& code, int& errors);
  virtual bool AddCopyRow(int& kind, std::string& code, int& errors);
  virtual bool EditRow(int& kind, std::string& code, int& errors);
  virtual bool DeleteRow(int& kind, std::string& code, int& errors);
  virtual bool UnlockRow(int& kind, std::string& code, int& errors);

  // --- Refresh and form lock ---
  // Suspend stops the timer when the count was 0, then adds 1; Resume subtracts 1 when above 0
  // and starts the timer when it reaches 0.
  void Suspend();
  void Resume();
  int SuspendCount() const { return suspendCount_; }
  // Nested. The first lock remembers the owner form's focused control and disables the form;
  // the last unlock enables it, selects the current row again and gives the focus back (to
  // the list when that control cannot take it).
  void LockForm();
  void UnlockForm();

  TQXForm* OwnerForm = nullptr;       // the form of the host panel, when it is a base form
  TQXBVisItJobIt* JobItem = nullptr;  // the module's job item; not owned
  std::vector<std::string> RowKeys;   // by row number
  int KindDigits = 1;
  QTimer* RefreshTimer;  // 1000 ms, named after the host panel + "QXBVisItTimer"

  CardEvent OnSelectCard, OnEnterCard, OnExitCard, OnPickCard;
  std::function<void(TQXBVisIt* list)> OnRefresh;

 protected:
  // Also tells the owner form (ListSelectionChanged with the tag 0).
  void SelectionChanged() override;
  void RowSelected(int row) override;
  void RowEntered(int row) override;
  void RowExited(int row) override;

 private:
  void Tick();
  bool ListStampChanged();
  // The frame of every row action: the quick search closed, the refresh paused and the form
  // locked while the action runs; then, when refreshAfter, one refresh check.
  bool RunRowAction(bool refreshAfter, const std::function<bool()>& action);
  // The job's window made, the job run, the list reloaded and the card selected, the window
  // freed.
  bool RunJobWithWindow(int kind, std::string& code,
                        const std::function<bool(TQXForm* window)>& job);
  void RaiseCardEvent(const CardEvent& event,
                      void (TQXBVisIt::*handler)(int, int, const std::string&), int row);
  int TopIndex() const;
  void SetTopIndex(int index);

  TD_Class listStamp_;  // the file's stamp when the list was last loaded
  int fillCount_ = 0;
  int lockDepth_ = 0;
  QPointer<QWidget> remembered_;
  int suspendCount_ = 1;
};

}  // namespace qx
