/*
 * Checks when a paragraph's or list item's spacing after has to stay free between its text and the
 * footnotes below. The first test calls GetFootnoteClosingTextPadding directly on hand-built lines
 * and a context whose footnote state is set per case. The second lays out whole documents and
 * reads from DestinationPages which page the citing text went to, so the rule is also checked
 * through pagination.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/notes/DestinationPages.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// Builds a line of one segment. The reference sits in the segment's extras, which stay unset
// without a note, as in text that cites nothing.
RichLine Line(const std::shared_ptr<const PdfFootnoteDefinition>& note = nullptr) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"text");
  fields.Width = 20;
  if (note) {
    auto extras = std::make_shared<RichSegExtras>();
    extras->FootnoteReference = note;
    fields.Extras = std::move(extras);
  }
  RichLine line;
  line.Segments.emplace_back(std::move(fields));
  return line;
}

TEST(FootnoteClosingPadding, TheSpacingAfterStaysBelowTextWhereNotesStandBelowIt) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const auto note = document.DefineFootnote(
      [](PdfContentBuilder& content) { content.Document().AddBlock(std::make_shared<SpacerBlock>(10)); });
  const std::vector<RichLine> plain{Line(), Line()};
  const std::vector<RichLine> citingLast{Line(), Line(note)};
  const std::vector<RichLine> citingFirst{Line(note), Line()};
  struct Case {
    const char* Name;
    const std::vector<RichLine>* Lines;
    std::size_t FirstLine;
    double SpacingAfter;
    bool PageHoldsNotes;
    bool Scheduled;
    bool Painting;
    double Padding;
  };
  // Outside panels the closing padding is 0.
  const Case cases[] = {
      {"no notes", &plain, 0, 6, false, false, false, 0},
      {"notes on the page", &plain, 0, 6, true, false, false, 6},
      {"a line cites a new note", &citingLast, 1, 6, false, false, false, 6},
      {"only a placed line cites it", &citingFirst, 1, 6, false, false, false, 0},
      {"the cited note is planned", &citingLast, 0, 6, false, true, false, 0},
      {"no spacing after", &citingLast, 0, 0, true, false, false, 0},
      {"the note area is being painted", &citingLast, 0, 6, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LayoutContextInputs inputs;
    inputs.Options = options;
    // Each case gets a new context, so notes added or scheduled for one cannot leak into the next.
    LayoutContext context(inputs);
    // A default-made entry is enough: the page then counts as holding notes, and the padding is
    // due even for lines that cite none.
    if (c.PageHoldsNotes) context.footnotes.PageFootnotes.emplace_back();
    // Scheduled notes are known by the address of their definition, so this must be the very
    // object the line refers to, not an equal one.
    if (c.Scheduled) context.footnotes.ScheduledFootnotes.insert(note.get());
    context.footnotes.PaintingFootnotes = c.Painting;
    EXPECT_EQ(GetFootnoteClosingTextPadding(context, *c.Lines, true, c.SpacingAfter, c.FirstLine), c.Padding);
  }
}

using notetest::DestinationPages;

TEST(FootnoteClosingPadding, ALastLineCitingANoteFitsOnlyWithItsSpacingAfterAboveTheNote) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const auto note = document.DefineFootnote(
      [](PdfContentBuilder& content) { content.Document().AddBlock(std::make_shared<SpacerBlock>(20)); });
  // The spacer further down leaves at most 100 pt of the body. The note's 20 and this 100 make
  // 120, so they cannot both stand on the first page, whatever the line's height.
  const core::OfficeLength spacingAfter = core::OfficeLength::FromPoints(100);
  const PdfRunList citing{PdfTextRun::Normal(u"Citing"),
                          PdfTextRun::Normal(u"1")->WithFootnoteReference(note)};
  const auto paragraph = [&] {
    auto style = std::make_shared<PdfParagraphStyle>();
    style->SetSpacingAfter(spacingAfter);
    return std::make_shared<RichParagraphBlock>(&citing, PdfAlign::Left, std::nullopt, style);
  };
  const auto list = [&] {
    auto style = std::make_shared<PdfListStyle>();
    style->SetSpacingAfter(spacingAfter);
    // The item carries the name "citing" itself, so the list needs no bookmark block in front of
    // it as the paragraph does.
    std::vector<PdfListItemPtr> items{std::make_shared<PdfListItem>(&citing, std::nullopt, u"citing")};
    return std::make_shared<BulletListBlock>(&items, style, std::nullopt, PdfAlign::Left);
  };
  const PdfRunList lead{PdfTextRun::Normal(u"Lead")};
  const double body =
      options->PageHeight().ToPoints() - options->MarginTop().ToPoints() - options->MarginBottom().ToPoints();
  // 80 pt are left below the lead: the citing line and its note fit there,
  // its spacing after on top of them does not, so the line and its note go
  // on to the next page.
  const auto page = [&](PdfBlockList citingBlocks) {
    PdfBlockList blocks{std::make_shared<RichParagraphBlock>(&lead, PdfAlign::Left, std::nullopt, nullptr),
                        std::make_shared<SpacerBlock>(body - 100)};
    blocks.insert(blocks.end(), citingBlocks.begin(), citingBlocks.end());
    // A missing destination makes at() throw, so a lost name fails the test instead of passing for
    // page 0.
    return DestinationPages(blocks, options).at("citing");
  };
  // The bookmark precedes the paragraph and has to move on with it: index 1 is the second page,
  // and a bookmark left behind would report 0.
  EXPECT_EQ(page({std::make_shared<BookmarkBlock>(u"citing"), paragraph()}), 1u) << "paragraph";
  EXPECT_EQ(page({list()}), 1u) << "list item";
}

}  // namespace
}  // namespace marlune::pdf
