#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace {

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
    LayoutContext context(inputs);
    if (c.PageHoldsNotes) context.footnotes.PageFootnotes.emplace_back();
    if (c.Scheduled) context.footnotes.ScheduledFootnotes.insert(note.get());
    context.footnotes.PaintingFootnotes = c.Painting;
    EXPECT_EQ(GetFootnoteClosingTextPadding(context, *c.Lines, true, c.SpacingAfter, c.FirstLine), c.Padding);
  }
}

}  // namespace
}  // namespace marlune::pdf
