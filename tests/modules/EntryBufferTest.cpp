// Output buffers of the module contract on both sides: the library reads and writes a buffer
// only within its capacity, and a negative capacity, which leaves no room even for the closing
// NUL, is refused on both sides before the buffer is touched.
#include "modules/EntryBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/ModuleTesting.h"
#include "modules/QXDll.h"

namespace qx {
namespace {

// A buffer of ten bytes "previous\0\0" and its length.
struct Buffer {
  std::string bytes = std::string("previous") + '\0' + '\0';
  int32_t length;
};

TEST(EntryBufferTest, TheLibraryStaysWithinTheCapacityAndLeavesANegativeOneUntouched) {
  struct Case {
    const char* name;
    int32_t capacity;
    std::string read;     // BufferValue
    std::string written;  // the bytes after SetBufferValue("answer"), up to the first NUL
    int32_t length;       // the length after it
  };
  for (const Case& c : {
           Case{"room for all", 9, "previous", "answer", 6},
           Case{"cut", 3, "pre", "ans", 3},
           Case{"none", 0, "", "", 0},
           Case{"negative", -1, "", "previous", -1},
           Case{"very negative", -2147483647 - 1, "", "previous", -2147483647 - 1},
       }) {
    Buffer buffer{.length = c.capacity};
    EXPECT_EQ(BufferValue(buffer.bytes.data(), &buffer.length), c.read) << c.name;
    SetBufferValue("answer", buffer.bytes.data(), &buffer.length);
    EXPECT_EQ(std::string(buffer.bytes.c_str()), c.written) << c.name;
    EXPECT_EQ(buffer.length, c.length) << c.name;
  }

  // Without a buffer or a length nothing is read or written.
  int32_t length = 5;
  EXPECT_EQ(BufferValue(nullptr, &length), "");
  SetBufferValue("answer", nullptr, &length);
  EXPECT_EQ(length, 5);
  Buffer buffer{.length = 9};
  EXPECT_EQ(BufferValue(buffer.bytes.data(), nullptr), "");
  SetBufferValue("answer", buffer.bytes.data(), nullptr);
  EXPECT_EQ(std::string(buffer.bytes.c_str()), "previous");
}

// The wrapper's call routines with a capacity of the caller's choosing.
class CapacityDll : public TQXDll {
 public:
  using TQXDll::Call;
};

TEST(EntryBufferTest, TheWrapperRefusesANegativeCapacityWithoutCallingTheLibrary) {
  const std::string path = RecordingDir("full/") + "Cagery.so";
  HeldModule held(path);
  CapacityDll dll;
  dll.AddCandidate(path);
  ASSERT_TRUE(dll.Load());
  const std::size_t before = held.Journal().size();

  std::string value = "keep";
  EXPECT_FALSE(dll.Call(entry::kFindNameOfK, "5", value, -1));
  EXPECT_EQ(value, "keep");
  EXPECT_FALSE(dll.Call(entry::kExecuteCard, value, -1));
  EXPECT_FALSE(dll.Call(entry::kFindValueOfKField, "5", "F", value, -1));
  EXPECT_EQ(value, "keep");
  EXPECT_EQ(dll.Call(entry::kVersionYYYYMMDD, -1), "");
  EXPECT_EQ(held.Journal().size(), before) << held.Journal().back();

  // A capacity of 0 is a buffer of one byte: the call is made and answers nothing.
  EXPECT_TRUE(dll.Call(entry::kFindNameOfK, "5", value, 0));
  EXPECT_EQ(value, "");
  EXPECT_EQ(held.Journal().back(), "FindNameOfK(" + std::to_string(dll.CloneId()) + ",5,in=/0)");
  dll.Unload();
}

}  // namespace
}  // namespace qx
