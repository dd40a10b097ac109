/*
 * Collects the runs of a paragraph that show, in document order, as facades over the source runs.
 * VisibleRunCollector walks the inline tree with its own stack: runs are filtered through the
 * complex field state, containers are entered, and content controls are entered, replaced by one
 * run of resolved text, or left out. The field state depends on the runs met so far, so hidden
 * simple fields and dropped controls are still reported to it. The collecting functions differ in
 * which controls they let show; CreateNativeResolvedSdtRun builds the scratch run that carries a
 * control's resolved value.
 */
#include "convert/runs/NativeVisibleRuns.h"

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeInlineNesting.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "convert/runs/NativeVisibleRunContent.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The control's first content run in the tree stands for the control, so
// that its formatting, ancestors and control are found from it; the text
// shown is the resolved run's.
word::WordParagraph CreateResolvedControlRun(const word::WordParagraph& paragraph, pugi::xml_node control,
                                             const std::string& text, pugi::xml_node container) {
  const pugi::xml_node resolved = CreateNativeResolvedSdtRun(paragraph.Document().Scratch(), control, text);
  const pugi::xml_node first = ooxml::FirstDescendant(ooxml::FirstChild(control, w::sdtContent), w::r);
  word::WordParagraph facade =
      word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), first);
  facade.SetHyperlink(container);
  return facade.CreateContentView(resolved, ooxml::ChildElementList(resolved));
}

// Bounds the elements the walk steps on in one paragraph, nested ones included; going past it
// throws instead of returning a partial list.
constexpr std::size_t kMaxVisitedElements = 1'000'000;
constexpr ooxml::QName kDir{"w:dir"};
constexpr ooxml::QName kBdo{"w:bdo"};

// What a run holds beside its properties: nothing, only text, or other
// elements too (among which a picture may be).
enum class RunContent { None, Text, Other };

// Stops at the first child that is neither w:rPr nor w:t: [rPr, t, t] gives Text, [t, drawing]
// gives Other, and [rPr] alone gives None.
RunContent InspectContent(pugi::xml_node run) {
  RunContent content = RunContent::None;
  for (pugi::xml_node child : ooxml::ElementChildren(run)) {
    const char* name = child.name();
    if (ooxml::SameNameText(name, w::rPr.text)) continue;
    if (!ooxml::SameNameText(name, w::t.text)) return RunContent::Other;
    content = RunContent::Text;
  }
  return content;
}

// One open container: the child to visit next, the innermost hyperlink around it, and the number
// of containers entered to reach it, 0 for the paragraph itself.
struct Frame {
  pugi::xml_node next;
  pugi::xml_node hyperlink;
  int depth;
};

// Serves a single collection: Collect moves the result out, and neither the field state nor the
// counter is reset. paragraph_ is a reference, so the paragraph must outlive the collector.
class VisibleRunCollector {
 public:
  VisibleRunCollector(const word::WordParagraph& paragraph, bool project, bool controlsAsText = false)
      : paragraph_(paragraph),
        project_(project),
        controlsAsText_(controlsAsText),
        fields_(word::WordComplexFieldRunVisibility::ForParagraph(paragraph.Paragraph())) {}

  bool VisitedControl() const noexcept { return visitedControl_; }

  std::vector<word::WordParagraph> Collect() {
    stack_.push_back({ooxml::FirstElement(paragraph_.Paragraph()), {}, 0});
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      const pugi::xml_node child = frame.next;
      if (!child) {
        stack_.pop_back();
        continue;
      }
      // The frame moves on before Visit, since Enter may push onto stack_ and move the frames in
      // memory, which leaves this reference dangling. Visit takes its arguments by value, so they
      // survive that too.
      frame.next = ooxml::NextElement(child);
      if (++visited_ > kMaxVisitedElements) {
        throw core::InvalidDataError("Word visible run traversal exceeds the PDF export limit.");
      }
      Visit(child, frame.hyperlink, frame.depth);
    }
    return std::move(result_);
  }

 private:
  void Visit(pugi::xml_node child, pugi::xml_node hyperlink, int depth) {
    if (ooxml::Is(child, w::r)) {
      AddRun(child, hyperlink);
    } else if (ooxml::Is(child, w::hyperlink)) {
      Enter(child, child, depth);
    } else if (ooxml::Is(child, w::fldSimple)) {
      // A simple field within the hidden part of a complex field shows nothing, yet its runs are
      // observed so that the field state stays in step with the document.
      if (!fields_.IsVisible()) {
        fields_.ObserveDescendantRuns(child);
      } else {
        Enter(child, hyperlink, depth);
      }
    } else if (ooxml::Is(child, w::sdt)) {
      VisitControl(child, hyperlink, depth);
    } else if (IsNativeEnteredInlineContainer(child)) {
      Enter(child, hyperlink, depth);
    }
  }

  void VisitControl(pugi::xml_node control, pugi::xml_node hyperlink, int depth) {
    // Set even when the control ends up showing nothing, because another projection mode could
    // give different runs for the same paragraph.
    visitedControl_ = true;
    const pugi::xml_node content = ooxml::FirstChild(control, w::sdtContent);
    // Projection is tried before the simple text case. Text controls and check boxes keep their
    // stored runs with their formatting; the other projectable kinds become one run of their
    // display value.
    if (project_ && CanProjectNativeInlineContentControl(control)) {
      if (!fields_.IsVisible()) {
        fields_.ObserveDescendantRuns(control);
      } else if (GetNativeSdtText(control) ||
                 ooxml::FirstChild(ooxml::FirstChild(control, w::sdtPr), ooxml::names::w14::checkbox)) {
        Enter(content, hyperlink, depth);
      } else {
        AddResolvedRun(control, GetNativeContentControlDisplayValue(control), hyperlink);
      }
    } else if (IsNativeSimpleTextContentControl(control)) {
      // Content with field characters is entered even while hidden, so that its runs pass through
      // the field state in turn; without them a hidden control can be skipped whole.
      if (ooxml::FirstDescendant(content, w::fldChar)) {
        Enter(content, hyperlink, depth);
      } else if (fields_.IsVisible()) {
        // A control bound to a document property shows the property's
        // value, not the text (often a placeholder) it stored.
        const pugi::xml_node properties = ooxml::FirstChild(control, w::sdtPr);
        const std::optional<std::u16string> value =
            IsNativePropertyBoundStructuredBlock(properties)
                ? GetNativeBuiltInPropertyValue(paragraph_.Document(), properties)
                : std::nullopt;
        if (value) {
          AddResolvedRun(control, core::text::Utf16ToUtf8(*value), hyperlink);
        } else {
          Enter(content, hyperlink, depth);
        }
      }
    } else if (controlsAsText_ &&
               (IsNativeCheckBoxControl(control) || IsNativeSupportedFormFieldContentControl(control))) {
      Enter(content, hyperlink, depth);
    } else {
      // The control adds no runs here, but field characters inside it still have to reach the
      // field state.
      fields_.ObserveDescendantRuns(control);
    }
  }

  void Enter(pugi::xml_node container, pugi::xml_node hyperlink, int depth) {
    // Checked before the push. A w:hyperlink in the paragraph is entered at depth 0 and its
    // children get 1; a w:ins among them is entered at 1 and its children get 2.
    EnsureNativeInlineContainerDepth(depth);
    stack_.push_back({ooxml::FirstElement(container), hyperlink, depth + 1});
  }

  void AddRun(pugi::xml_node run, pugi::xml_node hyperlink) {
    // Asked before any filtering, so that the field state also sees runs that are dropped below; a
    // null Run is treated as nothing to show.
    word::WordComplexFieldRunVisibility::VisibleRun visible =
        fields_.GetVisibleRun(run, paragraph_.Document().Scratch());
    // A run with nothing but its properties shows nothing.
    const RunContent content = visible.Run ? InspectContent(visible.Run) : RunContent::None;
    if (content == RunContent::None) return;
    // The facade stands over the source run, so formatting and ancestors such as revision
    // containers are still found from it; a run cut by a field shows its remaining children
    // through a view.
    word::WordParagraph facade =
        word::WordParagraph::ForRun(paragraph_.Document(), paragraph_.Paragraph(), run);
    facade.SetHyperlink(hyperlink);
    if (visible.CopiedChildren)
      facade = facade.CreateContentView(visible.Run, std::move(*visible.CopiedChildren));
    // A run of text alone has no picture to be split around.
    if (content == RunContent::Text) {
      result_.push_back(std::move(facade));
    } else {
      AppendNativeVisibleRunContent(result_, std::move(facade));
    }
  }

  void AddResolvedRun(pugi::xml_node control, const std::string& text, pugi::xml_node hyperlink) {
    result_.push_back(CreateResolvedControlRun(paragraph_, control, text, hyperlink));
  }

  const word::WordParagraph& paragraph_;
  const bool project_;
  const bool controlsAsText_;
  word::WordComplexFieldRunVisibility fields_;
  std::vector<Frame> stack_;
  std::size_t visited_ = 0;
  bool visitedControl_ = false;
  std::vector<word::WordParagraph> result_;
};

}  // namespace

// Hyperlinks, simple fields and content controls are not listed, since the walk handles them
// before asking here.
bool IsNativeEnteredInlineContainer(pugi::xml_node element) {
  return ooxml::Is(element, w::customXml) || ooxml::Is(element, w::smartTag) || ooxml::Is(element, kDir) ||
         ooxml::Is(element, kBdo) || GetNativeVisibleRevisionContainer(element);
}

pugi::xml_node CreateNativeResolvedSdtRun(pugi::xml_document& scratch, pugi::xml_node control,
                                          const std::string& text) {
  const pugi::xml_node run = ooxml::AppendElement(scratch, w::r);
  // The formatting comes from the first run in the control's content; when no w:rPr is found
  // there, the new run has no properties.
  const pugi::xml_node first = ooxml::FirstDescendant(ooxml::FirstChild(control, w::sdtContent), w::r);
  if (const pugi::xml_node properties = ooxml::FirstChild(first, w::rPr)) ooxml::AppendCopy(run, properties);
  const pugi::xml_node t = ooxml::AppendElement(run, w::t);
  ooxml::SetAttribute(t, ooxml::names::xml::space, "preserve");
  t.text().set(text.c_str());
  return run;
}

std::vector<word::WordParagraph> GetNativeRuns(const word::WordParagraph& paragraph,
                                               bool projectContentControls) {
  if (!paragraph.Paragraph()) return {};
  return VisibleRunCollector(paragraph, projectContentControls).Collect();
}

// Turns on both modes: projectable controls show as in projection, and check boxes and supported
// form fields that cannot be projected show their stored content instead of being left out.
std::vector<word::WordParagraph> GetNativeRunningStoryRuns(const word::WordParagraph& paragraph) {
  if (!paragraph.Paragraph()) return {};
  return VisibleRunCollector(paragraph, true, true).Collect();
}

std::vector<word::WordParagraph> GetNativeRuns(const word::WordParagraph& paragraph,
                                               bool projectContentControls, bool& visitedControl) {
  // Reset first, so that a facade without a paragraph element reports no control.
  visitedControl = false;
  if (!paragraph.Paragraph()) return {};
  VisibleRunCollector collector(paragraph, projectContentControls);
  std::vector<word::WordParagraph> runs = collector.Collect();
  visitedControl = collector.VisitedControl();
  return runs;
}

// Builds a run of the control's display value directly, without asking whether the control can be
// projected or whether a field hides it; that is left to the caller.
word::WordParagraph CreateNativeInlineControlFallbackRun(const word::WordParagraph& paragraph,
                                                         pugi::xml_node control, pugi::xml_node container) {
  return CreateResolvedControlRun(paragraph, control, GetNativeContentControlDisplayValue(control),
                                  container);
}

}  // namespace marlune::convert
