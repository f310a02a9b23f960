/*
 * Hands the list's cell texts and key presses to its master's events, falling back to the stored
 * text when no event is assigned.
 */
#include "ui/TQXMasterColLi.h"

#include "ui/TQXMaster.h"

namespace qx {

TQXMasterColLi::TQXMasterColLi(QWidget* hostPanel, TQXMaster* master)
    : TQXColLi(hostPanel), Master(master) {}

void TQXMasterColLi::GetCellText(int column, int row, std::string& text) {
  text = GetStoredText(column, row);
  if (Master->OnGetCellText) Master->OnGetCellText(Master, this, text, row, column);
}

void TQXMasterColLi::ListKeyDown(int& key, Qt::KeyboardModifiers shift) {
  // The answered command goes through Command, so any value but 1, 2 or 3 does nothing.
  if (Master->OnListKeyDown) Master->Command(Master->OnListKeyDown(Master, key, shift));
}

}  // namespace qx
