#pragma once
// The multi-column list of every list window and of every row group inside a card window. It
// is not a control itself: it builds its controls on a host panel the caller gives it (named
// by the panel's name and a suffix) and keeps, per column, the cell values of all rows, the
// distinct sort keys and the footer total.
//
// Rows. Each list entry is one string, the entries kept in string order: a separator, the
// row's sort key, the separator, the row number. A row added by AppendRow has an empty key and
// an unpadded number (two backslashes, then the number); after Sort the number is zero-padded
// to the digits of the largest one. Row numbers are positions in every column's Values; list
// indexes are display positions and change with every sort.
//
// Sorting. A row's key joins, for each sorted value column from left to right, the rank of its
// value among the column's distinct keys (n-1-rank descending), zero-padded to the digits of
// the key count - so the plain string order of the entries is the multi-column order, the
// column order (not the order of clicks) sets the priority, and equal rows keep their order.
//
// The list view shows a model of the entries (no widget item per row), and the list object is
// a child of the host panel: it goes with the panel, or before it when its owner deletes it.
//
// Events. An event assigned here replaces the default action of the virtual operation of the
// same role (OnSelect replaces SelectionChanged, OnSelectIndex replaces IndexSelected, ...).
// Keys reach ListKeyDown as Qt key codes.

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <string>

#include "ui/TQXColLiItem.h"
#include "ui/TQXHeader.h"
#include "ui/TQXImageList.h"
#include "ui/TQXPanel.h"
#include "ui/TQXRowModel.h"

namespace qx {

class TQXColLi : public QObject {
  Q_OBJECT

 public:
  explicit TQXColLi(QWidget* hostPanel);
  ~TQXColLi() override;

  // --- Columns --------------------------------------------------------------------------
  // A descriptor made of `fields` in front of `next`, whose columns are renumbered index+1,
  // index+2, ...; Keys are made for sortable columns, Values for value columns, and WidthText
  // is kept only for the width kinds Text and WeightAtLeastText.
  static std::unique_ptr<TQXColLiItem> AddColumn(int index, TQXColLiItem fields,
                                                 std::unique_ptr<TQXColLiItem> next);
  // Frees every column, empties both header rows and the list.
  void RemoveColumns();
  // One section per column in both header rows; clickable when the column is sortable.
  void BuildSections();
  // Column widths from the width kinds and the scroll box's client width.
  void LayoutColumns();
  // The column numbered `index`, or nullptr.
  TQXColLiItem* Column(int index) const;

  // --- Values ---------------------------------------------------------------------------
  virtual void Clear();
  // Room for `rows` rows in the value columns and the row list, made before a long fill: the
  // fill then moves no row and touches no memory twice.
  void ReserveRows(int rows);
  // Appends a value to a value column: updates its footer and adds its key.
  void AddCellValue(int column, const std::string& value);
  // Replaces a stored value and adds its key; the footer stays.
  void SetCellValue(int column, int row, const std::string& value);
  // Adds the entry of the next row ("\\\\" and the entry count).
  void AppendRow();
  void RecalcFooters();
  std::string RowKey(int row);
  std::string GetStoredText(int column, int row) const;

  // --- Entries and selection --------------------------------------------------------------
  virtual void Sort();
  // Selects the entry of a row (-1 clears the selection); a row without entry changes nothing.
  void SelectRow(int row);
  void SelectIndex(int index);
  void SelectIndexClamped(int index);
  void DeleteIndex(int index);
  int RowOfIndex(int index);
  int RowOfIndexChecked(int index);
  int SelectedIndex();
  int SelectedRow();
  int Count();
  // Nesting; the outermost takes the paint and header locks and suspends the drawing of both
  // header rows and of the list, which the outermost EndUpdate repaints.
  void BeginUpdate();
  void EndUpdate();
  // Clears the selection and shows `text` over the list until it is next repainted.
  void ShowNotice(const std::string& text);
  // The selection change: OnSelect if assigned, else SelectionChanged.
  void RaiseSelectionChange();

  // --- Quick search -----------------------------------------------------------------------
  // -1 or a position beyond the columns sets -1 and lowers SearchEnabled.
  void SetSearchColumn(int position);
  virtual void EnableSearch();
  virtual void DisableSearch();
  virtual void OpenSearch(const std::string& initialText);
  virtual void CloseSearch();
  bool IsSearchOpen() const { return SearchOpen > 0; }
  virtual void SetSearchTexts(const std::string& barHint, const std::string& labelCaption,
                              const std::string& editHint);

  // --- Virtual operations -----------------------------------------------------------------
  virtual void DrawCellBackground(QPainter& canvas, int column, int row, const QRect& cell);
  virtual void GetCellImage(int column, int row, int& image);
  virtual void TranslateCaption(const std::string& caption, std::string& text);
  virtual void GetCellText(int column, int row, std::string& text);
  virtual void DrawRow(QPainter& canvas, const std::string& entry, const QRect& rect);
  virtual void HostResized();
  virtual void ScrollBoxResized();
  virtual void SectionResized(TQXHeader* header, int section);
  virtual void DrawItem(QPainter& canvas, int index, const QRect& rect);
  virtual void ListDblClick();
  virtual void ListEnter();
  virtual void ListExit();
  virtual void ListKeyPress(char& key);
  virtual void ListKeyDown(int& key, Qt::KeyboardModifiers shift);
  virtual void SelectionChanged();
  virtual void RowSelected(int row);
  virtual void IndexSelected(int index);
  virtual void RowEntered(int row);
  virtual void IndexEntered(int index);
  virtual void RowExited(int row);
  virtual void IndexExited(int index);
  virtual void SearchEntered();
  virtual void SearchClosed();
  virtual void FilterSearchKey(char& key);
  virtual void DoSearch();

  // --- State ------------------------------------------------------------------------------
  int UpdateDepth = 0;
  int PaintLock = 0;   // rows and header cells are not drawn while above 0
  int HeaderLock = 0;  // header rows disabled and caption clicks ignored while above 0

  QScrollArea* ScrollBox;
  TQXPanel* PanelMain;
  TQXHeader* HeaderTop;
  TQXHeader* HeaderDown;
  TQXPanel* PanelSort;
  QProgressBar* GaugeSort;
  QListView* ListBox;
  TQXPanel* PanelSearch;
  QLabel* LabelSearch;
  QLineEdit* EditSearch;

  TQXImageList Images;
  std::unique_ptr<TQXColLiItem> Columns;  // the empty head; the columns follow it

  std::function<void(QObject* sender)> OnSelect;  // sender: the list box
  std::function<void(TQXColLi*sender, int index)> OnSelectIndex, OnEnterIndex, OnExitIndex;
  std::function<void(TQXColLi*sender, int row)> OnSelectRow, OnEnterRow, OnExitRow;

  int SearchEnabled = 0;  // quick search is possible while above 0 (and a column is set)
  int SearchOpen = 0;     // the search bar is shown while above 0
  int SearchColumn = -1;  // position of the search column, 0 = first
  std::function<void(TQXColLi*sender)> OnSearchEnter, OnSearchClose, OnSearchChange;
  std::function<void(TQXColLi* sender, char& key)> OnSearchKey;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Create(QWidget* hostPanel);
  // The parts Create makes, in this order; each control is named after the host panel.
  void CreateScrollBox(QWidget* hostPanel, const QString& name);
  void CreateHeaders(const QString& name, const QFont& hostFont);
  void CreateSortPanel(const QString& name, const QFont& hostFont);
  void CreateListBox(const QString& name, const QFont& hostFont);
  void CreateSearchPanel(QWidget* hostPanel, const QString& name);
  // What a cell shows: by the value mode, GetCellText, the stored value or nothing.
  std::string CellText(const TQXColLiItem& column, int row);
  // What the list model shows of an entry: the cell texts, separated by tabs.
  QString DisplayText(const std::string& entry);
  void ClickCaption(int section);
  void DrawHeaderCell(TQXHeader* header, QPainter& canvas, const QRect& rect, int section);
  // Width of `text` in the list's font.
  int TextWidth(const std::string& text) const;
  int ImageWidth(int image) const;
  // The width a header cell needs to show the column's caption with its images.
  int CaptionWidth(const TQXColLiItem& column) const;
  // The width of a column that takes no share of the free room.
  int FixedWidth(const TQXColLiItem& column) const;
  // The main panel as wide as the columns (+4 for the list's border).
  void FitMainPanel();
  // Both header rows and the list redrawn; a notice shown over the list goes.
  void Repaint();
  // Lowers the paint lock; at 0 the main panel is fitted and everything repainted.
  void UnlockPaint();
  void AddFooterValue(TQXColLiItem& column, const std::string& value);
  void SetFooter(const TQXColLiItem& column, std::string text);
  // The selection made by code, without raising the selection change.
  void SetSelection(int index);
  bool ListKeyEvent(QKeyEvent& event);
  bool SearchKeyEvent(QKeyEvent& event);
  // Enter or Esc while the search bar is open.
  bool ClosesSearch(const QKeyEvent& event) const;
  // The search bar's entry, raised by a key while quick search is possible.
  bool SearchPossible() const;
  int RankWidthBefore(const TQXColLiItem& column) const;
  // The columns that sort (keys, values and a sort state), in order.
  std::vector<const TQXColLiItem*> SortingColumns() const;
  // A row's part of the row key in such a column: its value's rank, counted from the end when
  // the column sorts descending.
  static int SortRank(const TQXColLiItem& column, int row);
  int FindEntryWithRank(int offset, const std::string& rank);

  QPointer<QWidget> host_;
  TQXRowModel* rows_;
  QLabel* notice_;
  bool selecting_ = false;                            // the selection is being changed by code
  bool sizingSections_ = false;                       // section widths are being set by code
  QWidget* disabledHeaders_[2] = {nullptr, nullptr};  // what the header lock disabled
};

// The entry's row number: the text after the last occurrence of its first character, read
// leniently (a malformed entry gives 0).
int RowNumberOf(const std::string& entry);
// Number of decimal digits of n (1 for 0 and below).
int DigitCount(int n);

}  // namespace qx
