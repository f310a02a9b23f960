// The check that a window fits its texts finds what the user would see cut.
#include "support_ui/FitCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <functional>
#include <memory>

#include "support_ui/WindowScript.h"

namespace qx {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One window to check, built by make, with the name expected among the reports.
struct Case {
  const char* name;
  std::function<void(QWidget& window)> make;  // on a window 500 x 200
  const char* cut;                            // what is reported, empty: nothing
};

TEST(FitCheck, FindsCutCaptionsItemsAndHiddenToolButtons) {
  EnsureApplication();
  // Three long action texts; at 120 pixels the bar cannot show them all and hides some buttons.
  const auto toolBar = [](QWidget& window, int width) {
    auto* bar = new QToolBar(&window);
    bar->setObjectName("ToolBar1");
    for (const char* text : {"Добавить карточку", "Исправить карточку", "Удалить карточку"}) {
      bar->addAction(QString::fromUtf8(text));
    }
    bar->setGeometry(0, 0, width, 40);
  };
  const Case cases[] = {
      {"tool bar wide enough", [&](QWidget& w) { toolBar(w, 500); }, ""},
      {"tool bar too narrow", [&](QWidget& w) { toolBar(w, 120); }, "ToolBar1"},
      {"button", [](QWidget& w) {
         // The "&" marks a mnemonic; 40 pixels are too narrow for the caption.
         auto* button = new QPushButton(QString::fromUtf8("Раз&блокировать"), &w);
         button->setObjectName("BitBtnUnlock");
         button->setGeometry(0, 0, 40, 25);
       }, "BitBtnUnlock"},
      {"button with room", [](QWidget& w) {
         (new QPushButton("OK", &w))->setGeometry(0, 0, 60, 25);
       }, ""},
      {"label", [](QWidget& w) {
         auto* label = new QLabel(QString::fromUtf8("Наименование расхода"), &w);
         label->setObjectName("LabelRP");
         label->setGeometry(0, 0, 30, 16);
       }, "LabelRP"},
      {"combo box item", [](QWidget& w) {
         auto* combo = new QComboBox(&w);
         combo->setObjectName("ComboBoxRP");
         // The current item is the short "a", so only the long item, seen in the drop-down, is
         // cut.
         combo->addItems({"a", QString::fromUtf8("Доход в натуральном виде (в собственное)")});
         combo->setGeometry(0, 0, 100, 22);
       }, "ComboBoxRP"},
      {"control past the window's edge", [](QWidget& w) {
         auto* button = new QPushButton("OK", &w);
         button->setObjectName("BitBtnOK");
         // 460 + 80 = 540 passes the window's right edge at 500.
         button->setGeometry(460, 0, 80, 25);
       }, "BitBtnOK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.setObjectName("Window");
    window.resize(500, 200);
    c.make(window);
    window.show();
    // Lets pending layout and show events run before the sizes are measured.
    QCoreApplication::processEvents();
    const std::vector<std::string> found = TextsThatDoNotFit(&window);
    // An empty cut means nothing may be reported; otherwise some report must contain the object
    // name.
    if (*c.cut == 0) {
      EXPECT_THAT(found, IsEmpty());
    } else {
      EXPECT_THAT(found, Contains(HasSubstr(c.cut)));
    }
  }
}

}  // namespace
}  // namespace qx
