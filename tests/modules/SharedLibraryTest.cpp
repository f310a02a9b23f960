/*
 * Tests SharedLibrary on the Cagery recording library. Symbols resolve only after loading and only
 * for exported names, and Release takes the file out of memory. Two objects loading one file share
 * one loaded copy and its clone list, and a new Load replaces whatever the object held.
 */
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include "modules/EntryPoints.h"
#include "modules/ModuleTesting.h"

namespace qx {
namespace {

const std::string kCagery = RecordingDir("full/") + "Cagery.so";

// The library's CloneCreate writes the new clone number through the pointer; -1 remains if it
// writes nothing.
int32_t NewClone(const SharedLibrary& library) {
  int32_t clone = -1;
  library.Find<entry::ClonePointer>("CloneCreate")(&clone);
  return clone;
}

TEST(SharedLibraryTest, FindsExportedFunctionsAndNothingElse) {
  SharedLibrary library;
  EXPECT_EQ(library.Symbol("Alarm"), nullptr);  // nothing loaded yet
  ASSERT_TRUE(library.Load(kCagery));
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_NE(library.Find<entry::CloneTruth>("Alarm"), nullptr);
  EXPECT_EQ(library.Symbol("NoSuchEntry"), nullptr);
  // The framework linked into the library stays inside it: qx::LogWrite(int, const string&).
  EXPECT_EQ(
      library.Symbol("_ZN2qx8LogWriteEiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"),
      nullptr);
  EXPECT_TRUE(library.Release());
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_FALSE(InMemory(kCagery));
}

// Clone numbers continue across both objects because they share one instance. Releasing the first
// leaves the file resident, so the second still gets 2.
TEST(SharedLibraryTest, SecondLoadOfOneFileIsTheSameCountedInstance) {
  SharedLibrary first;
  SharedLibrary second;
  ASSERT_TRUE(first.Load(kCagery));
  ASSERT_TRUE(second.Load(kCagery));
  EXPECT_EQ(NewClone(first), 0);
  EXPECT_EQ(NewClone(second), 1);  // the same clone list
  first.Release();
  EXPECT_TRUE(InMemory(kCagery));
  EXPECT_EQ(NewClone(second), 2);
  second.Release();
  EXPECT_FALSE(InMemory(kCagery));
}

// A failed Load of a missing file also releases the library held before, and the destructor
// releases a loaded one.
TEST(SharedLibraryTest, MissingFileIsNotLoadedAndLoadReplacesTheLibraryHeld) {
  SharedLibrary library;
  ASSERT_TRUE(library.Load(kCagery));
  EXPECT_FALSE(library.Load(RecordingDir("full/") + "Missing.so"));
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_FALSE(InMemory(kCagery));
  {
    SharedLibrary scoped;
    ASSERT_TRUE(scoped.Load(kCagery));
  }
  EXPECT_FALSE(InMemory(kCagery));
}

}  // namespace
}  // namespace qx
