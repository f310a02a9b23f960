// The rabbit card's "Родословная" page over a brother x sister mating and its litter: the kit's
// tree over its generations, 25 % and the common ancestors, and the certificate written into the
// print folder and handed to the desktop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>
#include <string>
#include <vector>

#include "herdary/MainCard.h"
#include "herdary/PedigreePage.h"
#include "module_use/DesktopRecorder.h"
#include "modules/HeadVar.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "support/CardFiles.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace card = schema::rabbit;

// Builds one rabbit card; the nickname is given in UTF-8 and converted to CP1251 to match the
// file, while code, sex, date and pedigree are ASCII and go in as given.
Card Rabbit(const char* code, const char* nickname, const char* sex, const char* birth,
            const std::string& pedigree) {
  return {{card::kFieldCode, code},
          {card::kFieldNickname, Utf8ToCp1251(nickname)},
          {card::kFieldBirthDate, birth},
          {card::kFieldSex, sex},
          {card::kFieldPedigree, pedigree}};
}

// Walks the tree in display order, parents before their children, and indents two spaces per level
// above an item, so the expected lists show the nesting.
std::vector<std::string> TreeTexts(QTreeWidget* tree) {
  std::vector<std::string> texts;
  // The iterator yields a null item once the last item has been passed.
  for (QTreeWidgetItemIterator item(tree); *item != nullptr; ++item) {
    std::string indent;
    for (QTreeWidgetItem* up = (*item)->parent(); up != nullptr; up = up->parent()) indent += "  ";
    texts.push_back(indent + FromQString((*item)->text(0)));
  }
  return texts;
}

class PedigreePageTest : public ::testing::Test {
 protected:
  PedigreePageTest() {
    EnsureApplication();
    // Grandfather 1 and grandmother 2 have no parents; brother 3 and sister 4 both carry the
    // pedigree code "1(&)&2()", so both are their children; the kit 2015001 carries both siblings'
    // codes with those parents nested.
    WriteCardFile(
        data.File(schema::kRabbitFile.FileName()),
        {Rabbit("1", "Дед", "1", "01.01.2012", "&"), Rabbit("2", "Бабка", "2", "02.01.2012", ""),
         Rabbit("3", "Брат", "1", "01.01.2014", "1(&)&2()"),
         Rabbit("4", "Сестра", "2", "01.01.2014", "1(&)&2()"),
         Rabbit("2015001", "Крошка", "0", "03.03.2015", "4(1(&)&2())&3(1(&)&2())")});
    // The page reads the rabbit file from the data folder and writes the certificate into the
    // print folder.
    clone.PathData = data.Path();
    clone.PrnPath = print.Path();
  }

  TempDir data;
  TempDir print;
  THeadVarItem clone{0, schema::kRabbitFile.base, 2012};
};

TEST_F(PedigreePageTest, ShowsTheKitOfSiblingsWithAQuarterAndPrintsTheCertificate) {
  QWidget page;
  herdary::TPedigreePage pedigree(&page, &clone);
  pedigree.Show("2015001");
  // Each parent lists both grandparents, so Дед and Бабка appear twice, once under each parent.
  EXPECT_THAT(TreeTexts(pedigree.TreePedigree),
              ElementsAre("2015001 Крошка, 03.03.2015"_cp, "  Отец: 3 Брат, 01.01.2014"_cp,
                          "    Отец: 1 Дед, 01.01.2012"_cp, "    Мать: 2 Бабка, 02.01.2012"_cp,
                          "  Мать: 4 Сестра, 01.01.2014"_cp, "    Отец: 1 Дед, 01.01.2012"_cp,
                          "    Мать: 2 Бабка, 02.01.2012"_cp));
  // Both grandparents are one generation above each parent, so each adds (1/2)^(1+1+1) = 12,5 %,
  // and together they give 25 %.
  EXPECT_EQ(FromQString(pedigree.LabelInbreeding->text()), "Коэффициент инбридинга: 25 %"_cp);
  EXPECT_EQ(FromQString(pedigree.LabelCommon->text()),
            "Общие предки:\n1 Дед, 01.01.2012: 12,5 %\n2 Бабка, 02.01.2012: 12,5 %"_cp);

  // Made before the click so the desktop's open request for the certificate reaches the recorder.
  DesktopRecorder desktop;
  ASSERT_TRUE(pedigree.ButtonCertificate->isEnabled());
  pedigree.ButtonCertificate->click();
  // The certificate is named "Rodosl" plus the kit's code plus ".rtf" and is RTF with the CP1251
  // code page.
  const std::string document = FileBytes(print.File("Rodosl2015001.rtf"));
  EXPECT_TRUE(document.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_THAT(document, HasSubstr("3 Брат, 01.01.2014"_cp));
  EXPECT_THAT(document, HasSubstr("Коэффициент инбридинга: 25 %"_cp));
  // Exactly one open request, and it is for the certificate just written.
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(FromQString(desktop.opened[0].toLocalFile()), print.File("Rodosl2015001.rtf"));
}

TEST_F(PedigreePageTest, ACardWithoutACodeOrUnknownShowsANote) {
  QWidget page;
  herdary::TPedigreePage pedigree(&page, &clone);
  // The kit is shown before each code, so the checks prove that an empty or unknown code clears
  // the previous tree and disables the button.
  for (const char* code : {"", "77"}) {
    pedigree.Show("2015001");
    pedigree.Show(code);
    EXPECT_EQ(pedigree.TreePedigree->topLevelItemCount(), 0) << code;
    EXPECT_FALSE(pedigree.ButtonCertificate->isEnabled()) << code;
    EXPECT_EQ(FromQString(pedigree.LabelInbreeding->text()),
              "Родословная видна у сохраненной карточки"_cp);
    EXPECT_EQ(FromQString(pedigree.LabelCommon->text()), "");
  }
}

// The second tab reads its tree only when it becomes current: setting the code alone leaves the
// tree empty.
TEST_F(PedigreePageTest, TheCardWindowsSecondPageIsThePedigreeReadWhenShown) {
  herdary::TFormMainCard window(&clone);
  EXPECT_EQ(FromQString(window.PageControl1->tabText(1)), "Родословная"_cp);
  window.EditKod->setText("3");
  EXPECT_EQ(window.PedigreePage->TreePedigree->topLevelItemCount(), 0);
  window.PageControl1->setCurrentIndex(1);
  EXPECT_EQ(FromQString(window.PedigreePage->TreePedigree->topLevelItem(0)->text(0)),
            "3 Брат, 01.01.2014"_cp);
  // The brother's parents have no shared ancestors on file, so his coefficient is 0 %.
  EXPECT_EQ(FromQString(window.PedigreePage->LabelInbreeding->text()),
            "Коэффициент инбридинга: 0 %"_cp);
}

}  // namespace
}  // namespace qx
