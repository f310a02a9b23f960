#pragma once
// The record worker of the rabbit list: moves a rabbit card between the card file and the
// rabbit card window (TFormMainCard). A copy is accepted without its window (the list does not
// offer one), and a new card made as a copy starts from the source without its key and use
// counters, as in every module.

#include "modules/TQXMainRob.h"

namespace herdary {

class TMainRob : public qx::TQXMainRob {
 public:
  // The window shown inside a use-counter batch, whose changes are dropped unless the window
  // closes with OK (1). Answers the window's result.
  int ShowCard(int kind, qx::TQXForm* window, bool adding) override;
  // Card to window: code, cage, nickname, birth date and pedigree code; the parents section
  // shows only the pedigree code when the card has one (longer than one character), else the
  // parents' names; the sex; the four row groups, one list row per group row.
  void CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // Window to card, every value trimmed (an empty one removes its field): birth date,
  // nickname, cage, the parents' names (kept as stored while the window shows only the
  // pedigree code); a new card's pedigree code made of the father part, "&" and the mother
  // part; the sex, "0" unless a sex is checked; each row group rewritten from its list, every
  // code of the group once per row (an empty cell as " ") so that the rows stay aligned.
  void WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) override;
  // Applies the delete job's use-counter batch.
  void AfterDelete(int kind, qx::TQXBase& card, qx::TQXBCnt* counters) override;
};

}  // namespace herdary
