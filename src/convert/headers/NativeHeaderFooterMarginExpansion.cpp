#include "convert/headers/NativeHeaderFooterMarginExpansion.h"

#include <algorithm>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "convert/headers/text/NativeHeaderFooterTextCache.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/sections/NativePageSetup.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordPictureControl.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr double kMinimumBodyRoom = 72;
constexpr double kMinimumLineSize = 9;
constexpr double kLineHeightFactor = 1.2;
constexpr double kClearance = 2;

// A paragraph that shows nothing: blank text and nothing drawn.
bool IsEmptyParagraph(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults) {
  std::optional<pdf::PdfPageNumberStyle> style;
  if (!IsNativeHeaderFooterBlank(
          GetNativeHeaderFooterParagraphText(paragraph, NativeHeaderFooterTextSources{defaults}, style)))
    return false;
  const pugi::xml_node element = paragraph.Paragraph();
  return !ox::FirstDescendant(element, w::drawing) && !ox::FirstDescendant(element, w::pict) &&
         !ox::FirstDescendant(element, ox::names::mc::AlternateContent) && !paragraph.PictureControl();
}

int MostLines(const NativeSectionStories& stories, const NativeDocumentDefaults& defaults,
              NativeHeaderFooterTextCache& texts) {
  int lines = 0;
  for (const word::WordHeaderFooter* story : stories.All())
    lines = std::max(lines, GetNativeHeaderFooterLineCount(story, defaults, texts));
  return lines;
}

double Points(const std::optional<core::OfficeLength>& length) {
  return length ? length->ToPoints() : 72;
}

}  // namespace

int GetNativeHeaderFooterParagraphLineCount(const word::WordParagraph& paragraph,
                                            const NativeDocumentDefaults& defaults) {
  std::optional<pdf::PdfPageNumberStyle> style;
  const std::u16string text =
      GetNativeHeaderFooterParagraphText(paragraph, NativeHeaderFooterTextSources{defaults}, style);
  return std::max(1, CountNativeHeaderFooterLines(text));
}

int GetNativeHeaderFooterTableLineCount(pugi::xml_node table, word::WordDocument& document,
                                        const NativeDocumentDefaults& defaults) {
  int lines = 0;
  for (const auto& cells : GetNativeHeaderFooterTableRows(table)) {
    int row = 0;
    for (pugi::xml_node cell : cells) {
      int total = 0;
      for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cell))
        total += GetNativeHeaderFooterParagraphLineCount(word::WordParagraph(document, element), defaults);
      row = std::max(row, total);
    }
    lines += row;
  }
  return lines;
}

int GetNativeHeaderFooterElementLineCount(const NativeHeaderFooterBlock& block, word::WordDocument& document,
                                          const NativeDocumentDefaults& defaults) {
  if (block.Paragraph) return GetNativeHeaderFooterParagraphLineCount(*block.Paragraph, defaults);
  return block.Table ? GetNativeHeaderFooterTableLineCount(block.Table, document, defaults) : 0;
}

int CountNativeHeaderFooterLines(std::optional<std::u16string_view> text) {
  if (!text || text->empty()) return 0;
  int lines = 1;
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char16_t c = (*text)[i];
    if (c == u'\r' && i + 1 < text->size() && (*text)[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n') ++lines;
  }
  return lines;
}

int GetNativeHeaderFooterTextLineCount(const NativeHeaderFooterText* text) {
  if (text == nullptr) return 0;
  int lines = 0;
  for (NativeHeaderFooterZone zone :
       {NativeHeaderFooterZone::Left, NativeHeaderFooterZone::Center, NativeHeaderFooterZone::Right}) {
    const auto& zoneText = text->ZoneText(zone);
    lines = std::max(lines, CountNativeHeaderFooterLines(
                                zoneText ? std::optional<std::u16string_view>(*zoneText) : std::nullopt));
  }
  return lines;
}

int GetNativeHeaderFooterLineCount(const word::WordHeaderFooter* story,
                                   const NativeDocumentDefaults& defaults,
                                   NativeHeaderFooterTextCache& texts) {
  if (story == nullptr) return 0;
  const std::vector<NativeHeaderFooterBlock> blocks = GetNativeHeaderFooterBlocks(story, {});
  const bool empty = std::all_of(blocks.begin(), blocks.end(), [&](const NativeHeaderFooterBlock& block) {
    return block.Paragraph && IsEmptyParagraph(*block.Paragraph, defaults);
  });
  if (empty) return 0;
  const auto& text = texts.Get(story, defaults, {}, true);
  int sum = 0;
  for (const NativeHeaderFooterBlock& block : blocks)
    sum += GetNativeHeaderFooterElementLineCount(block, story->Document(), defaults);
  return std::max(GetNativeHeaderFooterTextLineCount(text ? &*text : nullptr), sum);
}

double GetNativeHeaderFooterLineHeight(const NativeHeaderFooterStories& stories,
                                       const NativeDocumentDefaults& defaults) {
  double size = kMinimumLineSize;
  for (const word::WordHeaderFooter* story : stories) {
    for (double next : EnumerateNativeHeaderFooterFontSizes(story, defaults)) size = std::max(size, next);
  }
  return size * kLineHeightFactor;
}

// The fullest story's lines at the stories' line height.
double GetNativeHeaderFooterMarginExpansion(const NativeSectionStories& headers,
                                            const NativeDocumentDefaults& defaults,
                                            NativeHeaderFooterTextCache& texts) {
  return GetNativeHeaderFooterMarginExpansion(MostLines(headers, defaults, texts),
                                              GetNativeHeaderFooterLineHeight(headers.All(), defaults));
}

double GetNativeFooterMarginExpansion(const NativeSectionStories& footers,
                                      const NativeDocumentDefaults& defaults,
                                      NativeHeaderFooterTextCache& texts) {
  return GetNativeFooterMarginExpansion(MostLines(footers, defaults, texts),
                                        GetNativeHeaderFooterLineHeight(footers.All(), defaults));
}

double GetNativeHeaderFooterMarginExpansion(int lines, double lineHeight) {
  return lines < 3 ? 0 : (lines - 2) * lineHeight + kClearance;
}

double GetNativeFooterMarginExpansion(int lines, double lineHeight) {
  return lines < 2 ? 0 : (lines - 1) * lineHeight + kClearance;
}

NativeHeaderFooterMarginExpansion GetNativeHeaderFooterMarginExpansion(
    const word::WordSection& section, const WordPdfExportOptions& options,
    const NativeDocumentDefaults& defaults, NativeHeaderFooterTextCache& texts,
    NativeRunningStoryDecisions& decisions) {
  if (options.Margins) return {};
  // Running stories reserve their own room; only text zones widen the
  // margins.
  NativeHeaderFooterMarginExpansion expansion{
      decisions.UsesRunningHeader(section)
          ? 0
          : GetNativeHeaderFooterMarginExpansion(GetNativeSectionStories(section, false), defaults, texts),
      decisions.UsesRunningFooter(section)
          ? 0
          : GetNativeFooterMarginExpansion(GetNativeSectionStories(section, true), defaults, texts)};
  const word::WordMargins& margins = section.Margins();
  double top = Points(margins.Top());
  if (section.Document().Settings().GutterAtTop()) {
    const auto gutter = margins.Gutter();
    top += gutter ? gutter->ToPoints() : 0;
  }
  const double height = GetNativePageSize(section, options).Height().ToPoints();
  const double room =
      std::max(0.0, std::max(0.0, height - top - Points(margins.Bottom())) - kMinimumBodyRoom);
  const double total = expansion.Header + expansion.Footer;
  if (total > room && total > 0) {
    expansion.Header = expansion.Header / total * room;
    expansion.Footer = room - expansion.Header;
  }
  return expansion;
}

}  // namespace marlune::convert
