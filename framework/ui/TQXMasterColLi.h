#pragma once
// The column list of a master list (TQXMaster): its cell texts and key presses go to the
// master's events.

#include "ui/TQXColLi.h"

namespace qx {

class TQXMaster;

class TQXMasterColLi : public TQXColLi {
  Q_OBJECT

 public:
  TQXMasterColLi(QWidget* hostPanel, TQXMaster* master);

  // The stored value, then the master's OnGetCellText when assigned.
  void GetCellText(int column, int row, std::string& text) override;
  // The master's OnListKeyDown when assigned, then the command it answers.
  void ListKeyDown(int& key, Qt::KeyboardModifiers shift) override;

  TQXMaster* Master;
};

}  // namespace qx
