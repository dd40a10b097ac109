/*
 * Checks equality, hashing and printed form of three value records. One helper covers the rules
 * shared by all of them, and each test adds the cases special to its record, such as NaN members,
 * signed zero or missing bytes. The printed text is compared exactly, so member order and number
 * format count too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "pdf/writer/PdfFileAssemblyBufferEvidence.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

// The writer's value records: equal by their members, hashed by the same
// members, and written as "Name { Member = value, ... }" in their order.
namespace marlune::pdf {
namespace {

// The twin must be equal and have the same hash, since hashed containers rely on equal keys
// hashing alike. The other record need only compare unequal; its hash is not checked, because
// collisions are allowed.
template <typename Record>
void ExpectValueRecord(const Record& record, const Record& twin, const Record& other) {
  EXPECT_TRUE(record == twin);
  EXPECT_EQ(std::hash<Record>{}(record), std::hash<Record>{}(twin));
  EXPECT_FALSE(record == other);
}

TEST(WriterValueRecords, AssemblyEvidence) {
  const PdfFileAssemblyBufferEvidence spilled{4096, true, false, 900};
  ExpectValueRecord(spilled, PdfFileAssemblyBufferEvidence{4096, true, false, 900},
                    PdfFileAssemblyBufferEvidence{4096, false, false, 900});
  EXPECT_EQ(spilled.ToString(),
            "PdfFileAssemblyBufferEvidence { PeakBufferedObjectBytes = 4096, UsedSpillStorage = True, "
            "UsedForwardOnlySerialization = False, LargestObjectBytes = 900 }");
}

TEST(WriterValueRecords, SavedGraphicsStatesCompareTheirNumbersWithNaNEqual) {
  using State = ContentStreamBuilder::SavedGraphicsState;
  State state;
  // Plain double comparison would make a state with NaN unequal even to itself.
  state.Leading = std::numeric_limits<double>::quiet_NaN();
  state.CharacterSpacing = 0.0;
  State twin = state;
  // The two zeros compare equal but differ in their bits, so hashing the raw bits would give equal
  // states different hashes.
  twin.CharacterSpacing = -0.0;
  State bold = state;
  bold.SyntheticBold = true;
  ExpectValueRecord(state, twin, bold);
  State red = state;
  red.FillColor = core::OfficeColor(255, 0, 0);
  EXPECT_FALSE(state == red);
  EXPECT_EQ(bold.ToString(),
            "SavedGraphicsState { HorizontalScale = 1, Leading = NaN, WordSpacing = 0, CharacterSpacing = 0, "
            "SyntheticOblique = False, SyntheticBold = True, FillColor = #000000 }");
}

TEST(WriterValueRecords, PageContentEntriesCompareBytesByContent) {
  const PageContentEntry inMemory{0, std::string("0 g\n"), 4};
  ExpectValueRecord(inMemory, PageContentEntry{0, std::string("0 g\n"), 4},
                    PageContentEntry{0, std::string("1 g\n"), 4});
  // The offset and the absent bytes both differ from the first entry, while the length is the
  // same.
  const PageContentEntry spilled{128, std::nullopt, 4};
  EXPECT_FALSE(inMemory == spilled);
  EXPECT_EQ(inMemory.ToString(), "PageContentEntry { Offset = 0, Bytes = [4 bytes], Length = 4 }");
  // Absent bytes print as nothing after the equals sign, whereas present bytes print only their
  // count.
  EXPECT_EQ(spilled.ToString(), "PageContentEntry { Offset = 128, Bytes = , Length = 4 }");
}

}  // namespace
}  // namespace marlune::pdf
