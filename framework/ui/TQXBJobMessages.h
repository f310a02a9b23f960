#pragma once
// The messages of the card jobs: why a job refuses, and its two questions. Each names the card
// with the use item's card words for the card's kind, so that a module's own noun appears in
// every text. All are shown through the message API; none may be shown while the file is held.

#include <string>

namespace qx {

class TQXBUseIt;

class TQXBJobMessages {
 public:
  TQXBJobMessages(TQXBUseIt& use, int kind) : use_(use), kind_(kind) {}

  // "Повторить" / "Отменить": true when the user wants to try again.
  bool AskRetryNoFreeCode() const;
  // Another program has the card open in its card window.
  void EditLocked() const;
  // "Да" / "Нет" about the card named by title: true on "Да".
  bool AskDelete(const std::string& title) const;
  void AlreadyGone() const;
  // The card cannot be deleted: the reason follows the first counter set of "В", "И", "З".
  void CardInUse(bool claimed, bool edited, bool busy) const;
  void UnlockLocked() const;
  // "Разрешить" / "Отменить": true on "Разрешить".
  bool AskUnlock() const;

 private:
  // The card word of a form, and the same with its first letter in upper case.
  std::string Word(int form) const;
  std::string Capital(int form) const;
  // The first two ways out of a lock that the refusals share.
  std::string WaitSteps() const;

  TQXBUseIt& use_;
  int kind_;
};

}  // namespace qx
