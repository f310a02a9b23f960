#pragma once
// A walk over the cards of an open database that reads on the caller's thread and parses on a
// second one: the caller's thread follows the record list and copies each card's block data
// (every read, and every retry dialog a failed read shows, stays on that thread), a second
// thread turns a batch of those bytes into field lists while the caller's thread hands the
// previous batch's cards to the visitor and reads the next batch; when the caller's thread
// needs a batch the second one has not finished, it parses the rest itself instead of waiting.
// A long list fills in about the time of reading plus building its rows instead of reading,
// parsing and building.
//
//   if (base.GoRecord(systemCount)) {
//     TQXBCardPipeline::Walk(base, codes, [&](TQXBase& card) { AddRow(card); });
//   }

#include <functional>
#include <string_view>

namespace qx {

class TQXBase;

class TQXBCardPipeline {
 public:
  using Visitor = std::function<void(TQXBase& card)>;

  // Visits every record after the base's current one, in file order, whose card could be read
  // (as LoadCard, or as LoadCardFields with codes when codes is not empty), with the card's
  // fields loaded into the base. The base's position is then already further on: a visitor
  // reads the fields only.
  static void Walk(TQXBase& base, std::string_view codes, const Visitor& visit);
};

}  // namespace qx
