/*
 * Checks the TrueType subsetter in two ways: a real installed font is subset, read back by
 * FreeType and compared with HarfBuzz's plan, while small crafted fonts have offsets that can be
 * worked out by hand. Most tests record glyph usage on a font program or hand a glyph set to the
 * builder, then read the resulting file and compare it with the source. GlyphMap ties the two
 * sides together: its index is the new glyph id, its value the font's own. Font programs share
 * SubsetFontFileCache::Instance(), so a test that measures it works with differences rather than
 * totals.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb-subset.h>
#include <hb.h>

#include <set>
#include <string>

#include "FontFixture.h"
#include "core/compression/PdfFlateEncoder.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/truetype/BigEndian.h"
#include "core/fonts/truetype/PdfSubsetTag.h"
#include "core/fonts/truetype/PdfToUnicodeCMapBuilder.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"
#include "core/fonts/truetype/PdfTrueTypeUnicodeCmap.h"
#include "core/fonts/truetype/SubsetFontFileCache.h"

namespace {

using namespace marlune::core::fonts;
using marlune::test::Bytes;
using marlune::test::CompositeOutline;
using marlune::test::CraftedFont;
using marlune::test::LoadInstalledFont;
using marlune::test::SimpleOutline;
using marlune::test::WordSum;

// Sixteen characters but thirteen distinct ones, as the space, Ğ and İ occur twice. The expected
// glyph and ToUnicode counts rest on those thirteen.
constexpr char16_t kTurkish[] = u"Ğİ ğüşıöç ĞÜŞİÖÇ";

struct Table {
  std::uint32_t checksum, offset, length;
};

// Keying by tag sorts the result, so expected tag lists are alphabetical whatever the order in the
// file. If a tag occurred twice, the last record would win.
std::map<std::string, Table> Directory(std::string_view file) {
  std::map<std::string, Table> tables;
  for (std::uint16_t i = 0; i < ReadUInt16(file, 4); ++i) {
    // Records of 16 bytes (tag, checksum, offset, length) follow the 12-byte header: record 1
    // starts at 28 and has its offset field at 36.
    const std::size_t r = 12 + 16 * i;
    tables[std::string(file.substr(r, 4))] = {ReadUInt32(file, r + 4), ReadUInt32(file, r + 8),
                                              ReadUInt32(file, r + 12)};
  }
  return tables;
}

// Records usage per UTF-16 code unit, so the text must stay within the BMP; a surrogate pair would
// be looked up as two characters.
std::unique_ptr<PdfTrueTypeFontProgram> UseText(const FontBytes& data, std::u16string_view text) {
  auto program = PdfFontProgramCache::GetTrueType(data, "");
  for (char16_t c : text) program->RecordGlyphUsage(program->CoveringGlyph(c), static_cast<char32_t>(c));
  return program;
}

TEST(TrueTypeSubset, TurkishLiberationSansSubsetIsAValidFont) {
  const auto data = LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  if (!data) GTEST_SKIP() << "Liberation Sans not installed";
  const auto program = UseText(data, kTurkish);
  // One glyph for each distinct character, in ascending order. Component glyphs do not count as
  // used and show up in the GlyphMap instead.
  EXPECT_EQ(program->GetUsedGlyphIds(),
            (std::vector<std::int32_t>{3, 137, 152, 158, 169, 184, 190, 224, 225, 242, 243, 288, 289}));
  const auto entry = program->GetSubsetFontFileEntry(true);
  ASSERT_TRUE(entry->GlyphMap);
  EXPECT_EQ(entry->GlyphMap->size(), 31u);  // composites pull in their base letters and accents
  const std::string& file = entry->FontFile;

  // The sfnt format sets checkSumAdjustment in head to this constant minus the sum of the file
  // with that field at zero, so summing the finished file gives the constant back.
  EXPECT_EQ(WordSum(file), 0xB1B0AFBAu);
  std::vector<std::string> tags;
  for (const auto& [tag, table] : Directory(file)) {
    tags.push_back(tag);
    // The directory checksum of head is taken with its adjustment at zero.
    std::string bytes = file.substr(table.offset, table.length);
    if (tag == "head") WriteUInt32At(bytes, 8, 0);
    EXPECT_EQ(WordSum(bytes), table.checksum) << tag;
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head", "hhea",
                                            "hmtx", "loca", "maxp", "name", "post", "prep"}));

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  // FreeType reads from this buffer without copying it, so the file must stay alive and unchanged
  // until FT_Done_Face.
  ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()),
                               static_cast<FT_Long>(file.size()), 0, &face),
            0);
  EXPECT_EQ(face->num_glyphs, 31);
  int scalars = 0;
  FT_UInt glyph = 0;
  // FreeType signals the end of the charmap by setting the glyph to 0. The count of 28 exceeds the
  // 13 characters of the text because glyphs pulled in as components keep their own characters.
  for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
    ++scalars;
  EXPECT_EQ(scalars, 28);
  // FT_LOAD_NO_SCALE needs no character size to be set first. Loading a composite also loads its
  // components, so a component id outside the subset would surface here.
  for (FT_UInt g = 0; g < 31; ++g) EXPECT_EQ(FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE), 0) << g;
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  // HarfBuzz's subsetter, without the layout tables it would keep, maps the
  // same glyphs to the same new ids.
  hb_blob_t* blob = hb_blob_create(data->data(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, 0);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  for (char16_t c : std::u16string_view(kTurkish)) hb_set_add(hb_subset_input_unicode_set(input), c);
  // With GSUB in place HarfBuzz could also keep substitute glyphs, and the two glyph sets would no
  // longer be comparable.
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF"}) hb_set_add(dropped, hb_tag_from_string(tag, 4));
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(hbFace, input);
  ASSERT_NE(plan, nullptr);
  // The mapping belongs to the plan, so it has to be read before the plan is destroyed.
  const hb_map_t* oldToNew = hb_subset_plan_old_to_new_glyph_mapping(plan);
  EXPECT_EQ(hb_map_get_population(oldToNew), 31u);
  // GlyphMap leads from new id to font glyph and HarfBuzz's map the other way, so looking up a
  // value must return its index.
  for (std::size_t i = 0; i < entry->GlyphMap->size(); ++i)
    EXPECT_EQ(hb_map_get(oldToNew, static_cast<hb_codepoint_t>((*entry->GlyphMap)[i])), i);
  hb_subset_plan_destroy(plan);
  hb_subset_input_destroy(input);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);

  const auto cidToGid = program->BuildCidToGlyphMap();
  ASSERT_TRUE(cidToGid);
  // Two bytes per CID, from 0 to the highest used glyph 289: 290 * 2 = 580.
  EXPECT_EQ(cidToGid->size(), 580u);
  const std::string toUnicode = PdfToUnicodeCMapBuilder::BuildToUnicodeCMap(*program);
  // The code on the left is the font's own glyph id, 3 for the space, and not the id in the
  // subset; the CID-to-glyph map leads from one to the other.
  EXPECT_NE(toUnicode.find("13 beginbfchar\n<0003> <0020>\n"), std::string::npos);
  EXPECT_EQ(program->SubsetFontName().substr(6), "+LiberationSans");
  // The tag in front of the plus sign follows from the font and the glyphs used, not from the
  // program object: a second program with the same text gets the same name, other text a different
  // one.
  EXPECT_EQ(program->SubsetFontName(), UseText(data, kTurkish)->SubsetFontName());
  EXPECT_NE(program->SubsetFontName(), UseText(data, u"abc")->SubsetFontName());
}

// glyph 3 is a composite of glyph 2, itself a composite of glyph 1.
CraftedFont NestedComposites() {
  CraftedFont font;
  font.Advances = {500, 600, 600, 700, 800};
  // The position in the list is the glyph id. Glyph 3 reaches glyph 1 both directly and through
  // glyph 2, so the closure meets the same component twice.
  font.Outlines = {SimpleOutline(12), SimpleOutline(20), CompositeOutline({1}), CompositeOutline({2, 1}),
                   SimpleOutline(14)};
  font.Cmaps = {{3, 1, marlune::test::Format4Subtable({{0x41, 1}, {0x42, 2}, {0x43, 3}, {0x44, 4}})}};
  return font;
}

TEST(TrueTypeSubset, CompositeClosureAndRenumbering) {
  const auto parsed = PdfTrueTypeParsedFont::Parse(Bytes(NestedComposites().Build()), "");
  std::set<std::int32_t> glyphs{3};
  PdfTrueTypeSubsetBuilder::AddCompositeGlyphDependencies(*parsed, glyphs);
  EXPECT_EQ(glyphs, (std::set<std::int32_t>{1, 2, 3}));

  // Glyph 0 is kept without being asked for, and glyph 1 comes in as a component of glyph 2. Glyph
  // 3 is left out, so glyph 4 moves down to id 3.
  const SubsetFontFile subset = PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*parsed, {2, 4}, true);
  EXPECT_EQ(subset.GlyphMap, (std::vector<std::int32_t>{0, 1, 2, 4}));
  const auto reparsed = PdfTrueTypeParsedFont::Parse(Bytes(subset.FontFile), "");
  EXPECT_EQ(reparsed->GlyphCount(), 4);
  // Glyph 2's component (font glyph 1) is new glyph 1; D (font glyph 4) is new glyph 3.
  const auto tables = Directory(subset.FontFile);
  const std::string_view glyf =
      std::string_view(subset.FontFile).substr(tables.at("glyf").offset, tables.at("glyf").length);
  // Glyph 0 takes 12 bytes and glyph 1 takes 20, so glyph 2 starts at 32. Its component id comes
  // after a 10-byte glyph header and 2 bytes of flags, at 44.
  EXPECT_EQ(ReadUInt16(glyf, 12 + 20 + 12), 1);
  // 0x43 disappears together with glyph 3, and 0x44 follows its glyph to the new id.
  EXPECT_EQ(reparsed->UnicodeToGlyph()->Entries(),
            (std::vector<PdfUnicodeGlyphMap::Entry>{{0x41, 1}, {0x42, 2}, {0x44, 3}}));
  // Advances 500, 600, 600, 800: all four keep their own advance.
  EXPECT_EQ(reparsed->GlyphWidths1000(), (std::vector<std::int32_t>{500, 600, 600, 800}));
  // The last two advances, 600 and 800, differ, so the table has no equal tail to shorten.
  EXPECT_EQ(reparsed->NumberOfHMetrics(), 4);
}

// In hmtx a glyph beyond the last long metric reuses that metric's advance and stores a bearing
// alone. With advances 500, 600 and 600, glyph 2 can rely on glyph 1, which leaves two long
// metrics.
TEST(TrueTypeSubset, TrailingEqualAdvancesShareOneLongMetric) {
  CraftedFont font;
  font.Advances = {500, 600, 600};
  font.Outlines = {SimpleOutline(12), SimpleOutline(12), SimpleOutline(12)};
  const auto parsed = PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "");
  const auto subset = PdfTrueTypeParsedFont::Parse(
      Bytes(PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*parsed, {1, 2}, true).FontFile), "");
  EXPECT_EQ(subset->NumberOfHMetrics(), 2);
  EXPECT_EQ(subset->GlyphWidths1000(), (std::vector<std::int32_t>{500, 600, 600}));
  // Two long metrics of 4 bytes fill bytes 0 to 7, so the array of bare bearings starts at 8.
  EXPECT_EQ(ReadUInt16(subset->TableData("hmtx"), 8), 12);  // the trailing bearing of glyph 2
}

// Short loca offsets are stored halved in 16 bits and so reach 65535 * 2 = 131070; 131072 would
// need 65536. Glyph 0 is empty, which makes the size of glyph 1 the whole glyf length.
TEST(TrueTypeSubset, LocaFormatFollowsTheGlyfLength) {
  for (const auto& [size, longFormat] :
       std::vector<std::pair<std::size_t, bool>>{{131070, false}, {131072, true}}) {
    CraftedFont font;
    font.Advances = {500, 600};
    font.Outlines = {"", SimpleOutline(size)};
    const auto parsed = PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "");
    const auto subset = PdfTrueTypeParsedFont::Parse(
        Bytes(PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*parsed, {1}, true).FontFile), "");
    EXPECT_EQ(ReadInt16(subset->TableData("head"), 50), longFormat ? 1 : 0) << size;
    // Two glyphs need three offsets, the last one marking the end of glyf: 3 * 4 = 12 bytes in the
    // long format, 3 * 2 = 6 in the short one.
    EXPECT_EQ(subset->TableData("loca").size(), longFormat ? 12u : 6u);
  }
}

TEST(TrueTypeSubset, WholeFontWhenSubsettingIsForbiddenOrPointless) {
  CraftedFont noSubset = NestedComposites();
  // This fsType bit forbids subsetting. The builder then returns the source bytes unchanged, and
  // the absent GlyphMap means that glyph ids are still the font's own.
  noSubset.FsType = 0x0100;
  const auto forbidden = PdfTrueTypeParsedFont::Parse(Bytes(noSubset.Build()), "");
  const auto whole = PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*forbidden, {1}, true);
  EXPECT_EQ(whole.FontFile, forbidden->FontData());
  EXPECT_FALSE(whole.GlyphMap);

  // No glyph used: a full-size file with empty outlines, here smaller.
  const auto parsed = PdfTrueTypeParsedFont::Parse(Bytes(NestedComposites().Build()), "");
  const auto fullSize = PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*parsed, {}, true);
  EXPECT_FALSE(fullSize.GlyphMap);
  const auto reparsed = PdfTrueTypeParsedFont::Parse(Bytes(fullSize.FontFile), "");
  EXPECT_EQ(reparsed->GlyphCount(), 5);
  // The 12 bytes left are the outline of glyph 0; glyphs 1 to 4 keep their ids but have no outline
  // data.
  EXPECT_EQ(reparsed->TableData("glyf").size(), 12u);

  CraftedFont noPost = NestedComposites();
  // The header of a post table alone takes 32 bytes. A table of 20 cannot hold it, and the subset
  // goes without post.
  noPost.PostLength = 20;
  const auto shortPost = PdfTrueTypeParsedFont::Parse(Bytes(noPost.Build()), "");
  EXPECT_FALSE(
      PdfTrueTypeParsedFont::Parse(
          Bytes(PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*shortPost, {1}, true).FontFile), "")
          ->FindTable("post"));
}

TEST(TrueTypeSubset, UnicodeCmapSubtables) {
  // BMP codes are two apart so that no two are consecutive, which lets the number of entries drive
  // the number of format 4 segments.
  auto subtables = [](std::size_t bmp, std::size_t supplementary) {
    std::vector<std::pair<char32_t, std::int32_t>> entries;
    for (std::size_t i = 0; i < bmp; ++i) entries.emplace_back(static_cast<char32_t>(0x100 + 2 * i), 1);
    for (std::size_t i = 0; i < supplementary; ++i)
      entries.emplace_back(static_cast<char32_t>(0x1F600 + i), 2);
    const std::string cmap = PdfTrueTypeUnicodeCmap::BuildUnicodeCmap(entries);
    std::vector<std::tuple<int, int, int>> found;
    // Encoding records of 8 bytes start at byte 4. A tuple holds platform, encoding and the format
    // number that opens the subtable.
    for (std::uint16_t i = 0; i < ReadUInt16(cmap, 2); ++i)
      found.emplace_back(ReadUInt16(cmap, 4 + 8 * i), ReadUInt16(cmap, 6 + 8 * i),
                         ReadUInt16(cmap, ReadUInt32(cmap, 8 + 8 * i)));
    return found;
  };
  using T = std::vector<std::tuple<int, int, int>>;
  EXPECT_EQ(subtables(1023, 0), (T{{3, 1, 4}}));
  // With 1023 separate codes format 4 is still used; one more and format 12 stands alone.
  EXPECT_EQ(subtables(1024, 0), (T{{3, 10, 12}}));
  // Format 4 holds 16-bit codes, so a supplementary character brings in a second subtable next to
  // it.
  EXPECT_EQ(subtables(1, 1), (T{{3, 1, 4}, {3, 10, 12}}));
  EXPECT_EQ(subtables(0, 0), (T{{3, 1, 4}}));
  const std::string empty = PdfTrueTypeUnicodeCmap::BuildUnicodeCmap({});
  // One encoding record puts the subtable at 4 + 8 = 12, and segCountX2 lies six bytes into it.
  EXPECT_EQ(ReadUInt16(empty, 12 + 6), 2);  // segCountX2: the closing segment only
}

TEST(TrueTypeSubset, AssembledFileChecksums) {
  // The head table comes in with a checkSumAdjustment of its source.
  const std::string head(54, '\x01');
  const std::string file = PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(
      {SubsetTable("head", head), SubsetTable("zzzz", "abcde")});
  EXPECT_EQ(WordSum(file), 0xB1B0AFBAu);
  // With two tables: 16 * 2 = 32, log2(2) = 1, and 2 * 16 - 32 = 0.
  EXPECT_EQ(ReadUInt16(file, 6), 32);  // searchRange
  EXPECT_EQ(ReadUInt16(file, 8), 1);   // entrySelector
  EXPECT_EQ(ReadUInt16(file, 10), 0);  // rangeShift
  const auto tables = Directory(file);
  EXPECT_EQ(tables.at("zzzz").length, 5u);
  // The 54 bytes of head need two bytes of padding before the next table can start on a word
  // boundary.
  EXPECT_EQ(tables.at("zzzz").offset % 4, 0u);
  // The last word is filled up with zeros for the sum, so the lone "e" counts as 0x65000000, while
  // the recorded length stays 5.
  EXPECT_EQ(tables.at("zzzz").checksum, 0x61626364u + 0x65000000u);
  std::string zeroed = head;
  WriteUInt32At(zeroed, 8, 0);
  EXPECT_EQ(tables.at("head").checksum, WordSum(zeroed));
  EXPECT_THROW(SubsetTable("abc", ""), marlune::core::ArgumentError);
  EXPECT_THROW(SubsetTable("    ", ""), marlune::core::ArgumentError);
  EXPECT_THROW(PdfTrueTypeSubsetBuilder::BuildTrueTypeFile({SubsetTable("zzzz", "")}),
               marlune::core::InvalidOperationError);
}

TEST(TrueTypeSubset, CidToGlyphMaps) {
  CraftedFont font;
  font.Advances = std::vector<std::uint16_t>(8, 500);
  font.Outlines = std::vector<std::string>(8, SimpleOutline(12));
  const auto data = Bytes(font.Build());
  const auto program = PdfFontProgramCache::GetTrueType(data, "");
  program->RecordGlyphUsage(3, U'a');
  program->RecordGlyphUsage(7, U'b');
  const auto map = program->BuildCidToGlyphMap();
  ASSERT_TRUE(map);
  // The map ends at the highest used glyph: (7 + 1) * 2 = 16 bytes.
  EXPECT_EQ(map->size(), 16u);
  // CID 3 lies at byte 6 and CID 7 at byte 14. With glyph 0 in front, font glyphs 3 and 7 become 1
  // and 2.
  EXPECT_EQ(ReadUInt16(*map, 6), 1);
  EXPECT_EQ(ReadUInt16(*map, 14), 2);
  program->ResetGlyphUsage();
  EXPECT_TRUE(program->GetUsedGlyphIds().empty());
}

TEST(TrueTypeSubset, CompressedCidToGlyphMapIsKeptWithItsSubset) {
  CraftedFont font;
  // These advances and outlines differ from those of the other crafted fonts, so the shared cache
  // cannot already hold a map for this font.
  font.Advances = std::vector<std::uint16_t>(8, 600);
  font.Outlines = std::vector<std::string>(8, SimpleOutline(14));
  const auto program = PdfFontProgramCache::GetTrueType(Bytes(font.Build()), "");
  marlune::core::compression::PdfFlateEncoder encoder;
  auto& cache = SubsetFontFileCache::Instance();
  program->RecordGlyphUsage(3, U'a');
  program->RecordGlyphUsage(7, U'b');
  const std::string expected = encoder.Compress(*program->BuildCidToGlyphMap(), {});
  // Taken after BuildCidToGlyphMap has run, so the subset file is already counted and the
  // compressed map is the one thing left to add.
  const auto before = cache.CachedBytes();
  EXPECT_EQ(program->BuildCompressedCidToGlyphMap(encoder), expected);
  EXPECT_EQ(cache.CachedBytes(), before + expected.size());
  EXPECT_EQ(program->BuildCompressedCidToGlyphMap(encoder), expected);
  EXPECT_EQ(cache.CachedBytes(), before + expected.size());

  // Another usage is another subset with its own map.
  program->RecordGlyphUsage(5, U'c');
  // With glyph 5 in the set, CID 7 moves from new glyph 2 to 3, so the earlier map would now show
  // the wrong glyph.
  EXPECT_EQ(program->BuildCompressedCidToGlyphMap(encoder),
            encoder.Compress(*program->BuildCidToGlyphMap(), {}));

  // Glyphs that keep their ids need no map, first time and kept.
  program->ResetGlyphUsage();
  // Together with glyph 0 these form 0, 1, 2, the same ids as in the font.
  program->RecordGlyphUsage(1, U'x');
  program->RecordGlyphUsage(2, U'y');
  ASSERT_FALSE(program->BuildCidToGlyphMap());
  EXPECT_FALSE(program->BuildCompressedCidToGlyphMap(encoder));
  EXPECT_FALSE(program->BuildCompressedCidToGlyphMap(encoder));
}

TEST(TrueTypeSubset, TaggedNameIsKeptForEachNameOfTheSameBytes) {
  CraftedFont font;
  font.Advances = std::vector<std::uint16_t>(8, 700);
  font.Outlines = std::vector<std::string>(8, SimpleOutline(16));
  const auto data = Bytes(font.Build());
  const auto plain = PdfFontProgramCache::GetTrueType(data, "");
  const auto renamed = PdfFontProgramCache::GetTrueType(data, "Renamed");
  for (auto* program : {plain.get(), renamed.get()}) {
    program->RecordGlyphUsage(3, U'a');
    program->RecordGlyphUsage(7, U'b');
  }
  // Both programs must get the very same entry: its key is made of glyphs, flag and font bytes,
  // not of the name.
  ASSERT_EQ(plain->GetSubsetFontFileEntry(true), renamed->GetSubsetFontFileEntry(true));
  const auto fresh = [](const PdfTrueTypeFontProgram& program) {
    return PdfSubsetTag::ApplyWithFontHash(program.Parsed().FontName(),
                                           *program.GetSubsetFontFileEntry(true)->GlyphMap,
                                           program.Parsed().Fingerprint().ToHashBytes());
  };
  // The second round reads names that were already asked for. Alternating between two names over
  // one entry would expose a single slot that held just the latest.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(plain->SubsetFontName(), fresh(*plain));
    EXPECT_EQ(renamed->SubsetFontName(), fresh(*renamed));
  }
  EXPECT_TRUE(renamed->SubsetFontName().ends_with("+Renamed"));
}

TEST(SubsetFontFileCache, EvictsTheLeastRecentlyUsedAndSkipsHugeFiles) {
  SubsetFontFileCache cache;
  auto key = [](std::int32_t glyph) {
    return SubsetCacheKey({glyph}, true, SubsetFontFingerprint::Of("font"));
  };
  auto build = [](std::int32_t glyph, std::size_t size) {
    // Captured by copy because the returned lambda outlives the parameters of the outer one.
    return [=] {
      return std::make_shared<SubsetCacheEntry>(
          SubsetCacheKey({glyph}, true, SubsetFontFingerprint::Of("font")), std::string(size, 'x'),
          std::nullopt);
    };
  };
  // Fills the cache to its limit of 512 entries, with key 0 the oldest.
  for (std::int32_t g = 0; g < 512; ++g) cache.GetOrBuild(key(g), build(g, 10));
  int builds = 0;
  cache.GetOrBuild(key(0), [&] {
    ++builds;
    return build(0, 10)();
  });  // a hit: glyph 0 is now the newest
  // Entry 513 pushes out key 1, the oldest since key 0 was touched.
  cache.GetOrBuild(key(512), build(512, 10));
  EXPECT_EQ(cache.Count(), 512u);
  cache.GetOrBuild(key(0), [&] {
    ++builds;
    return build(0, 10)();
  });
  cache.GetOrBuild(key(1), [&] {
    ++builds;
    return build(1, 10)();
  });  // evicted
  // Key 0 was found both times, so the one build is that of key 1. Key 0 has to be asked for
  // first, as rebuilding key 1 evicts another entry.
  EXPECT_EQ(builds, 1);
  // A file above the byte limit still reaches the caller but is not kept, so it does not push the
  // total over the limit.
  const auto huge = cache.GetOrBuild(key(9999), build(9999, SubsetFontFileCache::kMaxBytes + 1));
  EXPECT_EQ(huge->FontFile.size(), SubsetFontFileCache::kMaxBytes + 1);
  EXPECT_LE(cache.CachedBytes(), SubsetFontFileCache::kMaxBytes);
}

}  // namespace
