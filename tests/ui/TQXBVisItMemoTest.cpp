// Answers a list remembers for one fill: asked once per key while a fill lasts, asked again
// after the next fill has begun.
#include "ui/TQXBVisItMemo.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "JobTesting.h"
#include "support_ui/WindowScript.h"

namespace qx {
namespace {

class VisItMemoTest : public test::JobFileTest {
 protected:
  void SetUp() override {
    JobFileTest::SetUp();
    form = std::make_unique<test::TestForm>();
    list = new test::TestList(form->PanelMain);
    list->JobItem = &job;
    job.VisItem = list;
  }

  // The answer for key, counting how often the look-up itself was asked.
  std::string Answer(const std::string& key) {
    return memo->Answer(key, [&] {
      ++asked[key];
      return "name of " + key + " #" + std::to_string(asked[key]);
    });
  }

  QApplication& application = EnsureApplication();
  std::unique_ptr<test::TestForm> form;
  test::TestList* list = nullptr;  // a child of the form's panel
  std::unique_ptr<TQXBVisItMemo> memo;
  std::map<std::string, int> asked;
};

TEST_F(VisItMemoTest, EachKeyIsLookedUpOncePerFill) {
  memo = std::make_unique<TQXBVisItMemo>(*list);
  ASSERT_TRUE(list->Reload(false, true, true, true));
  EXPECT_EQ(Answer("5"), "name of 5 #1");
  EXPECT_EQ(Answer("7"), "name of 7 #1");
  EXPECT_EQ(Answer("5"), "name of 5 #1");
  EXPECT_EQ(asked["5"], 1);

  // The next fill asks again: another program may have changed the answer meanwhile.
  ASSERT_TRUE(list->Reload(false, false, false, false));
  EXPECT_EQ(Answer("5"), "name of 5 #2");
  EXPECT_EQ(Answer("5"), "name of 5 #2");
  EXPECT_EQ(Answer("7"), "name of 7 #2");
  EXPECT_EQ(asked["5"], 2);
}

}  // namespace
}  // namespace qx
