// The road of a card through the real libraries: in the events catalog's list window of the
// real catalogs library, a card is added, edited and deleted by pressing the window's tool bar
// buttons and filling its card window as a user does, and the card file on disk is read after
// each step. The reserved events cannot be deleted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "support/ExpectedCardFiles.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::ElementsAreArray;
namespace catalog = schema::catalog;

class CardRoadTest : public test::RealModulesTest {
 protected:
  CardRoadTest() { Install(); }

  std::vector<Card> Events() const { return Cards(schema::kEventsFile.FileName()); }

  // Selects the row showing `name` by a click on it, as the user does.
  static void ClickRow(ShownWindow& list, const std::string& name) {
    auto* view = list.window()->findChild<QListView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* rows = view->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
      const QModelIndex index = rows->index(row, 0);
      if (!rows->data(index).toString().contains(ToQString(name))) continue;
      view->scrollTo(index);
      ShownWindow::ClickAt(view->viewport(), view->visualRect(index).center());
      return;
    }
    ADD_FAILURE() << "no row shows " << Cp1251ToUtf8(name);
  }

  static bool Enabled(ShownWindow& window, const char* button) {
    const auto* control = window.Find(button, "QAbstractButton");
    return control != nullptr && control->isEnabled();
  }
};

TEST_F(CardRoadTest, CardIsAddedEditedAndDeletedThroughTheListWindow) {
  TDllLexicary& events = Open<TDllLexicary>();  // the events catalog, the module's default file
  ASSERT_TRUE(events.Prepare());
  const std::vector<Card> reserved = expected::ReservedEvents();
  ASSERT_THAT(Events(), ElementsAreArray(reserved));
  ASSERT_TRUE(events.Alarm());

  const auto withReserved = [&reserved](const Card& card) {
    std::vector<Card> cards = reserved;
    cards.push_back(card);
    return cards;
  };
  std::string code;  // the new card's
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    // Add: a numeric event.
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      card.Type("EditName", ToQString("Взвешивание"_cp));
      static_cast<QComboBox*>(card.Find("ComboBoxPr", "QComboBox"))->setCurrentIndex(1);
      card.Click("BitBtnOK");
    });
    list.Click("ToolButtonAdd");
    ASSERT_EQ(script.pending(), 0u) << "no card window";
    std::vector<Card> cards = Events();
    ASSERT_EQ(cards.size(), reserved.size() + 1);
    ASSERT_FALSE(cards.back().empty());
    code = cards.back()[0].second;
    EXPECT_THAT(cards, ElementsAreArray(withReserved({{catalog::kFieldCode, code},
                                                      {catalog::kFieldName, "Взвешивание"_cp},
                                                      {catalog::kFieldKind, catalog::kKindNumber},
                                                      {catalog::kFieldProtected, catalog::kNo}})));

    // Edit: the window shows the card; a new name is stored, and no edit lock is left.
    ClickRow(list, "Взвешивание"_cp);
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_EQ(card.Text("EditName"), ToQString("Взвешивание"_cp));
      static_cast<QLineEdit*>(card.Find("EditName", "QLineEdit"))->clear();
      card.Type("EditName", ToQString("Бонитировка"_cp));
      card.Click("BitBtnOK");
    });
    list.Click("ToolButtonEdit");
    ASSERT_EQ(script.pending(), 0u) << "no card window";
    EXPECT_THAT(Events(),
                ElementsAreArray(withReserved({{catalog::kFieldCode, code},
                                               {catalog::kFieldName, "Бонитировка"_cp},
                                               {catalog::kFieldKind, catalog::kKindNumber},
                                               {catalog::kFieldProtected, catalog::kNo}})));

    // A reserved event offers no deleting.
    ClickRow(list, "Окрол"_cp);
    EXPECT_FALSE(Enabled(list, "ToolButtonDel"));
    EXPECT_TRUE(Enabled(list, "ToolButtonEdit"));

    // Delete: the question names the card; "Да" deletes it.
    ClickRow(list, "Бонитировка"_cp);
    ASSERT_TRUE(Enabled(list, "ToolButtonDel"));
    script.OnShow("FormQXMsg", [](ShownWindow& question) {
      EXPECT_TRUE(question.Text("Label1").contains(ToQString("Бонитировка"_cp)));
      question.Click("YesButton");
    });
    list.Click("ToolButtonDel");
    ASSERT_EQ(script.pending(), 0u) << "no question";
    EXPECT_THAT(Events(), ElementsAreArray(reserved));

    list.Click("BitBtnCancel");
  });
  events.Execute();
  EXPECT_EQ(script.pending(), 0u) << "no list window";
  events.Retreat();
  EXPECT_THAT(Events(), ElementsAreArray(reserved));
}

}  // namespace
}  // namespace qx
