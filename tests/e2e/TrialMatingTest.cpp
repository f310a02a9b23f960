// Trial mating in the rabbit list of the real rabbits library: a buck and a doe chosen through
// the pickers, and their litter's coefficient of inbreeding with the common ancestors in the
// message window - with a warning for a brother and sister, none for unrelated rabbits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QListView>
#include <QPlainTextEdit>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using namespace qx::schema::rabbit;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Reads column 0 of the first list view under the window; a window without one yields no rows
// instead of a failure.
std::vector<std::string> RowsIn(ShownWindow& shown) {
  std::vector<std::string> rows;
  if (auto* view = shown.window()->findChild<QListView*>()) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      rows.push_back(FromQString(view->model()->index(row, 0).data().toString()));
    }
  }
  return rows;
}

// In a picker: the row holding `nickname`, then "Выбрать".
void Choose(ShownWindow& picker, const std::string& nickname) {
  auto* view = picker.window()->findChild<QListView*>();
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> rows = RowsIn(picker);
  // Picks the first row whose text contains the nickname anywhere in it. If no row does, it
  // records a failure and leaves the picker open, so the next window's step never runs and the
  // caller's pending check fails too.
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (rows[row].find(nickname) == std::string::npos) continue;
    view->setFocus();
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect);
    picker.Click("BitBtnOK");
    return;
  }
  ADD_FAILURE() << "no row with " << ToQString(nickname).toStdString();
}

// Null when the window has no such action, which is how a picker is told apart from the rabbit
// list.
QAction* TrialMatingItem(ShownWindow& list) {
  return list.window()->findChild<QAction*>("MenuServTrialMating");
}

class TrialMatingTest : public test::RealModulesTest {
 protected:
  TrialMatingTest() {
    Install();
    // Both modules prepare their files before AddCards writes into the rabbit file that the
    // rabbits module made; Alarm comes only after the cards are in.
    TDllCagery& cages = Open<TDllCagery>();
    EXPECT_TRUE(cages.Prepare());
    rabbits = &Open<TDllHerdary>();
    EXPECT_TRUE(rabbits->Prepare());
    // Граф and Луна have a son Буян and a daughter Маша; Роза is of another line.
    const std::string parents = "10(a&b)&11(c&d)";
    AddCards(schema::kRabbitFile.FileName(), {{{kFieldCode, "10"},
                                               {kFieldNickname, "Граф"_cp},
                                               {kFieldSex, kSexMale},
                                               {kFieldPedigree, "a&b"}},
                                              {{kFieldCode, "11"},
                                               {kFieldNickname, "Луна"_cp},
                                               {kFieldSex, kSexFemale},
                                               {kFieldPedigree, "c&d"}},
                                              {{kFieldCode, "1"},
                                               {kFieldNickname, "Буян"_cp},
                                               {kFieldSex, kSexMale},
                                               {kFieldPedigree, parents}},
                                              {{kFieldCode, "2"},
                                               {kFieldNickname, "Маша"_cp},
                                               {kFieldSex, kSexFemale},
                                               {kFieldPedigree, parents}},
                                              {{kFieldCode, "3"},
                                               {kFieldNickname, "Роза"_cp},
                                               {kFieldSex, kSexFemale},
                                               {kFieldPedigree, "e&f"}}});
    EXPECT_TRUE(rabbits->Alarm());
  }
  ~TrialMatingTest() override {
    // Retreat pairs the constructor's Alarm and runs before the base destructor unloads the
    // libraries.
    if (rabbits != nullptr) rabbits->Retreat();
  }

  // The trial mating run from the rabbit list with the buck and the doe chosen (an empty
  // nickname cancels the buck's picker); the lines of the message window, if one was shown.
  std::vector<std::string> TryPair(const std::string& buck, const std::string& doe) {
    std::vector<std::string> bucks;
    std::vector<std::string> lines;
    // Each step registers the step for the next window before the action that opens it, because
    // that window is shown and handled inside the triggering call. The list is cancelled only
    // after the whole picker chain has returned.
    script.OnShow("TFormMain", [&](ShownWindow& list) {
      QAction* item = TrialMatingItem(list);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(), ToQString("Пробная случка"_cp));
      EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
      // The second list window is the buck picker, opened by the menu action.
      script.OnShow("TFormMain", [&](ShownWindow& picker) {
        EXPECT_EQ(TrialMatingItem(picker), nullptr) << "no trial mating inside a picker";
        bucks = RowsIn(picker);
        // Cancelling here registers no doe step, so no message window appears and the returned
        // lines stay empty.
        if (buck.empty()) {
          picker.Click("BitBtnCancel");
          return;
        }
        script.OnShow("TFormMain", [&](ShownWindow& does) {
          // The doe picker is expected to offer Маша and not the buck Буян.
          EXPECT_THAT(RowsIn(does),
                      AllOf(Contains(HasSubstr("Маша"_cp)), Not(Contains(HasSubstr("Буян"_cp)))));
          script.OnShow("TFormQXInfo", [&](ShownWindow& info) {
            EXPECT_EQ(info.window()->windowTitle(), ToQString("Пробная случка"_cp));
            auto* memo = qobject_cast<QPlainTextEdit*>(info.Find("MemoMain", "QPlainTextEdit"));
            ASSERT_NE(memo, nullptr);
            for (const QString& line : memo->toPlainText().split(u'\n')) {
              lines.push_back(FromQString(line));
            }
            info.Close();
          });
          Choose(does, doe);
        });
        Choose(picker, buck);
      });
      item->trigger();
      list.Click("BitBtnCancel");
    });
    // Execute shows the rabbit list and returns after the scripted steps close it; its result is
    // not checked.
    rabbits->Execute();
    EXPECT_EQ(script.pending(), 0u) << "a window was not shown";
    // Checked even when the buck picker was cancelled: the picker must offer Буян but not the doe
    // Маша.
    EXPECT_THAT(bucks, AllOf(Contains(HasSubstr("Буян"_cp)), Not(Contains(HasSubstr("Маша"_cp)))));
    return lines;
  }

  TDllHerdary* rabbits = nullptr;
};

TEST_F(TrialMatingTest, BrotherAndSisterGetAQuarterTheirParentsAndAWarning) {
  const std::vector<std::string> lines = TryPair("Буян"_cp, "Маша"_cp);
  // At least six lines are needed before indexing 4 and 5: the two nicknames, the coefficient, the
  // heading, then one line per common ancestor.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_THAT(lines[0], HasSubstr("Буян"_cp));
  EXPECT_THAT(lines[1], HasSubstr("Маша"_cp));
  // Worked number: each shared parent lies on a path buck→parent→doe with one generation per side
  // and contributes (1/2)^(1+1+1) = 12,5 %. Граф and Луна together give 25 %.
  EXPECT_EQ(lines[2], "Коэффициент инбридинга помета: 25 %"_cp);
  EXPECT_EQ(lines[3], "Общие предки:"_cp);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.begin() + 6),
              AllOf(Contains(AllOf(HasSubstr("Граф"_cp), HasSubstr(": 12,5 %"))),
                    Contains(AllOf(HasSubstr("Луна"_cp), HasSubstr(": 12,5 %")))));
  // The warning is the last line, after the ancestor lines.
  EXPECT_THAT(lines.back(), HasSubstr("Внимание: коэффициент выше 12,5 %"_cp));
}

TEST_F(TrialMatingTest, UnrelatedRabbitsGetNoCommonAncestorsAndNoWarning) {
  const std::vector<std::string> lines = TryPair("Буян"_cp, "Роза"_cp);
  // Exactly four lines: the two nicknames, the 0 % coefficient and the no-ancestors line, with no
  // warning line after them.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Коэффициент инбридинга помета: 0 %"_cp);
  EXPECT_EQ(lines[3], "Общих предков нет"_cp);
}

TEST_F(TrialMatingTest, ACancelledPickerShowsNothing) {
  // An empty buck nickname cancels the first picker, so no info window is shown and no lines come
  // back.
  EXPECT_THAT(TryPair("", ""), IsEmpty());
}

}  // namespace
}  // namespace qx
