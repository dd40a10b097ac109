/*
 * Checks the subsetter that rewrites a CFF font as a smaller CID-keyed one, in which a glyph keeps
 * its number as its CID although its program moves. Read follows the DICT offsets of the result as
 * a PDF reader would, and FreeType serves as an independent judge by comparing outlines of source
 * and copy. The built fonts cover charset and FDSelect formats, subroutine nesting, refusals and
 * sources keyed by other CIDs. The last test skips subsetting and runs the analyzer over a
 * complete CJK font, to show that its operation budget suffices.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_OUTLINE_H

#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/fonts/cff/CffCharStringAnalyzer.h"
#include "core/fonts/cff/CffCidKeying.h"
#include "core/fonts/cff/CffFontDictionaries.h"
#include "core/fonts/cff/CffStructures.h"
#include "core/fonts/cff/PdfCffCidSubsetter.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"
#include "support/CffFontBuilder.h"

namespace {

using marlune::core::fonts::PdfCffCharStringSubset;
using marlune::core::fonts::PdfCffCidSubsetter;
using marlune::core::fonts::PdfOpenTypeCffFontFilePlan;
using marlune::core::fonts::PdfOpenTypeCffFontProgram;
using marlune::test::BuildNameKeyedCff;
using marlune::test::FillerCharString;
using marlune::test::LoadInstalledFont;
namespace cff = marlune::core::fonts::cff;

const std::vector<std::int32_t> kTurkishGlyphs{33, 70, 89, 137, 179, 200, 276, 313, 325, 381, 423, 444, 1109};

// What a reader of the subset sees: its Top DICT and the structures it names.
struct ReadSubset {
  cff::CffDict top;
  cff::CffIndex strings, globalSubrs, charStrings;
  // The value -1 means not read yet; no format or count byte can produce it.
  int charsetFormat = -1, fdSelectFormat = -1, fdSelectRanges = -1;
  std::vector<double> ros;
  std::int32_t cidCount = 0;
};

// The four leading INDEXes have no offsets of their own: each starts where the one before ends,
// after a header taken to be 4 bytes long. The rest is found through the Top DICT. The data must
// be CID-keyed, because the entries looked up here are dereferenced without a null check.
ReadSubset Read(const std::string& data) {
  ReadSubset read;
  const cff::CffIndex names = cff::ReadIndex(data, 4);
  const cff::CffIndex tops = cff::ReadIndex(data, names.End);
  read.strings = cff::ReadIndex(data, tops.End);
  read.globalSubrs = cff::ReadIndex(data, read.strings.End);
  const auto [start, length] = tops.GetObject(0);
  read.top = cff::ReadDict(data, start, length);
  // Two-byte operators 12 x are numbered 1200 + x, so 1230 is ROS, 1234 CIDCount, 1236 FDArray and
  // 1237 FDSelect. Plain 15 is the charset and 17 the CharStrings offset.
  const auto integer = [&](std::int32_t op) { return cff::FindEntry(read.top, op)->Integer(0); };
  read.ros = cff::FindEntry(read.top, 1230)->Operands;
  read.cidCount = integer(1234);
  read.charsetFormat = static_cast<unsigned char>(data[static_cast<std::size_t>(integer(15))]);
  const auto fdSelect = static_cast<std::size_t>(integer(1237));
  read.fdSelectFormat = static_cast<unsigned char>(data[fdSelect]);
  // These two bytes are a range count in format 3 alone; in format 0 they would already be
  // dictionary numbers of glyphs.
  read.fdSelectRanges =
      static_cast<unsigned char>(data[fdSelect + 1]) * 256 + static_cast<unsigned char>(data[fdSelect + 2]);
  read.charStrings = cff::ReadIndex(data, integer(17));
  return read;
}

// An unused subroutine is not removed but cut down to a single return byte, 0x0B, so that the
// others keep their numbers. Whatever is not such a stub counts as kept, and a source subroutine
// that was a bare return from the start counts as dropped.
std::int32_t CountKept(const std::string& data, const cff::CffIndex& subrs) {
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < subrs.Count; ++i) {
    const auto [start, length] = subrs.GetObject(i);
    kept += !(length == 1 && data[static_cast<std::size_t>(start)] == '\x0B');
  }
  return kept;
}

// Closing a library also frees the faces opened from it. A Face must therefore be destroyed first,
// which the tests ensure by declaring the library before the faces.
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// FreeType reads from the caller's buffer without copying it, so the data must outlive the face. A
// font that does not open gives null, which callers assert on.
Face OpenFace(FT_Library library, const std::string& data) {
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()),
                         static_cast<FT_Long>(data.size()), 0, &face) != 0)
    return nullptr;
  return Face(face);
}

// Points come in unscaled font units without hinting, so equal programs compare exactly. They are
// copied because the next load overwrites the glyph slot. A failed load gives the single point
// (-1, -1), which keeps it distinct from an empty outline.
std::vector<std::pair<long, long>> Outline(FT_Face face, FT_UInt glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return {{-1, -1}};
  std::vector<std::pair<long, long>> points;
  const FT_Outline& outline = face->glyph->outline;
  for (int i = 0; i < outline.n_points; ++i) points.emplace_back(outline.points[i].x, outline.points[i].y);
  return points;
}

TEST(CffCidSubset, CantarellTurkishGlyphsBecomeACidKeyedFont) {
  const auto data = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  if (!data) GTEST_SKIP() << "Cantarell not installed";
  const PdfOpenTypeCffFontProgram font(PdfOpenTypeCffFontProgram::Parse(data, ""));
  const auto subset = PdfCffCidSubsetter::Create(font.CffTable(), kTurkishGlyphs, font.Parsed().GlyphCount());
  ASSERT_TRUE(subset);
  EXPECT_TRUE(subset->IsSubset);
  EXPECT_EQ(subset->RetainedGlyphCount, 14);
  // 73697 is the size that blanking in place gives for the same font and glyphs.
  EXPECT_LT(subset->Data.size(), 73697u);

  const ReadSubset read = Read(subset->Data);
  EXPECT_EQ(read.charStrings.Count, 14);
  // String identifiers 0 to 390 are the standard strings, so 391 and 392 are the first two in the
  // font's own String INDEX. The last operand is the supplement number.
  EXPECT_EQ(read.ros, (std::vector<double>{391, 392, 0}));
  const auto [adobe, adobeLength] = read.strings.GetObject(0);
  EXPECT_EQ(subset->Data.substr(adobe, adobeLength), "Adobe");
  // The CID count is the highest CID plus one, not the number of stored glyphs: 1109 + 1.
  EXPECT_EQ(read.cidCount, 1110);
  // Glyph 0 is not listed, which leaves 13 isolated glyphs. Format 0 takes 1 + 2 * 13 = 27 bytes,
  // format 2 takes 1 + 4 * 13 = 53.
  EXPECT_EQ(read.charsetFormat, 0);  // 13 runs: 53 bytes in format 2 against 27
  EXPECT_EQ(read.fdSelectFormat, 3);
  EXPECT_EQ(read.fdSelectRanges, 1);
  // The count must not shrink: calls encode a subroutine number minus a bias that depends on the
  // count, so removing entries would redirect calls in the kept programs.
  EXPECT_EQ(read.globalSubrs.Count, 408);
  EXPECT_EQ(CountKept(subset->Data, read.globalSubrs), 46);
  const auto* fdArray = cff::FindEntry(read.top, 1236);
  const cff::CffIndex fds = cff::ReadIndex(subset->Data, fdArray->Integer(0));
  ASSERT_EQ(fds.Count, 1);
  const auto [fdStart, fdLength] = fds.GetObject(0);
  const cff::CffDict fd = cff::ReadDict(subset->Data, fdStart, fdLength);
  const auto* privateEntry = cff::FindEntry(fd, 18);
  ASSERT_TRUE(privateEntry);
  // The Private entry holds the size first and the offset second.
  const std::int32_t privateAt = privateEntry->Integer(1);
  const cff::CffDict privateDict = cff::ReadDict(subset->Data, privateAt, privateEntry->Integer(0));
  const auto* subrs = cff::FindEntry(privateDict, 19);
  ASSERT_TRUE(subrs);
  // The offset of the local subroutines is relative to the start of the Private DICT, unlike the
  // offsets in the Top DICT.
  const cff::CffIndex locals = cff::ReadIndex(subset->Data, privateAt + subrs->Integer(0));
  EXPECT_EQ(locals.Count, 354);
  EXPECT_EQ(CountKept(subset->Data, locals), 15);

  // FreeType is the oracle: CID g draws source glyph g point for point.
  FT_Library raw = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&raw), 0);
  const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(raw);
  const Face source = OpenFace(raw, *data);
  const Face cid = OpenFace(raw, subset->Data);
  ASSERT_TRUE(source && cid);
  // FreeType reports the CID range here, although the font stores 14 programs. The index passed to
  // Outline for this face is likewise a CID.
  EXPECT_EQ(cid->num_glyphs, 1110);
  FT_Bool isCid = 0;
  EXPECT_EQ(FT_Get_CID_Is_Internally_CID_Keyed(cid.get(), &isCid), 0);
  EXPECT_TRUE(isCid);
  for (const std::int32_t glyph : kTurkishGlyphs) {
    EXPECT_EQ(Outline(cid.get(), static_cast<FT_UInt>(glyph)),
              Outline(source.get(), static_cast<FT_UInt>(glyph)))
        << glyph;
  }
  // Glyph 34 is not in the list, so an equal outline would mean that an unused program was carried
  // along.
  EXPECT_NE(Outline(cid.get(), 34), Outline(source.get(), 34)) << "an unkept CID is not drawn";

  // The embedding plan has to settle on this very subset and store the CFF table alone, without an
  // OpenType wrapper.
  const auto plan = PdfOpenTypeCffFontFilePlan::Build(font.Parsed(), kTurkishGlyphs, true);
  EXPECT_EQ(plan.FontFileSubtype, "CIDFontType0C");
  EXPECT_EQ(plan.EmbeddedTables, std::vector<std::string>{"CFF "});
  EXPECT_EQ(plan.Data, subset->Data);
}

// The number must fit the one-byte operand form, bytes 32 to 246, which covers subroutines 0 to
// 214. Subroutine 0 becomes byte 32. The operator is 10 for a local call and 29 for a global one.
std::string Call(int subroutine, char op) {
  // Subroutine numbers are stored minus the bias of 107 for small INDEXes.
  return std::string{static_cast<char>(subroutine - 107 + 139), op};
}

TEST(CffCidSubset, CharsetsAndRefusalsOfBuiltFonts) {
  std::vector<std::string> ten(10, FillerCharString(8));
  const auto small = PdfCffCidSubsetter::Create(BuildNameKeyedCff(ten), {3, 4, 5, 9}, 10);
  ASSERT_TRUE(small);
  const ReadSubset read = Read(small->Data);
  // The runs are 3 to 5 and 9 alone: 1 + 4 * 2 = 9 bytes in format 2 against 1 + 2 * 4 = 9 in
  // format 0. A tie goes to the plain list.
  EXPECT_EQ(read.charsetFormat, 0) << "two runs cost 9 bytes, as many as the list";
  EXPECT_EQ(read.cidCount, 10);
  EXPECT_EQ(read.fdSelectRanges, 1);

  std::vector<std::int32_t> first200(200);
  std::iota(first200.begin(), first200.end(), 1);
  const auto runs = PdfCffCidSubsetter::Create(
      BuildNameKeyedCff(std::vector<std::string>(400, FillerCharString(4))), first200, 400);
  ASSERT_TRUE(runs);
  // One run of 200 glyphs takes 1 + 4 = 5 bytes, where the list would need 401.
  EXPECT_EQ(Read(runs->Data).charsetFormat, 2);

  EXPECT_FALSE(PdfCffCidSubsetter::TryCreate(BuildNameKeyedCff(ten), {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10))
      << "every glyph used: nothing to save";

  // A glyph program that computes or draws an accented character is refused.
  const struct {
    const char* name;
    std::string program;
  } refused[] = {{"div", std::string{static_cast<char>(140), static_cast<char>(141), 12, 12, 14}},
                 {"accented endchar", std::string(4, static_cast<char>(139)) + '\x0E'}};
  // The first program pushes 1 and 2 and divides them with the operator 12 12; the second is
  // endchar with four zero operands. Glyph 3 is requested, so its program has to be analysed.
  for (const auto& c : refused) {
    std::vector<std::string> programs = ten;
    programs[3] = c.program;
    EXPECT_FALSE(PdfCffCidSubsetter::TryCreate(BuildNameKeyedCff(programs), {3}, 10)) << c.name;
  }

  // Ten nested global subroutine calls pass; an eleventh fails.
  const auto nested = [&](int depth) {
    std::vector<std::string> subrs;
    // Subroutine i calls i + 1 and the last one draws a line, so depth subroutines give exactly
    // that many nested calls, counting the one made by glyph 3.
    for (int i = 0; i < depth - 1; ++i) subrs.push_back(Call(i + 1, 29) + '\x0B');
    subrs.push_back(std::string{static_cast<char>(139), static_cast<char>(139), 5, 11});
    std::vector<std::string> programs = ten;
    programs[3] = Call(0, 29) + '\x0E';
    return PdfCffCidSubsetter::TryCreate(BuildNameKeyedCff(programs, 1, subrs), {3}, 10);
  };
  const auto ten_deep = nested(10);
  ASSERT_TRUE(ten_deep);
  // Each of the ten is reached through the chain, so none may be cut down to a stub, not even
  // those that just pass the call on.
  EXPECT_EQ(CountKept(ten_deep->Data, Read(ten_deep->Data).globalSubrs), 10);
  EXPECT_FALSE(nested(11));
}

}  // namespace

namespace {

using marlune::test::BoxCharString;
using marlune::test::CidKeyedCff;

// Ten boxes of growing size, so every glyph draws its own outline.
CidKeyedCff TenBoxes() {
  CidKeyedCff font;
  // The boxes grow from 100 to 190 in steps of 10.
  for (int g = 0; g < 10; ++g) font.CharStrings.push_back(BoxCharString(10, 0, 100 + 10 * g));
  return font;
}

// Expands a format 3 FDSelect into one dictionary number per glyph. After the format byte and a
// two-byte count come three-byte records, a first glyph and a dictionary number. A range ends
// where the next begins, and the last at the sentinel glyph stored after the records, so reading
// record + 3 works for it too.
std::vector<int> FdSelectOf(const std::string& data) {
  const ReadSubset read = Read(data);
  const auto at = static_cast<std::size_t>(cff::FindEntry(read.top, 1237)->Integer(0));
  std::vector<int> fds(static_cast<std::size_t>(read.charStrings.Count));
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  for (int r = 0; r < read.fdSelectRanges; ++r) {
    const std::size_t record = at + 3 + 3 * static_cast<std::size_t>(r);
    const std::size_t next = byte(record + 3) * 256u + byte(record + 4);
    for (std::size_t g = byte(record) * 256u + byte(record + 1); g < next; ++g) fds[g] = byte(record + 2);
  }
  return fds;
}

TEST(CffCidSubset, CidKeyedSourcesKeepTheirFontDictionaries) {
  CidKeyedCff three = TenBoxes();
  three.FdCount = 3;
  three.GlyphFds = {0, 0, 1, 1, 2, 2, 2, 1, 0, 2};
  three.LocalSubrs = {{}, {"\x0B"}, {std::string{static_cast<char>(139), static_cast<char>(139), 5, 11}}};
  // Glyph 5 starts with a call to local subroutine 0. It selects dictionary 2, so the number must
  // be resolved in that dictionary's list and not in another's.
  three.CharStrings[5] = std::string{static_cast<char>(139 - 107), 10} + BoxCharString(0, 0, 50);
  // Both source formats must lead to the same result, and the copy has to be in format 3, which
  // FdSelectOf relies on.
  for (const std::uint8_t format : {0, 3}) {
    SCOPED_TRACE(format);
    three.FdSelectFormat = format;
    const auto subset = PdfCffCidSubsetter::Create(three.Build(), {5, 8}, 10);
    ASSERT_TRUE(subset);
    EXPECT_FALSE(subset->RekeysCids);
    // Glyphs 0 and 8 select FD 0 and glyph 5 FD 2, renumbered 1.
    EXPECT_EQ(FdSelectOf(subset->Data), (std::vector<int>{0, 1, 0}));
    const ReadSubset read = Read(subset->Data);
    // No kept glyph selects dictionary 1, so it is dropped and the one after it moves down.
    EXPECT_EQ(cff::ReadIndex(subset->Data, cff::FindEntry(read.top, 1236)->Integer(0)).Count, 2);
  }

  CidKeyedCff format4 = TenBoxes();
  format4.FdSelectFormat = 4;
  // The same refusal has two faces: TryCreate returns nothing, while Create throws with the
  // reason.
  EXPECT_FALSE(PdfCffCidSubsetter::TryCreate(format4.Build(), {5}, 10));
  EXPECT_THROW(
      {
        try {
          // The inner handler checks the message and rethrows, because EXPECT_THROW sees just what
          // leaves the block.
          PdfCffCidSubsetter::Create(format4.Build(), {5}, 10);
        } catch (const std::exception& error) {
          EXPECT_STREQ(error.what(), "The CFF FDSelect format is not supported.");
          throw;
        }
      },
      std::exception);
}

// A source whose charset gives glyph 1 the CID 7: viewers find glyphs of a
// CID-keyed font through its charset, so the copy is re-keyed by glyph id
// whatever it saves, and keeps every subroutine when a kept glyph cannot be
// analysed.
TEST(CffCidSubset, SourceKeyedByOtherCidsIsRekeyedByGlyphId) {
  CidKeyedCff source = TenBoxes();
  // The list starts at glyph 1, as glyph 0 is CID 0 by definition. Glyphs 1 and 7 trade CIDs and
  // the others keep their own number.
  source.Cids = {7, 2, 3, 4, 5, 6, 1, 8, 9};
  const std::string line{static_cast<char>(139), static_cast<char>(139), 5, 11};
  // No glyph calls these three, so a successful analysis leaves none of them and a failed one must
  // keep them all.
  source.GlobalSubrs = {line, line, line};
  const std::string bytes = source.Build();

  FT_Library raw = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&raw), 0);
  const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(raw);
  const Face original = OpenFace(raw, bytes);
  ASSERT_TRUE(original);

  const std::string divides{static_cast<char>(140), static_cast<char>(141), 12, 12, 14};
  const struct {
    // The last row uses the whole font, so nothing is left out and IsSubset is false, yet a copy
    // is still made because the CIDs need changing. Its uncalled subroutines are dropped even so.
    const char* name;
    std::vector<std::int32_t> used;
    std::string glyph3;
    bool subset;
    int globalsKept;
  } cases[] = {{"analysed", {1, 3}, source.CharStrings[3], true, 0},
               {"glyph 3 divides", {1, 3}, divides, true, 3},
               {"every glyph", {1, 2, 3, 4, 5, 6, 7, 8, 9}, source.CharStrings[3], false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CidKeyedCff variant = source;
    variant.CharStrings[3] = c.glyph3;
    const auto rekeyed = PdfCffCidSubsetter::Create(variant.Build(), c.used, 10);
    ASSERT_TRUE(rekeyed);
    EXPECT_TRUE(rekeyed->RekeysCids);
    EXPECT_EQ(rekeyed->IsSubset, c.subset);
    EXPECT_EQ(CountKept(rekeyed->Data, Read(rekeyed->Data).globalSubrs), c.globalsKept);
    const Face face = OpenFace(raw, rekeyed->Data);
    ASSERT_TRUE(face);
    // Glyph 1 was CID 7 in the source; in the copy it is CID 1.
    EXPECT_EQ(Outline(face.get(), 1), Outline(original.get(), 7));
  }
}

}  // namespace

namespace {

// Reads up to four bytes, most significant first. The cast to unsigned char prevents bytes above
// 127 from being sign-extended into the higher bits.
std::uint32_t BigEndianAt(const std::string& data, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + k]);
  return value;
}

// Face 0 of the Noto Sans CJK collection as an OpenType file of its own.
std::shared_ptr<const std::string> NotoSansCjkFace() {
  std::ifstream in("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", std::ios::binary);
  if (!in) return nullptr;
  const std::string collection{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A collection starts with a tag, a version and a face count of 4 bytes each, so the offset of
  // face 0 is at byte 12.
  const std::uint32_t face = BigEndianAt(collection, 12, 4);
  std::vector<marlune::core::fonts::SubsetTable> tables;
  for (std::uint32_t i = 0; i < BigEndianAt(collection, face + 4, 2); ++i) {
    // The table count is at byte 4 of the face, and the 16-byte records start at byte 12: tag,
    // checksum, offset, length. Table offsets count from the start of the collection, not of the
    // face, so they are used as they are.
    const std::size_t record = face + 12 + 16 * i;
    tables.emplace_back(
        collection.substr(record, 4),
        collection.substr(BigEndianAt(collection, record + 8, 4), BigEndianAt(collection, record + 12, 4)));
  }
  return marlune::test::Bytes(marlune::core::fonts::PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(
      tables, marlune::core::fonts::kOpenTypeCffScaler));
}

// A large CID-keyed font keyed by glyph id: 18 font dictionaries, FDSelect
// format 3, and the analysis of every glyph program within the budget.
TEST(CffCidSubset, NotoSansCjkIsAnalysedWithinTheBudget) {
  const auto data = NotoSansCjkFace();
  if (!data) GTEST_SKIP() << "Noto Sans CJK not installed";
  const PdfOpenTypeCffFontProgram font(PdfOpenTypeCffFontProgram::Parse(data, ""));
  ASSERT_EQ(font.Parsed().GlyphCount(), 65535);
  const std::string_view table = font.CffTable();
  // The header length is read from byte 2 of the table.
  const cff::CffIndex names = cff::ReadIndex(table, static_cast<unsigned char>(table[2]));
  const cff::CffIndex tops = cff::ReadIndex(table, names.End);
  const cff::CffIndex strings = cff::ReadIndex(table, tops.End);
  const cff::CffIndex globals = cff::ReadIndex(table, strings.End);
  const auto [start, length] = tops.GetObject(0);
  const cff::CffDict top = cff::ReadDict(table, start, length);
  // With CIDs equal to glyph ids, this font needs no re-keying.
  EXPECT_FALSE(cff::KeysGlyphsByOtherCids(table, top, 65535));
  EXPECT_EQ(
      static_cast<unsigned char>(table[static_cast<std::size_t>(cff::FindEntry(top, 1237)->Integer(0))]), 3);

  std::vector<std::int32_t> every(65535);
  std::iota(every.begin(), every.end(), 0);
  cff::CffFontDictionaries dictionaries = cff::ReadFontDictionaries(table, top, 65535, every);
  EXPECT_TRUE(dictionaries.CidKeyed);
  EXPECT_EQ(dictionaries.Dictionaries.size(), 18u);
  const cff::CffIndex charStrings = cff::ReadIndex(table, cff::FindEntry(top, 17)->Integer(0));
  // One analyzer serves the whole loop, so its operation count adds up over the glyphs.
  cff::CffCharStringAnalyzer analyzer(table, globals);
  for (const std::int32_t glyph : every) {
    // Taken by reference, so that the marks for used local subroutines collect in the dictionary
    // the glyph selects. Local numbers mean something different in each dictionary.
    auto& fd = dictionaries.Dictionaries[dictionaries.GlyphDictionary[static_cast<std::size_t>(glyph)]];
    const auto [at, size] = charStrings.GetObject(glyph);
    ASSERT_EQ(analyzer.AnalyzeGlyph(fd.Subrs, fd.SubrUsed, at, size),
              cff::CffCharStringAnalyzer::Outcome::Supported)
        << glyph;
  }
  // About 228 operations per glyph on average. The exact total makes a change in how operations
  // are counted show up here.
  EXPECT_EQ(analyzer.Operations(), 14970476);
}

}  // namespace
