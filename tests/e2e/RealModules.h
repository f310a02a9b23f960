#pragma once
// The real module libraries of the stage tree for end-to-end tests: copied into the test's
// program folder and opened through the loader as the program opens them (log, folders), with
// a data folder of the test's own; every message the test does not expect fails it, and so
// does every window no step of its script expects.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "modules/LordDll.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/TQXColLi.h"

namespace qx::test {

class RealModulesTest : public ::testing::Test {
 protected:
  RealModulesTest();
  ~RealModulesTest() override;

  std::string Folder() const { return dir.Path(); }
  std::string Data() const { return dir.Path() + "Data/"; }
  // Copies the stage tree's libraries into the test's folder, all five but `without`.
  void Install(const std::string& without = "") const;
  // Loads a module as the host does (log, program and data folders); the test alarms it.
  template <class Dll>
  Dll& Open() {
    auto dll = std::make_unique<Dll>(Folder());
    Dll& opened = *dll;
    Configure(opened);
    dlls_.push_back(std::move(dll));
    return opened;
  }
  // Adds cards to a card file that the module has made.
  void AddCards(const std::string& file, const std::vector<Card>& cards) const;
  // Every card of a card file after its field dictionary.
  std::vector<Card> Cards(const std::string& file) const;

  TempDir dir;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
  WindowScript script;  // fails on any window no step expects

 private:
  void Configure(TLordDll& dll) const;
  std::vector<std::unique_ptr<TLordDll>> dlls_;
};

// The window's column list. The window comes from a library's own copy of the framework, whose
// classes are laid out as the test's: a static cast reads it where qobject_cast cannot.
TQXColLi* ColumnListOf(QWidget* window);
// The list's entries as shown, in display order: the cells of each row joined by tabs.
std::vector<std::string> ShownRows(const TQXColLi& list);

}  // namespace qx::test
