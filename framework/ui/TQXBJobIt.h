#pragma once
// The job item: the four things a user does to a card (add, edit, delete, unlock), each run on
// a fresh database object of the use item's file. A job checks the card's use counters, locks
// the card ("И" raised on disk) while its window is open, shows the window, writes the card back
// and explains with a fixed set of messages why it refuses. The file is held only for the short
// open periods between them: never while a window or a question is shown.
//
// The module supplies the card window and moves the fields between card and window through the
// hooks below: it overrides the virtual operations or assigns the event of the same name, which
// then replaces the virtual operation.
//
// Every job answers true when it changed the file as asked. code is in-out; errors receives the
// error bits the file steps left on the database object (-1 when the job stopped before it
// opened the file).

#include <functional>
#include <memory>
#include <string>

namespace qx {

class TQXBase;
class TQXBCnt;
class TQXBUseIt;
class TQXForm;

class TQXBJobIt {
 public:
  using Counters = std::unique_ptr<TQXBCnt>;

  TQXBJobIt();
  virtual ~TQXBJobIt();
  TQXBJobIt(const TQXBJobIt&) = delete;
  TQXBJobIt& operator=(const TQXBJobIt&) = delete;

  // The database's use item; not owned. Without one (or without its file name) every job does
  // nothing and answers false.
  TQXBUseIt* UseItem = nullptr;

  // --- Hooks (virtual operations in slot order; each event, when assigned, replaces the
  // virtual operation of the same name) ---

  // Sets the window's caption.
  virtual void SetCaption(int kind, TQXForm* window, const std::string& text);
  // Shows the window modally and answers its modal result (1 = OK); 0 without a window.
  virtual int ShowCard(int kind, TQXForm* window, bool adding);
  // Asked instead of ShowCard by a copy: 0, not accepted.
  virtual int AcceptWithoutWindow(int kind, TQXForm* window, bool adding);
  // The new card before its window is filled: ClearCard of the use item.
  virtual void PrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window);
  // The window's card kind and code (its result pair) := kind and the card's key value.
  virtual void CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window);
  // Nothing: the module moves the window's fields into the card.
  virtual void WindowToCard(int kind, TQXBase& card, bool copy, TQXForm* window);
  // A new, empty counters updater / destroys it.
  virtual void CreateCounters(int kind, Counters& counters);
  virtual void FreeCounters(int kind, Counters& counters);
  // Around the removal of a card, with the card loaded (nothing by default).
  virtual void BeforeDelete(int kind, TQXBase& card, TQXBCnt* counters);
  virtual void AfterDelete(int kind, TQXBase& card, TQXBCnt* counters);

  // --- The jobs ---

  virtual bool AddJob(int kind, std::string& code, bool copy, TQXForm* window, int& errors);
  bool AddNew(int kind, std::string& code, TQXForm* window, int& errors) {
    return AddJob(kind, code, false, window, errors);
  }
  bool AddCopy(int kind, std::string& code, TQXForm* window, int& errors) {
    return AddJob(kind, code, true, window, errors);
  }
  virtual bool EditJob(int kind, std::string& code, bool withoutWindow, TQXForm* window,
                       int& errors);
  virtual bool DeleteJob(int kind, std::string& code, int& errors);
  virtual bool UnlockJob(int kind, std::string& code, int& errors);

  // Before the window is shown / after it closed, with the job's two updaters (nothing by
  // default).
  virtual void BeforeWindow(int kind, TQXForm* window, TQXBCnt* countersAfter,
                            TQXBCnt* countersBefore, bool copy, bool adding);
  virtual void AfterWindow(int kind, TQXForm* window, int modalResult, TQXBCnt* countersAfter,
                           bool copy, bool adding);

  // --- Events ---

  std::function<void(int kind, TQXForm* window, const std::string& text)> OnSetCaption;
  std::function<int(int kind, TQXForm* window, bool adding)> OnShowCard;
  std::function<int(int kind, TQXForm* window, bool adding)> OnAcceptWithoutWindow;
  std::function<void(int kind, TQXBase& card, bool copy, TQXForm* window)> OnPrepareCard;
  std::function<void(int kind, TQXBase& card, bool copy, TQXForm* window)> OnCardToWindow;
  std::function<void(int kind, TQXBase& card, bool copy, TQXForm* window)> OnWindowToCard;
  std::function<void(int kind, Counters& counters)> OnCreateCounters;
  std::function<void(int kind, Counters& counters)> OnFreeCounters;
  std::function<void(int kind, TQXBase& card, TQXBCnt* counters)> OnBeforeDelete;
  std::function<void(int kind, TQXBase& card, TQXBCnt* counters)> OnAfterDelete;
  std::function<void(int kind, TQXForm* window, TQXBCnt* countersAfter, TQXBCnt* countersBefore,
                     bool copy, bool adding)>
      OnBeforeWindow;
  std::function<void(int kind, TQXForm* window, int modalResult, TQXBCnt* countersAfter, bool copy,
                     bool adding)>
      OnAfterWindow;

 protected:
  // Each runs the event when it is assigned, else the virtual operation.
  void CallSetCaption(int kind, TQXForm* window, const std::string& text);
  int CallShowCard(int kind, TQXForm* window, bool adding);
  int CallAcceptWithoutWindow(int kind, TQXForm* window, bool adding);
  void CallPrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window);
  void CallCardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window);
  void CallWindowToCard(int kind, TQXBase& card, bool copy, TQXForm* window);
  void CallCreateCounters(int kind, Counters& counters);
  void CallFreeCounters(int kind, Counters& counters);
  void CallBeforeDelete(int kind, TQXBase& card, TQXBCnt* counters);
  void CallAfterDelete(int kind, TQXBase& card, TQXBCnt* counters);
  void CallBeforeWindow(int kind, TQXForm* window, TQXBCnt* countersAfter, TQXBCnt* countersBefore,
                        bool copy, bool adding);
  void CallAfterWindow(int kind, TQXForm* window, int modalResult, TQXBCnt* countersAfter,
                       bool copy, bool adding);

 private:
  // The window step that add and edit share: the two updaters around the window (or the
  // acceptance without one), run and freed again. Answers the window's result.
  int RunWindow(int kind, TQXForm* window, bool copy, bool adding, bool showWindow);
  // DeleteJob between the creation and the freeing of its updater.
  bool RemoveCard(int kind, const std::string& code, TQXBCnt* counters, int& errors);
  bool HasDatabase() const;
};

}  // namespace qx
