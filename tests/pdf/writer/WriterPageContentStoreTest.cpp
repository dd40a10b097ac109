/*
 * Checks that page content stored under a handle comes back byte for byte, whether it is in memory
 * or spilled. Store returns the handle, ReadBytes reads without removing, and TakeBytes also frees
 * memory still held. Passing the budget moves the held content out of memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

namespace marlune::pdf {
namespace {

TEST(WriterPageContentStore, SpillsWhenTheInclusiveBudgetIsPassed) {
  PdfPageContentStore store(10);
  // Ten bytes exactly fill the budget without a spill; the two bytes stored next pass it and move
  // both contents out.
  const PdfPageContentHandle first = store.Store(std::string(10, 'a'));
  EXPECT_FALSE(store.HasSpilled());
  // Bytes above 0x7F must come back unchanged, without any text conversion.
  const std::string high = "\x80\xFF";
  const PdfPageContentHandle second = store.Store(high);
  EXPECT_TRUE(store.HasSpilled());
  EXPECT_EQ(store.InMemoryBytes(), 0);
  EXPECT_EQ(store.ReadBytes(first), std::string(10, 'a'));
  EXPECT_EQ(store.ReadBytes(second), high);
  const std::string large(3 * 1024 * 1024, 'z');
  EXPECT_EQ(store.ReadBytes(store.Store(large)), large);
}

TEST(WriterPageContentStore, TakenContentLeavesTheStoreOnce) {
  PdfPageContentStore store(10);
  const PdfPageContentHandle first = store.Store("abcd");
  EXPECT_EQ(store.TakeBytes(first), "abcd");
  // Taking the content lowers the current byte count, but the peak stays at 4.
  EXPECT_EQ(store.InMemoryBytes(), 0);
  EXPECT_EQ(store.PeakInMemoryBytes(), 4);
  EXPECT_THROW(store.ReadBytes(first), core::InvalidOperationError);
  EXPECT_THROW(store.TakeBytes(first), core::InvalidOperationError);
  // A later spill moves only what is still held; spilled content is read
  // back however often it is taken.
  const PdfPageContentHandle held = store.Store("efgh");
  // The taken 4 bytes no longer count, so `held` stayed in memory until now; 4 + 20 bytes pass the
  // budget of 10.
  const PdfPageContentHandle spilled = store.Store(std::string(20, 'z'));
  ASSERT_TRUE(store.HasSpilled());
  EXPECT_EQ(store.TakeBytes(held), "efgh");
  EXPECT_EQ(store.TakeBytes(spilled), std::string(20, 'z'));
  EXPECT_EQ(store.TakeBytes(spilled), std::string(20, 'z'));
  EXPECT_THROW(store.ReadBytes(first), core::InvalidOperationError);
}

TEST(WriterPageContentStore, EmptyContentFitsAZeroBudget) {
  PdfPageContentStore store(0);
  store.Store("");
  EXPECT_FALSE(store.HasSpilled());
  store.Store("q");
  EXPECT_TRUE(store.HasSpilled());
}

TEST(WriterPageContentStore, RefusesBadHandlesAndUseAfterDispose) {
  EXPECT_THROW(PdfPageContentStore(-1), core::ArgumentOutOfRangeError);
  PdfPageContentStore store(100);
  // The only valid handle is 0, so -1 and 1 lie just outside on either side.
  store.Store("x");
  EXPECT_THROW(store.ReadBytes(-1), core::ArgumentOutOfRangeError);
  EXPECT_THROW(store.ReadBytes(1), core::ArgumentOutOfRangeError);
  store.Dispose();
  // A second Dispose must do nothing.
  store.Dispose();
  try {
    store.ReadBytes(0);
    FAIL();
  } catch (const core::ObjectDisposedError& error) {
    EXPECT_NE(std::string(error.what()).find("PdfPageContentStore"), std::string::npos);
  }
}

}  // namespace
}  // namespace marlune::pdf
