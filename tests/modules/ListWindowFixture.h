#pragma once
// A module made for the list window's tests: a card file of cages in a temporary folder (its
// word for a card is "клетка"), a record worker that moves the cage's name between the card
// and a card window of one edit, and a view with the columns "Номер" (the name) and "Признак"
// (the mark the list window's memo shows). The fixture makes list windows of any layout for it
// and answers the messages.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/HeadVar.h"
#include "modules/TFormMain.h"
#include "modules/TQXMainView.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "storage/QXBUseIt.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/OneFieldCardWindow.h"
#include "support_ui/WindowScript.h"

namespace qx::test {

// The fields of the test module's cards.
inline constexpr const char* kCageName = schema::cage::kFieldCageName;
inline constexpr const char* kMark = schema::catalog::kFieldKind;  // shown in the list's memo
inline constexpr const char* kSex = schema::rabbit::kFieldSex;     // read by the sex filter
using schema::kFieldBusy;
using schema::kFieldClaim;
using schema::kFieldCode;
using schema::kFieldEdit;

class CageUse : public TQXBUseIt {
 public:
  std::string CardWord(int kind, int form) override;
};

// The card window: "FormMainCard", whose "EditName" holds the cage's name; "BitBtnOK" accepts,
// "BitBtnCancel" rejects.
inline constexpr OneFieldCardWindow::Names kCardWindowNames = {"FormMainCard", "BitBtnOK",
                                                               "BitBtnCancel"};

class CageRob : public TQXMainRob {
 public:
  void CardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) override;
  void WindowToCard(int kind, TQXBase& card, bool copy, TQXForm* window) override;
};

class CageView : public TQXMainView {
 public:
  CageView(QWidget* host, TQXViewOptions options);
  std::vector<TQXViewColumn> ColumnTable() const override;
  void CardValues(TQXBFields& card, std::vector<std::string>& values) const override;
  // Only cards whose sex equals SexFilter when it is set (as the rabbits list does).
  bool ListsCard(TQXBFields& card) const override;
  TQXForm* NewCardWindow(int kind) override;

  std::string SexFilter;
  int WindowsMade = 0;
};

// Takes the desktop's part in opening files: every file URL the program asks the desktop to
// open is recorded instead, for as long as this object lives.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  DesktopRecorder();
  ~DesktopRecorder() override;
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

class ListWindowTest : public ::testing::Test {
 protected:
  ListWindowTest();

  // The card file holding these cards in order (after its system record).
  void WriteCards(const std::vector<Card>& cards);
  // Every card after the system record, in file order.
  std::vector<Card> ReadCards();
  std::unique_ptr<TFormMain> MakeWindow(TQXListLayout layout, TQXViewOptions options = {},
                                        TQXCopyRule copy = TQXCopyRule::Never);
  // ShowList with all three parts shown, running the step on the open window and closing it
  // afterwards (as the close box does) unless the step closed it. ShowList's answer.
  bool ShowWith(TFormMain& window, const std::function<void(TFormMain&)>& step);
  static CageView& ViewOf(TFormMain& window) { return static_cast<CageView&>(*window.View); }
  static TFormMain& FormOf(ShownWindow& shown) { return static_cast<TFormMain&>(*shown.window()); }

  TempDir dir;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
  CageUse use;
  THeadVarItem clone{0, schema::kCageFile.base, 2012};
  WindowScript script;
};

// The list's cells of one column in display order.
std::vector<std::string> ColumnTexts(TQXMainView& view, int column);

}  // namespace qx::test
