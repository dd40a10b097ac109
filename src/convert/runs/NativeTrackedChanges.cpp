/*
 * Makes tracked revisions visible in the markup view and counts them for a warning in the final
 * view. A run's revision is found from its ancestors; a copy in the document's scratch tree then
 * gets the revision colour, a strike or underline and readable deleted text, and a new facade is
 * put over that copy. GetNativeVisibleRevisionContainer tells a run walk which revision containers
 * to enter, so that deleted runs can be collected for marking.
 */
#include "convert/runs/NativeTrackedChanges.h"

#include <string>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kDeletedText{"w:delText"};
constexpr ox::QName kStrike{"w:strike"};
constexpr ox::QName kDoubleStrike{"w:dstrike"};
constexpr ox::QName kSpace{"xml:space"};
constexpr const char* kRevisionColor = "C00000";

// A move counts as an insertion where the text arrives and as a deletion where it left.
bool IsInsertionLike(pugi::xml_node element) {
  return ox::Is(element, w::ins) || ox::Is(element, w::moveTo);
}
bool IsDeletionLike(pugi::xml_node element) {
  return ox::Is(element, w::del) || ox::Is(element, w::moveFrom);
}

// Looks up the first match afresh after each removal, so a removed node is not used to step on,
// and repeated elements of the kind all go.
void RemoveAll(pugi::xml_node parent, ox::QName kind) {
  while (pugi::xml_node child = ox::FirstChild(parent, kind)) parent.remove_child(child);
}

struct Revision {
  bool Deleted = false;
  bool Inserted = false;
};

// The revisions the run stands in, up to its paragraph.
Revision RevisionOf(pugi::xml_node run) {
  // Both flags can be set: a run in a w:del within a w:ins is Deleted and Inserted, and the
  // marking then treats it as a deletion.
  Revision revision;
  for (pugi::xml_node ancestor = ox::ParentElement(run); ancestor && !ox::Is(ancestor, w::p);
       ancestor = ox::ParentElement(ancestor)) {
    revision.Deleted = revision.Deleted || IsDeletionLike(ancestor);
    revision.Inserted = revision.Inserted || IsInsertionLike(ancestor);
  }
  return revision;
}

// Deleted text of a copied run, made visible.
void ShowDeletedText(pugi::xml_node copy) {
  for (pugi::xml_node text : ox::ChildElementList(copy)) {
    if (!ox::Is(text, kDeletedText)) continue;
    // The new w:t goes in right after the w:delText before that is removed, so the text keeps its
    // place among the run's other children.
    pugi::xml_node visible = copy.insert_child_after(w::t.text, text);
    ox::SetAttribute(visible, kSpace, "preserve");
    visible.text().set(text.text().get());
    copy.remove_child(text);
  }
}

// The revision colour, and the strike of a deletion or the underline of an
// insertion, in a copied run's properties.
void MarkProperties(pugi::xml_node copy, bool deleted) {
  pugi::xml_node properties = ox::FirstChild(copy, w::rPr);
  // w:rPr has to come first in a run, so a missing one is prepended rather than appended.
  if (!properties) properties = ox::PrependElement(copy, w::rPr);
  RemoveAll(properties, w::color);
  ox::SetAttribute(ox::AppendElement(properties, w::color), w::val, kRevisionColor);
  if (deleted) {
    // Both kinds of strike go, so a run that was double-struck, or had its strike switched off,
    // ends with one plain strike.
    RemoveAll(properties, kStrike);
    RemoveAll(properties, kDoubleStrike);
    ox::AppendElement(properties, kStrike);
  } else {
    RemoveAll(properties, w::u);
    ox::SetAttribute(ox::AppendElement(properties, w::u), w::val, "single");
  }
}

// A content view of a run in a revision keeps its own content, its deleted
// text made visible, over a run that holds the marked properties.
word::WordParagraph MarkContentView(const word::WordParagraph& view, const Revision& revision) {
  // The marked run holds properties alone and the content is a separate copy, so the view's own
  // nodes stay unchanged and what a field or picture split cut away does not come back.
  pugi::xml_document& scratch = view.Document().Scratch();
  const pugi::xml_node marked = ox::AppendElement(scratch, w::r);
  if (const pugi::xml_node properties = ox::FirstChild(view.Run(), w::rPr))
    ox::AppendCopy(marked, properties);
  MarkProperties(marked, revision.Deleted);
  const pugi::xml_node content = scratch.append_copy(view.ContentViewRun());
  if (revision.Deleted) ShowDeletedText(content);
  word::WordParagraph facade = word::WordParagraph::ForRun(view.Document(), view.Paragraph(), marked);
  facade.SetHyperlink(view.HyperlinkElement());
  return facade.CreateContentView(content, view.VisibleSourceRunChildren());
}

}  // namespace

pugi::xml_node GetNativeVisibleRevisionContainer(pugi::xml_node element) {
  if (IsInsertionLike(element)) return element;
  if (IsDeletionLike(element) && CurrentNativeTrackedChangeView() == WordPdfTrackedChangeView::Markup) {
    return element;
  }
  return {};
}

pugi::xml_node ApplyNativeTrackedChangeMarkup(word::WordDocument& document, pugi::xml_node run) {
  if (CurrentNativeTrackedChangeView() == WordPdfTrackedChangeView::Final) return run;
  // The ancestors are read from the original run, because the copy in the scratch tree no longer
  // stands in its revision container.
  const Revision revision = RevisionOf(run);
  if (!revision.Deleted && !revision.Inserted) return run;
  pugi::xml_node copy = document.Scratch().append_copy(run);
  if (revision.Deleted) ShowDeletedText(copy);
  MarkProperties(copy, revision.Deleted);
  return copy;
}

void ApplyNativeTrackedChangeMarkup(std::vector<word::WordParagraph>& runs) {
  if (CurrentNativeTrackedChangeView() == WordPdfTrackedChangeView::Final) return;
  for (word::WordParagraph& run : runs) {
    if (!run.Run()) continue;
    // Content views are handled first: copying the whole source run, as below, would bring back
    // the content the view leaves out.
    if (run.ContentViewRun()) {
      const Revision revision = RevisionOf(run.Run());
      if (revision.Deleted || revision.Inserted) run = MarkContentView(run, revision);
      continue;
    }
    const pugi::xml_node marked = ApplyNativeTrackedChangeMarkup(run.Document(), run.Run());
    // An equal node means that the run stands in no revision, so its facade stays.
    if (marked == run.Run()) continue;
    word::WordParagraph copy = word::WordParagraph::ForRun(run.Document(), run.Paragraph(), marked);
    copy.SetHyperlink(run.HyperlinkElement());
    run = std::move(copy);
  }
}

void ReportNativeTrackedChanges(word::WordDocument& document, WordPdfExportOptions& options) {
  if (options.TrackedChanges != WordPdfTrackedChangeView::Final) return;
  ox::Part& main = document.MainDocumentPartRoot();
  std::vector<pugi::xml_node> roots;
  if (pugi::xml_node body = ox::FirstChild(main.Root(), w::body)) roots.push_back(body);
  for (std::string_view type : {ox::RelationshipTypes::kHeader, ox::RelationshipTypes::kFooter,
                                ox::RelationshipTypes::kFootnotes, ox::RelationshipTypes::kEndnotes}) {
    for (ox::Part* part : main.PartsOfType(type)) {
      if (pugi::xml_node root = part->Root()) roots.push_back(root);
    }
  }
  long insertions = 0;
  long deletions = 0;
  for (pugi::xml_node root : roots) {
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      // Counts containers, not runs: one w:ins around three runs adds 1, and a move with one
      // w:moveFrom and one w:moveTo adds 1 to each count.
      if (IsInsertionLike(node)) ++insertions;
      if (IsDeletionLike(node)) ++deletions;
      return true;
    });
  }
  if (insertions == 0 && deletions == 0) return;
  AddNativeExportWarning(options, "tracked-revisions-projected", "tracked changes",
                         "Tracked changes (" + std::to_string(insertions) + " insertion(s) and " +
                             std::to_string(deletions) +
                             " deletion(s)) are shown as the final document: insertions are current text and "
                             "deleted text is omitted. Set TrackedChanges to Markup to show the revisions.");
}

}  // namespace marlune::convert
