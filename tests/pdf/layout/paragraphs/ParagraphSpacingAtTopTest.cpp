/*
 * Lays out one spaced paragraph in several positions and checks the page and height at which its
 * line ends. Each case puts its own blocks ahead of the paragraph and a bookmark right behind it,
 * then runs LayoutBlocks. The bookmark's named destination reports the position the layout had
 * reached, which is the line's lower edge because the style adds no spacing after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace paragraph_spacing_at_top_test {
namespace {

constexpr double kLine = 20;
constexpr double kBefore = 12;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// One line of exactly kLine points with kBefore points of spacing before.
PdfBlockPtr Paragraph(bool keepsAtTop) {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  style->SetSpacingBefore(Points(kBefore));
  style->SetSpacingAfter(Points(0));
  style->SetKeepSpacingBeforeAtTop(keepsAtTop);
  const PdfRunList runs{PdfTextRun::Normal(u"line")};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

PdfBlockPtr Mark(const std::u16string& name) {
  return std::make_shared<BookmarkBlock>(name);
}

TEST(ParagraphSpacingAtTop, KeptOnlyAtTheTopOfTheFirstPage) {
  const auto options = std::make_shared<PdfCreateOptions>();
  // Y counts up from the bottom edge of the page, so the expected positions are subtractions from
  // top.
  const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
  const double body = top - options->MarginBottom().ToPoints();
  struct Case {
    const char* Name;
    bool KeepsAtTop;
    PdfBlockList Before;  // what stands ahead of the paragraph
    std::size_t Page;
    double Bottom;    // where the paragraph's line ends
    double Room = 0;  // the body's height when not the page's own
  };
  // The natural break depends on its filler: the first paragraph drops its spacing and takes 20,
  // the spacer takes body - 21, so 1 point is left and the next line must move on.
  const Case cases[] = {
      {"first page, kept", true, {}, 0, top - kBefore - kLine},
      {"first page, not kept", false, {}, 0, top - kLine},
      {"after a page break", true, {Paragraph(true), std::make_shared<PageBreakBlock>(true)}, 1, top - kLine},
      {"after a natural break",
       true,
       {Paragraph(false), std::make_shared<SpacerBlock>(body - kLine - 1)},
       1,
       top - kLine},
      // Too little room for the spacing and the line: the spacing gives way.
      {"first page, shrunk", true, {}, 0, top - kBefore / 2 - kLine, kLine + kBefore / 2},
  };
  for (const Case& c : cases) {
    PdfBlockList blocks = c.Before;
    blocks.push_back(Paragraph(c.KeepsAtTop));
    blocks.push_back(Mark(u"end"));
    const auto layoutOptions = options->Clone();
    // A bottom margin of top - Room leaves a body exactly Room high. The shrunk case gets 26
    // points for a need of 12 + 20 = 32, so 6 points of spacing remain.
    if (c.Room > 0) {
      layoutOptions->SetMargins(PdfPageMargins(options->MarginLeft(), options->MarginTop(),
                                               options->MarginRight(), Points(top - c.Room)));
    }
    const PdfWriter::LayoutResult result = LayoutBlocks(blocks, layoutOptions, {});
    // The checks sit inside the loop, so a layout without the destination would pass if this flag
    // were not tested.
    bool found = false;
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (const auto& destination : result.Pages[page].NamedDestinations) {
        if (destination.Name != u"end") continue;
        found = true;
        EXPECT_EQ(page, c.Page) << c.Name;
        EXPECT_NEAR(destination.Y, c.Bottom, 1e-6) << c.Name;
      }
    EXPECT_TRUE(found) << c.Name;
  }
}

}  // namespace
}  // namespace paragraph_spacing_at_top_test
}  // namespace marlune::pdf
