#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeComplexScriptDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/textboxes/running/NativeRunningTextBoxPeers.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
struct PdfRunningContentContext;
}

namespace marlune::convert {

class NativeFontMap;

// The document-wide text defaults of one conversion, read once from the
// styles part's w:docDefaults and the settings. A value record: stages
// derive changed copies and never change one in place.
struct NativeTableRunStyleDefaults;
struct NativeTableStyleDefaults;
struct NativeLinkTargets;
class NativeFormFieldNames;
class NativeDrawingThemeColorCache;
class NativeVmlShapeTypeIndex;

struct NativeDocumentDefaults {
  // The ASCII family of the default run fonts, else the high-ANSI family.
  std::optional<std::string> FontFamily;
  std::optional<std::string> Language;
  double FontSize = 12;
  // A multiple of the font size.
  double ParagraphLineHeight = 1.15;
  double ParagraphSpacingBefore = 0;
  bool ParagraphSpacingBeforeDeclared = false;
  double ParagraphSpacingAfter = 0;
  bool ParagraphSpacingAfterDeclared = false;
  bool ParagraphWidowControl = true;
  // Keep lines off, keep with next off and ParagraphWidowControl, under the
  // default paragraph properties' own w:keepLines, w:keepNext and
  // w:widowControl.
  NativeParagraphPaginationDefaults ParagraphPagination{false, false, true};
  // None: the PDF default.
  std::optional<double> DefaultTabStopWidth;
  NativeLatinFontFamilies FontFamilies;
  // Complex-script, text-spacing, line-spacing and paragraph-spacing
  // settings of the default run and paragraph properties.
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;
  // Bold, italic, underline, strike, capitals, small capitals, vertical
  // alignment and colour of the default run properties.
  NativeCharacterStyleDefaults RunStyle;
  bool OpenTypeFeaturesEnabled = true;
  // The document follows the modern Word layout rules
  // (UsesModernNativeWordLayout).
  bool ModernWordLayout = false;
  NativeLineSpacing LineSpacing;
  NativeParagraphSpacing ParagraphSpacing;
  // In a table cell: the run formatting the table style gives the cell,
  // read after the paragraph style and before the document defaults. Null
  // outside tables; owned by the table being converted.
  const NativeTableRunStyleDefaults* TableRunStyle = nullptr;
  // In a table cell: the cell's table style after its conditional formats,
  // whose paragraph indents place the cell's positional tabs. Null outside
  // tables; owned by the table being converted.
  const NativeTableStyleDefaults* TableStyle = nullptr;
  // The conversion's link targets and written destinations (owned by the
  // conversion); null where no body is composed.
  NativeLinkTargets* Links = nullptr;
  // The conversion's form field names (owned by the conversion); null where
  // no body is composed.
  NativeFormFieldNames* FormFieldNames = nullptr;
  // In a cell of a table that keeps a configured default table style's
  // typography: a run no layer gives a size is written without one, so that
  // the table's size applies.
  bool LeaveUnsizedRunsToTable = false;
  // The theme colours of the conversion's drawings, built on first use and
  // shared with the running stories; null where no body is composed.
  std::shared_ptr<NativeDrawingThemeColorCache> DrawingThemeColors;
  // The v:shapetype elements of the conversion's parts, each part indexed
  // on first use and shared with the running stories; null where no body
  // is composed.
  std::shared_ptr<NativeVmlShapeTypeIndex> VmlShapeTypes;
  // Set only while a running header or footer renders one page: that
  // page's numbers (its page fields show them) and the story's section.
  const pdf::PdfRunningContentContext* RunningContentContext = nullptr;
  const word::WordSection* RunningContentSection = nullptr;
  // Set while a footnote or endnote's content renders: the section whose
  // notes they are. Its line grid spaces the note's lines, and separator
  // marks bear line metrics there.
  const word::WordSection* NoteContentSection = nullptr;
  // Set once per conversion before any page is composed: the text boxes of
  // each header and footer part, and how far body ink may rise above its
  // line box (none where it cannot be foreseen; unset without a holder).
  std::shared_ptr<const NativeRunningTextBoxStoryPeersMap> RunningTextBoxStoryPeers;
  std::shared_ptr<const NativeBodyTextInkTopOffset> BodyTextInkTopOffset;
  // Set per running story: its boxes must not be placed one by one.
  bool RunningStoryHasDisallowedTextBoxPeers = false;

  friend bool operator==(const NativeDocumentDefaults&, const NativeDocumentDefaults&) = default;
};

// The defaults of the document; the font map (optional) gives the default
// family's single-line height for an automatic default line spacing.
NativeDocumentDefaults GetNativeDocumentDefaults(word::WordDocument& document,
                                                 const NativeFontMap* fontMap = nullptr);

// w:lang of the default run properties, else the settings' w:themeFontLang.
std::optional<std::string> GetNativeDocumentLanguage(word::WordDocument& document);
// The settings' default tab stop in points; none for 0 or less and for 720
// twips, Word's own half inch.
std::optional<double> GetNativeDefaultTabStopWidth(word::WordDocument& document);
// The defaults' w:sz read as a style's size; 10 when it is missing or does
// not give a positive, finite size.
double GetNativeDefaultFontSize(pugi::xml_node runProperties);
// The single-line height of the family times an automatic spacing's
// multiple, at least 0.01; none for exact, at-least or no spacing.
std::optional<double> GetNativeDefaultParagraphLineHeight(pugi::xml_node spacing,
                                                          const NativeFontMap* fontMap,
                                                          const std::optional<std::string>& family);
bool IsNativeSpacingBeforeDeclared(pugi::xml_node spacing);
bool IsNativeSpacingAfterDeclared(pugi::xml_node spacing);
// In points: none without the element or with autospacing; the lines form
// (hundredths of a line) before the twips form.
std::optional<double> GetNativeSpacingBeforePoints(pugi::xml_node spacing, double lineHeight,
                                                   double fontSize);
std::optional<double> GetNativeSpacingAfterPoints(pugi::xml_node spacing, double lineHeight, double fontSize);
// value / 100 × font size × line height for a decimal integer of 0 or more
// and a positive, finite height and size; none otherwise.
std::optional<double> ConvertNativeLineHundredthsToPoints(std::optional<std::string_view> attribute,
                                                          double lineHeight, double fontSize);

// The first colour that is present, most specific first: three colour
// texts and a resolved colour in the caller's order, then the defaults' run
// colour. Texts are parsed as Word colours.
std::optional<core::OfficeColor> ResolveNativeInheritedRunColor(
    std::optional<std::string_view> first, std::optional<std::string_view> second,
    const std::optional<core::OfficeColor>& resolved, std::optional<std::string_view> third,
    const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
