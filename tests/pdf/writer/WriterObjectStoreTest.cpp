/*
 * Checks how written PDF objects are numbered, held and emitted by the two object stores, and how
 * a bounded stream stops output at its limit. PdfWriter functions add, reserve and replace objects
 * through a store, and the tests read the resulting bytes back. PdfObjectStore keeps objects in
 * memory until a byte budget is passed and then moves them to a file, while
 * PdfForwardOnlyObjectStore writes each one straight to its output. Object ids start at 1 and
 * store indexes at 0, so object n is read with Get(n - 1).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "pdf/writer/PdfOutputLimitError.h"
#include "pdf/writer/objects/PdfBoundedWriteStream.h"
#include "pdf/writer/objects/PdfForwardOnlyObjectStore.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf {
namespace {

// Reads an object through the stream path, so that its result can be compared with Get.
std::string CopyOut(PdfObjectStore& store, std::int32_t index) {
  core::MemoryStream out;
  store.CopyTo(index, out, nullptr, {});
  return std::string(out.Bytes().begin(), out.Bytes().end());
}

TEST(WriterObjectStore, KeepsObjectsInMemoryWithinBudget) {
  PdfObjectStore store(1024);
  EXPECT_EQ(PdfWriter::AddObject(store, "<< /A 1 >>"), 1);
  // This overload takes only the data and writes the dictionary with its /Length itself.
  EXPECT_EQ(PdfWriter::AddStreamObject(store, std::string("abc")), 2);
  EXPECT_FALSE(store.HasSpilled());
  EXPECT_EQ(store.Get(0), "1 0 obj\n<< /A 1 >>\nendobj\n");
  EXPECT_EQ(store.Get(1), "2 0 obj\n<< /Length 3 >>\nstream\nabc\nendstream\nendobj\n");
  EXPECT_EQ(store.HeldBytes(), store.GetLength(0) + store.GetLength(1));
}

TEST(WriterObjectStore, SpillsEverythingOnceBudgetIsExceededAndReadsItBack) {
  // The wrapped catalog object alone takes 36 bytes, so both budgets are passed: 0 at once and 30
  // no later than that object.
  for (const std::int64_t budget : {0, 30}) {
    std::filesystem::path spillPath;
    {
      PdfObjectStore store(budget);
      const std::int32_t reserved = PdfWriter::ReserveObject(store);
      PdfWriter::AddObject(store, "<< /Type /Catalog >>\n");
      PdfWriter::AddStreamObject(store, std::string(100, 'x'));
      EXPECT_TRUE(store.HasSpilled()) << budget;
      EXPECT_EQ(store.HeldBytes(), 0);
      // The reserved object gets its body after the spill, so this shows that an object can still
      // be replaced then and that its neighbours keep their content.
      PdfWriter::ReplaceObject(store, reserved, "<< /Type /Pages /Count 0 /Kids [] >>\n");
      EXPECT_EQ(store.Get(0), "1 0 obj\n<< /Type /Pages /Count 0 /Kids [] >>\nendobj\n");
      EXPECT_EQ(store.Get(1), "2 0 obj\n<< /Type /Catalog >>\nendobj\n");
      EXPECT_EQ(CopyOut(store, 2), store.Get(2));
      EXPECT_EQ(store.Get(2).size(), static_cast<std::size_t>(store.GetLength(2)));
      EXPECT_EQ(store.IndexOf(store.Get(1)), 1) << budget;
      // Lookup compares the whole object, so the missing final newline is enough to make it
      // unequal.
      EXPECT_FALSE(store.Contains("2 0 obj\n<< /Type /Catalog >>\nendobj"));
      // Three objects fit four slots from offset 1 but not from offset 2, which would need a
      // fifth.
      std::string copies[4];
      store.CopyTo(copies, 1);
      EXPECT_EQ(copies[3], store.Get(2));
      EXPECT_THROW(store.CopyTo(copies, 2), core::ArgumentOutOfRangeError);
      EXPECT_THROW(store.CopyTo(copies, -1), core::ArgumentOutOfRangeError);
      // The path must be taken while the store is alive; the check after the block needs the store
      // destroyed.
      spillPath = store.SpillPath();
    }
    // The spill file goes with the store (on POSIX its name is gone from the start).
    EXPECT_FALSE(std::filesystem::exists(spillPath));
  }
}

// With an empty table even id 1 is out of range. After Dispose a plain Count call throws, and the
// error text names the class.
TEST(WriterObjectStore, RefusesBadArgumentsAndUseAfterDispose) {
  EXPECT_THROW(PdfObjectStore(-1), core::ArgumentOutOfRangeError);
  PdfObjectStore store(100);
  try {
    PdfWriter::ReplaceObject(store, 1, "x");
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "PDF object id is outside the current object table.");
    EXPECT_EQ(error.ParamName(), "id");
  }
  store.Dispose();
  try {
    store.Count();
    FAIL();
  } catch (const core::ObjectDisposedError& error) {
    EXPECT_NE(std::string(error.what()).find("PdfObjectStore"), std::string::npos);
  }
}

// Adding an object equal to a stored one may return the stored id instead of a new one. That holds
// here for graphics states, images and ordinary streams, and both dictionary and data must match:
// abd instead of abc gives a new object.
TEST(WriterObjectStore, SharesEqualVisualResourcesOnly) {
  PdfObjectStore store(1 << 20);
  const std::string gs = "<< /Type /ExtGState /ca 0.5 >>";
  EXPECT_EQ(PdfWriter::AddObject(store, gs), PdfWriter::AddObject(store, gs));
  EXPECT_EQ(store.Count(), 1);
  // Plain dictionaries and reserved placeholders are never shared.
  EXPECT_NE(PdfWriter::AddObject(store, "<< /A 1 >>"), PdfWriter::AddObject(store, "<< /A 1 >>"));
  const std::string image = "<< /Type /XObject /Subtype /Image /Length 3 >>";
  const std::int32_t first = PdfWriter::AddStreamObject(store, image, "abc");
  EXPECT_EQ(PdfWriter::AddStreamObject(store, image, "abc"), first);
  EXPECT_NE(PdfWriter::AddStreamObject(store, image, "abd"), first);
  // A /StructParent entry ties one object to its own place in the structure tree, so equal streams
  // that carry it must keep separate ids.
  const std::string tagged = "<< /Length 3 /StructParent 1 >>";
  EXPECT_NE(PdfWriter::AddStreamObject(store, tagged, "abc"),
            PdfWriter::AddStreamObject(store, tagged, "abc"));
  EXPECT_EQ(PdfWriter::AddStreamObject(store, "<< /Length 3 >>", "xyz"),
            PdfWriter::AddStreamObject(store, "<< /Length 3 >>", "xyz"));
  // A /Length1 entry, which PDF uses for embedded font programs, also keeps equal streams apart.
  EXPECT_NE(PdfWriter::AddStreamObject(store, "<< /Length 3 /Length1 40 >>", "xyz"),
            PdfWriter::AddStreamObject(store, "<< /Length 3 /Length1 40 >>", "xyz"));
}

// A form's data is deflated on the way in, so its /Length entry has to be replaced by a filter and
// the new length. The first data string has exactly the 5 bytes its dictionary states.
TEST(WriterObjectStore, CompressesFormsThroughTheirDirectLength) {
  PdfObjectStore store(1 << 20);
  const std::int32_t form = PdfWriter::AddStreamObject(
      store, "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 5 >>", std::string("0 g\n "));
  const std::string bytes = store.Get(form - 1);
  EXPECT_NE(bytes.find("/Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode /Length "), std::string::npos)
      << bytes;
  // The bytes 78 9C, written here as x and \x9C, are a zlib header and show that the data really
  // was compressed.
  EXPECT_NE(bytes.find("\nstream\nx\x9C"), std::string::npos);
  try {
    // The length value matches the data, but no space separates it from the closing brackets, and
    // that form is refused.
    PdfWriter::AddStreamObject(store, "<< /Type /XObject /Subtype /Form /Length 5>>", std::string("12345"));
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Generated stream has no matching direct length.");
  }
}

// After 90 bytes, 11 more would make 101 against a limit of 100. The write is refused whole: the
// inner stream stays at 90 instead of taking the ten bytes that would fit.
TEST(WriterBoundedWriteStream, RefusesAWriteBeyondTheLimitBeforeWriting) {
  core::MemoryStream inner;
  PdfBoundedWriteStream bounded(inner, "Generated PDF exceeds the configured output byte limit.", 100);
  const std::string ninety(90, 'a');
  bounded.Write({reinterpret_cast<const std::uint8_t*>(ninety.data()), ninety.size()});
  const std::string eleven(11, 'b');
  try {
    bounded.Write({reinterpret_cast<const std::uint8_t*>(eleven.data()), eleven.size()});
    FAIL();
  } catch (const PdfOutputLimitError& error) {
    EXPECT_STREQ(error.what(), "Generated PDF exceeds the configured output byte limit.");
  }
  EXPECT_EQ(inner.Length(), 90);
}

}  // namespace
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace {

TEST(WriterForwardOnlyStore, EmitsAtOnceAndRefusesGapsAndRepeats) {
  core::MemoryStream out;
  PdfForwardOnlyObjectStore store(out, {}, PdfFileVersion::Pdf17);
  // The file header goes out in the constructor, before any object exists.
  EXPECT_EQ(out.Length(), 15);
  const std::int32_t reserved = PdfWriter::ReserveObject(store);
  // The catalog is object 2 and refers to object 1, which is still only reserved; its bytes reach
  // the output at once.
  PdfWriter::AddObject(store, "<< /Type /Catalog /Pages 1 0 R >>");
  EXPECT_GT(out.Length(), 15);
  PdfWriter::ReplaceObject(store, reserved, "<< /Type /Pages /Count 0 /Kids [ ] >>\n");
  try {
    PdfWriter::ReplaceObject(store, reserved, "<< >>");
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "A forward-only PDF object cannot be emitted more than once.");
  }
  // Objects 1 and 2 are already written and these are 3 to 7, so Complete must name 3, the lowest
  // one without content.
  for (int i = 0; i < 5; ++i) PdfWriter::ReserveObject(store);
  try {
    store.Complete(2, 0);
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "PDF object 3 was reserved but never materialized.");
  }
}

}  // namespace
}  // namespace marlune::pdf
