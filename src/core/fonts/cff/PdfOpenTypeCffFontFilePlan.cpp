/*
 * Tries the forms of the embedded font file in turn: the CID-keyed rewrite, a compact OpenType
 * file, then the whole font. Build asks PdfCffCidSubsetter first and hands an accepted result to
 * BuildCidKeyed; otherwise it subsets the CFF table in place and has PdfTrueTypeSubsetBuilder
 * assemble the kept tables. BuildWhole is the way out when subsetting is forbidden, a needed table
 * is missing or the compact file saves nothing. Each path also fills the table lists for the
 * report.
 */
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "core/fonts/cff/PdfCffCharStringSubsetter.h"
#include "core/fonts/cff/PdfCffCidSubsetter.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"

namespace marlune::core::fonts {

namespace {

// Tags are four bytes long, so the space in "CFF " is part of the tag.
constexpr std::array<std::string_view, 9> kCompactTables{"CFF ", "OS/2", "cmap", "head", "hhea",
                                                         "hmtx", "maxp", "name", "post"};
// Tables listed under RemovedLayoutTables as well as RemovedTables; none of them is a compact
// table.
constexpr std::array<std::string_view, 6> kLayoutTables{"BASE", "GDEF", "GPOS", "GSUB", "JSTF", "MATH"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& set, std::string_view tag) {
  return std::find(set.begin(), set.end(), tag) != set.end();
}

std::vector<std::string> AllTags(const PdfTrueTypeParsedFont& font) {
  std::vector<std::string> tags;
  tags.reserve(font.Tables().size());
  for (const auto& [tag, entry] : font.Tables()) tags.push_back(tag);
  return tags;  // the directory map keeps them in ordinal order
}

}  // namespace

// CharStringSubset stays empty and IsCompact false, so IsRealSubset gives false for such a plan.
PdfOpenTypeCffCompactFontFile PdfOpenTypeCffFontFilePlan::BuildWhole(const PdfTrueTypeParsedFont& font) {
  PdfOpenTypeCffCompactFontFile plan;
  plan.Data = font.FontData();
  plan.FontFileSubtype = "OpenType";
  plan.OriginalTables = AllTags(font);
  plan.EmbeddedTables = plan.OriginalTables;
  return plan;
}

PdfOpenTypeCffCompactFontFile PdfOpenTypeCffFontFilePlan::BuildCidKeyed(const PdfTrueTypeParsedFont& font,
                                                                        PdfCffCharStringSubset subset) {
  PdfOpenTypeCffCompactFontFile plan;
  plan.FontFileSubtype = "CIDFontType0C";
  // Copied before the move below, since afterwards subset.Data could no longer be relied on. The
  // plan and its CharStringSubset each hold the bytes.
  plan.Data = subset.Data;
  plan.CharStringSubset = std::move(subset);
  plan.OriginalTables = AllTags(font);
  plan.EmbeddedTables = {"CFF "};
  for (const std::string& tag : plan.OriginalTables) {
    if (tag == "CFF ") continue;
    plan.RemovedTables.push_back(tag);
    if (Contains(kLayoutTables, tag)) plan.RemovedLayoutTables.push_back(tag);
  }
  // Set without comparing sizes, as a re-keyed font is embedded in this form even when it saves
  // nothing.
  plan.IsCompact = true;
  return plan;
}

PdfOpenTypeCffCompactFontFile PdfOpenTypeCffFontFilePlan::Build(const PdfTrueTypeParsedFont& font,
                                                                const std::vector<std::int32_t>& usedGlyphIds,
                                                                bool preferCidKeyed) {
  const std::string_view cff = font.TableData("CFF ");
  if (font.NoSubsetting()) {
    // Every glyph goes in; only a font keyed by other CIDs needs the
    // re-keyed copy to show them.
    std::vector<std::int32_t> every(static_cast<std::size_t>(font.GlyphCount()));
    std::iota(every.begin(), every.end(), 0);
    // With every glyph kept, the subsetter gives a result only if the source needs re-keying, so
    // other fonts go on to BuildWhole.
    if (auto rekeyed = PdfCffCidSubsetter::TryCreate(cff, every, font.GlyphCount()))
      return BuildCidKeyed(font, std::move(*rekeyed));
    return BuildWhole(font);
  }
  // The compact and whole forms show a font keyed by other CIDs with wrong
  // glyphs, so its re-keyed copy is taken whatever its size.
  if (auto subset = PdfCffCidSubsetter::TryCreate(cff, usedGlyphIds, font.GlyphCount());
      subset && (subset->RekeysCids || (preferCidKeyed && subset->Data.size() < cff.size())))
    return BuildCidKeyed(font, std::move(*subset));

  // Checked before anything is built, so a missing table costs no subsetting work.
  for (const std::string_view tag : kCompactTables) {
    if (font.FindTable(tag)) continue;
    // Without a table every viewer needs, the whole font goes in; the reason
    // tells the report why its glyph programs were not subset.
    PdfOpenTypeCffCompactFontFile plan = BuildWhole(font);
    plan.CharStringSubset = PdfCffCharStringSubset::Unsupported(
        {}, "the font has no '" + std::string(tag) + "' table, so it is embedded whole");
    return plan;
  }

  PdfOpenTypeCffCompactFontFile plan;
  plan.FontFileSubtype = "OpenType";
  plan.OriginalTables = AllTags(font);
  std::vector<SubsetTable> tables;
  for (const std::string& tag : plan.OriginalTables) {
    if (!Contains(kCompactTables, tag)) {
      plan.RemovedTables.push_back(tag);
      if (Contains(kLayoutTables, tag)) plan.RemovedLayoutTables.push_back(tag);
      continue;
    }
    plan.EmbeddedTables.push_back(tag);
    if (tag == "CFF ") {
      plan.CharStringSubset = PdfCffCharStringSubsetter::Create(cff, usedGlyphIds, font.GlyphCount());
      tables.emplace_back(tag, plan.CharStringSubset->Data);
    } else {
      tables.emplace_back(tag, std::string(font.TableData(tag)));
    }
  }
  plan.Data = PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(tables, kOpenTypeCffScaler);
  const std::size_t sourceLength = font.FontData().size();
  // At equal size the new file is worth taking only if glyphs were really left out. For a source
  // of 80000 bytes, a result of 80000 is kept when IsRealSubset holds, with IsCompact false;
  // otherwise the whole font is embedded.
  if (plan.Data.size() < sourceLength || (plan.Data.size() == sourceLength && plan.IsRealSubset())) {
    plan.IsCompact = plan.Data.size() < sourceLength;
    return plan;
  }
  // Drops the compact plan entirely, its CharStringSubset included.
  return BuildWhole(font);
}

}  // namespace marlune::core::fonts
