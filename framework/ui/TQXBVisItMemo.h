#pragma once
// Answers of a look-up that a list makes for its rows (the name of a rabbit's cage from the
// cages module), remembered for one fill of the list. Every look-up in a sibling module checks
// the sibling's file before it answers; a list of many cards that share few values then checks
// that file once per value and fill instead of once per row. The first answer after a new fill
// has begun forgets the old ones, so a change another program made shows at the next fill.
//
//   TQXBVisItMemo cageNames_{*this};            // a member of the list view
//   cageNames_.Answer(code, [&] { return LookUp(code); });

#include <string>
#include <string_view>
#include <vector>

#include "ui/TQXKeySet.h"

namespace qx {

class TQXBVisIt;

class TQXBVisItMemo {
 public:
  explicit TQXBVisItMemo(const TQXBVisIt& list) : list_(list) {}

  // The answer already given for key in the list's present fill, or else lookUp's answer,
  // remembered; valid until the next answer is remembered. A template, so that asking for
  // every row costs no wrapper of lookUp.
  template <typename LookUp>
  const std::string& Answer(std::string_view key, const LookUp& lookUp) {
    if (const std::string* known = Known(key)) return *known;
    return Remember(key, lookUp());
  }

 private:
  // The answer remembered for key in the present fill, or nullptr; forgets the answers of an
  // earlier fill.
  const std::string* Known(std::string_view key);
  const std::string& Remember(std::string_view key, std::string answer);

  const TQXBVisIt& list_;
  int fill_ = -1;                     // the fill of the list the answers belong to
  std::vector<std::string> keys_;     // the keys asked, in the order first asked
  std::vector<std::string> answers_;  // the answer for each of them
  TQXKeySet index_;                   // where each key is in keys_: a look-up per row is cheap
};

}  // namespace qx
