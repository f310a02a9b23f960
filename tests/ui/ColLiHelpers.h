#pragma once
// Helpers of the column-list tests: a shown window with a host panel, columns from a braced
// list of descriptors, rows from texts, and the mouse and keys as the user gives them.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ui/TQXColLi.h"

namespace qx::test {

// A window of `size` whose client is a host panel named "PanelMain".
struct HostWindow {
  explicit HostWindow(QSize size = {500, 300});
  std::unique_ptr<QWidget> window;
  TQXPanel* host;
};

// Replaces the list's columns by `columns` (numbered 0, 1, ... in order), with sections and
// widths.
template <std::size_t N>
void SetColumns(TQXColLi& list, TQXColLiItem (&&columns)[N]) {
  list.BeginUpdate();
  list.RemoveColumns();
  std::unique_ptr<TQXColLiItem> chain;
  for (int index = static_cast<int>(N) - 1; index >= 0; --index) {
    chain = TQXColLi::AddColumn(index, std::move(columns[index]), std::move(chain));
  }
  list.Columns->Next = std::move(chain);
  list.BuildSections();
  list.LayoutColumns();
  list.EndUpdate();
}

// Clears the list and adds one row per entry of `rows`, its texts going to the value columns
// in column order; then sorts, all inside one update.
void Fill(TQXColLi& list, const std::vector<std::vector<std::string>>& rows);

// Row numbers in display order.
std::vector<int> RowOrder(TQXColLi& list);
// The stored texts of `column` in display order.
std::vector<std::string> ColumnInOrder(TQXColLi& list, int column);

void ClickSection(TQXHeader* header, int section);
// Drags the right edge of a section by dx pixels.
void DragSectionEdge(TQXHeader* header, int section, int dx);
// Presses and releases a key on `target` (text: what it types).
void PressKey(QWidget* target, int key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace qx::test
