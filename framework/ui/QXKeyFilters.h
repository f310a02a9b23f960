#pragma once
// Typing filters for edits that take numbers (and dates), as the lists' quick search and the
// card windows use them. A filter gets the typed character and answers it, a replacement, or 0
// to refuse it:
//   digits   Backspace and digits;
//   integer  also "-", only with the caret at position 0;
//   decimal  also "," and "." as ".", refused when the text already holds a "." outside the
//            selection;
//   money    as decimal, and a digit is refused when the caret is after the "." with nothing
//            selected and two characters already follow the "." (at most two decimals).
// Everything else is refused.

#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <string_view>

namespace qx {

// An edit as a filter sees it; positions count characters from 0, selectionStart is -1
// without a selection.
struct TQXEditState {
  std::string_view text;
  int caret = 0;
  int selectionStart = -1;
  int selectionLength = 0;
};

using TQXStateKeyFilter = char (*)(const TQXEditState& edit, char key);

char KeyFilterDigits(const TQXEditState& edit, char key);
char KeyFilterInteger(const TQXEditState& edit, char key);
char KeyFilterDecimal(const TQXEditState& edit, char key);
char KeyFilterMoney(const TQXEditState& edit, char key);

// `filter` on the state of a control: it acts only when the control is a line edit; a refused
// key becomes 0.
void FilterKeyOn(QWidget* control, char& key, TQXStateKeyFilter filter);
// The filters on a control, the same way.
void KeyFilterDigits(QWidget* control, char& key);
void KeyFilterInteger(QWidget* control, char& key);
void KeyFilterDecimal(QWidget* control, char& key);
void KeyFilterMoney(QWidget* control, char& key);
// The dd.mm.yyyy filter of DateFunctions.h on a control.
void KeyFilterDate(QWidget* control, char& key);

// The character a key event types: 8 Backspace, 13 Enter, 27 Esc, else its text in
// Windows-1251; 0 for a key that types nothing (arrows, function keys, Tab).
char TypedChar(const QKeyEvent& event);

// Whether a filter judges the typed character: Backspace and printable characters. Enter, Esc,
// Tab, moves and editing keys (Delete, Ctrl+C, Ctrl+V, ...) are not characters to refuse: they
// reach the edit and, when it leaves them, the window (Enter saves, Esc cancels).
bool IsFilteredKey(char typed);

// Runs `filter` on what `event` types into `edit`, when it types a filtered key. Answers true
// when the event is done with: the key was refused, or its replacement has been typed instead;
// false when the edit should handle the event as it is.
bool ApplyKeyFilter(QLineEdit* edit, const QKeyEvent& event,
                    const std::function<void(char& key)>& filter);

// Keeps `filter` on every key typed into `edit` (for as long as the edit lives).
void InstallKeyFilter(QLineEdit* edit, std::function<void(QWidget* control, char& key)> filter);

}  // namespace qx
