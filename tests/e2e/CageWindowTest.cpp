// The cage card window of the real cages library, opened from its list window through the
// loader as the program opens it, with the real rabbits library as its sibling: the litter
// offered for a cage, litter registration, the bulk update of marked rabbits (also with a
// rabbit whose card another program is editing), the rabbit list's row dialog, and the cage
// list's add, copy and choose.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "e2e/CageFiles.h"
#include "modules/LordDll.h"
#include "services/QXMsg.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"
#include "ui/TQXBJobIt.h"

namespace qx {
namespace {

using namespace qx::cagetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

constexpr const char* kModules[] = {"Herdary", "Cagery", "Lexicary", "Ledgery", "Reportry"};

// --- Controls of a window from a module library (only Qt's own classes are cast) ---

QLineEdit* Edit(ShownWindow& shown, const char* name) {
  return qobject_cast<QLineEdit*>(shown.Find(name, "QLineEdit"));
}
void SetText(ShownWindow& shown, const char* name, const std::string& text) {
  if (QLineEdit* edit = Edit(shown, name)) edit->setText(ToQString(text));
}
std::string TextOf(ShownWindow& shown, const char* name) {
  return FromQString(shown.Text(name));
}
void Check(ShownWindow& shown, const char* name, bool on = true) {
  if (auto* button = qobject_cast<QAbstractButton*>(shown.Find(name, "QAbstractButton"))) {
    button->setChecked(on);
  }
}
QComboBox* Combo(ShownWindow& shown, const char* name) {
  return qobject_cast<QComboBox*>(shown.Find(name, "QComboBox"));
}
std::vector<std::string> ItemsOf(QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(FromQString(combo->itemText(i)));
  return items;
}
// The list view of a column list placed on the control `area` (the window itself when empty).
QListView* ListIn(ShownWindow& shown, const char* area) {
  QWidget* host = *area == 0 ? shown.window() : shown.Find(area);
  return host != nullptr ? host->findChild<QListView*>() : nullptr;
}
// The rows as shown, the cells joined by tabs (the image column first, empty).
std::vector<std::string> RowsIn(ShownWindow& shown, const char* area) {
  std::vector<std::string> rows;
  if (QListView* view = ListIn(shown, area)) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      rows.push_back(FromQString(view->model()->index(row, 0).data().toString()));
    }
  }
  return rows;
}
void SelectRow(ShownWindow& shown, const char* area, int index) {
  QListView* view = ListIn(shown, area);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  view->selectionModel()->setCurrentIndex(view->model()->index(index, 0),
                                          QItemSelectionModel::ClearAndSelect);
}

// A message of the module, as its dialog shows it ("\r" breaks lines).
std::string AsShown(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

class CageWindowTest : public ::testing::Test {
 protected:
  CageWindowTest() {
    EnsureApplication();
    for (const std::string module : kModules) {
      fs::copy_file(std::string(RABBIT_STAGE_DIR) + module + ".so", dir.Path() + module + ".so");
    }
    // The list windows need the year's folder, which the program makes at its start.
    fs::create_directories(Data() + "2012");
    cages = Open<TDllCagery>();
    rabbits = Open<TDllHerdary>();
    TDllLexicary* catalogs = Open<TDllLexicary>();
    catalogs->FileNameSet(schema::kVaccinationsFile.base);
    EXPECT_TRUE(catalogs->Prepare());
    EXPECT_TRUE(cages->Prepare());
    EXPECT_TRUE(rabbits->Prepare());
  }
  ~CageWindowTest() override {
    for (auto& dll : dlls_) {
      dll->LogDisable();
      dll->Unload();
    }
  }

  std::string Data() const { return dir.Path() + "Data/"; }
  std::vector<Card> Rabbits() const { return CardsOf(Data(), schema::kRabbitFile); }

  // Opens the cage's card from the cage list (edit), runs `step` on it, and closes the list.
  void EditCage(const std::string& code, const std::function<void(ShownWindow&)>& step) {
    ASSERT_TRUE(cages->Alarm());
    script.OnShow("TFormMain", [](ShownWindow& list) {
      list.Click("BitBtnEdit");
      list.Click("BitBtnCancel");
    });
    script.OnShow("FormMainCard", step);
    std::string chosen = code;
    EXPECT_FALSE(cages->ExecuteCard(chosen));
    EXPECT_EQ(script.pending(), 0u);
    cages->Retreat();
  }
  // The module's next message: its caption and text are checked and `button` pressed.
  void ExpectMessage(const std::string& caption, const std::string& text,
                     const char* button = "OKButton") {
    script.OnShow("TFormQXMsg", [=](ShownWindow& shown) {
      EXPECT_EQ(FromQString(shown.window()->windowTitle()), caption);
      EXPECT_EQ(FromQString(shown.Text("Label1")), AsShown(text));
      shown.Click(button);
    });
  }
  void ExpectCodeMessages(std::initializer_list<const char*> codes) {
    for (const char* code : codes) ExpectMessage("Код кролика"_cp, code);
  }
  // Marks the rabbit list's row at `index` through its row dialog.
  void MarkRow(ShownWindow& card, int index) {
    SelectRow(card, "PanelKrol", index);
    script.OnShow("FormMCNDFL", [](ShownWindow& dialog) {
      Check(dialog, "CheckBox1");
      dialog.Click("BitBtnOK");
    });
    card.Click("PanelKrolQXMasterBitBtnEdit");
  }

  TempDir dir;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
  WindowScript script;  // fails on any window no step expects
  TDllCagery* cages = nullptr;
  TDllHerdary* rabbits = nullptr;

 private:
  template <class Dll>
  Dll* Open() {
    auto dll = std::make_unique<Dll>(dir.Path());
    EXPECT_TRUE(dll->Load());
    dll->LogPathSet(dir.Path());
    dll->LogLevelSet(0);
    dll->LogDefine();
    dll->LogEnable();
    dll->PathAppSet(dir.Path());
    dll->PathDataSet(Data());
    Dll* opened = dll.get();
    dlls_.push_back(std::move(dll));
    return opened;
  }

  std::vector<std::unique_ptr<TLordDll>> dlls_;
};

// --- The litter a cage offers ---

TEST_F(CageWindowTest, TheLitterGroupIsShownOnlyForADoeAloneWhoseLatestBirthFollowsHerMating) {
  const Event mating = Mating("01.03.2015", "31", "");
  const Event birth = Birth("31.03.2015");
  struct Case {
    const char* cage;
    bool offered;
  };
  AddCards(Data(), schema::kCageFile,
           {Cage("1", "A"), Cage("2", "B"), Cage("3", "C"), Cage("4", "D"), Cage("5", "E")});
  AddCards(Data(), schema::kRabbitFile,
           {Rabbit("31", "Гром"_cp, "9", "1"),
            Rabbit("11", "Маша"_cp, "1", "2", "", {mating, birth}),
            Rabbit("12", "Даша"_cp, "2", "2", "", {mating, birth, LitterClosed("15.04.2015")}),
            Rabbit("13", "Глаша"_cp, "3", "2", "", {mating, birth, Mating("05.04.2015", "31", "")}),
            Rabbit("14", "Луша"_cp, "4", "2", "", {mating, birth}),
            Rabbit("15", "Кроха"_cp, "4", "0"),
            Rabbit("16", "Бой"_cp, "5", "1"),
            Rabbit("17", "Фрося"_cp, "5", "2", "", {mating, birth})});
  const Case cases[] = {{"1", true}, {"2", false}, {"3", false}, {"4", false}, {"5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cage);
    EditCage(c.cage, [&](ShownWindow& card) {
      EXPECT_EQ(card.Find("GroupBoxAddR")->isVisible(), c.offered);
      card.Click("BitBtnCancel");
    });
  }
}

// --- Litter registration ---

TEST_F(CageWindowTest, RegisteredKitsGetTheNextCodesOfTheYearTheirNamesAndPedigree) {
  AddCards(Data(), schema::kCageFile, {Cage("5", "A-1"), Cage("6", "B-2")});
  AddCards(Data(), schema::kRabbitFile,
           {Rabbit("20157", "Старый"_cp, "6", "1"), Rabbit("31", "Гром"_cp, "6", "1", "1&2"),
            Rabbit("7", "Маша"_cp, "5", "2", "3&4",
                   {Mating("01.03.2015", "31", "1&2"), Birth("31.03.2015")})});
  EditCage("5", [&](ShownWindow& card) {
    // The mother from the scan, the father's name from the rabbits module.
    EXPECT_EQ(TextOf(card, "EditNameM"), "Маша"_cp);
    EXPECT_EQ(TextOf(card, "EditNameF"), "Гром"_cp);
    EXPECT_EQ(TextOf(card, "EditDR"), "31.03.2015");
    EXPECT_THAT(RowsIn(card, "PanelKrol"), ElementsAre("\t7\tМаша\t"_cp));
    // No count, or 0: refused, the window stays.
    for (const char* count : {"", "0"}) {
      SetText(card, "EditKol", count);
      ExpectMessage("Ошибка!"_cp, "Не указанно кол-во"_cp);
      card.Click("BitBtnAdd");
      EXPECT_TRUE(card.window()->isVisible());
    }
    EXPECT_EQ(Rabbits().size(), 3u);
    QTest::keyClicks(Edit(card, "EditKol"), "3");
    card.Click("BitBtnAdd");
  });
  const std::vector<Card> rabbits = Rabbits();
  ASSERT_EQ(rabbits.size(), 6u);
  const char* codes[] = {"20158", "20159", "201510"};
  const char* names[] = {"Маша8Гром"_cp, "Маша9Гром"_cp, "Маша10Гром"_cp};
  for (int kit = 0; kit < 3; ++kit) {
    const Card& card = rabbits[3 + kit];
    EXPECT_EQ(ValueOf(card, rabbit::kFieldCode), codes[kit]);
    EXPECT_EQ(ValueOf(card, rabbit::kFieldNickname), names[kit]);
    EXPECT_EQ(ValueOf(card, rabbit::kFieldBirthDate), "31.03.2015");
    EXPECT_EQ(ValueOf(card, rabbit::kFieldCage), "5");
    EXPECT_EQ(ValueOf(card, rabbit::kFieldPedigree), "7(3&4)&31(1&2)");
    EXPECT_EQ(ValueOf(card, rabbit::kFieldSex), rabbit::kSexUnknown);
  }
  // Registration closes the window as "Сохранить": the cage card lists the rabbits shown.
  EXPECT_THAT(ValuesOf(CardCoded(CardsOf(Data(), schema::kCageFile), "5"), cage::kFieldRabbit),
              ElementsAre("7"));
}

TEST_F(CageWindowTest, TheFirstKitIsOneWithoutACodeOfTheYearAndZeroInAFileWithoutCards) {
  AddCards(Data(), schema::kCageFile, {Cage("5", "A-1"), Cage("6", "B-2")});
  AddCards(Data(), schema::kRabbitFile,
           {Rabbit("7", "Маша"_cp, "5", "2", "", {Mating("01.03.2015", "31", ""), Birth("31.03.2015")}),
            Rabbit("8", "Даша"_cp, "6", "2", "", {Mating("01.03.2016", "31", ""), Birth("31.03.2016")})});
  EditCage("5", [](ShownWindow& card) {
    SetText(card, "EditKol", "1");
    card.Click("BitBtnAdd");
  });
  EXPECT_EQ(ValueOf(Rabbits().back(), rabbit::kFieldCode), "20151");

  // While the window is open, every rabbit card is deleted by another program.
  EditCage("6", [&](ShownWindow& card) {
    TQXBase base;
    base.SetFileName(Data() + schema::kRabbitFile.FileName());
    ASSERT_TRUE(base.BaseOpen());
    while (base.GoRecord(schema::kSystemRecords + 1)) ASSERT_TRUE(base.DeleteCard());
    base.BaseClose();
    SetText(card, "EditKol", "2");
    card.Click("BitBtnAdd");
  });
  const std::vector<Card> rabbits = Rabbits();
  ASSERT_EQ(rabbits.size(), 2u);
  EXPECT_EQ(ValueOf(rabbits[0], rabbit::kFieldCode), "20160");
  EXPECT_EQ(ValueOf(rabbits[1], rabbit::kFieldCode), "20161");
}

// --- The bulk update ---

class BulkUpdateWindowTest : public CageWindowTest {
 protected:
  BulkUpdateWindowTest() {
    AddCards(Data(), schema::kCageFile, {Cage("5", "A-1"), Cage("6", "B-2")});
    AddCards(Data(), schema::kVaccinationsFile,
             {Vaccination("1", "Миксоматоз"_cp), Vaccination("2", "ВГБК"_cp)});
    AddCards(Data(), schema::kRabbitFile,
             {Rabbit("1", "Ас"_cp, "5", "0"), Rabbit("2", "Бусинка"_cp, "5", "0"),
              Rabbit("3", "Гром"_cp, "5", "0")});
    before_ = Rabbits();
  }

  std::vector<Card> before_;
};

TEST_F(BulkUpdateWindowTest, AVaccinationAndAMoveReachEveryMarkedRabbitOnly) {
  EditCage("5", [&](ShownWindow& card) {
    EXPECT_THAT(ItemsOf(Combo(card, "ComboBoxKlet")), ElementsAre("A-1", "B-2"));
    EXPECT_THAT(ItemsOf(Combo(card, "ComboBoxVakc")), ElementsAre("Миксоматоз"_cp, "ВГБК"_cp));
    MarkRow(card, 0);
    MarkRow(card, 2);
    EXPECT_THAT(RowsIn(card, "PanelKrol"),
                ElementsAre("\t1\tАс\tv"_cp, "\t2\tБусинка\t"_cp, "\t3\tГром\tv"_cp));
    Check(card, "CheckBoxPriv");
    Combo(card, "ComboBoxVakc")->setCurrentIndex(1);
    QTest::keyClicks(Edit(card, "EditDataPriv"), "10.04.2015");
    Check(card, "CheckBoxKlet");
    Combo(card, "ComboBoxKlet")->setCurrentIndex(1);
    ExpectCodeMessages({"1", "3"});
    card.Click("BitBtn1");
  });
  const std::vector<Card> rabbits = Rabbits();
  EXPECT_EQ(rabbits[1], before_[1]);
  for (const Card& card : {rabbits[0], rabbits[2]}) {
    EXPECT_EQ(ValueOf(card, rabbit::kFieldCage), "6");
    EXPECT_EQ(ValueOf(card, rabbit::kFieldSex), "0");
    EXPECT_THAT(ValuesOf(card, rabbit::kFieldVaccinationDate), ElementsAre("10.04.2015"));
    EXPECT_THAT(ValuesOf(card, rabbit::kFieldVaccinationName), ElementsAre("ВГБК"_cp));
  }
}

TEST_F(BulkUpdateWindowTest, RefusalsAreToldInOrderAndNothingIsWritten) {
  EditCage("5", [&](ShownWindow& card) {
    // An invalid vaccination date with a valid sex.
    MarkRow(card, 1);
    Check(card, "CheckBoxPriv");
    Combo(card, "ComboBoxVakc")->setCurrentIndex(0);
    QTest::keyClicks(Edit(card, "EditDataPriv"), "31.02.2015");
    Check(card, "CheckBoxSex");
    Check(card, "RadioButtonW");
    ExpectMessage("Ошибка в заполнении даты!"_cp, "Не указана дата или неверная дата!"_cp);
    ExpectCodeMessages({"2"});
    card.Click("BitBtn1");
    EXPECT_EQ(Rabbits(), before_);

    // A cage name that matches no cage.
    Check(card, "CheckBoxPriv", false);
    Check(card, "CheckBoxKlet");
    Combo(card, "ComboBoxKlet")->setEditText("C-3");
    ExpectMessage("Ошибка в заполнении !"_cp, "Клетка с таким номером не найдена !"_cp);
    ExpectCodeMessages({"2"});
    card.Click("BitBtn1");
    EXPECT_EQ(Rabbits(), before_);
    EXPECT_TRUE(card.window()->isVisible());
    card.Click("BitBtnCancel");
  });
  EditCage("5", [&](ShownWindow& card) {
    // Nothing marked.
    Check(card, "CheckBoxSex");
    Check(card, "RadioButtonM");
    ExpectMessage("Ошибка !"_cp, "Не указаны Кролики !"_cp);
    card.Click("BitBtn1");
    card.Click("BitBtnCancel");
  });
  EXPECT_EQ(Rabbits(), before_);
}

// Another program has rabbit 2's card open in its card window: a card job of its own raised the
// card's edit lock and waits in its window until the test lets it go.
TEST_F(BulkUpdateWindowTest, ARabbitEditedByAnotherProgramIsLeftUnchangedAndCounted) {
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const std::string file = Data() + schema::kRabbitFile.FileName();
  const pid_t child = fork();
  if (child == 0) {
    SetMessageHandler(nullptr);
    TQXBUseIt use;
    use.SetFileName(file);
    TQXBJobIt job;
    job.UseItem = &use;
    job.OnShowCard = [&](int, TQXForm*, bool) {
      char byte = 'e';
      if (write(toParent[1], &byte, 1) != 1) _exit(2);
      (void)read(toChild[0], &byte, 1);  // until the parent lets it go
      return 0;                           // the window is cancelled
    };
    std::string code = "2";
    int errors = 0;
    job.EditJob(0, code, false, nullptr, errors);
    _exit(errors == 0 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(read(toParent[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'e');
  EXPECT_EQ(ValueOf(Rabbits()[1], qx::kFieldEdit), "1");
  const std::vector<Card> locked = Rabbits();

  EditCage("5", [&](ShownWindow& card) {
    for (int row = 0; row < 3; ++row) MarkRow(card, row);
    Check(card, "CheckBoxSex");
    Check(card, "RadioButtonW");
    ExpectCodeMessages({"1", "2", "3"});
    ExpectMessage("Внимание!"_cp,
                  "\rОтмеченных кроликов оставлено без изменений: 1\r\rИх карточки исправляются "
                  "другим пользователем.\rПовторите запись для них, когда карточки освободятся.\r"_cp);
    card.Click("BitBtn1");
  });
  const std::vector<Card> rabbits = Rabbits();
  EXPECT_EQ(ValueOf(rabbits[0], rabbit::kFieldSex), rabbit::kSexFemale);
  EXPECT_EQ(rabbits[1], locked[1]);
  EXPECT_EQ(ValueOf(rabbits[2], rabbit::kFieldSex), rabbit::kSexFemale);

  byte = 'd';
  ASSERT_EQ(write(toChild[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
  // The other program's window let the card go: unchanged, and free again.
  EXPECT_EQ(Rabbits()[1], before_[1]);
}

// --- The rabbit list of a cage ---

TEST_F(BulkUpdateWindowTest, RabbitRowsAreChosenFromTheRabbitsModuleAndNeverListedTwice) {
  EditCage("5", [&](ShownWindow& card) {
    // "Кролик" opens the rabbits module's list to choose; the row takes the rabbit chosen.
    script.OnShow("FormMCNDFL", [&](ShownWindow& dialog) {
      dialog.Click("Button1");
      EXPECT_EQ(TextOf(dialog, "EditKod"), "1");
      EXPECT_EQ(TextOf(dialog, "EditName"), "Ас"_cp);
      dialog.Click("BitBtnOK");
    });
    script.OnShow("TFormMain", [](ShownWindow& list) {
      SelectRow(list, "", 0);  // sorted by nickname: "Ас", code 1
      list.Click("BitBtnOK");
    });
    ExpectMessage("Внимание!"_cp, "\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp);
    script.OnShow("FormMCNDFL", [](ShownWindow& dialog) {
      EXPECT_EQ(TextOf(dialog, "EditKod"), "1");  // the input is still there
      dialog.Click("BitBtnCancel");
    });
    card.Click("PanelKrolQXMasterBitBtnAdd");

    SelectRow(card, "PanelKrol", 2);
    script.OnShow("FormMCNDFL", [](ShownWindow& dialog) {
      EXPECT_EQ(TextOf(dialog, "EditKod"), "3");
      SetText(dialog, "EditKod", "2");
      dialog.Click("BitBtnOK");
    });
    ExpectMessage("Внимание!"_cp, "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp);
    script.OnShow("FormMCNDFL", [](ShownWindow& dialog) { dialog.Click("BitBtnCancel"); });
    card.Click("PanelKrolQXMasterBitBtnEdit");
    EXPECT_THAT(RowsIn(card, "PanelKrol"),
                ElementsAre("\t1\tАс\t"_cp, "\t2\tБусинка\t"_cp, "\t3\tГром\t"_cp));
    card.Click("BitBtnCancel");
  });
}

// --- The cage list ---

TEST_F(CageWindowTest, TheCageListAddsCopiesAndChoosesCages) {
  AddCards(Data(), schema::kCageFile, {Cage("5", "A-1")});
  ASSERT_TRUE(cages->Alarm());
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_FALSE(card.Find("GroupBoxAddR")->isVisible());
      EXPECT_THAT(RowsIn(card, "PanelKrol"), IsEmpty());
      SetText(card, "EditNom", " C-3 ");
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnAdd");
    // The copy of the new cage is stored at once and opened for editing.
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_EQ(TextOf(card, "EditNom"), "C-3");
      EXPECT_FALSE(TextOf(card, "EditKod").empty());
      card.Click("BitBtnCancel");
    });
    list.Click("BitBtnCopy");
    list.Click("BitBtnCancel");
  });
  EXPECT_FALSE(cages->Execute());
  EXPECT_EQ(script.pending(), 0u);

  std::vector<std::string> names;
  std::vector<std::string> codes;
  for (const Card& card : CardsOf(Data(), schema::kCageFile)) {
    names.push_back(ValueOf(card, cage::kFieldCageName));
    codes.push_back(ValueOf(card, cage::kFieldCode));
  }
  EXPECT_THAT(names, ElementsAre("A-1", "C-3", "C-3"));

  // Choosing: the list starts on the cage given and hands back the one confirmed.
  script.OnShow("TFormMain", [](ShownWindow& list) { list.Click("BitBtnOK"); });
  std::string chosen = codes[1];
  EXPECT_TRUE(cages->ExecuteCard(chosen));
  EXPECT_EQ(chosen, codes[1]);
  cages->Retreat();
}

}  // namespace
}  // namespace qx
