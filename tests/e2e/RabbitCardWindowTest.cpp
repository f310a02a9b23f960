// The rabbit card window of the real rabbits library, opened from its list window through the
// loader as the program opens it, with the real cages and catalogs libraries as its siblings:
// a new rabbit with chosen parents and cage, the checks before saving, a card with a pedigree
// code stored again, a cancelled cage choice, the catalogs' two files chosen one after the
// other, a mating whose male was deleted, the data rows' duplicate rule, and every window of it
// fitting its texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "support_ui/FitCheck.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using namespace qx::schema::rabbit;
using qx::schema::catalog::kEventBirth;
using qx::schema::catalog::kEventMating;
using qx::schema::catalog::kKindNone;
using qx::schema::catalog::kKindNumber;
using qx::schema::catalog::kKindRabbit;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// --- Controls of a window from a module library (only Qt's own classes are cast) ---

QLineEdit* Edit(ShownWindow& shown, const char* name) {
  // qobject_cast yields null both when nothing has that name and when the widget found is not a
  // QLineEdit, so callers get null rather than a wrong cast.
  return qobject_cast<QLineEdit*>(shown.Find(name, "QLineEdit"));
}
void SetText(ShownWindow& shown, const char* name, const std::string& text) {
  // With no such edit the text is dropped without a failure, so a wrong name shows up only in
  // later checks on the window or the stored card.
  if (QLineEdit* edit = Edit(shown, name)) edit->setText(ToQString(text));
}
std::string TextOf(ShownWindow& shown, const char* name) {
  return FromQString(shown.Text(name));
}
bool Enabled(ShownWindow& shown, const char* name) {
  // Returns false for a missing control as well as for a disabled one.
  QWidget* control = shown.Find(name);
  return control != nullptr && control->isEnabled();
}
// The list view on the control `area`, or the window's only one when `area` is empty.
QListView* ListIn(ShownWindow& shown, const char* area = "") {
  // `*area == 0` tests for an empty C string; the window is then the host, and findChild searches
  // it recursively and returns the first list view it meets.
  QWidget* host = *area == 0 ? shown.window() : shown.Find(area);
  return host != nullptr ? host->findChild<QListView*>() : nullptr;
}
// The rows as shown, the cells joined by tabs.
std::vector<std::string> RowsIn(ShownWindow& shown, const char* area = "") {
  std::vector<std::string> rows;
  if (QListView* view = ListIn(shown, area)) {
    // Only column 0 of the model is read, and its display text is kept whole; per the comment
    // above, that text already holds the row's cells joined by tabs.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      rows.push_back(FromQString(view->model()->index(row, 0).data().toString()));
    }
  }
  return rows;
}
// The selected row as shown; empty without one.
std::string SelectedRow(ShownWindow& shown, const char* area = "") {
  QListView* view = ListIn(shown, area);
  // The hasSelection check guards the front() call below, which would be undefined on an empty
  // index list.
  if (view == nullptr || !view->selectionModel()->hasSelection()) return {};
  // Only the first selected index is reported, which is enough for single-row lists.
  return FromQString(view->selectionModel()->selectedIndexes().front().data().toString());
}
// Selects the first row shown whose cells hold `text`.
void SelectRow(ShownWindow& shown, const std::string& text, const char* area = "") {
  QListView* view = ListIn(shown, area);
  // ASSERT_NE in a void helper returns from SelectRow only; the calling test goes on.
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> rows = RowsIn(shown, area);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    // A substring match, so the first row containing `text` anywhere wins; callers that need a
    // cell's start prefix the text with a tab.
    if (rows[row].find(text) == std::string::npos) continue;
    // Focus and current index both move, as a click on the row would set them; ClearAndSelect
    // replaces any starting selection, such as the chooser opening on the rabbit's cage.
    view->setFocus();
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect);
    return;
  }
  // The text goes through ToQString and toStdString so the failure message prints as UTF-8 instead
  // of the stored encoding's raw bytes.
  ADD_FAILURE() << "no row with " << ToQString(text).toStdString();
}
// In a list window opened for choosing: the row holding `text`, then "Выбрать".
void Choose(ShownWindow& list, const std::string& text) {
  // OK is clicked even when no row matched; SelectRow has already recorded the failure.
  SelectRow(list, text);
  list.Click("BitBtnOK");
}
void ShowPage(ShownWindow& card, int page) {
  // Does nothing when the tab widget is not found; `page` is the zero-based tab index.
  if (auto* pages = qobject_cast<QTabWidget*>(card.Find("PageControl2", "QTabWidget"))) {
    pages->setCurrentIndex(page);
  }
}

// A message of the module, as its dialog shows it ("\r" breaks lines).
std::string AsShown(std::string text) {
  // For example "\rПоле ОТЕЦ…" becomes "\nПоле ОТЕЦ…", the form the message dialog's label holds.
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

// One card of a card file by its code.
Card CardWithCode(const std::vector<Card>& cards, const std::string& code) {
  for (const Card& card : cards) {
    // Only a card's first entry is compared, so a card is found by code only when its code comes
    // first; with no match an empty Card is returned.
    if (!card.empty() && card.front() == Entry{kFieldCode, code}) return card;
  }
  return {};
}
Card CardNamed(const std::vector<Card>& cards, const std::string& nickname) {
  for (const Card& card : cards) {
    for (const auto& [code, value] : card) {
      // Unlike CardWithCode, every entry is scanned, and the first card holding the nickname is
      // returned.
      if (code == kFieldNickname && value == nickname) return card;
    }
  }
  return {};
}
std::vector<std::string> ValuesOf(const Card& card, const std::string& code) {
  std::vector<std::string> values;
  // Repeated fields are kept in stored order; each event or data row adds one entry per field, so
  // equal-length lists show rows staying aligned.
  for (const auto& [entryCode, value] : card) {
    if (entryCode == code) values.push_back(value);
  }
  return values;
}
std::string ValueOf(const Card& card, const std::string& code) {
  const std::vector<std::string> values = ValuesOf(card, code);
  // An absent field and an empty value both give an empty string.
  return values.empty() ? std::string() : values.front();
}

// Event row cells in the group's order.
std::vector<Entry> EventRow(const std::string& date, const std::string& name,
                            const std::string& code, const std::string& kind,
                            const std::string& value, const std::string& pedigree) {
  // The cells are paired by position with kEventRow's field codes, so the parameter order must
  // follow kEventRow.
  const std::vector<std::string> cells = {date, name, code, kind, value, pedigree};
  std::vector<Entry> row;
  for (std::size_t column = 0; column < kEventRow.size(); ++column) {
    row.emplace_back(kEventRow[column], cells[column]);
  }
  return row;
}

// Each test starts with the libraries installed, the cage and rabbit files filled, and the rabbits
// module alarmed; the destructor retreats it.
class RabbitCardWindowTest : public test::RealModulesTest {
 protected:
  // Every library but `without`.
  explicit RabbitCardWindowTest(const std::string& without = "") { Start(without); }
  ~RabbitCardWindowTest() override {
    // rabbits stays null if Start did not reach Open, so Retreat is called only on a module that
    // was opened.
    if (rabbits != nullptr) rabbits->Retreat();
  }

  // The libraries installed (all but `without`), the card files made with a few cards, and
  // the rabbits module alarmed as the program alarms it.
  void Start(const std::string& without) {
    Install(without);
    // Catalogs are opened only when their library is installed; the fixture without Lexicary skips
    // them.
    if (without != "Lexicary") PrepareCatalogs();
    TDllCagery& cages = Open<TDllCagery>();
    // The cages file is prepared and filled before the rabbits module, whose list names each
    // rabbit's cage from it.
    EXPECT_TRUE(cages.Prepare());
    // Cage codes 5 and 6 are what the rabbit cards store in kFieldCage; the windows show the names
    // A-12 and B-7.
    AddCards(schema::kCageFile.FileName(),
             {{{kFieldCode, "5"}, {schema::cage::kFieldCageName, "A-12"}},
              {{kFieldCode, "6"}, {schema::cage::kFieldCageName, "B-7"}}});
    rabbits = &Open<TDllHerdary>();
    EXPECT_TRUE(rabbits->Prepare());
    // Two males, Гром (1) and Ас (4), and one female, Буся (2); only 1 and 2 carry a pedigree,
    // used when a kit's pedigree is built from its parents.
    AddCards(schema::kRabbitFile.FileName(),
             {{{kFieldCode, "1"},
               {kFieldNickname, "Гром"_cp},
               {kFieldCage, "5"},
               {kFieldSex, kSexMale},
               {kFieldBirthDate, "01.01.2011"},
               {kFieldPedigree, "a&b"}},
              {{kFieldCode, "2"},
               {kFieldNickname, "Буся"_cp},
               {kFieldCage, "6"},
               {kFieldSex, kSexFemale},
               {kFieldBirthDate, "02.01.2011"},
               {kFieldPedigree, "c&d"}},
              {{kFieldCode, "4"}, {kFieldNickname, "Ас"_cp}, {kFieldSex, kSexMale}}});
    // Alarm comes after every card is written, as the program alarms modules after their files
    // exist.
    EXPECT_TRUE(rabbits->Alarm());
  }
  void PrepareCatalogs() {
    TDllLexicary& catalogs = Open<TDllLexicary>();
    // One module object prepares two files in turn, FileNameSet choosing which one the next
    // Prepare makes.
    catalogs.FileNameSet(schema::kEventsFile.base);
    EXPECT_TRUE(catalogs.Prepare());
    catalogs.FileNameSet(schema::kVaccinationsFile.base);
    // The events file gets no cards here, yet the events chooser later lists Окрол and Случка, so
    // those rows come from Prepare.
    EXPECT_TRUE(catalogs.Prepare());
    // A single vaccination of kind none, so the vaccination chooser shows exactly one row.
    AddCards(schema::kVaccinationsFile.FileName(),
             {{{kFieldCode, "1"},
               {schema::catalog::kFieldName, "Миксоматоз"_cp},
               {schema::catalog::kFieldKind, kKindNone}}});
  }

  // Reads the file afresh on each call, so it reflects what the windows saved after they closed.
  std::vector<Card> Rabbits() const { return Cards(schema::kRabbitFile.FileName()); }

  // The rabbit list shown; `inside` runs on it, then it is closed.
  void OnList(const std::function<void(ShownWindow& list)>& inside) {
    // The list is closed with Cancel after `inside`, so Execute returns without a choice.
    script.OnShow("TFormMain", [inside](ShownWindow& list) {
      inside(list);
      list.Click("BitBtnCancel");
    });
    rabbits->Execute();
    // A pending count of zero shows that every queued window, including those queued inside
    // handlers, was shown.
    EXPECT_EQ(script.pending(), 0u) << "a window was not shown";
  }
  // The card window opened by `button` of the list (on the row holding `row` when given);
  // `inside` runs on it (and closes it).
  void OnCard(const char* button, const std::string& row,
              const std::function<void(ShownWindow& card)>& inside) {
    // The card handler is queued after the row is selected and before the click, because the click
    // opens the card window.
    OnList([&](ShownWindow& list) {
      if (!row.empty()) SelectRow(list, row);
      script.OnShow("FormMainCard", inside);
      list.Click(button);
    });
  }
  // The next message window: its text is kept, and it is closed with its first button.
  void OnMessage(std::vector<std::string>& texts) {
    // Each call queues one handler, so several calls in a row answer that many messages in order.
    script.OnShow("TFormQXMsg", [&texts](ShownWindow& message) {
      texts.push_back(FromQString(message.Text("Label1")));
      // Return presses the dialog's first button and closes it.
      message.Key(Qt::Key_Return);
    });
  }

  // Null until Start opens the rabbits module.
  TDllHerdary* rabbits = nullptr;
};

TEST_F(RabbitCardWindowTest, NewRabbitWithParentsAndCageChosenFromTheLists) {
  std::vector<std::string> fathers, mothers;
  std::string shownFather, shownPedigree, shownCage;
  OnCard("BitBtnAdd", "", [&](ShownWindow& card) {
    // A new card starts without a code.
    EXPECT_EQ(TextOf(card, "EditKod"), "");
    // The surrounding spaces are dropped on saving: CardNamed finds the exact "Пушок" below.
    SetText(card, "EditF", " Пушок "_cp);
    SetText(card, "EditDR", "01.05.2012");
    // Each chooser handler is queued just before the button that opens that chooser.
    script.OnShow("TFormMain", [&](ShownWindow& picker) {
      fathers = RowsIn(picker);
      Choose(picker, "Гром"_cp);
    });
    card.Click("ButtonF");
    script.OnShow("TFormMain", [&](ShownWindow& picker) {
      mothers = RowsIn(picker);
      Choose(picker, "Буся"_cp);
    });
    card.Click("ButtonM");
    script.OnShow("TFormMain", [&](ShownWindow& cages) { Choose(cages, "A-12"); });
    // Button1 opens the cage chooser.
    card.Click("Button1");
    shownFather = TextOf(card, "EditFather");
    shownPedigree = TextOf(card, "EditDNK");
    shownCage = TextOf(card, "EditNmKlet");
    card.Click("BitBtnOK");
  });
  // The pickers list only their sex.
  EXPECT_THAT(fathers, AllOf(Contains(HasSubstr("Гром"_cp)), Contains(HasSubstr("Ас"_cp)),
                             Not(Contains(HasSubstr("Буся"_cp)))));
  EXPECT_THAT(mothers, ElementsAre(HasSubstr("Буся"_cp)));
  EXPECT_EQ(shownFather, "Гром"_cp);
  // After the father alone the pedigree reads code(pedigree): Гром's code 1 with his "a&b" gives
  // "1(a&b)".
  EXPECT_EQ(shownPedigree, "1(a&b)");
  EXPECT_EQ(shownCage, "A-12");

  const Card kit = CardNamed(Rabbits(), "Пушок"_cp);
  ASSERT_FALSE(kit.empty());
  // With the mother added, her part follows an ampersand: "1(a&b)" and "2(c&d)" make
  // "1(a&b)&2(c&d)".
  EXPECT_EQ(ValueOf(kit, kFieldPedigree), "1(a&b)&2(c&d)");
  // The cage is stored by code 5, though it was chosen by its name A-12.
  EXPECT_EQ(ValueOf(kit, kFieldCage), "5");
  // No sex was set, so the stored sex is kSexUnknown.
  EXPECT_EQ(ValueOf(kit, kFieldSex), kSexUnknown);
  EXPECT_EQ(ValueOf(kit, kFieldBirthDate), "01.05.2012");
  EXPECT_EQ(ValueOf(kit, kFieldFatherName), "Гром"_cp);
  EXPECT_EQ(ValueOf(kit, kFieldMotherName), "Буся"_cp);
}

TEST_F(RabbitCardWindowTest, FiveMissingFieldsGiveFiveMessagesInOrderAndTheWindowStaysOpen) {
  std::vector<std::string> texts;
  bool stillOpen = false;
  OnCard("BitBtnAdd", "", [&](ShownWindow& card) {
    // Five handlers are queued before OK, one for each message the refused save shows.
    for (int message = 0; message < 5; ++message) OnMessage(texts);
    card.Click("BitBtnOK");
    // Read inside the handler: the window is still visible after OK was refused.
    stillOpen = card.window()->isVisible();
    card.Click("BitBtnCancel");
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_THAT(texts, ElementsAre(AsShown("\rПоле ОТЕЦ должно быть заполнено !"_cp),
                                 AsShown("\rПоле МАТЬ должно быть заполнено !"_cp),
                                 AsShown("\rПоле КЛИЧКА должно быть заполнено !"_cp),
                                 AsShown("\rПоле ДАТА РОЖДЕНИЯ должно быть заполнено !"_cp),
                                 AsShown("\rПоле КЛЕТКА должно быть заполнено !"_cp)));
  // Only the three cards from Start remain; nothing was written.
  EXPECT_EQ(Rabbits().size(), 3u);
}

TEST_F(RabbitCardWindowTest, CancelledCageChoiceChangesNothingAndAStoredPedigreeStaysAsItWas) {
  // The whole card is kept so that any change, the pedigree included, makes the final comparison
  // fail.
  const Card before = CardWithCode(Rabbits(), "1");
  OnCard("BitBtnEdit", "Гром"_cp, [&](ShownWindow& card) {
    // Activation named the cage; the parents section shows only the pedigree code.
    EXPECT_EQ(TextOf(card, "EditNmKlet"), "A-12");
    auto* parents = qobject_cast<QGroupBox*>(card.Find("GroupBox2", "QGroupBox"));
    ASSERT_NE(parents, nullptr);
    EXPECT_EQ(FromQString(parents->title()), "Код ДНК"_cp);
    // A stored pedigree hides the parent choosers.
    EXPECT_FALSE(card.Find("ButtonF")->isVisible());
    EXPECT_EQ(TextOf(card, "EditDNK"), "a&b");
    script.OnShow("TFormMain", [](ShownWindow& cages) {
      // The chooser starts on the rabbit's cage.
      EXPECT_THAT(SelectedRow(cages), HasSubstr("A-12"));
      cages.Click("BitBtnCancel");
    });
    // The chooser's Cancel must leave the cage's name and code as they were.
    card.Click("Button1");
    EXPECT_EQ(TextOf(card, "EditNmKlet"), "A-12");
    EXPECT_EQ(TextOf(card, "EditKodKlet"), "5");
    card.Click("BitBtnOK");
  });
  // The stored "a&b" is not rebuilt into the code(pedigree) form on saving.
  EXPECT_EQ(CardWithCode(Rabbits(), "1"), before);
}

TEST_F(RabbitCardWindowTest, VaccinationChooserListsVaccinationsAndTheEventChooserThenEvents) {
  std::vector<std::string> vaccinations, events;
  OnCard("BitBtnEdit", "Буся"_cp, [&](ShownWindow& card) {
    // Tab 1 holds the vaccinations panel.
    ShowPage(card, 1);
    script.OnShow("FormMCDop", [&](ShownWindow& dialog) {
      EXPECT_THAT(TextsThatDoNotFit(dialog.window()), IsEmpty());
      // The catalog handler is queued inside the dialog's handler because the catalog opens from
      // the dialog.
      script.OnShow("TFormMain", [&](ShownWindow& catalog) {
        vaccinations = RowsIn(catalog);
        Choose(catalog, "Миксоматоз"_cp);
      });
      dialog.Click("ButtonDoc");
      SetText(dialog, "EditDate", "10.05.2012");
      dialog.Click("BitBtnOK");
    });
    // Panel buttons are named by the panel's name followed by the button's.
    card.Click("PanelVaccinationsQXMasterBitBtnAdd");

    ShowPage(card, 0);
    script.OnShow("FormMCNDFL", [&](ShownWindow& dialog) {
      script.OnShow("TFormMain", [&](ShownWindow& catalog) {
        events = RowsIn(catalog);
        // The leading tab anchors the match to a cell that begins with Случка.
        Choose(catalog, "\tСлучка"_cp);
      });
      dialog.Click("Button1");
      // A rabbit-kind event shows the male chooser and hides the value label.
      EXPECT_TRUE(dialog.Find("ButtonSamec")->isVisible());
      EXPECT_FALSE(dialog.Find("LabelZnach")->isVisible());
      script.OnShow("TFormMain", [&](ShownWindow& picker) { Choose(picker, "Гром"_cp); });
      dialog.Click("ButtonSamec");
      EXPECT_EQ(TextOf(dialog, "EditZnach"), "Гром"_cp);
      // The chosen male's name fills EditZnach and his pedigree LabelDNK.
      EXPECT_EQ(TextOf(dialog, "LabelDNK"), "a&b");
      EXPECT_THAT(TextsThatDoNotFit(dialog.window()), IsEmpty());
      SetText(dialog, "EditDate", "12.05.2012");
      dialog.Click("BitBtnOK");
    });
    card.Click("PanelEventsQXMasterBitBtnAdd");
    EXPECT_THAT(RowsIn(card, "PanelEvents"), ElementsAre(HasSubstr("Случка"_cp)));
    card.Click("BitBtnOK");
  });
  EXPECT_THAT(vaccinations, ElementsAre(HasSubstr("Миксоматоз"_cp)));
  EXPECT_THAT(events, AllOf(Contains(HasSubstr("Окрол"_cp)), Contains(HasSubstr("Случка"_cp)),
                            Not(Contains(HasSubstr("Миксоматоз"_cp)))));

  const Card doe = CardWithCode(Rabbits(), "2");
  EXPECT_THAT(ValuesOf(doe, kFieldVaccinationDate), ElementsAre("10.05.2012"));
  EXPECT_THAT(ValuesOf(doe, kFieldVaccinationName), ElementsAre("Миксоматоз"_cp));
  EXPECT_THAT(ValuesOf(doe, kFieldEventDate), ElementsAre("12.05.2012"));
  EXPECT_THAT(ValuesOf(doe, kFieldEventName), ElementsAre("Случка"_cp));
  // The event stores the mating code, the rabbit kind, the male's code as its value (Гром is 1)
  // and his pedigree a&b.
  EXPECT_THAT(ValuesOf(doe, kFieldEventCode), ElementsAre(kEventMating));
  EXPECT_THAT(ValuesOf(doe, kFieldEventKind), ElementsAre(kKindRabbit));
  EXPECT_THAT(ValuesOf(doe, kFieldEventValue), ElementsAre("1"));
  EXPECT_THAT(ValuesOf(doe, kFieldEventPedigree), ElementsAre("a&b"));
}

TEST_F(RabbitCardWindowTest, MatingWithADeletedMaleShowsWhatWasRecordedAndRowsStayAligned) {
  // Doe 8 carries three events; the rows without a male store " " as value and pedigree, so each
  // repeated field keeps one entry per row.
  Card doe = {{kFieldCode, "8"}, {kFieldNickname, "Ушастик"_cp}, {kFieldSex, kSexFemale},
              {kFieldPedigree, "c&d"}, {kFieldCage, "6"}, {kFieldBirthDate, "01.01.2012"}};
  for (const auto& row : {EventRow("01.03.2012", "Случка"_cp, kEventMating, kKindRabbit, "77",
                                   "x&y"),
                          EventRow("02.03.2012", "Осмотр"_cp, "4", kKindNone, " ", " "),
                          EventRow("03.04.2012", "Окрол"_cp, kEventBirth, kKindNumber, "6",
                                   " ")}) {
    doe.insert(doe.end(), row.begin(), row.end());
  }
  AddCards(schema::kRabbitFile.FileName(), {doe});

  OnCard("BitBtnEdit", "Ушастик"_cp, [&](ShownWindow& card) {
    SelectRow(card, "Случка"_cp, "PanelEvents");
    script.OnShow("FormMCNDFL", [](ShownWindow& dialog) {
      // Value 77 matches no rabbit card, and the dialog shows it and pedigree x&y as recorded.
      EXPECT_EQ(TextOf(dialog, "EditZnach"), "77");
      EXPECT_EQ(TextOf(dialog, "LabelDNK"), "x&y");
      // With the male shown as recorded, neither his value nor his chooser can be changed.
      EXPECT_FALSE(Enabled(dialog, "EditZnach"));
      EXPECT_FALSE(Enabled(dialog, "ButtonSamec"));
      dialog.Click("BitBtnCancel");
    });
    card.Click("PanelEventsQXMasterBitBtnEdit");
    card.Click("BitBtnOK");
  });
  const Card stored = CardWithCode(Rabbits(), "8");
  // After the card is saved, the three rows keep their order and their " " entries.
  EXPECT_THAT(ValuesOf(stored, kFieldEventValue), ElementsAre("77", " ", "6"));
  EXPECT_THAT(ValuesOf(stored, kFieldEventPedigree), ElementsAre("x&y", " ", " "));
  EXPECT_EQ(ValueOf(stored, kFieldPedigree), "c&d");
}

TEST_F(RabbitCardWindowTest, RepeatedDataIsRefusedWhenAddingAndEditingButAnUnchangedEditIsNot) {
  std::vector<std::string> texts;
  OnCard("BitBtnEdit", "Гром"_cp, [&](ShownWindow& card) {
    // Tab 2 holds the data panel.
    ShowPage(card, 2);
    const auto saveData = [&](const std::string& data, const std::string& value) {
      // Captured by value: the handler runs after saveData returns, when references to its
      // parameters would dangle.
      script.OnShow("FormMCNac", [=](ShownWindow& dialog) {
        SetText(dialog, "EditDan", data);
        SetText(dialog, "EditZn", value);
        dialog.Click("BitBtnOK");
      });
    };
    saveData("Вес"_cp, "4");
    card.Click("PanelDataQXMasterBitBtnAdd");
    saveData("Рост"_cp, "30");
    card.Click("PanelDataQXMasterBitBtnAdd");

    // Adding "Вес" again: refused; the dialog comes back with the input and is cancelled.
    saveData(" Вес "_cp, "5");
    OnMessage(texts);
    // After the refusal the dialog opens again with the typed value, 5, still in it.
    script.OnShow("FormMCNac", [](ShownWindow& dialog) {
      EXPECT_EQ(TextOf(dialog, "EditZn"), "5");
      dialog.Click("BitBtnCancel");
    });
    card.Click("PanelDataQXMasterBitBtnAdd");

    // Editing "Вес" unchanged: accepted. Editing it into "Рост": refused.
    SelectRow(card, "Вес"_cp, "PanelData");
    // Saving "Вес" over itself is not a duplicate; only the value becomes 4,5.
    saveData("Вес"_cp, "4,5");
    card.Click("PanelDataQXMasterBitBtnEdit");
    SelectRow(card, "Вес"_cp, "PanelData");
    // Renaming the row to the other row's name is refused, with the message's second wording.
    saveData("Рост"_cp, "4,5");
    OnMessage(texts);
    script.OnShow("FormMCNac", [](ShownWindow& dialog) { dialog.Click("BitBtnCancel"); });
    card.Click("PanelDataQXMasterBitBtnEdit");
    card.Click("BitBtnOK");
  });
  EXPECT_THAT(texts,
              ElementsAre(AsShown("\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp),
                          AsShown("\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp)));
  const Card buck = CardWithCode(Rabbits(), "1");
  // Two rows remain: Вес now holds 4,5 and Рост keeps 30.
  EXPECT_THAT(ValuesOf(buck, schema::kFieldData), ElementsAre("Вес"_cp, "Рост"_cp));
  EXPECT_THAT(ValuesOf(buck, schema::kFieldDataValue), ElementsAre("4,5", "30"));
}

TEST_F(RabbitCardWindowTest, ChoosingModeHandsBackTheChosenRabbitAndOffersAddAndEdit) {
  // ExecuteCard takes the code by reference: "1" selects Гром on opening, and the chosen card's
  // code, 2, comes back in it.
  std::string code = "1";
  // copyOffered starts true so that the false result below shows it was read.
  bool addOffered = false, editOffered = false, copyOffered = true;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    EXPECT_THAT(SelectedRow(list), HasSubstr("Гром"_cp));
    addOffered = Enabled(list, "BitBtnAdd");
    editOffered = Enabled(list, "BitBtnEdit");
    copyOffered = Enabled(list, "BitBtnCopy");
    Choose(list, "Буся"_cp);
  });
  EXPECT_TRUE(rabbits->ExecuteCard(code));
  EXPECT_EQ(code, "2");
  EXPECT_TRUE(addOffered);
  EXPECT_TRUE(editOffered);
  EXPECT_FALSE(copyOffered);
}

// Without the catalogs library, PrepareCatalogs is skipped by Start.
class RabbitCardWithoutCatalogsTest : public RabbitCardWindowTest {
 protected:
  RabbitCardWithoutCatalogsTest() : RabbitCardWindowTest("Lexicary") {}
};

TEST_F(RabbitCardWithoutCatalogsTest, EventChooserNamesTheMissingCatalogsModuleAndChangesNothing) {
  std::vector<std::string> texts;
  OnCard("BitBtnEdit", "Гром"_cp, [&](ShownWindow& card) {
    script.OnShow("FormMCNDFL", [&](ShownWindow& dialog) {
      OnMessage(texts);
      // With catalogs missing, Button1 shows one message and leaves the event code and name empty.
      dialog.Click("Button1");
      EXPECT_EQ(TextOf(dialog, "EditKod"), "");
      EXPECT_EQ(TextOf(dialog, "EditSob"), "");
      dialog.Click("BitBtnCancel");
    });
    card.Click("PanelEventsQXMasterBitBtnAdd");
    card.Click("BitBtnCancel");
  });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_THAT(texts[0], AllOf(HasSubstr("Необходим модуль"_cp), HasSubstr("Lexicary.so")));
}

TEST_F(RabbitCardWindowTest, CardWindowAndItsRowDialogsFitTheirTexts) {
  OnCard("BitBtnAdd", "", [&](ShownWindow& card) {
    // The card window opens at least 709 by 570, and cannot shrink below 600 by 400.
    EXPECT_GE(card.window()->width(), 709);
    EXPECT_GE(card.window()->height(), 570);
    EXPECT_GE(card.window()->minimumWidth(), 600);
    EXPECT_GE(card.window()->minimumHeight(), 400);
    EXPECT_THAT(TextsThatDoNotFit(card.window()), IsEmpty());
    // Pairs in page order: entry n is the dialog and panel of tab n.
    const std::pair<const char*, const char*> dialogs[] = {
        {"FormMCNDFL", "PanelEvents"},
        {"FormMCDop", "PanelVaccinations"},
        {"FormMCNac", "PanelData"},
        {"FormMCOnd", "PanelExtra"}};
    for (int page = 0; page < 4; ++page) {
      const auto [dialogName, panel] = dialogs[page];
      ShowPage(card, page);
      script.OnShow(dialogName, [](ShownWindow& dialog) {
        EXPECT_THAT(TextsThatDoNotFit(dialog.window()), IsEmpty());
        dialog.Click("BitBtnCancel");
      });
      // For example "PanelEvents" becomes "PanelEventsQXMasterBitBtnAdd".
      card.Click(QString(panel) + "QXMasterBitBtnAdd");
    }
    card.Click("BitBtnCancel");
  });
}

}  // namespace
}  // namespace qx
