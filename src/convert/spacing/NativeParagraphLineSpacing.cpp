/*
 * Works out what sets the height of a Word paragraph's lines: its line spacing, the grid pitch it
 * snaps to, its font size and its single-line height ratio. Spacing and size are layered, with the
 * paragraph's own XML over the style chain and the style chain over the document defaults. The
 * grid pitch is added separately, because it comes from the section and first has to pass a snap
 * test that also looks at table cells. The height ratio is taken from font families instead,
 * through the font map. The functions keep no state between calls.
 */
#include "convert/spacing/NativeParagraphLineSpacing.h"

#include <algorithm>

#include "convert/NativeOnOff.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Reads the switch from w:compat in the document settings. When no value is found the answer is
// false, so paragraphs in table cells stay off the line grid unless the document asks for it.
bool AdjustsLineHeightInTables(word::WordDocument& document) {
  const pugi::xml_node compat = ox::FirstChild(word::WordSettings::FindSettings(document), w::compat);
  return ReadNativeOnOff(ox::FirstChild(compat, ox::QName{"w:adjustLineHeightInTable"})).value_or(false);
}

// The paragraph's own w:spacing and w:textAlignment over its style chain's
// over the document defaults', without the grid pitch.
NativeLineSpacing ReadParagraphLineSpacing(const word::WordParagraph& paragraph,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeParagraphStyleDefaults& styleDefaults) {
  const pugi::xml_node properties = ox::FirstChild(paragraph.Paragraph(), w::pPr);
  // The layers are joined from the inside out: the style layer first takes what it lacks from the
  // defaults, then the paragraph's own layer takes what it lacks from that result.
  return ReadNativeLineSpacing(ox::FirstChild(properties, w::spacing),
                               ox::FirstChild(properties, w::textAlignment))
      .Inherit(styleDefaults.LineSpacing.Inherit(defaults.LineSpacing));
}

bool SnapsToLineGrid(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                     const NativeParagraphStyleDefaults& styleDefaults) {
  // The paragraph's own properties are merged last so that they win: snapping off in the style but
  // on in the paragraph gives on.
  const NativeParagraphSpacing spacing = styleDefaults.ParagraphSpacing.Inherit(defaults.ParagraphSpacing)
                                             .Merge(ox::FirstChild(paragraph.Paragraph(), w::pPr));
  // An unset switch is an empty optional, which does not equal false, so a paragraph that says
  // nothing about the grid still snaps. A test for emptiness would confuse unset with off.
  if (spacing.SnapToGrid == false) return false;
  // Outside a table cell the first operand decides and the settings are not read.
  return !ox::NearestAncestor(paragraph.Paragraph(), w::tc) ||
         AdjustsLineHeightInTables(paragraph.Document());
}

}  // namespace

NativeLineSpacing ResolveNativeParagraphLineSpacing(const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeParagraphStyleDefaults& styleDefaults) {
  NativeLineSpacing spacing = ReadParagraphLineSpacing(paragraph, defaults, styleDefaults);
  spacing.GridPitch = ResolveNativeLineGridPitch(paragraph, defaults, styleDefaults);
  return spacing;
}

NativeLineSpacing ResolveNativeParagraphLineSpacing(const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeParagraphStyleDefaults& styleDefaults,
                                                    std::optional<double> sectionPitch) {
  NativeLineSpacing spacing = ReadParagraphLineSpacing(paragraph, defaults, styleDefaults);
  // The caller's pitch still has to pass the snap test, so one section pitch can be handed in for
  // paragraphs that snap and for those that do not.
  if (SnapsToLineGrid(paragraph, defaults, styleDefaults)) spacing.GridPitch = sectionPitch;
  return spacing;
}

std::optional<double> ResolveNativeLineGridPitch(const word::WordParagraph& paragraph,
                                                 const NativeDocumentDefaults& defaults,
                                                 const NativeParagraphStyleDefaults& styleDefaults) {
  // The snap test comes first, so no section is looked up for a paragraph that is off the grid.
  if (!SnapsToLineGrid(paragraph, defaults, styleDefaults)) return std::nullopt;
  // A NoteContentSection in the defaults supplies the grid; when it is null, the body section
  // holding the paragraph is looked up instead.
  return GetNativeSectionLineGridPitch(paragraph, defaults.NoteContentSection);
}

double ResolveNativeParagraphFontSize(const word::WordParagraph& paragraph,
                                      const NativeDocumentDefaults& defaults,
                                      const NativeParagraphStyleDefaults& styleDefaults) {
  // An own size of zero or below counts as no size and falls through to the style. The style's
  // size is not checked this way.
  if (auto own = paragraph.NativeFontSizePoints(); own && *own > 0) return *own;
  return styleDefaults.FontSize.value_or(defaults.FontSize);
}

namespace {

double SingleLineHeightOf(const std::vector<std::string>& families, const NativeFontMap* fontMap) {
  return ResolveNativeWordSingleLineHeight(
      fontMap, std::vector<std::optional<std::string>>(families.begin(), families.end()));
}

}  // namespace

double ResolveNativeParagraphSingleLineHeight(const word::WordParagraph& paragraph,
                                              const std::vector<word::WordParagraph>& metricBearingRuns,
                                              const NativeFontMap* fontMap,
                                              const NativeDocumentDefaults& defaults,
                                              const NativeParagraphStyleDefaults& styleDefaults) {
  // With no run to measure, the paragraph mark's fonts stand in, so an empty paragraph still gets
  // a height ratio.
  if (metricBearingRuns.empty()) {
    const pugi::xml_node markFonts =
        ox::FirstChild(ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr), w::rFonts);
    std::vector<std::string> families = GetNativeRunFontFamilies(paragraph.Document(), markFonts).Enumerate();
    // The document's fonts join the candidates when there is no font map or the map has no default
    // font registered. The null test must stay first, since it guards the dereference.
    const bool includeDocument = fontMap == nullptr || !fontMap->DefaultFontRegistered;
    // Style families go behind the mark's own, which keeps the mark's fonts first in the candidate
    // order.
    for (std::string& family :
         EnumerateNativeStyleFontFamilies(includeDocument, {}, styleDefaults, defaults)) {
      families.push_back(std::move(family));
    }
    return SingleLineHeightOf(families, fontMap);
  }
  // The tallest run sets the ratio: runs at 1.15 and 1.22 give 1.22. Each run is resolved with its
  // own character style, so two runs of one paragraph can have different candidates.
  double ratio = 0;
  for (const word::WordParagraph& run : metricBearingRuns) {
    const NativeCharacterStyleDefaults characterStyle =
        GetNativeCharacterStyleDefaults(run.Document(), GetNativeRunProperties(run));
    ratio = std::max(ratio, SingleLineHeightOf(EnumerateNativeTextRunFontFamilies(
                                                   run, fontMap, characterStyle, styleDefaults, defaults),
                                               fontMap));
  }
  return ratio;
}

}  // namespace marlune::convert
