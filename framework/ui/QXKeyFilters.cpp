/*
 * Numeric and date typing filters for line edits. Each state filter judges one typed character
 * against a snapshot of an edit's text, caret and selection. Money builds on decimal, decimal on
 * integer, and integer on digits. FilterKeyOn takes that snapshot from a line edit for the QWidget
 * overloads. ApplyKeyFilter turns a key event into a character, runs a filter on it, and then
 * passes the event on, swallows it, or types the replacement; KeyFilterObject does this for every
 * key press on one edit.
 */
#include "ui/QXKeyFilters.h"

#include <string>

#include "services/DateFunctions.h"
#include "ui/QtText.h"

namespace qx {
namespace {

bool IsDigit(char key) {
  return key >= '0' && key <= '9';
}

class KeyFilterObject : public QObject {
 public:
  // Parented to the edit, so it is destroyed with it and the filter lasts exactly as long as the
  // edit.
  KeyFilterObject(QLineEdit* edit, std::function<void(QWidget*, char&)> filter)
      : QObject(edit), edit_(edit), filter_(std::move(filter)) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses on the watched edit are judged; all other events pass on untouched.
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    return ApplyKeyFilter(edit_, static_cast<QKeyEvent&>(*event),
                          [this](char& key) { filter_(edit_, key); });
  }

 private:
  QLineEdit* edit_;
  std::function<void(QWidget*, char&)> filter_;
};

}  // namespace

void FilterKeyOn(QWidget* control, char& key, TQXStateKeyFilter filter) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (edit == nullptr) return;
  const std::string text = FromQString(edit->text());
  key =
      filter({text, edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()}, key);
}

char KeyFilterDigits(const TQXEditState& /*edit*/, char key) {
  return key == kKeyBackspace || IsDigit(key) ? key : kKeyRefused;
}

char KeyFilterInteger(const TQXEditState& edit, char key) {
  if (key == '-') return edit.caret == 0 ? key : kKeyRefused;
  return KeyFilterDigits(edit, key);
}

char KeyFilterDecimal(const TQXEditState& edit, char key) {
  // Comma and point both become ".". The selection is cut from a copy first because typing
  // replaces it: with "1.5" and its "." selected, outside is "15", so the "." is taken.
  if (key == ',' || key == '.') {
    std::string outside(edit.text);
    if (edit.selectionStart >= 0) {
      outside.erase(static_cast<std::size_t>(edit.selectionStart),
                    static_cast<std::size_t>(edit.selectionLength));
    }
    return outside.find('.') == std::string::npos ? '.' : kKeyRefused;
  }
  return KeyFilterInteger(edit, key);
}

char KeyFilterMoney(const TQXEditState& edit, char key) {
  const std::size_t point = edit.text.find('.');
  // With "12.34" the point is at 2 and 5 - 2 - 1 = 2 characters follow it, so a digit typed after
  // it is refused; with "12.3" it is taken. A selection lifts the limit, since typing replaces it.
  if (IsDigit(key) && point != std::string_view::npos && edit.selectionLength == 0 &&
      edit.caret > static_cast<int>(point) && edit.text.size() - point - 1 >= 2) {
    return kKeyRefused;
  }
  return KeyFilterDecimal(edit, key);
}

void KeyFilterDigits(QWidget* control, char& key) {
  FilterKeyOn(control, key, &KeyFilterDigits);
}

void KeyFilterInteger(QWidget* control, char& key) {
  FilterKeyOn(control, key, &KeyFilterInteger);
}

void KeyFilterDecimal(QWidget* control, char& key) {
  FilterKeyOn(control, key, &KeyFilterDecimal);
}

void KeyFilterMoney(QWidget* control, char& key) {
  FilterKeyOn(control, key, &KeyFilterMoney);
}

void KeyFilterDate(QWidget* control, char& key) {
  FilterKeyOn(control, key, [](const TQXEditState& edit, char typed) {
    return DateKeyFilter(edit.text, edit.caret, edit.selectionLength, typed);
  });
}

char TypedChar(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    default:
      break;
  }
  const std::string typed = FromQString(event.text());
  return typed.size() == 1 ? typed[0] : 0;
}

bool IsFilteredKey(char typed) {
  const auto code = static_cast<unsigned char>(typed);
  // Compared unsigned, so bytes from 128 up (non-ASCII letters in Windows-1251) count as
  // printable.
  return typed == kKeyBackspace || (code >= 32 && code != 127);
}

bool ApplyKeyFilter(QLineEdit* edit, const QKeyEvent& event,
                    const std::function<void(char& key)>& filter) {
  const char typed = TypedChar(event);
  if (!IsFilteredKey(typed)) return false;
  char key = typed;
  filter(key);
  // An unchanged key, such as Backspace or an accepted digit, is left to the edit's own handling.
  if (key == typed) return false;
  // A refused key (0) is swallowed; a replacement such as "." for "," is inserted in the typed
  // key's place.
  if (key != 0) edit->insert(ToQString(std::string(1, key)));
  return true;
}

void InstallKeyFilter(QLineEdit* edit, std::function<void(QWidget* control, char& key)> filter) {
  new KeyFilterObject(edit, std::move(filter));
}

}  // namespace qx
