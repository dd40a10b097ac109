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

constexpr double kSizeTolerance = 0.001;

void VisitStories(const NativeHeaderFooterStories& stories, const NativeDocumentDefaults& defaults,
                  const NativeFontMap* fontMap, const Visit& visit) {
  for (const word::WordHeaderFooter* story : stories) {
    EnumerateNativeHeaderFooterTextStyles(story, defaults, fontMap, visit);
  }
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool IsBlankName(const std::optional<std::string>& name) {
  return !name || name->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Keeps a value while every later one agrees; a disagreement unsets it for good.
struct EmphasisState {
  std::optional<bool> Value;
  bool Conflict = false;
  void Merge(bool value) {
    if (Conflict) return;
    if (!Value) {
      Value = value;
    } else if (*Value != value) {
      Value.reset();
      Conflict = true;
    }
  }
};

}  // namespace

void EnumerateNativeParagraphTextStyles(const word::WordParagraph& paragraph,
                                        const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                        const Visit& visit) {
  bool any = false;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, false)) {
    if (!run.EnumerateImages().empty() || IsNativeHeaderFooterBlank(run.Text())) continue;
    visit(ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap));
    any = true;
  }
  if (!any && !IsNativeHeaderFooterBlank(paragraph.Text())) {
    visit(ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap));
  }
}

void EnumerateNativeHeaderFooterTextStyles(const word::WordHeaderFooter* story,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeFontMap* fontMap, const Visit& visit) {
  if (story == nullptr) return;
  for (const NativeHeaderFooterBlock& block : GetNativeHeaderFooterBlocks(story, {})) {
    if (block.Paragraph) {
      EnumerateNativeParagraphTextStyles(*block.Paragraph, defaults, fontMap, visit);
      continue;
    }
    for (const auto& cells : GetNativeHeaderFooterTableRows(block.Table)) {
      for (pugi::xml_node cell : cells) {
        for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cell)) {
          EnumerateNativeParagraphTextStyles(word::WordParagraph(story->Document(), element), defaults,
                                             fontMap, visit);
        }
      }
    }
  }
}

std::vector<double> EnumerateNativeHeaderFooterFontSizes(const word::WordHeaderFooter* story,
                                                         const NativeDocumentDefaults& defaults) {
  std::vector<double> sizes;
  EnumerateNativeHeaderFooterTextStyles(story, defaults, nullptr, [&](const NativeResolvedTextStyle& style) {
    const double size = style.FontSize.value_or(defaults.FontSize);
    if (size > 0) sizes.push_back(size);
  });
  return sizes;
}

NativeHeaderFooterEmphasis ResolveNativeHeaderFooterEmphasis(const NativeHeaderFooterStories& stories,
                                                             const NativeDocumentDefaults& defaults) {
  EmphasisState bold, italic;
  VisitStories(stories, defaults, nullptr, [&](const NativeResolvedTextStyle& style) {
    bold.Merge(style.Bold);
    italic.Merge(style.Italic);
  });
  return {bold.Value, italic.Value};
}

std::optional<pdf::PdfStandardFont> ResolveNativeHeaderFooterFont(pdf::PdfStandardFont baseFont,
                                                                  const NativeHeaderFooterStories& stories,
                                                                  const NativeDocumentDefaults& defaults,
                                                                  const NativeFontMap* fontMap) {
  std::optional<pdf::PdfStandardFont> face;
  bool conflict = false;
  VisitStories(stories, defaults, fontMap, [&](const NativeResolvedTextStyle& style) {
    if (conflict || !style.Font) return;
    const pdf::PdfStandardFont family = PdfStandardFontMapper::GetFontFamily(*style.Font);
    if (face && *face != family) conflict = true;
    face = family;
  });
  if (conflict) return std::nullopt;
  const NativeHeaderFooterEmphasis emphasis = ResolveNativeHeaderFooterEmphasis(stories, defaults);
  const bool bold = emphasis.Bold.value_or(false);
  const bool italic = emphasis.Italic.value_or(false);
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
  std::vector<std::string> families;
  if (defaults.FontFamily) families.push_back(*defaults.FontFamily);
  for (const std::string& family : defaults.FontFamilies.Enumerate()) families.push_back(family);
  const word::WordSettings& settings = document.Settings();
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
