// The column list's quick search: the search bar, its key filter and the search itself.
#include "services/Numbers.h"
#include "services/RussianCase.h"
#include "services/Strings.h"
#include "ui/QXKeyFilters.h"
#include "ui/QtText.h"
#include "ui/TQXColLi.h"

namespace qx {
namespace {

// Narrowest width OpenSearch gives the search edit. When the label leaves less room than this, the
// edit is pinned to the bar's right end at this width.
constexpr int kMinEditWidth = 120;

// substr stops at the end of the text, so a prefix longer than the text fails and an empty prefix
// always matches.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

// Characters `from`..`from + count - 1` (1 = first) of `s`, as far as it reaches.
std::string Part(std::string_view s, int from, int count) {
  // For example, Part("abcdefghij", 9, 2) is "ij" and Part("abc", 7, 4) is empty, which StartsWith
  // accepts as a match.
  return Left(DropFirst(s, from - 1), count);
}

// Whether a stored key of `keyType` answers the typed search text.
bool KeyMatches(int keyType, const std::string& key, const std::string& text) {
  switch (keyType) {
    // Padded key types lose their leading blanks before matching, so typing starts at the first
    // real character. Type 1 ignores case; types 3 to 5 compare exactly.
    case 1:
      return StartsWithNoCase(Trim(key), text);
    case 2:  // dd.mm.yyyy typed against a yyyy.mm.dd key, part by part
      // Typed "17.0" against the key "2024.05.17": "17" starts key characters 9-10, ".0" starts
      // ".05.", and the empty year part matches. So a date typed only in part already finds its
      // key.
      return StartsWith(Part(key, 9, 2), Part(text, 1, 2)) &&
             StartsWith(Part(key, 5, 4), Part(text, 3, 4)) &&
             StartsWith(Part(key, 1, 4), Part(text, 7, 4));
    case 3:
    case 4:
    case 5:
      return StartsWith(Trim(key), text);
    default:
      return StartsWithNoCase(key, text);
  }
}

}  // namespace

// Search needs a positive enable count and a search column that still exists.
bool TQXColLi::SearchPossible() const {
  return SearchEnabled > 0 && SearchColumn >= 0 && Column(SearchColumn) != nullptr;
}

void TQXColLi::SetSearchColumn(int position) {
  // An invalid position also takes back one enable, so search stays off unless it had been enabled
  // more than once.
  if (position < 0 || Column(position) == nullptr) {
    SearchColumn = -1;
    DisableSearch();
    return;
  }
  SearchColumn = position;
}

void TQXColLi::EnableSearch() {
  ++SearchEnabled;
}

void TQXColLi::DisableSearch() {
  // Extra DisableSearch calls stop at zero, so one EnableSearch after them turns search on again.
  if (SearchEnabled > 0) --SearchEnabled;
}

void TQXColLi::SetSearchTexts(const std::string& barHint, const std::string& labelCaption,
                              const std::string& editHint) {
  PanelSearch->setToolTip(ToQString(barHint));
  LabelSearch->setText(ToQString(labelCaption));
  EditSearch->setToolTip(ToQString(editHint));
}

void TQXColLi::OpenSearch(const std::string& initialText) {
  // SearchOpen counts opens. Only the first open lays out and shows the bar; later calls just
  // replace the text.
  if (SearchOpen++ == 0) {
    PanelSearch->setEnabled(true);
    PanelSearch->show();
    LabelSearch->adjustSize();
    const int bar = PanelSearch->width();
    int x = LabelSearch->width() + 16;
    int width = bar - 8 - x;
    // Example: a bar 300 wide with a label 200 wide gives x=216 and leaves width 76. The edit
    // therefore moves to 172..292 at width 120, and the label is cut to 156.
    if (width < kMinEditWidth) {  // the edit keeps its width at the right, the label gives way
      x = bar - 128;
      width = kMinEditWidth;
      LabelSearch->resize(bar - 144, LabelSearch->height());
    }
    EditSearch->setGeometry(x, EditSearch->y(), width, EditSearch->height());
  }
  EditSearch->setText(ToQString(initialText));
  EditSearch->setFocus();
  // Moves the cursor to the end without selecting, so the next key typed follows the key that
  // opened the search instead of overwriting it.
  EditSearch->end(false);
}

void TQXColLi::CloseSearch() {
  // Hiding the bar takes the focus from the edit, whose exit closes the search once more.
  if (SearchOpen == 0 || --SearchOpen > 0) return;
  // A handler set in OnSearchClose replaces SearchClosed rather than adding to it.
  if (OnSearchClose) {
    OnSearchClose(this);
  } else {
    SearchClosed();
  }
  PanelSearch->hide();
  PanelSearch->setEnabled(false);
  ListBox->setFocus();
  RaiseSelectionChange();
}

void TQXColLi::ListKeyPress(char& key) {
  if (!SearchPossible()) return;
  if (OnSearchKey) {
    OnSearchKey(this, key);
  } else {
    FilterSearchKey(key);
  }
  // A key the filter leaves opens the bar with that one character as its whole text.
  if (key != 0) OpenSearch(std::string(1, key));
}

bool TQXColLi::ClosesSearch(const QKeyEvent& event) const {
  const char typed = TypedChar(event);
  return SearchPossible() && IsSearchOpen() && (typed == 13 || typed == 27);
}

bool TQXColLi::SearchKeyEvent(QKeyEvent& event) {
  if (!SearchPossible()) return false;
  const auto filter = [this](char& key) {
    if (OnSearchKey) {
      OnSearchKey(this, key);
    } else {
      FilterSearchKey(key);
    }
  };
  // Keys 13 and 27 on an open bar go straight to the filter, which by default closes the search
  // and zeroes them. Returning true means the event is used up.
  if (ClosesSearch(event)) {
    char key = TypedChar(event);
    filter(key);
    return key == 0;  // a key the filter leaves goes on to the window
  }
  return ApplyKeyFilter(EditSearch, event, filter);
}

void TQXColLi::FilterSearchKey(char& key) {
  // Order matters: 13 and 27 must be handled here, before the control-character rule below would
  // drop them unseen.
  if (key == 13 || key == 27) {
    CloseSearch();
    key = 0;
    return;
  }
  // Key 8 edits an open bar. In the list it is dropped, since otherwise it would open the bar with
  // a control character as its text.
  if (key == 8) {
    if (!IsSearchOpen()) key = 0;
    return;
  }
  if (key != 0 && static_cast<unsigned char>(key) < 32) {
    key = 0;
    return;
  }
  const TQXColLiItem* column = SearchColumn >= 0 ? Column(SearchColumn) : nullptr;
  if (column == nullptr) return;
  TQXStateKeyFilter filter = nullptr;
  switch (column->KeyType) {
    case 3:
      filter = &KeyFilterInteger;
      break;
    case 4:
      filter = &KeyFilterDecimal;
      break;
    case 5:
      filter = &KeyFilterMoney;
      break;
    // Columns of other key types take any printable key unchanged.
    default:
      return;
  }
  // A key typed in the bar goes into the edit's text; one typed in the list starts a new text.
  if (IsSearchOpen()) {
    FilterKeyOn(EditSearch, key, filter);
  } else {
    // With the bar closed, the filter judges the key against an empty edit, as the first character
    // of a new text.
    key = filter(TQXEditState{}, key);
  }
}

// Sums the rank-field widths of the sorted columns left of `column`, skipping the head of Columns.
// Each field is as wide as DigitCount of its highest rank, so a column of 12 keys adds
// DigitCount(11).
int TQXColLi::RankWidthBefore(const TQXColLiItem& column) const {
  int width = 0;
  for (const TQXColLiItem* left = Columns->Next.get(); left != nullptr && left != &column;
       left = left->Next.get()) {
    if (left->Keys && left->Values && left->SortState != 0) {
      width += DigitCount(left->Keys->Count() - 1);
    }
  }
  return width;
}

int TQXColLi::FindEntryWithRank(int offset, const std::string& rank) {
  const auto at = static_cast<std::size_t>(offset);
  for (int index = 0; index < Count(); ++index) {
    const std::string& entry = rows_->At(index);
    // The offset is 0-based; DoSearch passes 1 plus the widths of the earlier fields. Returns the
    // first entry whose characters there equal `rank`, or -1.
    if (entry.size() >= at + rank.size() && entry.compare(at, rank.size(), rank) == 0) {
      return index;
    }
  }
  return -1;
}

void TQXColLi::DoSearch() {
  const std::string text = FromQString(EditSearch->text());
  const TQXColLiItem* column = SearchColumn >= 0 ? Column(SearchColumn) : nullptr;
  // Empty text, or a column without keys or values, clears the selection.
  if (text.empty() || column == nullptr || !column->Keys || !column->Values) {
    SelectIndex(-1);
    return;
  }
  if (column->SortState != 0) {
    const TQXKeyList& keys = *column->Keys;
    const int count = keys.Count();
    for (int position = 0; position < count; ++position) {
      // Keys are walked in collation order, and only the first matching key is looked for among
      // the entries.
      if (!KeyMatches(column->KeyType, keys.At(position), text)) continue;
      // A descending sort flips the rank. With 12 keys, position 2 becomes rank 9, written "09" at
      // the width of DigitCount(11).
      const int rank = column->SortState > 0 ? position : count - 1 - position;
      SelectIndex(
          FindEntryWithRank(1 + RankWidthBefore(*column), ZeroPadded(rank, DigitCount(count - 1))));
      return;
    }
    SelectIndex(-1);
    return;
  }
  // For an unsorted column, the first row whose value starts with the text, ignoring case, is
  // selected by its row.
  const std::vector<std::string>& values = *column->Values;
  for (std::size_t row = 0; row < values.size(); ++row) {
    if (StartsWithNoCase(values[row], text)) {
      SelectRow(static_cast<int>(row));
      return;
    }
  }
  SelectIndex(-1);
}

}  // namespace qx
