// The call pattern of a module calling a sibling library, from a module's side.

#include "modules/Siblings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "support/ScriptedMessages.h"

namespace qx {
namespace {

using ::testing::ElementsAre;

// ScriptedMessages fails each test on any message it did not expect.
class SiblingsTest : public ::testing::Test {
 protected:
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
};

// For a library that is not loaded, CallSibling shows a message with its own caption and the
// wrapper's MsgText, which names the file, then returns false without running the call.
TEST_F(SiblingsTest, SiblingNotLoadedIsNamedInAMessageAndNotCalled) {
  TempDir empty;
  TDllLexicary dll(empty.Path());
  EXPECT_FALSE(dll.LoadQuiet());
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::Cancel)
      .Caption("Сообщение"_cp)
      .Buttons({"Отмена"_cp})
      .Text(dll.MsgText());
  bool called = false;
  EXPECT_FALSE(CallSibling(dll, schema::kVaccinationsFile.base, [&] { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_THAT(dll.MsgText(), ::testing::HasSubstr("\"Lexicary.so\""));
}

// CallSibling sends FileNameSet only for a non-empty name, so the two empty-name calls journal
// none. It always brackets the call with Alarm and Retreat, returns the call's answer, and lets an
// exception through after Retreat.
TEST_F(SiblingsTest, BracketIsClosedWhateverTheCallsDo) {
  const std::string folder = RecordingDir("full/");
  HeldModule held(folder + "Lexicary.so");
  TDllLexicary dll(folder);
  ASSERT_TRUE(dll.LoadQuiet());
  EXPECT_TRUE(CallSibling(dll, schema::kVaccinationsFile.base, [] { return true; }));
  EXPECT_FALSE(CallSibling(dll, "", [] { return false; }));
  EXPECT_THROW(CallSibling(dll, "", []() -> bool { throw std::runtime_error("window failed"); }),
               std::runtime_error);
  EXPECT_THAT(
      held.Journal(),
      ElementsAre("CloneCreate=0",
                  "FileNameSet(0," + std::string(schema::kVaccinationsFile.base) + ")", "Alarm(0)",
                  "Retreat(0)", "Alarm(0)", "Retreat(0)", "Alarm(0)", "Retreat(0)"));
}

}  // namespace
}  // namespace qx
