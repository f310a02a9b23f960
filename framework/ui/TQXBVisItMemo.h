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
#include <unordered_map>

namespace qx {

class TQXBVisIt;

class TQXBVisItMemo {
 public:
  explicit TQXBVisItMemo(const TQXBVisIt& list) : list_(list) {}

  // The answer already given for key in the list's present fill, or else lookUp's answer,
  // remembered. A template, so that asking for every row costs no wrapper of lookUp.
  template <typename LookUp>
  const std::string& Answer(const std::string& key, const LookUp& lookUp) {
    if (const std::string* known = Known(key)) return *known;
    return Remember(key, lookUp());
  }

 private:
  // The answer remembered for key in the present fill, or nullptr; forgets the answers of an
  // earlier fill.
  const std::string* Known(const std::string& key);
  const std::string& Remember(const std::string& key, std::string answer);

  const TQXBVisIt& list_;
  int fill_ = -1;  // the fill of the list the answers belong to
  std::unordered_map<std::string, std::string> answers_;
};

}  // namespace qx
