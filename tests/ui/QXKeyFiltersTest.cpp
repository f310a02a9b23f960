// Typing filters of numeric edits.
#include "ui/QXKeyFilters.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "support_ui/WindowScript.h"

namespace qx {
namespace {

using StateFilter = char (*)(const TQXEditState&, char);

// One filter call: the edit's text and caret, with an optional selection start and length, the
// typed key, and the key the filter answers.
struct Case {
  const char* name;
  StateFilter filter;
  TQXEditState edit;
  char key;
  char result;  // 0: refused
};

TEST(KeyFilters, PassReplaceOrRefuseTheTypedKey) {
  // Digits take only digits and backspace. Integers allow a minus only at caret 0. Decimals turn a
  // comma into a point and refuse a second point unless the selection covers the present one.
  // Money also refuses a third digit after the point, unless the caret stands before the point or
  // the digit replaces a selection.
  const Case cases[] = {
      {"digits: digit", KeyFilterDigits, {"12", 2}, '7', '7'},
      {"digits: backspace", KeyFilterDigits, {"12", 2}, '\b', '\b'},
      {"digits: minus", KeyFilterDigits, {"", 0}, '-', 0},
      {"digits: point", KeyFilterDigits, {"1", 1}, '.', 0},
      {"digits: letter", KeyFilterDigits, {"", 0}, 'a', 0},
      {"integer: minus first", KeyFilterInteger, {"12", 0}, '-', '-'},
      {"integer: minus later", KeyFilterInteger, {"12", 1}, '-', 0},
      {"integer: point", KeyFilterInteger, {"12", 2}, '.', 0},
      {"integer: blank", KeyFilterInteger, {"12", 2}, ' ', 0},
      {"decimal: comma", KeyFilterDecimal, {"12", 2}, ',', '.'},
      {"decimal: point", KeyFilterDecimal, {"12", 2}, '.', '.'},
      {"decimal: second point", KeyFilterDecimal, {"1.2", 3}, '.', 0},
      {"decimal: second comma", KeyFilterDecimal, {"1.2", 0}, ',', 0},
      {"decimal: point over the selected one", KeyFilterDecimal, {"1.2", 2, 1, 1}, ',', '.'},
      {"decimal: point beside a selection", KeyFilterDecimal, {"1.25", 4, 3, 1}, '.', 0},
      {"decimal: minus first", KeyFilterDecimal, {"5", 0}, '-', '-'},
      {"decimal: minus later", KeyFilterDecimal, {"5", 1}, '-', 0},
      {"decimal: digit after two decimals", KeyFilterDecimal, {"1.25", 4}, '9', '9'},
      {"money: third decimal", KeyFilterMoney, {"1.25", 4}, '9', 0},
      {"money: second decimal", KeyFilterMoney, {"1.2", 3}, '9', '9'},
      {"money: digit before the point", KeyFilterMoney, {"1.25", 1}, '9', '9'},
      {"money: digit over a selection", KeyFilterMoney, {"1.25", 4, 3, 1}, '9', '9'},
      {"money: comma", KeyFilterMoney, {"12", 2}, ',', '.'},
      {"money: backspace after two decimals", KeyFilterMoney, {"1.25", 4}, '\b', '\b'},
      {"money: letter", KeyFilterMoney, {"", 0}, 'x', 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.filter(c.edit, c.key), c.result) << c.name;
  }
}

// The widget overloads read the state from a QLineEdit and change the key in place; any other
// widget leaves the key as it was.
TEST(KeyFilters, ActOnLineEditsOnly) {
  EnsureApplication();
  QLineEdit edit;
  edit.setText("1.2");
  edit.setCursorPosition(3);
  char key = ',';
  // The caret stands after "1.2", which already has a point, so the comma is refused and the key
  // becomes 0.
  KeyFilterDecimal(&edit, key);
  EXPECT_EQ(key, 0);
  edit.setSelection(1, 1);  // the point selected: typing replaces it
  key = ',';
  KeyFilterMoney(&edit, key);
  EXPECT_EQ(key, '.');
  edit.setText("");
  key = '5';
  // The date filter lets digits through and refuses letters.
  KeyFilterDate(&edit, key);
  EXPECT_EQ(key, '5');
  key = 'x';
  KeyFilterDate(&edit, key);
  EXPECT_EQ(key, 0);
  QLabel label;
  key = 'x';
  KeyFilterDigits(&label, key);
  EXPECT_EQ(key, 'x') << "not an edit: untouched";
}

// Through the installed filter, "x" is refused, "," becomes ".", the second "." is refused, and
// "7" would be a third decimal. The eight presses therefore leave "12.50".
TEST(KeyFilters, InstalledFilterRefusesAndReplacesTypedKeys) {
  EnsureApplication();
  QLineEdit edit;
  InstallKeyFilter(&edit, [](QWidget* control, char& key) { KeyFilterMoney(control, key); });
  for (const QString typed : {"1", "x", "2", ",", "5", ".", "0", "7"}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(&edit, &press);
  }
  EXPECT_EQ(edit.text(), "12.50");
  // Backspace passes the money filter even with two decimals present.
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &backspace);
  EXPECT_EQ(edit.text(), "12.5");
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &left);  // types nothing: the edit moves its caret
  EXPECT_EQ(edit.cursorPosition(), 3);
}

// None of these keys types a printable character. ApplyKeyFilter returns false for each and never
// calls the filter, although the filter here would refuse every key.
TEST(KeyFilters, KeysThatTypeNoCharacterPassEveryFilterUnjudged) {
  EnsureApplication();
  QLineEdit edit("12");
  struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };
  const KeyCase cases[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
                           {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
                           {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
                           {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
                           {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
                           {"Home", Qt::Key_Home, Qt::NoModifier, ""},
                           {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03"},
                           {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16"}};
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    bool judged = false;
    EXPECT_FALSE(ApplyKeyFilter(&edit, event, [&judged](char& key) {
      judged = true;
      key = 0;
    })) << c.name;
    EXPECT_FALSE(judged) << c.name;
  }
}

// Return must accept the dialog through its default button and Escape must reject it, even though
// the edit's filter sees both keys first.
TEST(KeyFilters, EnterAndEscInAFilteredEditReachTheWindow) {
  EnsureApplication();
  for (const auto& [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted},
                                    std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
    QDialog window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("EditSum");
    InstallKeyFilter(edit, [](QWidget* control, char& typed) { KeyFilterMoney(control, typed); });
    auto* save = new QPushButton("OK", &window);
    save->setDefault(true);
    QObject::connect(save, &QPushButton::clicked, &window, &QDialog::accept);
    WindowScript script;
    // Runs once exec shows the dialog. Typing "1x2" gives "12" because the filter drops "x".
    script.OnShow("QDialog", [key](ShownWindow& shown) {
      shown.Type("EditSum", "1x2");
      EXPECT_EQ(shown.Text("EditSum"), "12");
      shown.Key(key);
      // If the edit kept the key, the dialog would stay open and exec would never return, so the
      // script closes it.
      if (shown.window()->isVisible()) {
        ADD_FAILURE() << "the key stayed in the edit";
        shown.Close();
      }
    });
    EXPECT_EQ(window.exec(), result);
  }
}

// Backspace, Enter and Escape give their control codes even with empty text. Tab and Left give 0,
// and a non-ASCII letter comes out as a single byte.
TEST(KeyFilters, TypedCharOfKeyEvents) {
  struct KeyCase {
    int key;
    QString text;
    char typed;
  };
  const KeyCase cases[] = {{Qt::Key_Backspace, "", 8}, {Qt::Key_Return, "\r", 13},
                           {Qt::Key_Enter, "", 13},    {Qt::Key_Escape, "", 27},
                           {Qt::Key_Tab, "\t", 0},     {Qt::Key_Left, "", 0},
                           {Qt::Key_A, "a", 'a'},      {Qt::Key_unknown, "ж", '\xE6'}};
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    EXPECT_EQ(TypedChar(event), c.typed) << c.key;
  }
}

}  // namespace
}  // namespace qx
