#pragma once
// A walk over the cards of an open database that reads on the caller's thread and parses on a
// second one: the caller's thread follows the record list and copies each card's block data
// (every read, and every retry dialog a failed read shows, stays on that thread), a second
// thread turns a batch of those bytes into field lists while the caller's thread hands the
// previous batch's cards to the visitor and reads the next batch; when the caller's thread
// needs a batch the second one has not finished, it parses the rest itself instead of waiting.
// Whatever a visitor works out from a card alone (the texts of a list row) can be prepared on
// the thread that parsed it, right after the parse, and handed to the visitor with the card.
// A long list fills in about the time of reading plus adding its rows instead of reading,
// parsing and building them.
//
//   if (base.GoRecord(systemCount)) {
//     TQXBCardPipeline::Walk(
//         base, codes, [](TQXBFields& card, std::vector<std::string>& texts) { ... },
//         [&](TQXBase& card, std::vector<std::string>& texts) { AddRow(card, texts); });
//   }

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TQXBase;
class TQXBFields;

class TQXBCardPipeline {
 public:
  // Runs on either thread, at once on both for different cards: it may read the card and
  // whatever does not change during the walk, and leaves its outcome in texts (empty when it
  // is called).
  using Preparer = std::function<void(TQXBFields& card, std::vector<std::string>& texts)>;
  // On the caller's thread, with the texts the preparer left for the card (its own to move).
  using Visitor = std::function<void(TQXBase& card, std::vector<std::string>& texts)>;

  // Visits every record after the base's current one, in file order, whose card could be read
  // (as LoadCard, or as LoadCardFields with codes when codes is not empty), with the card's
  // fields loaded into the base, each card first prepared off the caller's thread (an empty
  // preparer leaves every card's texts empty). The base's position is then already further
  // on: a visitor reads the fields only.
  static void Walk(TQXBase& base, std::string_view codes, const Preparer& prepare,
                   const Visitor& visit);
};

}  // namespace qx
