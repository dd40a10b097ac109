/*
 * Works out how far a table cell's text is turned and how much height the mark of its first
 * paragraph takes when it is turned. The angle depends on the text direction alone, and the height
 * calculation asks for it first and stops at zero. It then gathers a size and a list of font
 * families, starting from the mark's own properties and moving out to styles and defaults, and
 * multiplies the size by a line factor. No state is kept between calls.
 */
#include "convert/tables/cells/NativeCellRotation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "convert/tables/cells/NativeCellDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

using Direction = word::WordTextDirection;

// The first size found wins, so a mark with its own 9 beats a character style's 12. The document's
// size is left out here, which lets the caller tell a declared size from a default. RunStyle is
// dereferenced without a check, so it must be set whenever the earlier sources give nothing.
std::optional<double> MarkFontSize(pugi::xml_node mark, const NativeCharacterStyleDefaults& characterStyle,
                                   const NativeParagraphStyleDefaults& paragraphStyle,
                                   const NativeTableStyleDefaults& cellStyle) {
  if (const auto size = ReadNativeHalfPointSize(ox::FirstChild(mark, ox::QName{"w:sz"}))) return size;
  if (characterStyle.FontSize) return characterStyle.FontSize;
  if (paragraphStyle.FontSize) return paragraphStyle.FontSize;
  return cellStyle.RunStyle->FontSize;
}

}  // namespace

std::int32_t GetNativeCellTextRotation(std::optional<word::WordTextDirection> direction) {
  if (!direction) return 0;
  switch (*direction) {
    case Direction::BtLr:
    case Direction::Lr:
      return 90;
    case Direction::TbRl:
    case Direction::Rl:
    case Direction::TbRlV:
    case Direction::RlV:
    case Direction::TbLrV:
    case Direction::LrV:
      return -90;
    // Horizontal text and any direction not listed above count as unturned.
    default:
      return 0;
  }
}

std::optional<double> GetNativeOrientedCellMarkHeight(const word::WordTableCell& cell,
                                                      const pdf::PdfRunList& runs,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeTableStyleDefaults& cellStyle,
                                                      const NativeFontMap* fontMap) {
  if (GetNativeCellTextRotation(cell.TextDirection()) == 0 || cell.HideMark()) return std::nullopt;
  // One run with an inline element is enough to give up; null runs are passed over.
  if (std::any_of(runs.begin(), runs.end(),
                  [](const pdf::PdfTextRunPtr& run) { return run && run->InlineElement(); }))
    return std::nullopt;
  const std::vector<word::WordParagraph> paragraphs = cell.Paragraphs();
  if (paragraphs.empty()) return std::nullopt;
  // The first paragraph stands for the cell; later ones do not affect the height.
  const word::WordParagraph& paragraph = paragraphs.front();
  word::WordDocument& document = paragraph.Document();
  const NativeParagraphStyleDefaults& paragraphStyle = GetNativeParagraphStyleDefaults(paragraph);
  // The mark's run properties, read in place: nothing here changes them.
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  const NativeCharacterStyleDefaults& characterStyle = GetNativeCharacterStyleDefaults(document, mark);
  std::optional<double> fontSize = MarkFontSize(mark, characterStyle, paragraphStyle, cellStyle);
  // With configured table typography an undeclared size stays unknown, so no height is given
  // instead of one based on the document's size.
  if (!fontSize) {
    if (cellStyle.UseConfiguredTypography) return std::nullopt;
    fontSize = defaults.FontSize;
  }
  // The mark is set as the cell's text is: the table style's run and
  // paragraph layers over the document defaults.
  const NativeDocumentDefaults cellDefaults = CreateNativeCellDocumentDefaults(defaults, cellStyle);
  std::vector<std::optional<std::string>> families;
  for (std::string& family :
       GetNativeRunFontFamilies(document, ox::FirstChild(mark, ox::QName{"w:rFonts"})).Enumerate())
    families.emplace_back(std::move(family));
  // The document's own fonts are left out only when a font map has a default font registered.
  const bool includeDocument = fontMap == nullptr || !fontMap->DefaultFontRegistered;
  for (std::string& family :
       EnumerateNativeStyleFontFamilies(includeDocument, characterStyle, paragraphStyle, cellDefaults))
    families.emplace_back(std::move(family));
  const double ratio = ResolveNativeWordSingleLineHeight(fontMap, families);
  const NativeLineSpacing spacing = ResolveNativeParagraphLineSpacing(paragraph, cellDefaults, paragraphStyle);
  // The ratio serves as the factor when the spacing resolves to none: at size 10 and ratio 1.2 the
  // height is 12, while a resolved factor of 1.8 gives 18.
  return spacing.Resolve(ratio, *fontSize).value_or(ratio) * *fontSize;
}

}  // namespace marlune::convert
