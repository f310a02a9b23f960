#pragma once
// A master list: a column list with the buttons "Добавить", "Исправить" and "Удалить" beside
// it, on a host panel of a card window. Everything particular to the rows is the owner's,
// through events: the columns, the cell texts, and what the buttons and keys do. Controls are
// named by the host panel's name and a suffix ("...QXMasterBitBtnAdd").

#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>

#include "ui/TQXMasterColLi.h"
#include "ui/TQXPanel.h"

namespace qx {

class TQXMaster {
 public:
  explicit TQXMaster(QWidget* hostPanel);
  virtual ~TQXMaster();
  TQXMaster(const TQXMaster&) = delete;
  TQXMaster& operator=(const TQXMaster&) = delete;

  // OnDefineColumns when assigned; else one sorted text column between a 16-pixel image
  // column and a 10-pixel spacer.
  void DefineMasterColumns();
  // 1 add, 2 edit, 3 delete: the event when assigned; anything else does nothing.
  void Command(int command);

  TQXPanel* PanelMain;
  TQXPanel* PanelButton;
  QPushButton* BitBtnAdd;
  QPushButton* BitBtnEdit;
  QPushButton* BitBtnDel;
  TQXMasterColLi* List;

  std::function<void(TQXMaster*sender)> OnAdd, OnEdit, OnDelete;
  std::function<void(TQXMaster* master, TQXMasterColLi* list)> OnDefineColumns;
  // May change the text of any cell after the stored value has been put in it.
  std::function<void(TQXMaster* master, TQXMasterColLi* list, std::string& text, int row,
                     int column)>
      OnGetCellText;
  // Maps a key (a Qt key code) to a command: 1 add, 2 edit, 3 delete, anything else none.
  std::function<int(TQXMaster* master, int& key, Qt::KeyboardModifiers shift)> OnListKeyDown;

 private:
  QPushButton* MakeButton(const char* suffix, const char* caption, int top, int command);

  QString name_;
  // The controls die with the host panel when it goes first.
  QPointer<TQXMasterColLi> listAlive_;
  QPointer<TQXPanel> mainAlive_;
  QPointer<TQXPanel> buttonsAlive_;
};

}  // namespace qx
