/*
 * Implements the column-list test helpers. HostWindow shows a window whose panel fills it, and
 * Fill loads rows by giving each value column its text and appending the row, all inside one
 * update. RowOrder and ColumnInOrder read the display order back through RowOfIndex. The mouse and
 * key helpers build Qt events and send them synchronously, so their effects are in place when the
 * call returns.
 */
#include "ColLiHelpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "support_ui/WindowScript.h"
#include "ui/TQXAlign.h"

namespace qx::test {
namespace {

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
  // Carries both the local and the global point, as a real event would.
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace

// The comma expression makes the application exist before the QWidget is constructed in this
// member initializer.
HostWindow::HostWindow(QSize size) : window((EnsureApplication(), std::make_unique<QWidget>())) {
  window->resize(size);
  host = new TQXPanel(window.get(), "PanelMain");
  TQXAlign::SetAlign(host, TQXAlignKind::Client);
  window->show();
}

void Fill(TQXColLi& list, const std::vector<std::vector<std::string>>& rows) {
  list.BeginUpdate();
  list.Clear();
  for (const std::vector<std::string>& row : rows) {
    std::size_t next = 0;
    // Columns is a head entry whose Next starts the chain. Only columns with Values take a text,
    // consuming row's entries in order, and row.at throws when a row has too few texts.
    for (TQXColLiItem* column = list.Columns->Next.get(); column != nullptr;
         column = column->Next.get()) {
      if (column->Values) list.AddCellValue(column->Index, row.at(next++));
    }
    list.AppendRow();
  }
  // Sorted once after all rows are in, not after each one.
  list.Sort();
  list.EndUpdate();
}

std::vector<int> RowOrder(TQXColLi& list) {
  std::vector<int> rows;
  for (int index = 0; index < list.Count(); ++index) rows.push_back(list.RowOfIndex(index));
  return rows;
}

std::vector<std::string> ColumnInOrder(TQXColLi& list, int column) {
  std::vector<std::string> texts;
  for (const int row : RowOrder(list)) texts.push_back(list.GetStoredText(column, row));
  return texts;
}

void ClickSection(TQXHeader* header, int section) {
  // The middle of the section, in viewport coordinates.
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                  header->height() / 2);
  Mouse(header->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Mouse(header->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void DragSectionEdge(TQXHeader* header, int section, int dx) {
  // The section's last pixel, its right edge, where a press starts a resize rather than a click.
  const QPoint from(header->sectionViewportPosition(section) + header->sectionSize(section) - 1,
                    header->height() / 2);
  const QPoint to = from + QPoint(dx, 0);
  Mouse(header->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // The button stays held during the move, so the header drags the edge.
  Mouse(header->viewport(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Mouse(header->viewport(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void PressKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace qx::test
