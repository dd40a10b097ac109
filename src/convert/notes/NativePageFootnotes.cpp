/*
 * Places a section's footnotes at the foot of their pages where the content allows it, and
 * otherwise can render notes in the flow after the section. TryPrepareNativePageFootnotes tests
 * the body, the widths of later sections, the references, the notes and their decoration stories;
 * if all pass, it defines the footnotes in the section flow and stores them in the context's
 * PageFootnotes. If not, it reports a fallback and returns false with that map empty.
 * RenderNativeNotesAfterSection takes footnotes or endnotes one by one and reduces a note outside
 * the profile to its label and plain text.
 */
#include "convert/notes/NativePageFootnotes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/drawings/NativeShapeGroups.h"
#include "convert/fields/NativeFieldResultDiagnostics.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteStories.h"
#include "convert/notes/NativeNoteWidth.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordNoteSettings.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// These gap texts double as the reason passed to ReportPlacementFallback when the notes cannot
// stay at the page foot.
constexpr const char* kMultiColumnGap =
    "The document body contains a multi-column section, outside the current page-note body profile.";
constexpr const char* kFloatingTableGap =
    "The document body contains a floating or non-flow table, outside the current page-note body profile.";
constexpr const char* kAnchoredGraphicsGap =
    "The document body contains anchored graphics, shape groups or text boxes, outside the current page-note "
    "body profile.";
constexpr const char* kCoverPageGap =
    "The document body contains a cover-page canvas, outside the current page-note body profile.";
constexpr const char* kUnstableWidthGap =
    "A following section has a different usable page width; page-note continuation cannot yet reflow to that "
    "width.";
// In points: usable widths that differ by less than this count as the same width.
constexpr double kWidthTolerance = 0.001;
constexpr std::size_t kMaxCompositionParagraphs = 100000;
constexpr const char* kCompositionLimitMessage = "Footnote composition exceeds 100000 paragraphs.";
constexpr const char* kSeparatorOmittedCode = "native-note-flow-separator-omitted";
constexpr const char* kSeparatorOmittedMessage =
    "The section-flow separator story is outside the supported paragraph profile and was omitted.";
constexpr const char* kEndnoteApproximatedCode = "native-endnote-content-approximated";
constexpr const char* kEndnoteApproximatedMessage =
    "This endnote's content is outside the supported paragraph profile; visible text is retained in section "
    "flow.";
constexpr const char* kContentOmittedCode = "native-footnote-content-omitted";
constexpr const char* kContentOmittedMessage =
    "Non-text footnote content is omitted by the unsupported-profile plain-text fallback.";
constexpr ox::QName kTblpPr{"w:tblpPr"};
constexpr ox::QName kObject{"w:object"};
constexpr ox::QName kAltChunk{"w:altChunk"};
constexpr ox::QName kSdt{"w:sdt"};
constexpr ox::QName kTxbxContent{"w:txbxContent"};
constexpr ox::QName kFramePr{"w:framePr"};
constexpr ox::QName kPBdr{"w:pBdr"};
constexpr ox::QName kPict{"w:pict"};

// A table cell keeps the notes it cites on the page of its row unless the
// row repeats as a header, the cell turns its text, or the table stands
// inside another one.
bool CanProjectTableReference(pugi::xml_node table, pugi::xml_node reference) {
  // The caller passes the nearest table around the reference, so an ancestor table here means that
  // the reference sits in a nested one.
  if (ox::NearestAncestor(table, w::tbl)) return false;
  const pugi::xml_node row = ox::NearestAncestor(reference, w::tr);
  if (ox::ReadOnOffElement(ox::FirstChild(ox::FirstChild(row, w::trPr), w::tblHeader))) return false;
  const pugi::xml_node direction =
      ox::FirstChild(ox::FirstChild(ox::NearestAncestor(reference, w::tc), w::tcPr), w::textDirection);
  const std::optional<std::string_view> value = ox::Attribute(direction, w::val);
  // A cell without a direction is unturned, and lrTb and tb are accepted as well; other values
  // refuse the reference.
  return !value || *value == "lrTb" || *value == "tb";
}

// Where a reference stands decides whether its note can follow it to the
// page foot: paragraphs, headings, list items and table cells of plain
// flow only.
bool CanProjectReference(const NativeNoteReference& reference) {
  if (ox::NearestAncestor(reference.Reference, kTxbxContent) || !reference.Paragraph) return false;
  if (const pugi::xml_node table = ox::NearestAncestor(reference.Reference, w::tbl);
      table && !CanProjectTableReference(table, reference.Reference))
    return false;
  // Climbs through the content controls between the reference and its paragraph. The loop ends at
  // the first control whose nearest paragraph is another one or none, so a block control around
  // the whole paragraph is not asked.
  for (pugi::xml_node control = ox::NearestAncestor(reference.Reference, kSdt);
       control && ox::NearestAncestor(control, w::p) == reference.Paragraph;
       control = ox::NearestAncestor(control, kSdt))
    if (!CanProjectNativePageNoteControl(control)) return false;
  // An equation anywhere in the citing paragraph refuses the reference, even when the two stand
  // far apart in it.
  if (ox::FirstDescendant(reference.Paragraph, ox::names::m::oMath)) return false;
  const pugi::xml_node properties = ox::FirstChild(reference.Paragraph, w::pPr);
  // Looks at the properties written on the paragraph itself; a frame, border or shading that comes
  // from a style is not seen here.
  return !ox::FirstChild(properties, kFramePr) && !ox::FirstChild(properties, kPBdr) &&
         !ox::FirstChild(properties, w::shd);
}

// Whether the paragraph shows, beside its text, a text box, a shape group
// or an anchored drawing: hidden runs and VML shapes outside those do not
// count.
bool HasAnchoredGraphics(word::WordDocument& document, pugi::xml_node element) {
  // Most paragraphs hold no drawing at all: their runs are not read.
  const bool drawings = !ox::WalkDescendantsUntil(element, [](pugi::xml_node node) {
    // A stopped walk returns false, so the negation turns "stopped at a drawing" into true.
    return ox::Is(node, w::drawing) || ox::Is(node, kPict) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (!drawings) return false;
  const word::WordParagraph paragraph(document, element);
  std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  // Hidden runs have to go before the tests below, or a text box or drawing that is never shown
  // would count as a gap.
  std::erase_if(runs, [&](const word::WordParagraph& run) { return IsNativeHiddenTextRun(run, &paragraph); });
  if (!GetNativeVisibleTextBoxes(paragraph, runs).empty() || HasNativeParagraphShapeGroups(runs)) return true;
  return std::any_of(runs.begin(), runs.end(), [](const word::WordParagraph& run) {
    if (!run.HasGraphicCandidate()) return false;
    for (const pugi::xml_node content : run.EnumerateEffectiveRunContent()) {
      // Only an anchor element counts. An inline drawing has none and moves with its line, so it
      // does not keep notes from the page foot.
      const bool anchored = !ox::WalkDescendantsUntil(content, [](pugi::xml_node node) {
        return ox::Is(node, word::drawing_names::wp::anchor) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
      if (anchored) return true;
    }
    return false;
  });
}

bool IsCoverPage(pugi::xml_node sdt) {
  const pugi::xml_node gallery =
      ox::FirstChild(ox::FirstChild(ox::FirstChild(sdt, w::sdtPr), w::docPartObj), w::docPartGallery);
  const std::optional<std::string_view> value = ox::Attribute(gallery, w::val);
  // The gallery name is compared exactly; a control without one is not a cover page.
  return value && *value == "Cover Pages";
}

// The block content controls (or tables) around the node inside the root,
// the node itself counted: nesting errors come before any answer.
std::int32_t NestingDepth(pugi::xml_node root, pugi::xml_node node, ox::QName name) {
  // The loop stops short of the root, which is added separately below. For a control directly
  // inside a root control it counts 1 and the root adds 1, giving 2; for the root itself the loop
  // does not run and the result is 1. Callers subtract 1, so the outermost element has depth 0.
  std::int32_t depth = 0;
  for (pugi::xml_node at = node; at && at != root; at = at.parent()) depth += ox::Is(at, name) ? 1 : 0;
  return depth + (ox::Is(root, name) ? 1 : 0);
}

// The first gap at or below a body element: a floating table, a VML cover
// page, or a paragraph with anchored graphics (its own content is not
// looked into further). A block control showing a document property shows
// none of its content.
std::optional<std::string> FindBodyGap(word::WordDocument& document, pugi::xml_node root) {
  std::optional<std::string> gap;
  const auto check = [&](pugi::xml_node node) {
    if (ox::Is(node, w::p)) {
      if (HasAnchoredGraphics(document, node)) gap = kAnchoredGraphicsGap;
      // Skip keeps the walk out of a clean paragraph, so tables and controls inside it are not
      // examined as body elements.
      return gap ? ox::WalkStep::Stop : ox::WalkStep::Skip;
    }
    if (ox::Is(node, kSdt)) {
      // The depth is checked ahead of the gap tests for this control, so an error for nesting too
      // deep is not hidden by a gap found in the same control.
      EnsureNativeContentControlDepth(NestingDepth(root, node, kSdt) - 1);
      if (IsCoverPage(node)) {
        // A cover page without VML content is no gap by itself: the walk goes on into it and
        // judges its paragraphs and tables like any others.
        if (ox::FirstDescendant(node, kPict)) gap = kCoverPageGap;
      } else if (!ox::Is(node.parent(), w::tbl) && !ox::Is(node.parent(), w::tr) &&
                 TryGetNativeStructuredBlockPropertyValue(document, node)) {
        // The content is replaced by the property's value, so a gap inside it does not matter.
        // Controls placed directly in a table or a row do not reach this and have their content
        // searched.
        return ox::WalkStep::Skip;
      }
    } else if (ox::Is(node, w::tbl)) {
      // Only its own properties place a table off the flow.
      EnsureNativeTableDepth(NestingDepth(root, node, w::tbl) - 1);
      if (ox::FirstChild(ox::FirstChild(node, w::tblPr), kTblpPr)) gap = kFloatingTableGap;
    }
    return gap ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  };
  // The walk visits descendants only, so the root is checked by hand first. If that already found
  // a gap or asked to skip, there is nothing further to look at.
  if (check(root) == ox::WalkStep::Descend) ox::WalkDescendantsUntil(root, check);
  return gap;
}

// A note cut at the end of the section goes on at the same width on every
// later page: no later section lays notes out at another width.
bool HasStableContinuationWidth(const word::WordSection& section, const WordPdfExportOptions& options) {
  const auto& sections = section.Document().Sections();
  // The section is found by address, not by value, since two sections may have equal settings.
  const auto at = std::find_if(sections.begin(), sections.end(),
                               [&](const auto& candidate) { return candidate.get() == &section; });
  // A section that is not in the document's list has no known followers and counts as stable.
  if (at == sections.end()) return true;
  const double width = GetNativeFootnoteSectionWidth(section, options);
  // For the last section the range is empty, which gives true. After a section 468 points wide,
  // one of 468.0005 passes and one of 451 does not.
  return std::all_of(std::next(at), sections.end(), [&](const auto& later) {
    return std::abs(GetNativeFootnoteSectionWidth(*later, options) - width) < kWidthTolerance;
  });
}

// The paragraphs of one section's page notes and their decoration stories
// are laid out together: InvalidDataError past the limit.
void CheckCompositionSize(const NativeSectionNotes& notes, const NativeNoteStories& stories,
                          const WordPdfExportOptions& options) {
  std::size_t paragraphs = 0;
  const auto count = [&](pugi::xml_node root) {
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      if (!ox::Is(node, w::p)) return true;
      options.CancellationToken.ThrowIfCancellationRequested();
      // The count is raised before the comparison, so exactly 100000 paragraphs pass and the next
      // one throws. The total runs over all notes and stories of the section, not over each note.
      if (++paragraphs > kMaxCompositionParagraphs) throw core::InvalidDataError(kCompositionLimitMessage);
      // The walk also goes on below a counted paragraph, so paragraphs nested in it are counted
      // too.
      return true;
    });
  };
  for (const NativeCollectedNote& note : notes.Footnotes) count(note.Note);
  for (const pugi::xml_node story :
       {stories.Separator, stories.ContinuationSeparator, stories.ContinuationNotice})
    if (story) count(story);
}

// What the plain form of a footnote leaves out: pictures, objects,
// embedded documents, references and equations.
void ReportFallbackContent(pugi::xml_node note, WordPdfExportOptions& options) {
  // The walk ends at the first such element, so a note leads to one warning call however many
  // pictures or objects it holds.
  const bool omits = !ox::WalkDescendantsUntil(note, [](pugi::xml_node node) {
    const bool shown = ox::Is(node, w::drawing) || ox::Is(node, kPict) || ox::Is(node, kObject) ||
                       ox::Is(node, kAltChunk) || ox::Is(node, w::footnoteReference) ||
                       ox::Is(node, w::endnoteReference) || ox::Is(node, ox::names::m::oMath);
    return shown ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (omits) AddNativeExportWarning(options, kContentOmittedCode, "footnote", kContentOmittedMessage);
}

// The plain form drops what the note's paragraphs ask of the layout:
// stored field results that are missing, frames and bar tabs are reported
// for each of them.
void RecordPlainNoteDiagnostics(word::WordDocument& document, pugi::xml_node note,
                                WordPdfExportOptions& options, const std::string& source) {
  ox::WalkDescendants(note, [&](pugi::xml_node node) {
    if (!ox::Is(node, w::p)) return true;
    const word::WordParagraph paragraph(document, node);
    RecordNativeFieldResultDiagnostics(paragraph, &options, false, source);
    RecordNativeParagraphFrameDiagnostics(paragraph, &options, source);
    RecordNativeParagraphBarTabDiagnostics(paragraph, &options, source, true);
    return true;
  });
}

// A note the note flow cannot hold shows as one paragraph: its label
// raised, then its visible text.
void RenderPlainNote(INativePdfFlow& flow, const NativeCollectedNote& note) {
  const std::u16string text = NormalizeNativeDirectText(note.Text());
  // Empty text counts as blank too, because all_of is true for an empty range.
  const bool blank = std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
  flow.Paragraph(
      [&](pdf::PdfParagraph& paragraph) {
        pdf::PdfTextRunParameters label;
        label.text = note.Label;
        label.baseline = pdf::PdfTextBaseline::Superscript;
        paragraph.AddRun(pdf::PdfTextRun::Create(label));
        // Without this return a blank note would end in a stray space after its label. Otherwise
        // the runs are the raised label, one space and the text, so label 3 and text "See above"
        // read as a raised 3 followed by " See above".
        if (blank) return;
        paragraph.AddRun(pdf::PdfTextRun::Normal(u" "));
        paragraph.AddRun(pdf::PdfTextRun::Normal(text));
      },
      pdf::PdfAlign::Left, std::nullopt, nullptr);
}

// Every paragraph inside the note, as paragraphs of the document.
std::vector<word::WordParagraph> NoteParagraphs(word::WordDocument& document, pugi::xml_node note) {
  std::vector<word::WordParagraph> paragraphs;
  ox::WalkDescendants(note, [&](pugi::xml_node node) {
    // Each paragraph is a view over the note's own node in document order, with paragraphs inside
    // tables included.
    if (ox::Is(node, w::p)) paragraphs.emplace_back(document, node);
    return true;
  });
  return paragraphs;
}

}  // namespace

std::optional<std::string> GetNativePageFootnoteBodyProfileGap(const word::WordSection& anySection,
                                                               const WordPdfExportOptions& options) {
  // Covers every section of the document, whichever one is passed in. The first gap in section
  // order is returned, with a section's column count tested before its elements.
  for (const auto& section : anySection.Document().Sections()) {
    if (section->ColumnCount().value_or(1) > 1) return kMultiColumnGap;
    if (std::optional<std::string> gap = GetNativePageFootnoteElementProfileGap(*section, options))
      return gap;
  }
  return std::nullopt;
}

std::optional<std::string> GetNativePageFootnoteElementProfileGap(const word::WordSection& section,
                                                                  const WordPdfExportOptions& options) {
  for (const pugi::xml_node element : section.BodyElements()) {
    options.CancellationToken.ThrowIfCancellationRequested();
    if (std::optional<std::string> gap = FindBodyGap(section.Document(), element)) return gap;
  }
  return std::nullopt;
}

bool TryPrepareNativePageFootnotes(INativePdfFlow& sectionFlow, const word::WordSection& section,
                                   const NativeSectionNotes& notes, const pdf::PdfPageSize& pageSize,
                                   NativeNoteContext& context, const NativeNoteRendering& rendering) {
  // Cleared before any return, so sources of an earlier section cannot be taken for this one's
  // when there are no footnotes or the notes fall back.
  context.PageFootnotes.clear();
  if (notes.Footnotes.empty()) return true;
  word::WordDocument& document = section.Document();
  // The outer optional tells whether the body was examined, the inner one holds the gap if there
  // is one. The answer covers the whole document, so later sections using the same context reuse
  // it.
  if (!context.BodyGap) context.BodyGap = GetNativePageFootnoteBodyProfileGap(section, rendering.Options);
  const bool stable = HasStableContinuationWidth(section, rendering.Options);
  bool eligible = !*context.BodyGap && stable && section.ColumnCount().value_or(1) <= 1;
  for (const NativeNoteReference& reference : notes.FootnoteReferences) {
    rendering.Options.CancellationToken.ThrowIfCancellationRequested();
    // Once eligible is false the test is short-circuited, while the loop still runs on and honours
    // cancellation.
    eligible = eligible && CanProjectReference(reference);
  }
  for (const NativeCollectedNote& note : notes.Footnotes)
    eligible = eligible && CanProjectNativePageNote(document, note.Note, rendering);
  const NativeNoteStories stories = ResolveNativePageFootnoteStories(document, context);
  const pugi::xml_node notice = stories.ContinuationNotice;
  // A missing story does not count against the section. Separators have defaults, so in practice
  // this concerns the notice.
  for (const pugi::xml_node story : {stories.Separator, stories.ContinuationSeparator, notice})
    eligible = eligible && (!story || CanProjectNativePageNote(document, story, rendering));
  if (!eligible) {
    // The body gap takes precedence over the unstable width. When neither applies, a reference,
    // note or story was refused and the fallback is reported without a reason.
    context.Numbering.ReportPlacementFallback(*context.BodyGap ? *context.BodyGap
                                              : stable         ? std::nullopt
                                                       : std::optional<std::string>(kUnstableWidthGap));
    // Nothing has been defined in the section flow yet, and PageFootnotes is still empty.
    return false;
  }
  // Comes before the first DefineFootnote, so exceeding the limit throws without leaving some of
  // the notes defined.
  CheckCompositionSize(notes, stories, rendering.Options);
  // Recorded here and not in the builders below, so the reports do not depend on when or how often
  // a builder is called.
  for (const NativeCollectedNote& note : notes.Footnotes)
    RecordNativeNoteBarTabDiagnostics(document, note.Note, rendering.Options);
  for (const pugi::xml_node story : {stories.Separator, stories.ContinuationSeparator, notice})
    if (story) RecordNativeNoteBarTabDiagnostics(document, story, rendering.Options);

  pdf::PdfFootnoteOptions options;
  const std::optional<word::WordFootnotePosition> position = word::WordFootnoteSettings(section).Position();
  // An unset position, like any other than BeneathText, puts the notes at the page bottom.
  options.Placement = position == word::WordFootnotePosition::BeneathText
                          ? pdf::PdfFootnotePlacement::BeneathText
                          : pdf::PdfFootnotePlacement::PageBottom;
  // The builders capture by reference, local variables such as stories included, so they may be
  // called only while this function is running. Decoration stories are rendered without a label.
  options.BuildSeparator = [&](pdf::PdfContentBuilder& content) {
    RenderNativeNoteParagraphs(*CreateNativeNoteFlow(content, pageSize), document, stories.Separator,
                               std::nullopt, context, rendering);
  };
  options.BuildContinuationSeparator = [&](pdf::PdfContentBuilder& content) {
    RenderNativeNoteParagraphs(*CreateNativeNoteFlow(content, pageSize), document,
                               stories.ContinuationSeparator, std::nullopt, context, rendering);
  };
  // Without a notice the builder stays unset, which leaves the options with no notice to draw.
  if (notice) {
    options.BuildContinuationNotice = [&](pdf::PdfContentBuilder& content) {
      RenderNativeNoteParagraphs(*CreateNativeNoteFlow(content, pageSize), document, notice, std::nullopt,
                                 context, rendering);
    };
  }
  // Space is held for the notice only when the document has one and does not use the modern
  // layout.
  options.AlwaysReserveContinuationNotice = notice && !UsesModernNativeWordLayout(document);
  for (const NativeCollectedNote& note : notes.Footnotes) {
    const auto definition = sectionFlow.DefineFootnote(
        [&](pdf::PdfContentBuilder& content) {
          const auto flow = CreateNativeNoteFlow(content, pageSize);
          // Set ahead of the paragraphs, so that a link to the note lands at its start.
          flow->Bookmark(GetNativePageNoteDestination(note.Key));
          RenderNativeNoteParagraphs(*flow, document, note.Note, note.Label, context, rendering);
        },
        &options);
    // While the options have no decoration owner, the definition just made is offered as one, so
    // that later notes can share its decorations instead of bringing their own.
    if (!options.DecorationOwner) options.ReuseDecorations(*definition);
    // A key that occurs twice keeps the later source. The entry shares ownership of the definition
    // but holds the section as a plain pointer, so the section must outlive it.
    context.PageFootnotes.insert_or_assign(
        note.Key,
        NativePageFootnoteSource{note.Key, &section, NoteParagraphs(document, note.Note), definition});
  }
  return true;
}

void RenderNativeNotesAfterSection(INativePdfFlow& flow, const word::WordSection& section,
                                   const std::vector<NativeCollectedNote>& notes, NativeNoteContext& context,
                                   const NativeNoteRendering& rendering) {
  if (notes.empty()) return;
  word::WordDocument& document = section.Document();
  // The first note decides the kind for the whole list, so a call must not mix footnotes with
  // endnotes. The early return above guarantees that there is a first note.
  const bool endnotes = notes.front().Key.Kind == NativeNoteKind::Endnote;
  const pugi::xml_node separator = endnotes ? ResolveNativeEndnoteStories(document, context).Separator
                                            : ResolveNativePageFootnoteStories(document, context).Separator;
  // The separator is never empty here, as a default stands in for a missing one. If it cannot be
  // projected it is left out with a warning, and the notes still follow.
  if (CanProjectNativePageNote(document, separator, rendering)) {
    RecordNativeNoteBarTabDiagnostics(document, separator, rendering.Options);
    RenderNativeNoteParagraphs(flow, document, separator, std::nullopt, context, rendering);
  } else {
    AddNativeExportWarning(rendering.Options, kSeparatorOmittedCode, endnotes ? "endnotes" : "footnotes",
                           kSeparatorOmittedMessage);
  }
  for (const NativeCollectedNote& note : notes) {
    rendering.Options.CancellationToken.ThrowIfCancellationRequested();
    // Set before the form is chosen, so references find their destination whether the note is
    // rendered in full or as plain text.
    flow.Bookmark(GetNativePageNoteDestination(note.Key));
    if (CanProjectNativePageNote(document, note.Note, rendering)) {
      RecordNativeNoteBarTabDiagnostics(document, note.Note, rendering.Options);
      RenderNativeNoteParagraphs(flow, document, note.Note, note.Label, context, rendering);
      continue;
    }
    // Needed on the plain path because the text is flattened there and the layout requests of the
    // note's paragraphs are lost.
    RecordPlainNoteDiagnostics(document, note.Note, rendering.Options, endnotes ? "endnote" : "footnote");
    if (endnotes) {
      // An endnote in plain form is reported each time; a footnote is reported only if it holds
      // content that the plain text leaves out.
      AddNativeExportWarning(rendering.Options, kEndnoteApproximatedCode, "endnote",
                             kEndnoteApproximatedMessage);
    } else {
      ReportFallbackContent(note.Note, rendering.Options);
    }
    RenderPlainNote(flow, note);
  }
}

}  // namespace marlune::convert
