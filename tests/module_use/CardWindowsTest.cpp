// The card windows of the catalogs and of the expenses and income journal, with their record
// workers: what a card looks like in its window, what the window refuses, and what it stores.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "ledgery/MainCard.h"
#include "ledgery/MainRob.h"
#include "lexicary/MainCard.h"
#include "lexicary/MainRob.h"
#include "lexicary/MainUse.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/LedgerCard.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using schema::kFieldCode;
using ::testing::ElementsAreArray;
namespace catalog = schema::catalog;
namespace ledger = schema::ledger;

// Types text into a control key by key, through the control's typing filter.
void Type(QWidget* control, const std::string& text) {
  // Each character is sent as its own KeyPress with key code 0 and the character as its text, so
  // the control's key filter judges every character separately and can drop a refused one; a
  // multibyte character would be split into bytes, and all text typed through here is single-byte.
  for (const char c : text) {
    const QString key = QString(QChar(c));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(control, &press);
  }
}

// Converts back through FromQString so the box's text compares directly with the std::string and
// _cp literals of the expectations.
std::string TextOf(const QLineEdit* edit) {
  return FromQString(edit->text());
}

// The card a window stores over a card that holds only the given code.
Card Stored(TQXBJobIt& rob, TQXForm& window) {
  // The card starts with the code "5", which is why every stored card expected in this file begins
  // with {kFieldCode, "5"}.
  TQXBase card;
  FillCard(card, {{kFieldCode, "5"}});
  rob.WindowToCard(0, card, false, &window);
  // CardOf lists the card's entries in order, so the matchers check both the values and the order
  // in which the window wrote them.
  return CardOf(card);
}

// Loads `source` into the window, then stores the window over a fresh card holding only the code
// "5", so the result is what survives a load and store; a source without a code still comes back
// with "5", and a field the window does not keep is lost.
Card Loaded(TQXBJobIt& rob, TQXForm& window, const Card& source) {
  TQXBase card;
  FillCard(card, source);
  rob.CardToWindow(0, card, false, &window);
  return Stored(rob, window);
}

// The base constructor runs before the derived fixtures build their window members, so
// EnsureApplication has made the application before any widget exists.
class CardWindowTest : public ::testing::Test {
 protected:
  CardWindowTest() { EnsureApplication(); }
  // Declared before install_ so the handler is built over an existing ScriptedMessages and is
  // destroyed before it.
  ScriptedMessages messages_;
  ScopedMessageHandler install_{messages_};
};

// --- Catalog entries ---

class CatalogCardTest : public CardWindowTest {
 protected:
  // The window and the worker are separate objects; each test ties them together by passing
  // &window_ to the worker's calls.
  lexicary::TFormMainCard window_;
  lexicary::TMainRob rob_;
};

TEST_F(CatalogCardTest, BlankNameIsRefusedAndAPresentOneCloses) {
  // Three spaces count as an empty name, so the name is judged after trimming.
  window_.EditName->setText("   ");
  // Exactly one message is expected for this OK, answered with 1; caption, text and the single
  // button must match.
  messages_.Expect(1)
      .Kind(MessageKind::Ok)
      .Caption("Сообщение!"_cp)
      .Text("Заполни поле НАИМЕНОВАНИЕ"_cp)
      .Buttons({"Продолжить"_cp});
  window_.BitBtnOKClick();
  // A refused OK leaves the result other than Accepted, so the dialog stays open.
  EXPECT_NE(window_.result(), QDialog::Accepted);

  // The same name with spaces around it is accepted.
  window_.EditName->setText(ToQString(" Окрол "_cp));
  window_.BitBtnOKClick();
  EXPECT_EQ(window_.result(), QDialog::Accepted);
}

// The protected mark " T " is read with its spaces trimmed: it locks the name and kind boxes,
// hides the check box, and is stored back as "T".
TEST_F(CatalogCardTest, ProtectedEntryOpensWithItsBoxesDisabledAndStaysProtected) {
  const Card entry = {{kFieldCode, "5"},
                      {catalog::kFieldName, "Случка"_cp},
                      {catalog::kFieldKind, "2"},
                      {catalog::kFieldProtected, " T "}};
  const Card stored = Loaded(rob_, window_, entry);
  EXPECT_FALSE(window_.EditName->isEnabled());
  EXPECT_FALSE(window_.ComboBoxPr->isEnabled());
  EXPECT_TRUE(window_.CheckBoxNO->isHidden());
  EXPECT_THAT(stored, ElementsAreArray(Card{{kFieldCode, "5"},
                                            {catalog::kFieldName, "Случка"_cp},
                                            {catalog::kFieldKind, "2"},
                                            {catalog::kFieldProtected, "T"}}));

  // The same window with an ordinary entry: editable again, and stored as not protected.
  Loaded(rob_, window_, {{catalog::kFieldName, "Прививка"_cp}});
  // The previous card's locked state does not carry over: loading an ordinary entry enables both
  // boxes again.
  EXPECT_TRUE(window_.EditName->isEnabled());
  EXPECT_TRUE(window_.ComboBoxPr->isEnabled());
}

TEST_F(CatalogCardTest, RoundTripKeepsEveryFieldAndAMissingKindLoadsAsNoValue) {
  const Card entry = {{kFieldCode, "5"},
                      {catalog::kFieldName, "Прививка"_cp},
                      {catalog::kFieldKind, "1"},
                      {catalog::kFieldProtected, "F"}};
  // The entry already has the code "5" that Stored uses, so the whole card comes back identical.
  EXPECT_THAT(Loaded(rob_, window_, entry), ElementsAreArray(entry));
  // A card with only a name: the name is trimmed, the missing kind is stored as "0" and the
  // missing mark as "F".
  EXPECT_THAT(Loaded(rob_, window_, {{catalog::kFieldName, "  Окрол  "_cp}}),
              ElementsAreArray(Card{{kFieldCode, "5"},
                                    {catalog::kFieldName, "Окрол"_cp},
                                    {catalog::kFieldKind, "0"},
                                    {catalog::kFieldProtected, "F"}}));
}

// An entry added through the card job with "числовое поле" chosen: the look-ups the catalog's
// FindPrizOfProf entry point is made of (the card by its code, then its value kind) answer "1".
TEST_F(CatalogCardTest, EntryAddedAsNumericIsFoundWithValueKindOne) {
  // The temporary directory holds the vaccination catalog file the use item prepares.
  TempDir dir;
  lexicary::TMainUse use;
  use.SetFileName(dir.File(schema::kVaccinationsFile.FileName()));
  ASSERT_TRUE(use.PrepareDatabase(true, true, false));
  // AddNew works through this use item, so the new card lands in the prepared file.
  rob_.UseItem = &use;
  // Stands in for the user instead of showing the window: it checks that the window opens for
  // adding, fills a name, picks the combo's second item and returns 1 as the window's answer.
  rob_.OnShowCard = [](int, TQXForm* window, bool adding) {
    EXPECT_TRUE(adding);
    auto* card = dynamic_cast<lexicary::TFormMainCard*>(window);
    card->EditName->setText(ToQString("Миксоматоз"_cp));
    card->ComboBoxPr->setCurrentIndex(1);
    return 1;
  };
  // AddNew writes the new card's code here; the test only needs it to be non-empty and findable.
  std::string code;
  int errors = 0;
  ASSERT_TRUE(rob_.AddNew(0, code, &window_, errors));
  ASSERT_FALSE(code.empty());

  std::string found;
  // The card is found by its code first; its value kind and mark are then read from the card
  // found.
  ASSERT_TRUE(use.FindByField(0, catalog::kFieldCode, found, code));
  std::string kind;
  ASSERT_TRUE(use.FindFieldOfCard(0, found, kind, catalog::kFieldKind));
  EXPECT_EQ(kind, catalog::kKindNumber);
  std::string mark;
  ASSERT_TRUE(use.FindFieldOfCard(0, found, mark, catalog::kFieldProtected));
  // A card added through the window is not protected.
  EXPECT_EQ(mark, catalog::kNo);
}

// --- Journal cards ---

class JournalCardTest : public CardWindowTest {
 protected:
  ledgery::TFormMainCard window_;
  ledgery::TMainRob rob_;
};

// One kind position: the combo index, the label it must show, whether price and quantity show, and
// the kind text it is stored as.
struct KindCase {
  int index;
  const char* label;
  bool priceShown;
  const char* stored;
};

// Index 0 is an expense and 1 and 2 are incomes; only index 2 shows price and quantity, and each
// index is stored as its own number.
TEST_F(JournalCardTest, KindSetsTheLayoutAndIsStoredAsItsPosition) {
  const KindCase cases[] = {
      {0, "Наименование расхода"_cp, false, "0"},
      {1, "Наименование дохода"_cp, false, "1"},
      {2, "Наименование дохода"_cp, true, "2"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.index);
    window_.ComboBoxRP->setCurrentIndex(c.index);
    EXPECT_EQ(FromQString(window_.LabelRP->text()), c.label);
    EXPECT_EQ(!window_.LabeledEditCn->isHidden(), c.priceShown);
    EXPECT_EQ(!window_.LabeledEditKL->isHidden(), c.priceShown);
    // Entry [1] is the kind, because a stored journal card begins with the code and then the kind.
    EXPECT_EQ(Stored(rob_, window_)[1], Entry(ledger::kFieldKind, c.stored));
  }
}

// Typed text that matches no item leaves no current item: the label keeps the income wording index
// 2 gave it, the price box hides, and the kind is stored as "-1".
TEST_F(JournalCardTest, TypedKindNamesNoItem) {
  window_.ComboBoxRP->setCurrentIndex(2);
  window_.ComboBoxRP->setEditText(ToQString("Прочее"_cp));
  EXPECT_EQ(FromQString(window_.LabelRP->text()), "Наименование дохода"_cp);
  EXPECT_TRUE(window_.LabeledEditCn->isHidden());
  EXPECT_EQ(Stored(rob_, window_)[1], Entry(ledger::kFieldKind, "-1"));
}

TEST_F(JournalCardTest, PriceTimesQuantityFillsTheAmount) {
  window_.ComboBoxRP->setCurrentIndex(2);
  // Index 2 was chosen first because only then do the price and quantity boxes show; the "x" is
  // dropped, so the price becomes "15".
  Type(window_.LabeledEditCn, "1x5");  // the letter is refused
  Type(window_.LabeledEditKL, "4");
  EXPECT_EQ(TextOf(window_.LabeledEditCn), "15");
  // The amount is price times quantity, 15 × 4 = 60, written with two decimals as "60.00".
  EXPECT_EQ(TextOf(window_.EditSum), "60.00");

  // Back to an expense: price and quantity hidden, but still stored.
  window_.ComboBoxRP->setCurrentIndex(0);
  EXPECT_TRUE(window_.LabeledEditCn->isHidden());
  window_.EditRp->setText(ToQString("Корм"_cp));
  // Price and quantity are stored although their boxes are hidden; the date is absent because its
  // box is empty.
  EXPECT_THAT(Stored(rob_, window_), ElementsAreArray(Card{{kFieldCode, "5"},
                                                           {ledger::kFieldKind, "0"},
                                                           {ledger::kFieldName, "Корм"_cp},
                                                           {ledger::kFieldSum, "60.00"},
                                                           {ledger::kFieldPrice, "15"},
                                                           {ledger::kFieldQuantity, "4"}}));
}

TEST_F(JournalCardTest, AmountTypedWithACommaIsSavedWithTwoDecimals) {
  window_.EditRp->setText(ToQString("Корм"_cp));
  // The comma is taken as the decimal point, so "12,5" shows as "12.5".
  Type(window_.EditSum, "12,5");
  EXPECT_EQ(TextOf(window_.EditSum), "12.5");
  Type(window_.EditSum, ",");  // a second point is refused
  EXPECT_EQ(TextOf(window_.EditSum), "12.5");
  // The name was filled first so the OK is not refused on a blank name.
  window_.BitBtnOKClick();
  EXPECT_EQ(window_.result(), QDialog::Accepted);
  EXPECT_EQ(TextOf(window_.EditSum), "12.50");
  // Entry [3] is the amount: code, kind and name come before it.
  EXPECT_EQ(Stored(rob_, window_)[3], Entry(ledger::kFieldSum, "12.50"));
}

// An empty amount box is rewritten to "0.00" even when the OK is refused over a blank name.
TEST_F(JournalCardTest, BlankNameIsRefusedAndTheAmountRewrittenAnyway) {
  window_.EditRp->setText("  ");
  // The journal's refusal differs from the catalog's in caption, text and button.
  messages_.Expect(1)
      .Kind(MessageKind::Ok)
      .Caption("Внимание!"_cp)
      .Text("\rНе заполнено обязательное поле !\r"_cp)
      .Buttons({"OK"});
  window_.BitBtnOKClick();
  EXPECT_NE(window_.result(), QDialog::Accepted);
  EXPECT_EQ(TextOf(window_.EditSum), "0.00");
}

// Every journal field, the date included, survives a load and store unchanged.
TEST_F(JournalCardTest, RoundTripKeepsEveryField) {
  const Card income = {{kFieldCode, "5"},
                       {ledger::kFieldKind, "2"},
                       {ledger::kFieldName, "Мясо"_cp},
                       {ledger::kFieldSum, "100.00"},
                       {ledger::kFieldDate, "31.03.2015"},
                       {ledger::kFieldPrice, "25"},
                       {ledger::kFieldQuantity, "3"}};
  EXPECT_THAT(Loaded(rob_, window_, income), ElementsAreArray(income));
  // Empty boxes remove their fields.
  const Card expense = {
      {kFieldCode, "5"}, {ledger::kFieldKind, "0"}, {ledger::kFieldName, "Сено"_cp}};
  // Loaded right after the income card, so this also shows that loading clears the previous card's
  // amount, date, price and quantity instead of keeping them.
  EXPECT_THAT(Loaded(rob_, window_, expense), ElementsAreArray(expense));
}

}  // namespace
}  // namespace qx
