/*
 * Decides which bookmark names the links inside a document can jump to, and warns about anchors
 * that lead nowhere. A first pass over the raw XML of the stories gathers the bookmark names and
 * ends the work early when no link has an anchor. A second pass goes section by section: Collector
 * walks the elements, and NoteCollector hands it the cited notes, so body and notes fill the same
 * lists. Links are reported last, because a link may point forward to a bookmark in a later
 * section and the set of destinations must be complete by then.
 */
#include "convert/links/NativeBookmarkTargets.h"

#include <set>
#include <span>
#include <utility>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteReferences.h"
#include "convert/notes/NativeNoteWidth.h"
#include "convert/paragraphs/NativeEmptySectionMarks.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/textboxes/NativeTextBoxPanels.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/IsBlankUtf8.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/notes/WordNoteIndex.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/sections/WordBlockContent.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace types = ox::RelationshipTypes;

// A missing anchor and a blank one both give none, so callers need one test only. The result is a
// view of the attribute's text: copy it before keeping it.
std::optional<std::string_view> NonBlankAnchor(pugi::xml_node hyperlink) {
  const auto anchor = ox::Attribute(hyperlink, w::anchor);
  if (!anchor || core::text::IsBlankUtf8(*anchor)) return std::nullopt;
  return anchor;
}

// The roots of the stories links can stand in: the body, every header and
// footer, the notes.
std::vector<pugi::xml_node> StoryRoots(word::WordDocument& document) {
  // Header and footer parts are taken whether or not a section shows them. A bookmark in an unused
  // header thus still counts as existing, and a link to it gets the unprojected warning, not the
  // missing one.
  ox::Part& main = document.MainDocumentPartRoot();
  std::vector<pugi::xml_node> roots{main.Root()};
  for (const std::string_view type : {types::kHeader, types::kFooter, types::kFootnotes, types::kEndnotes}) {
    for (ox::Part* part : main.PartsOfType(type)) roots.push_back(part->Root());
  }
  return roots;
}

// One list being walked, with what holds for its elements: whether their
// bookmarks become destinations, and the nesting they stand in.
struct Frame {
  // Set for a list made by Visit, which lives as long as its frame; null for the caller's list,
  // which must outlive the walk. It is held by pointer so that Elements still refers to the same
  // list after the frame is moved into the stack.
  std::unique_ptr<NativeElementList> Owned;
  std::span<const std::unique_ptr<word::WordElement>> Elements;
  std::size_t Next = 0;
  bool Projectable = false;
  // How many text boxes, tables and block controls enclose the elements. An inner frame starts
  // from its parent's counts, and only the kind being entered goes up by one.
  std::int32_t TextBoxes = 0;
  std::int32_t Tables = 0;
  std::int32_t Controls = 0;
};

// A cell that continues a merge, across or down, is covered by the cell that starts it, so the
// walk passes it over and does not take its content as shown.
bool ContinuesMerge(const word::WordTableCell& cell) {
  return cell.HorizontalMerge() == word::WordCellMerge::Continue ||
         cell.VerticalMerge() == word::WordCellMerge::Continue;
}

// The walk that sorts what a section shows into the paragraphs and links
// whose links are checked and the bookmarks written as destinations.
class Collector {
 public:
  // Without text boxes in the document, none is looked for.
  Collector(WordPdfExportOptions* options, bool textBoxes) : options_(options), textBoxes_(textBoxes) {}

  // Goes depth first, in document order. For a paragraph, a table and a paragraph, the table
  // pushes a frame with its cells' elements, that frame runs to its end and is popped, and the
  // last paragraph is visited in the outer frame. Nothing is cleared between calls, so the results
  // of sections, stories and notes add up.
  void Collect(std::span<const std::unique_ptr<word::WordElement>> elements, bool projectable) {
    // An explicit stack: tables and controls nest 128 deep each, text
    // boxes 16.
    std::vector<Frame> stack;
    stack.push_back({nullptr, elements, 0, projectable});
    while (!stack.empty()) {
      // Popping also destroys the elements an inner frame owns, so nothing kept in the results may
      // point to them.
      if (stack.back().Next == stack.back().Elements.size()) {
        stack.pop_back();
        continue;
      }
      const Frame& frame = stack.back();
      // Next moves on before the visit, so that the walk resumes at the following sibling once an
      // inner frame ends. The reference to the frame must not be used after the push below, which
      // may reallocate the stack.
      const word::WordElement* element = frame.Elements[stack.back().Next++].get();
      if (options_ != nullptr) options_->CancellationToken.ThrowIfCancellationRequested();
      if (element == nullptr) continue;
      // Visit changes only this copy of the state, so a paragraph after a table is still
      // projectable although the table's cells are not.
      Frame inner{nullptr, {}, 0, frame.Projectable, frame.TextBoxes, frame.Tables, frame.Controls};
      NativeElementList content = Visit(*element, inner);
      if (content.empty()) continue;
      inner.Owned = std::make_unique<NativeElementList>(std::move(content));
      inner.Elements = *inner.Owned;
      stack.push_back(std::move(inner));
    }
  }

  // Takes a raw node, for the mark of an empty section, and reads only the bookmarks that are its
  // direct children.
  void AddProjectedNames(pugi::xml_node paragraph) {
    for (const pugi::xml_node start : ox::ElementChildren(paragraph, w::bookmarkStart)) {
      const auto name = ox::Attribute(start, w::name);
      if (name && !core::text::IsBlankUtf8(*name)) projected_.emplace(*name);
    }
  }

  const std::vector<pugi::xml_node>& Checked() const noexcept { return checked_; }
  const std::vector<word::WordHyperLink>& Links() const noexcept { return links_; }
  // Moves the set out, so call it once, after the last Collect. The checked paragraphs and the
  // links stay readable.
  std::unordered_set<std::string> TakeProjected() { return std::move(projected_); }

 private:
  core::CancellationToken Token() const {
    return options_ != nullptr ? options_->CancellationToken : core::CancellationToken();
  }

  // What the element holds for the walk to go through next, with inner set
  // to where it stands; the element's own paragraph is taken here.
  NativeElementList Visit(const word::WordElement& element, Frame& inner) {
    // Left empty, the list tells Collect that there is nothing to enter, and no frame is pushed
    // whatever was changed in inner.
    NativeElementList content;
    switch (element.Kind()) {
      case word::WordElementKind::Paragraph:
        return VisitParagraph(static_cast<const word::WordParagraph&>(element), inner);
      case word::WordElementKind::HyperLink:
        // A link that is an element of its own is copied, since the element may be freed with its
        // frame. It is reported from links_ and not through a paragraph's runs.
        links_.push_back(static_cast<const word::WordHyperLink&>(element));
        break;
      case word::WordElementKind::TableOfContent: {
        // Only its title paragraph is written; its stored entries are not.
        const auto& contents = static_cast<const word::WordTableOfContent&>(element);
        // The title keeps the state of the contents block, so in the body its bookmarks become
        // destinations.
        if (std::optional<word::WordParagraph> title = contents.TitleParagraph())
          content.push_back(std::make_unique<word::WordParagraph>(std::move(*title)));
        break;
      }
      case word::WordElementKind::Table: {
        // Tables counts the enclosing tables: the outermost is tested with 0, a table in one of
        // its cells with 1. The test stands before the link check, so a table without links is
        // held to the limit too.
        EnsureNativeTableDepth(inner.Tables);
        const auto& table = static_cast<const word::WordTable&>(element);
        // Cell bookmarks write no destinations: a table without a link has
        // nothing to report.
        if (!ox::FirstDescendant(table.Element(), w::hyperlink)) break;
        word::WordTable view(table.Document(), table.Element(), true, false);
        for (word::WordTableRow* row : view.Rows()) {
          for (word::WordTableCell* cell : row->GetCells(true)) {
            if (ContinuesMerge(*cell)) continue;
            for (auto& cellElement :
                 EnumerateNativeStructuredContentElements(cell->GetWordElements(), 0, Token()))
              content.push_back(std::move(cellElement));
          }
        }
        // Holds for everything below the cells, nested controls and tables included, because inner
        // frames copy it and no step of the walk sets it back to true.
        inner.Projectable = false;
        ++inner.Tables;
        break;
      }
      case word::WordElementKind::StructuredDocumentTag:
      case word::WordElementKind::CoverPage: {
        const auto& control = static_cast<const word::WordBlockControl&>(element);
        // Unlike a table, a control leaves Projectable as it is: its paragraphs write destinations
        // in the body and none inside a table cell.
        EnsureNativeContentControlDepth(inner.Controls);
        // A control shown as its property's value does not show its content.
        if (element.Kind() == word::WordElementKind::StructuredDocumentTag &&
            TryGetNativeStructuredBlockPropertyValue(control.Document(), control.Element()))
          break;
        content = CollapseNativeParagraphElements(word::WordDocumentTraversal::GetBlockContentElements(
            control.Document(), control.Element(), Token()));
        ++inner.Controls;
        break;
      }
      default:
        break;
    }
    return content;
  }

  // Takes the paragraph; its visible text boxes' paragraphs follow, whose
  // bookmarks are never written as destinations.
  NativeElementList VisitParagraph(const word::WordParagraph& paragraph, Frame& inner) {
    NativeElementList boxes;
    if (!paragraph.Paragraph()) return boxes;
    bool links = false;
    bool textBoxes = false;
    if (textBoxes_) {
      // Properties hold neither: they are not walked. The walk meets
      // elements only, so each is named once.
      ox::WalkDescendantsUntil(paragraph.Paragraph(), [&](pugi::xml_node node) {
        const char* name = node.name();
        if (ox::SameNameText(name, w::rPr.text) || ox::SameNameText(name, w::pPr.text))
          return ox::WalkStep::Skip;
        links = links || ox::SameNameText(name, w::hyperlink.text);
        textBoxes = textBoxes || ox::SameNameText(name, w::txbxContent.text);
        // Once both are found, no further node can change the answer, so the walk ends.
        return links && textBoxes ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
    } else {
      links = ox::FirstDescendant(paragraph.Paragraph(), w::hyperlink);
    }
    // Only paragraphs holding a link are read again for reports.
    if (links) checked_.push_back(paragraph.Paragraph());
    // Must come before Projectable is cleared for the boxes below: the paragraph's own bookmarks
    // still count when only its text box is excluded.
    if (inner.Projectable) AddProjected(paragraph);
    // Most paragraphs hold no text box: their runs are not read.
    if (!textBoxes) return boxes;
    const word::WordParagraph whole(paragraph.Document(), paragraph.Paragraph());
    for (const word::WordTextBox& box : GetNativeVisibleTextBoxes(whole, GetNativeRuns(whole, false))) {
      // The box counts itself here: an outermost box is tested with 1, a box inside it with 2.
      EnsureNativeTextBoxDepth(inner.TextBoxes + 1);
      for (word::WordParagraph& boxParagraph : GetNativeTextBoxParagraphs(box))
        boxes.push_back(std::make_unique<word::WordParagraph>(std::move(boxParagraph)));
    }
    inner.Projectable = false;
    ++inner.TextBoxes;
    return boxes;
  }

  // The parts of a paragraph split at its breaks keep its direct bookmarks,
  // and each part writes its own.
  void AddProjected(const word::WordParagraph& paragraph) {
    for (std::string& name : GetNativeParagraphBookmarkNames(paragraph)) projected_.insert(std::move(name));
  }

  // May be null. Collect then makes no cancellation test of its own, and Token gives a default
  // token.
  WordPdfExportOptions* options_;
  bool textBoxes_;
  // Nodes and not elements, since elements are freed with their frames while the XML tree stays
  // with the document.
  std::vector<pugi::xml_node> checked_;
  std::vector<word::WordHyperLink> links_;
  std::unordered_set<std::string> projected_;
};

// The notes the section's visible text and active headers and footers
// cite, each with the section it is rendered after, once per pair: of those
// holding a bookmark or an internal link (linked), the notes rendered in
// full are walked as the body is.
class NoteCollector {
 public:
  // With null options the reference is bound to ownOptions_, so the rendering check has an options
  // object in either case. The document, numbering, defaults and collector are held by reference
  // and must outlive this object.
  NoteCollector(word::WordDocument& document, WordPdfExportOptions* options,
                const NativeNoteNumbering& numbering, NativeFontMap* fontMap,
                const NativeDocumentDefaults& defaults, Collector& collector,
                std::unordered_set<const void*> linked)
      : linked_(std::move(linked)),
        document_(document),
        options_(options != nullptr ? *options : ownOptions_),
        numbering_(numbering),
        fontMap_(fontMap),
        defaults_(defaults),
        collector_(collector),
        index_(document.Package().MainDocumentPart()) {}

  void Collect(const word::WordSection& section, const NativeElementList& elements,
               const std::vector<const word::WordHeaderFooter*>& stories) {
    // Without such notes nothing here could add a destination or a warning, so the search for
    // references is saved.
    if (linked_.empty()) return;
    const auto cite = [&](pugi::xml_node reference) {
      CollectNote(section, reference);
      return true;
    };
    EnumerateNativeElementNoteReferences(elements, cite);
    for (const word::WordHeaderFooter* story : stories)
      EnumerateNativeElementNoteReferences(CollapseNativeParagraphElements(story->GetWordElements()), cite);
  }

 private:
  void CollectNote(const word::WordSection& section, pugi::xml_node reference) {
    const bool footnote = ox::Is(reference, w::footnoteReference);
    const std::optional<std::int64_t> id = ox::ReadLenientInteger(reference, w::id);
    const pugi::xml_node note = footnote ? index_.FindFootnote(id) : index_.FindEndnote(id);
    if (!note) return;
    const auto& sections = document_.Sections();
    // A footnote belongs to the section that cites it, and so does an endnote unless endnotes are
    // gathered at the document's end. In that case an endnote cited in sections 1 and 2 of 3 gives
    // the pair with section 3 twice and is walked once.
    const word::WordSection& noteSection =
        !footnote && numbering_.EndnotesAtDocumentEnd() ? *sections.back() : section;
    // The pair is recorded before the rendering check below, so a note that fails it is not tried
    // again for this section. Another section has its own width and gets its own try.
    if (!linked_.contains(note.internal_object()) ||
        !seen_.insert({note.internal_object(), &noteSection}).second)
      return;
    // A copy, so that the section set for this note does not stay in the defaults shared by the
    // others.
    NativeDocumentDefaults defaults = defaults_;
    defaults.NoteContentSection = &noteSection;
    const NativeNoteRendering rendering{noteSection, options_, defaults, fontMap_,
                                        GetNativeNoteWidth(noteSection, options_)};
    if (!CanProjectNativePageNote(document_, note, rendering)) return;
    // The note starts at depth zero with destinations allowed, like the body. References to
    // further notes inside it are not followed.
    collector_.Collect(GetNativeNoteElements(document_, note), true);
  }

  std::unordered_set<const void*> linked_;
  word::WordDocument& document_;
  WordPdfExportOptions ownOptions_;
  WordPdfExportOptions& options_;
  const NativeNoteNumbering& numbering_;
  NativeFontMap* fontMap_;
  const NativeDocumentDefaults& defaults_;
  Collector& collector_;
  word::WordNoteIndex index_;
  std::set<std::pair<const void*, const word::WordSection*>> seen_;
};

}  // namespace

// Names are compared exactly, case included. A bookmark that exists only in a table cell gives
// none, because only the projected names are asked.
std::optional<std::string> NativeBookmarkTargets::Resolve(std::string_view anchor) const {
  if (core::text::IsBlankUtf8(anchor)) return std::nullopt;
  const std::string name(anchor);
  if (!projectedNames_.contains(name)) return std::nullopt;
  return name;
}

// The address is tested first, as a link with an absolute one leaves the document even if it also
// has an anchor. Take two links to a bookmark that stands only in a table cell: the first gives
// the unprojected warning, the second is silent because reported_ holds the name.
void NativeBookmarkTargets::Report(const word::WordHyperLink& hyperlink) {
  if (GetNativeHyperLinkUri(hyperlink)) return;
  const std::optional<std::string_view> anchor = NonBlankAnchor(hyperlink.Element());
  if (!anchor) return;
  const std::string name(*anchor);
  if (projectedNames_.contains(name) || options_ == nullptr) return;
  if (!reported_.insert(name).second) return;
  if (documentNames_.contains(name)) {
    AddNativeExportWarning(
        *options_, "native-bookmark-target-unprojected", "hyperlink",
        "Internal link target '" + name +
            "' exists in the Word document but its source story or bookmark position is not "
            "projected as a PDF destination. The visible link text is retained without "
            "navigation.");
  } else {
    AddNativeExportWarning(
        *options_, "native-bookmark-target-missing", "hyperlink",
        "Internal link target '" + name +
            "' was not found in the source stories inspected for conversion. The visible link "
            "text is retained without navigation.");
  }
}

std::optional<NativeBookmarkTargets> CreateNativeBookmarkTargets(word::WordDocument& document,
                                                                 WordPdfExportOptions* options,
                                                                 const NativeNoteNumbering& numbering,
                                                                 NativeFontMap* fontMap,
                                                                 NativeDocumentDefaults defaults) {
  const std::vector<pugi::xml_node> roots = StoryRoots(document);
  // Set by any link with a non-blank anchor, even one that also has an absolute address; Report
  // sorts those out later.
  bool internalLinks = false;
  std::unordered_set<std::string> documentNames;
  // The notes that hold a bookmark or an internal link.
  std::unordered_set<const void*> linkedNotes;
  bool textBoxes = false;
  for (const pugi::xml_node root : roots) {
    const bool notes = ox::Is(root, w::footnotes) || ox::Is(root, w::endnotes);
    // The walk meets elements only, so each is named once.
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      const char* name = node.name();
      const bool link = ox::SameNameText(name, w::hyperlink.text) && NonBlankAnchor(node);
      const bool bookmark = ox::SameNameText(name, w::bookmarkStart.text);
      textBoxes = textBoxes || ox::SameNameText(name, w::txbxContent.text);
      internalLinks = internalLinks || link;
      if (bookmark) {
        const auto name = ox::Attribute(node, w::name);
        if (name && !core::text::IsBlankUtf8(*name)) documentNames.emplace(*name);
      }
      // The note is remembered by the identity of its node, which NoteCollector compares with the
      // node it finds for a reference.
      if (notes && (link || bookmark))
        linkedNotes.insert(ox::NearestAncestor(node, {w::footnote, w::endnote}).internal_object());
      return true;
    });
  }
  // The section walk, with its depth limits and cancellation tests, is skipped for a document
  // without internal links.
  if (!internalLinks) return std::nullopt;

  Collector collector(options, textBoxes);
  NoteCollector notes(document, options, numbering, fontMap, defaults, collector, std::move(linkedNotes));
  for (const auto& section : document.Sections()) {
    const NativeElementList elements = CollapseNativeParagraphElements(section->GetWordElements());
    if (const pugi::xml_node mark = GetNativeEmptySectionMarkSource(*section, elements))
      collector.AddProjectedNames(mark);
    collector.Collect(elements, true);
    // Headers and footers write no destinations; their links are checked.
    const std::vector<const word::WordHeaderFooter*> stories = EnumerateNativeActiveRunningStories(*section);
    for (const word::WordHeaderFooter* story : stories)
      collector.Collect(CollapseNativeParagraphElements(story->GetWordElements()), false);
    notes.Collect(*section, elements, stories);
  }

  NativeBookmarkTargets targets(std::move(documentNames), options, collector.TakeProjected());
  for (const pugi::xml_node element : collector.Checked()) {
    const word::WordParagraph paragraph(document, element);
    // The runs are read again to tell which links show text: a run outside a link, a hidden run or
    // a link with empty text gives no report. A link of several runs may come up more than once,
    // and Report keeps that to one warning per anchor.
    for (const word::WordParagraph& run : GetNativeRuns(paragraph, true)) {
      if (!run.HyperlinkElement() || IsNativeHiddenTextRun(run, &paragraph)) continue;
      const word::WordHyperLink hyperlink(document, element, run.HyperlinkElement(), run.Run());
      if (!hyperlink.Text().empty()) targets.Report(hyperlink);
    }
  }
  for (const word::WordHyperLink& hyperlink : collector.Links())
    if (!hyperlink.Text().empty()) targets.Report(hyperlink);
  return targets;
}

}  // namespace marlune::convert
