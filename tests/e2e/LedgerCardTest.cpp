// The ledger's card window from the real library, opened by the list window's add button: a new
// entry starts dated as its picker shows, and Enter and Esc in the filtered boxes save and
// cancel as they do from any other box.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;

struct KeyCase {
  const char* name;
  int kind;           // the kind box's item: 2 shows price and quantity
  const char* box;    // the filtered box the key is pressed in
  const char* typed;  // typed into that box first, a refused letter among digits
  int key;
};

class LedgerCardTest : public test::RealModulesTest {
 protected:
  LedgerCardTest() { Install(); }
};

TEST_F(LedgerCardTest, NewEntryIsDatedAsItsPickerAndEnterOrEscInAFilteredBoxEndsTheWindow) {
  const KeyCase cases[] = {
      {"Enter in the amount", 0, "EditSum", "1x2", Qt::Key_Return},
      {"Enter in the date", 1, "EditDR", "", Qt::Key_Enter},
      {"Enter in the quantity", 2, "LabeledEditKL", "1x2", Qt::Key_Return},
      {"Esc in the amount", 0, "EditSum", "1x2", Qt::Key_Escape},
      {"Esc in the price", 2, "LabeledEditCn", "1x2", Qt::Key_Escape},
  };
  TDllLedgery& ledger = Open<TDllLedgery>();
  ASSERT_TRUE(ledger.Prepare());
  ASSERT_TRUE(ledger.Alarm());
  std::vector<std::string> dates;  // the date each new card window started with
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(c.name);
      script.OnShow("FormMainCard", [&](ShownWindow& card) {
        const auto* picker = static_cast<QDateEdit*>(card.Find("DateTimePickerDR", "QDateEdit"));
        ASSERT_NE(picker, nullptr);
        const QString shown = picker->date().toString("dd.MM.yyyy");
        EXPECT_EQ(card.Text("EditDR"), shown) << "the box shows the picker's date";
        dates.push_back(FromQString(card.Text("EditDR")));
        static_cast<QComboBox*>(card.Find("ComboBoxRP", "QComboBox"))->setCurrentIndex(c.kind);
        card.Type("EditRp", c.name);
        card.Type(c.box, c.typed);
        if (*c.typed != 0) {
          EXPECT_EQ(card.Text(c.box), "12") << "the filter refuses letters";
        }
        card.Key(c.key);
        if (card.window()->isVisible()) {
          ADD_FAILURE() << "the key stayed in the box";
          card.Click("BitBtnCancel");
        }
      });
      list.Click("BitBtnAdd");
      EXPECT_EQ(script.pending(), 0u) << "no card window";
    }
    list.Click("BitBtnCancel");
  });
  ledger.Execute();
  EXPECT_EQ(script.pending(), 0u);
  ledger.Retreat();

  std::vector<std::pair<std::string, std::string>> saved;  // name, date
  for (const Card& card : Cards("Balans.QXB")) {
    std::string name, date;
    for (const auto& [code, value] : card) {
      if (code == "НАЗ"_cp) name = value;
      if (code == "ДДР"_cp) date = value;
    }
    saved.emplace_back(name, date);
  }
  ASSERT_EQ(dates.size(), 5u);
  EXPECT_FALSE(dates[0].empty());
  EXPECT_THAT(saved,
              ::testing::ElementsAre(std::pair{std::string("Enter in the amount"), dates[0]},
                                     std::pair{std::string("Enter in the date"), dates[1]},
                                     std::pair{std::string("Enter in the quantity"), dates[2]}));
}

}  // namespace
}  // namespace qx
