/*
 * Walks the text runs of headers and footers and boils their styles down to the one font, family,
 * colour, size and emphasis that a whole side can share. The Enumerate functions nest: a story is
 * split into blocks, a table block into cell paragraphs, and a paragraph into runs whose resolved
 * styles go to a visitor callback. The resolvers for a side's runs keep a running value over its
 * stories and drop it once two styles disagree. The base font is found apart from the runs, from
 * the export options, document defaults and settings.
 */
#include "convert/headers/text/NativeHeaderFooterTextStyle.h"

#include <cmath>

#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/text/Utf.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/drawings/WordImage.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

using pdf::PdfStandardFontMapper;
using Visit = std::function<void(const NativeResolvedTextStyle&)>;

// Sizes in points closer than this count as equal: 11 and 11.0004 agree, 11 and 11.5 do not.
constexpr double kSizeTolerance = 0.001;

// The visitor sees all stories as one sequence, so state it captures carries over from one story
// to the next. It cannot stop the walk, which is why visitors that have found a conflict ignore
// later styles themselves. Null stories add nothing.
void VisitStories(const NativeHeaderFooterStories& stories, const NativeDocumentDefaults& defaults,
                  const NativeFontMap* fontMap, const Visit& visit) {
  for (const word::WordHeaderFooter* story : stories) {
    EnumerateNativeHeaderFooterTextStyles(story, defaults, fontMap, visit);
  }
}

// Changes ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97), while the bytes of a
// multibyte UTF-8 character stay as they are.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Names of different length are unequal at once, so the loop can index both with i. Letters
// outside ASCII have to match byte for byte.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// An absent name, an empty one and one of only spaces, tabs or line ends count alike. A false
// result means that the optional holds a value and may be dereferenced.
bool IsBlankName(const std::optional<std::string>& name) {
  return !name || name->find_first_not_of(" \t\r\n") == std::string::npos;
}

// A style's size, else the document's, when positive.
Visit CollectSizes(std::vector<double>& sizes, const NativeDocumentDefaults& defaults) {
  // Both captures are references, so the vector and the defaults must outlive the returned
  // visitor. The callers here pass it straight into an enumeration and read the vector afterwards.
  return [&sizes, &defaults](const NativeResolvedTextStyle& style) {
    // Only a missing size takes the default. A stated size of 0 is not replaced, so it fails the
    // next check and is left out.
    const double size = style.FontSize.value_or(defaults.FontSize);
    if (size > 0) sizes.push_back(size);
  };
}

}  // namespace

void EnumerateNativeParagraphTextStyles(const word::WordParagraph& paragraph,
                                        const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                        const Visit& visit) {
  // Records whether a run reached the visitor, not whether the paragraph has runs.
  bool any = false;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, false)) {
    if (!run.EnumerateImages().empty() || IsNativeHeaderFooterBlank(run.Text())) continue;
    visit(ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap));
    any = true;
  }
  // Without this step a paragraph with text but no usable run would have no say in the side's
  // common style. The paragraph itself stands in for the run, so no enclosing paragraph is passed.
  if (!any && !IsNativeHeaderFooterBlank(paragraph.Text())) {
    visit(ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap));
  }
}

void EnumerateNativeHeaderFooterElementTextStyles(const NativeHeaderFooterBlock& block,
                                                  word::WordDocument& document,
                                                  const NativeDocumentDefaults& defaults,
                                                  const NativeFontMap* fontMap, const Visit& visit) {
  if (block.Paragraph) {
    EnumerateNativeParagraphTextStyles(*block.Paragraph, defaults, fontMap, visit);
    return;
  }
  if (!block.Table) return;
  for (const auto& cells : GetNativeHeaderFooterTableRows(block.Table)) {
    for (pugi::xml_node cell : cells) {
      // Each XML element is wrapped in a temporary WordParagraph that lives only for the call, so
      // nothing may hold on to it afterwards.
      for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cell))
        EnumerateNativeParagraphTextStyles(word::WordParagraph(document, element), defaults, fontMap, visit);
    }
  }
}

void EnumerateNativeHeaderFooterTextStyles(const word::WordHeaderFooter* story,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeFontMap* fontMap, const Visit& visit) {
  if (story == nullptr) return;
  // The story's document goes along because the paragraphs of table cells are built from bare XML
  // nodes together with it.
  for (const NativeHeaderFooterBlock& block : GetNativeHeaderFooterBlocks(story, {}))
    EnumerateNativeHeaderFooterElementTextStyles(block, story->Document(), defaults, fontMap, visit);
}

std::vector<double> EnumerateNativeHeaderFooterParagraphFontSizes(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults) {
  std::vector<double> sizes;
  EnumerateNativeParagraphTextStyles(paragraph, defaults, nullptr, CollectSizes(sizes, defaults));
  return sizes;
}

std::vector<double> EnumerateNativeHeaderFooterElementFontSizes(const NativeHeaderFooterBlock& block,
                                                                word::WordDocument& document,
                                                                const NativeDocumentDefaults& defaults) {
  std::vector<double> sizes;
  EnumerateNativeHeaderFooterElementTextStyles(block, document, defaults, nullptr,
                                               CollectSizes(sizes, defaults));
  return sizes;
}

std::vector<double> EnumerateNativeHeaderFooterFontSizes(const word::WordHeaderFooter* story,
                                                         const NativeDocumentDefaults& defaults) {
  std::vector<double> sizes;
  EnumerateNativeHeaderFooterTextStyles(story, defaults, nullptr, CollectSizes(sizes, defaults));
  return sizes;
}

// For the values true, true, false the state goes from unset to true and back to unset, with the
// conflict set. The flag is needed because an unset state also means that no value has come yet:
// without it, a following true would be taken as the first value.
void MergeNativeHeaderFooterEmphasis(std::optional<bool>& state, bool& conflict, bool value) {
  if (conflict) return;
  if (!state) {
    state = value;
  } else if (*state != value) {
    state.reset();
    conflict = true;
  }
}

NativeHeaderFooterEmphasis ResolveNativeHeaderFooterEmphasis(const NativeHeaderFooterStories& stories,
                                                             const NativeDocumentDefaults& defaults) {
  NativeHeaderFooterEmphasis emphasis;
  bool boldConflict = false;
  bool italicConflict = false;
  // Bold and italic have separate conflict flags, so a side with mixed bold can still be italic as
  // a whole.
  VisitStories(stories, defaults, nullptr, [&](const NativeResolvedTextStyle& style) {
    MergeNativeHeaderFooterEmphasis(emphasis.Bold, boldConflict, style.Bold);
    MergeNativeHeaderFooterEmphasis(emphasis.Italic, italicConflict, style.Italic);
  });
  return emphasis;
}

std::optional<pdf::PdfStandardFont> ResolveNativeHeaderFooterFont(pdf::PdfStandardFont baseFont,
                                                                  const NativeHeaderFooterStories& stories,
                                                                  const NativeDocumentDefaults& defaults,
                                                                  const NativeFontMap* fontMap) {
  std::optional<pdf::PdfStandardFont> face;
  bool conflict = false;
  VisitStories(stories, defaults, fontMap, [&](const NativeResolvedTextStyle& style) {
    // A run without a resolved standard font abstains; it does not count as a disagreement.
    if (conflict || !style.Font) return;
    // Families are compared, not faces, because weight and slant are settled separately below.
    const pdf::PdfStandardFont family = PdfStandardFontMapper::GetFontFamily(*style.Font);
    if (face && *face != family) conflict = true;
    face = family;
  });
  if (conflict) return std::nullopt;
  const NativeHeaderFooterEmphasis emphasis = ResolveNativeHeaderFooterEmphasis(stories, defaults);
  // Mixed or unknown emphasis counts as off: a bold and a regular run of one family give that
  // family's regular face.
  const bool bold = emphasis.Bold.value_or(false);
  const bool italic = emphasis.Italic.value_or(false);
  // No run named a font. Plain text then leaves the choice to the caller, but a shared bold or
  // italic still needs a face to apply to, which is the family of baseFont.
  if (!face) {
    if (!bold && !italic) return std::nullopt;
    face = PdfStandardFontMapper::GetFontFamily(baseFont);
  }
  return PdfStandardFontMapper::GetStyledFont(*face, bold, italic);
}

std::optional<std::string> ResolveNativeHeaderFooterFontFamily(const NativeHeaderFooterStories& stories,
                                                               const NativeDocumentDefaults& defaults,
                                                               const NativeFontMap* fontMap) {
  std::optional<std::string> family;
  bool conflict = false;
  VisitStories(stories, defaults, fontMap, [&](const NativeResolvedTextStyle& style) {
    if (conflict || IsBlankName(style.FontFamily)) return;
    if (family && !EqualIgnoringCase(*family, *style.FontFamily)) {
      conflict = true;
      return;
    }
    // The last spelling wins: "Arial" followed by "ARIAL" gives "ARIAL".
    family = style.FontFamily;
  });
  return conflict ? std::nullopt : family;
}

std::optional<core::OfficeColor> ResolveNativeHeaderFooterColor(const NativeHeaderFooterStories& stories,
                                                                const NativeDocumentDefaults& defaults) {
  std::optional<core::OfficeColor> color;
  bool conflict = false;
  VisitStories(stories, defaults, nullptr, [&](const NativeResolvedTextStyle& style) {
    if (conflict) return;
    // Unlike a missing font or family, a missing colour is a conflict: a red run and a run without
    // a colour give no common colour, since red would then recolour the second run.
    if (!style.Color || (color && !(*color == *style.Color))) {
      conflict = true;
      return;
    }
    color = style.Color;
  });
  return conflict ? std::nullopt : color;
}

std::optional<double> ResolveNativeHeaderFooterFontSize(const NativeHeaderFooterStories& stories,
                                                        const NativeDocumentDefaults& defaults) {
  std::optional<double> size;
  for (const word::WordHeaderFooter* story : stories) {
    for (double next : EnumerateNativeHeaderFooterFontSizes(story, defaults)) {
      // Each size is compared with the one before it, and the first mismatch ends the search: 9,
      // 9, 12 gives none. A run without a size brings the document's, so a stated 11 agrees with a
      // default of 11. With no sizes at all the result is empty.
      if (size && !(std::abs(next - *size) < kSizeTolerance)) return std::nullopt;
      size = next;
    }
  }
  return size;
}

pdf::PdfStandardFont ResolveNativeHeaderFooterBaseFont(word::WordDocument& document,
                                                       const NativeDocumentDefaults& defaults,
                                                       const WordPdfExportOptions* options,
                                                       const NativeFontMap* fontMap, bool header) {
  // PDF options win outright: once they are set, neither the default family nor the document's
  // fonts are looked at.
  if (options != nullptr && options->PdfOptions()) {
    const pdf::PdfCreateOptions& pdfOptions = *options->PdfOptions();
    return PdfStandardFontMapper::GetFontFamily(header ? pdfOptions.HeaderFont() : pdfOptions.FooterFont());
  }
  pdf::PdfStandardFont face = pdf::PdfStandardFont::Helvetica;
  if (options != nullptr && options->DefaultFontFamily &&
      PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(*options->DefaultFontFamily), false,
                                              false, face)) {
    return PdfStandardFontMapper::GetFontFamily(face);
  }
  // Candidates in order of preference. The first one that maps wins, so a repeated name costs only
  // another lookup.
  std::vector<std::string> families;
  if (defaults.FontFamily) families.push_back(*defaults.FontFamily);
  for (const std::string& family : defaults.FontFamilies.Enumerate()) families.push_back(family);
  const word::WordSettings& settings = document.Settings();
  // Elements of an initializer list are const, so the loop takes each by value and the move below
  // empties that copy.
  for (auto family : {settings.FontFamily(), settings.FontFamilyHighAnsi(), settings.FontFamilyEastAsia(),
                      settings.FontFamilyComplexScript()}) {
    if (family) families.push_back(std::move(*family));
  }
  for (const std::string& family : families) {
    if (const auto mapped = TryResolveNativeMappedFont(family, fontMap)) {
      return PdfStandardFontMapper::GetFontFamily(*mapped);
    }
  }
  return pdf::PdfStandardFont::Helvetica;
}

}  // namespace marlune::convert
