/*
 * Writes a table of contents into the PDF flow from headings the caller has already collected. An
 * optional title line goes first, then the entries are filtered by the control's configured levels
 * and handed to the flow as one block. If the filter leaves nothing, a single placeholder line
 * takes the place of that block, and the title stays.
 */
#include "convert/toc/NativeTableOfContents.h"

#include <memory>

#include "convert/document/INativePdfFlow.h"
#include "convert/runs/NativeDirectText.h"
#include "core/office/OfficeLength.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/BlockContentControls.h"
#include "word/toc/WordTableOfContentReaders.h"

namespace marlune::convert {
namespace {

namespace readers = word::WordTableOfContentReaders;

constexpr double kTitleSize = 11;
constexpr double kTitleSpacingAfter = 5;
constexpr double kPlaceholderSize = 10.5;
constexpr double kIndentPerLevel = 22;

core::OfficeLength Points(double points) {
  // Scales the EMU length of one point, so 10.5 points become 10.5 × 12700 = 133350 EMU.
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

void WriteLine(INativePdfFlow& flow, const std::u16string& text, double size,
               const pdf::PdfParagraphStylePtr& style) {
  // The callback holds text and size by reference, so it must run before this call returns.
  flow.Paragraph(
      [&](pdf::PdfParagraph& paragraph) {
        const pdf::PdfTextRunPtr run = paragraph.CreateRun(NormalizeNativeDirectText(text));
        run->SetFontSize(Points(size));
        paragraph.AddRun(run);
      },
      pdf::PdfAlign::Left, std::nullopt, style);
}

// The control's title text, unless it is the text of an entry Word made
// (a table whose field starts in its first entry has no title of its own).
std::u16string TitleText(const word::WordTableOfContent& contents) {
  const pugi::xml_node paragraph = readers::TextParagraph(contents.Element());
  const std::u16string text = contents.Text();
  // Blank text and the text of a generated entry both lead to the fixed title; otherwise the first
  // entry could appear twice, once as the title.
  if (core::text::IsBlank(text) || readers::IsGeneratedResultParagraph(paragraph))
    return u"Table of Contents";
  return text;
}

}  // namespace

void RenderNativeTableOfContents(INativePdfFlow& flow, const word::WordTableOfContent& contents,
                                 bool generateTitle, const std::vector<NativeTableOfContentsEntry>& entries) {
  if (generateTitle) {
    auto style = std::make_shared<pdf::PdfParagraphStyle>();
    style->SetSpacingAfter(Points(kTitleSpacingAfter));
    // Keeps the title from being left alone at the foot of a page.
    style->SetKeepWithNext(true);
    WriteLine(flow, TitleText(contents), kTitleSize, style);
  }
  const auto [minimum, maximum] = contents.GetConfiguredLevels();
  std::vector<pdf::PdfTableOfContentsEntryPtr> listed;
  for (const NativeTableOfContentsEntry& entry : entries) {
    // Both limits are inclusive: with levels 1 to 3, an entry of level 3 stays and one of level 4
    // is dropped. An entry without a destination has nothing to link to and is dropped at any
    // level.
    if (entry.Level < minimum || entry.Level > maximum || entry.Destination.empty()) continue;
    const std::u16string title = NormalizeNativeDirectText(entry.Text);
    listed.push_back(std::make_shared<pdf::PdfTableOfContentsEntry>(title, u"Table of contents: " + title,
                                                                    entry.Level, entry.Destination));
  }
  if (listed.empty()) {
    std::u16string text = contents.GetPlaceholderText();
    if (core::text::IsBlank(text)) text = u"No table of contents entries found.";
    WriteLine(flow, text, kPlaceholderSize, nullptr);
    return;
  }
  pdf::PdfTableOfContentsOptions options;
  // The title, if wanted, has already been written as its own line, so the block must not add
  // another.
  options.Title = std::nullopt;
  options.MinLevel = pdf::PdfTableOfContentsOptions::ValidateLevel(minimum, "MinLevel");
  options.MaxLevel = pdf::PdfTableOfContentsOptions::ValidateLevel(maximum, "MaxLevel");
  options.SetIndentPerLevel(Points(kIndentPerLevel));
  options.Entries = std::move(listed);
  flow.TableOfContents(options);
}

}  // namespace marlune::convert
