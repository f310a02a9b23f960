// The walk that reads cards on the caller's thread and parses them on a second one visits the
// same cards, in the same order and with the same fields, as a walk that loads each card
// itself, around the batch boundaries and for whole and filtered reads; what a preparer works
// out from a card reaches that card's visit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "storage/QXBCardPipeline.h"
#include "storage/QXBase.h"
#include "storage/RecordStream.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;
const std::string kName = "ФМ"_cp;
const std::string kNote = "ПРМ"_cp;
const std::string kEdit = "И"_cp;

class QXBCardPipelineTest : public DatabaseTest {
 protected:
  // One system record, then `cards` cards: every third with a note long enough for several
  // blocks, every fifth marked as being edited, every seventh deleted again.
  void MakeFile(int cards) {
    ASSERT_TRUE(Create());
    TQXBase base;
    ASSERT_TRUE(Open(base));
    ASSERT_TRUE(AddTo(base, {{kCode, "Код"_cp}}));
    std::vector<std::int32_t> deleted;
    for (int n = 1; n <= cards; ++n) {
      Card card = {{kCode, std::to_string(n)}, {kName, "name " + std::to_string(n)}};
      if (n % 3 == 0) card.push_back({kNote, std::string(300 + n % 50, 'a' + n % 26)});
      if (n % 5 == 0) card.push_back({kEdit, "1"});
      ASSERT_TRUE(AddTo(base, card));
      if (n % 7 == 0) deleted.push_back(base.Position());
    }
    for (const std::int32_t position : deleted) ASSERT_TRUE(StoreAt(base, position, {}));
    ASSERT_TRUE(base.BaseClose());
  }

  // The cards after the system record, each loaded by itself.
  std::vector<Card> LoadEach(const std::string& codes) {
    TQXBase base;
    EXPECT_TRUE(Open(base));
    std::vector<Card> cards;
    if (base.GoRecord(1)) {
      while (base.GoNextRecord()) {
        if (codes.empty() ? base.LoadCard() : base.LoadCardFields(codes)) {
          cards.push_back(CardOf(base));
        }
      }
    }
    EXPECT_TRUE(base.BaseClose());
    return cards;
  }

  // The cards a walk over the cards after the system record visits.
  std::vector<Card> Walked(
      const std::function<void(TQXBase& base, std::vector<Card>& cards)>& walk) {
    TQXBase base;
    EXPECT_TRUE(Open(base));
    std::vector<Card> cards;
    if (base.GoRecord(1)) walk(base, cards);
    EXPECT_TRUE(base.Error().Ok());
    EXPECT_TRUE(base.BaseClose());
    return cards;
  }

  // The cards of a walk without a preparer.
  std::vector<Card> Pipelined(const std::string& codes) {
    return Walked([&](TQXBase& base, std::vector<Card>& cards) {
      TQXBCardPipeline::Walk(base, codes, {}, [&](TQXBase& card, std::vector<std::string>& texts) {
        EXPECT_TRUE(texts.empty());
        cards.push_back(CardOf(card));
      });
    });
  }

  // Each card's code and values as a preparer sees them: code, value, code, value...
  static std::vector<std::string> Flat(const Card& card) {
    std::vector<std::string> texts;
    for (const auto& [code, value] : card) {
      texts.push_back(code);
      texts.push_back(value);
    }
    return texts;
  }

  // The cards of a prepared walk, each with the texts its preparer left (the card's fields,
  // read on whichever thread parsed it); a visit whose texts are not its own card's fails.
  std::vector<Card> PreparedWalk(const std::string& codes) {
    return Walked([&](TQXBase& base, std::vector<Card>& cards) {
      TQXBCardPipeline::Walk(
          base, codes,
          [](TQXBFields& card, std::vector<std::string>& texts) {
            EXPECT_TRUE(texts.empty());
            texts = Flat(CardOf(card));
          },
          [&](TQXBase& card, std::vector<std::string>& texts) {
            cards.push_back(CardOf(card));
            EXPECT_EQ(texts, Flat(cards.back())) << "card " << cards.size();
          });
    });
  }
};

TEST_F(QXBCardPipelineTest, VisitsTheCardsAWalkLoadingEachCardFinds) {
  // Under one batch of 512 cards, just over one and over two, once every seventh is deleted.
  for (const int cards : {0, 1, 515, 600, 1200}) {
    SCOPED_TRACE(std::to_string(cards) + " cards added");
    MakeFile(cards);
    for (const std::string& codes : {std::string(), MakeCodeList({kName, kEdit})}) {
      SCOPED_TRACE(codes.empty() ? "whole cards" : "name and mark");
      const std::vector<Card> expected = LoadEach(codes);
      EXPECT_EQ(expected.size(), static_cast<std::size_t>(cards - cards / 7));
      EXPECT_EQ(Pipelined(codes), expected);
      EXPECT_EQ(PreparedWalk(codes), expected);
    }
  }
}

}  // namespace
}  // namespace qx
