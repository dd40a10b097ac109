/*
 * Finds the equations shown in a paragraph, gives each a range of the paragraph's child indexes,
 * and cuts inline content into text, equation, artifact and control pieces. One walk over the
 * visible content collects math zones and EQ fields; ComputeOccurrences then turns their backing
 * elements into ranges, which SegmentWalk uses to decide which elements belong to an equation.
 * Lookups by container and copies of the list both go through GetCachedOccurrences, which reuses
 * lists only while a ConversionScope has put a cache in force on the current thread. An equation
 * holds node handles into the document tree and reads its linear text on first demand, sharing it
 * with its copies.
 */
#include "word/math/WordEquation.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/RecordText.h"
#include "word/fields/WordField.h"
#include "word/math/WordMath.h"
#include "word/package/WordAlternateContentResolver.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace m = ox::names::m;

constexpr ox::QName kCheckBox{"w14:checkbox"};
constexpr ox::QName kDropDownList{"w:dropDownList"};
constexpr ox::QName kComboBox{"w:comboBox"};
constexpr ox::QName kDate{"w:date"};
constexpr ox::QName kImageData{"v:imagedata"};
constexpr ox::QName kSdtEndProperties{"w:sdtEndPr"};

// Null outside a ConversionScope. Being thread-local, a scope opened on one thread has no effect
// on lookups made on another.
thread_local WordEquation::OccurrenceCache* currentCache = nullptr;

// Insertions and the target side of a move are not listed here, so their content counts as
// visible.
bool IsRemovedRevision(pugi::xml_node element) noexcept {
  return ox::Is(element, w::del) || ox::Is(element, w::moveFrom);
}

bool IsMathZone(pugi::xml_node element) noexcept {
  return ox::Is(element, m::oMath) || ox::Is(element, m::oMathPara);
}

// Whether a field is an equation depends on its parsed field code, so a temporary WordField is
// built just to ask for the type. Either runs alone (complex field) or runs with their simpleField
// are passed.
bool IsEquationField(WordDocument& document, pugi::xml_node paragraph, std::vector<pugi::xml_node> runs,
                     pugi::xml_node simpleField) {
  const WordField field(document, paragraph, std::move(runs), simpleField);
  return field.GetParsedField().FieldType() == WordFieldType::EQ;
}

// The visible inline content of element in document order: runs, simple
// fields and math zones, with every other container (hyperlinks, content
// controls, insertions, smart tags) entered; deleted and moved-away content
// is left out.
template <typename Visit>
void WalkVisibleInlineContent(pugi::xml_node element, Visit&& visit) {
  ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    if (IsRemovedRevision(node)) return ox::WalkStep::Skip;
    // These three are reported whole and not entered, so a run inside a simple field or a math
    // zone is not visited a second time on its own.
    if (ox::Is(node, w::r) || ox::Is(node, w::fldSimple) || IsMathZone(node)) {
      visit(node);
      return ox::WalkStep::Skip;
    }
    return ox::WalkStep::Descend;
  });
}

// Position is the ordinal of the visited inline element, used only for sorting. It is not a child
// index: two runs inside one hyperlink get different positions but share one child of the
// paragraph.
struct PositionedEquation {
  std::size_t Position;
  WordEquation Equation;
};

// A complex field whose "begin" has been met but not yet its "end". Runs starts with the run
// holding "begin", and Start is that run's position.
struct OpenField {
  std::vector<pugi::xml_node> Runs;
  std::size_t Start;
};

// Complex fields may nest, so open ones are kept on a stack, and an "end" closes the innermost. A
// field that never meets its "end" stays on the stack and yields no equation.
std::vector<PositionedEquation> GetVisibleEquations(WordDocument& document, pugi::xml_node paragraph,
                                                    pugi::xml_node container) {
  std::vector<PositionedEquation> equations;
  std::vector<OpenField> open;
  std::size_t position = 0;
  WalkVisibleInlineContent(container, [&](pugi::xml_node element) {
    // Each visited element takes a number, equation or not, so positions follow reading order.
    const std::size_t at = position++;
    if (IsMathZone(element)) {
      // An m:oMathPara becomes a single equation however many m:oMath it holds, because the walk
      // does not go inside it.
      const bool zone = ox::Is(element, m::oMath);
      equations.push_back({at, WordEquation::ForMath(document, paragraph, zone ? element : pugi::xml_node(),
                                                     zone ? pugi::xml_node() : element)});
      return;
    }
    if (ox::Is(element, w::fldSimple)) {
      std::vector<pugi::xml_node> runs;
      // The walk stops at the simple field, so its own runs have to be gathered here for the field
      // code to be parsed.
      for (pugi::xml_node run : ox::ElementChildren(element, w::r)) runs.push_back(run);
      if (IsEquationField(document, paragraph, std::move(runs), element))
        equations.push_back({at, WordEquation::ForSimpleField(document, paragraph, element)});
      return;
    }
    // Runs go to all open fields, so an outer field also holds the runs of fields nested in it.
    // Doing this before looking at the field character puts the "end" run into the field it
    // closes; a "begin" run enters its own field below, as that field is not open yet.
    for (OpenField& field : open) field.Runs.push_back(element);
    const pugi::xml_node fieldChar = ox::FirstChild(element, w::fldChar);
    if (!fieldChar) return;
    const std::optional<std::string_view> type = ox::Attribute(fieldChar, w::fldCharType);
    if (type == "begin") {
      // Other types, such as "separate", need no action, since the run has already been added to
      // the open fields. An "end" with no field open is ignored.
      open.push_back({{element}, at});
    } else if (type == "end" && !open.empty()) {
      OpenField field = std::move(open.back());
      open.pop_back();
      // The runs are passed as a copy here because they are still needed for the equation itself.
      if (IsEquationField(document, paragraph, field.Runs, pugi::xml_node()))
        equations.push_back(
            {field.Start, WordEquation::ForFieldRuns(document, paragraph, std::move(field.Runs))});
    }
  });
  // Fields are recorded when they close, so a nested one comes before its outer one. With begins
  // at 0 and 1 and ends at 2 and 3, the inner field (1) is pushed first and the outer (0) second;
  // sorting by start restores reading order.
  std::stable_sort(
      equations.begin(), equations.end(),
      [](const PositionedEquation& a, const PositionedEquation& b) { return a.Position < b.Position; });
  return equations;
}

// The ancestor of element (or element itself) that is a child of paragraph.
pugi::xml_node GetDirectParagraphChild(pugi::xml_node paragraph, pugi::xml_node element) noexcept {
  // Climbs the ancestors until the parent is the paragraph. An element outside the paragraph, a
  // null one or the paragraph itself runs out of ancestors or never matches, which gives a null
  // node.
  for (pugi::xml_node node = element; node; node = ox::ParentElement(node)) {
    if (ox::ParentElement(node) == paragraph) return node;
  }
  return {};
}

// Gives -1 for a null or unlisted element; callers rely on real indexes starting at 0.
std::int32_t IndexOfReference(const std::vector<pugi::xml_node>& children, pugi::xml_node element) noexcept {
  const auto found = std::find(children.begin(), children.end(), element);
  return found == children.end() || !element ? -1 : static_cast<std::int32_t>(found - children.begin());
}

// For a field made of runs this is the run with "begin"; for the other kinds it is the single
// element behind the equation.
pugi::xml_node FirstBackingElement(const WordEquation& equation) noexcept {
  if (equation.MathParagraph()) return equation.MathParagraph();
  if (equation.OfficeMath()) return equation.OfficeMath();
  if (equation.SimpleField()) return equation.SimpleField();
  const auto& runs = equation.FieldRuns();
  return runs && !runs->empty() ? runs->front() : pugi::xml_node();
}

// Differs from the first element only for a field made of runs, so math and simple fields span
// exactly one child of the paragraph.
pugi::xml_node LastBackingElement(const WordEquation& equation) noexcept {
  const auto& runs = equation.FieldRuns();
  return runs && !runs->empty() ? runs->back() : FirstBackingElement(equation);
}

// Maps each equation to the paragraph children holding its first and last backing element. A field
// whose begin, code and end runs are children 1, 2 and 3 gets Start 1 and End 3; math inside a
// hyperlink that is child 4 gets 4 and 4.
std::vector<WordEquationOccurrence> ComputeOccurrences(WordDocument& document, pugi::xml_node paragraph) {
  std::vector<WordEquationOccurrence> occurrences;
  if (!WordEquation::MayHoldEquations(paragraph)) return occurrences;
  const std::vector<pugi::xml_node> children = ox::ChildElementList(paragraph);
  for (PositionedEquation& found : GetVisibleEquations(document, paragraph, paragraph)) {
    const std::int32_t start =
        IndexOfReference(children, GetDirectParagraphChild(paragraph, FirstBackingElement(found.Equation)));
    const std::int32_t end =
        IndexOfReference(children, GetDirectParagraphChild(paragraph, LastBackingElement(found.Equation)));
    // Drops an equation whose ends cannot be placed among the children, which keeps the invariant
    // 0 <= Start <= End that ContainsChildIndex builds on.
    if (start >= 0 && end >= start) occurrences.push_back({std::move(found.Equation), start, end});
  }
  // Stability matters: several equations in one child, say a hyperlink, share a Start and must
  // keep their reading order.
  std::stable_sort(
      occurrences.begin(), occurrences.end(),
      [](const WordEquationOccurrence& a, const WordEquationOccurrence& b) { return a.Start < b.Start; });
  return occurrences;
}

bool IsProperties(pugi::xml_node element) noexcept {
  return ox::Is(element, w::pPr) || ox::Is(element, w::rPr) || ox::Is(element, w::sdtPr) ||
         ox::Is(element, kSdtEndProperties);
}

// A drawing that contains another drawing is not an artifact itself; the walk goes on into it and
// reports the inner one.
bool IsRunArtifact(pugi::xml_node element) {
  if (ox::Is(element, w::br) || ox::Is(element, w::cr) || ox::Is(element, w::footnoteReference) ||
      ox::Is(element, w::endnoteReference) || ox::Is(element, w::commentReference) ||
      ox::Is(element, kImageData))
    return true;
  return ox::Is(element, w::drawing) && !ox::FirstDescendant(element, w::drawing);
}

// Only these kinds of content control are shown as one piece. Text in other controls is reported
// run by run like ordinary text.
bool IsControlArtifact(pugi::xml_node sdt) {
  const pugi::xml_node properties = ox::FirstChild(sdt, w::sdtPr);
  return ox::FirstChild(properties, kCheckBox) || ox::FirstChild(properties, kDropDownList) ||
         ox::FirstChild(properties, kComboBox) || ox::FirstChild(properties, kDate);
}

// None means the element is not a text element and the walk should enter it. An empty string means
// it is one but adds nothing, so the walk stops there without a segment.
std::optional<std::u16string> ReadSegmentText(pugi::xml_node element) {
  if (ox::Is(element, w::t)) return WordParagraph::ReadWordprocessingText(element);
  if (ox::Is(element, w::tab)) return u"\t";
  if (ox::Is(element, w::noBreakHyphen)) return u"\u2011";
  if (ox::Is(element, w::softHyphen)) return u"\u00AD";
  return std::nullopt;
}

// Builds the segments of one container; see GetVisibleContentSegments.
class SegmentWalk {
 public:
  // Both arguments are kept by reference and must outlive the walk, which holds when the object is
  // used within a single expression.
  SegmentWalk(const std::vector<WordEquationOccurrence>& occurrences,
              const std::function<bool(pugi::xml_node)>& filter)
      : occurrences_(occurrences), filter_(filter) {}

  // Good for one call per object: the segments are moved out, and the sets of equations and
  // controls already met are not reset.
  std::vector<WordEquationContentSegment> Run(pugi::xml_node container) {
    // An explicit stack: inline containers nest without bound in outside input.
    std::vector<Frame> stack{{container, {}, {}}};
    while (!stack.empty()) {
      const Frame frame = stack.back();
      stack.pop_back();
      Visit(frame, stack);
    }
    return std::move(segments_);
  }

 private:
  // Source is the nearest run, hyperlink or content control around Element, and Control the
  // nearest control shown as one piece. Neither takes Element itself into account; both are null
  // for the starting container.
  struct Frame {
    pugi::xml_node Element;
    pugi::xml_node Source;
    pugi::xml_node Control;
  };

  // The order of the tests matters. Ownership by an equation comes before artifacts and text, so
  // that a field's code and result runs are not also reported as plain text.
  void Visit(const Frame& frame, std::vector<Frame>& stack) {
    const pugi::xml_node element = frame.Element;
    // Property elements hold no content (a w:tab there is a tab stop).
    if (IsRemovedRevision(element) || IsProperties(element) || (filter_ && !filter_(element))) return;
    pugi::xml_node source = frame.Source;
    pugi::xml_node control = frame.Control;
    if (ox::Is(element, w::hyperlink) || ox::Is(element, w::sdt)) {
      source = element;
      if (ox::Is(element, w::sdt) && IsControlArtifact(element)) control = element;
    }
    // The first of an equation's elements to be met produces the segment and the later ones add
    // nothing, so a field of five runs gives one piece. Its source is what surrounds the element,
    // hence null for an equation directly under the starting paragraph.
    if (const WordEquationOccurrence* owner = FindOwner(element)) {
      if (metEquations_.insert(owner).second)
        segments_.push_back({std::nullopt, owner->Equation, frame.Source, {}, std::nullopt});
      return;
    }
    // Accepted only when the nearest source is a run, at any depth below it, so an image nested in
    // a picture element still counts.
    if (IsRunArtifact(element) && ox::Is(frame.Source, w::r)) {
      segments_.push_back({std::nullopt, std::nullopt, frame.Source, element, std::nullopt});
      return;
    }
    if (std::optional<std::u16string> text = ReadSegmentText(element)) {
      if (!text->empty()) AppendText(std::move(*text), frame.Source, frame.Control);
      return;
    }
    if (ox::Is(element, w::r)) source = element;
    pugi::xml_node parent = element;
    // Only the children of the chosen branch are walked; visiting all branches would show the same
    // content more than once. With no branch chosen, nothing is shown.
    if (ox::Is(element, ox::names::mc::AlternateContent)) {
      parent = WordAlternateContentResolver::SelectBranch(element);
      if (!parent) return;
    }
    // Children are pushed in document order, then just the newly added part is reversed so that
    // the first child is popped next: a, b, c become c, b, a with a on top. Frames below the mark
    // keep their order.
    const std::size_t mark = stack.size();
    for (pugi::xml_node child : ox::ElementChildren(parent)) stack.push_back({child, source, control});
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
  }

  // Takes the first match. With nested EQ fields the inner runs belong to both, and in a list
  // sorted by start the outer field comes first, so the outer one claims them all.
  const WordEquationOccurrence* FindOwner(pugi::xml_node element) const noexcept {
    for (const WordEquationOccurrence& occurrence : occurrences_) {
      if (occurrence.Equation.IsBackingElement(element)) return &occurrence;
    }
    return nullptr;
  }

  // Plain text joins the previous segment when that is also plain text from the same source: a run
  // with "a", a tab and "b" gives one segment "a\tb". Text from another run starts a new segment,
  // so each keeps its own formatting source.
  void AppendText(std::u16string text, pugi::xml_node source, pugi::xml_node control) {
    if (!control) {
      if (!segments_.empty() && segments_.back().Text && !segments_.back().Equation &&
          !segments_.back().Artifact && segments_.back().Source == source) {
        *segments_.back().Text += text;
      } else {
        segments_.push_back({std::move(text), std::nullopt, source, {}, std::nullopt});
      }
      return;
    }
    // The first text met in a control produces its one segment, and text met there later is
    // dropped because it is already part of the control's text. A control without any text never
    // gets here and gives no segment.
    if (!metControls_.insert(control.internal_object()).second) return;
    std::u16string shown = ControlText(control);
    // ControlText reads w:t only, so a control holding just a tab comes back empty; the text that
    // led here is shown instead.
    if (shown.empty()) shown = std::move(text);
    segments_.push_back({std::nullopt, std::nullopt, control, control, std::move(shown)});
  }

  // The w:t text of the control outside removed content and equations.
  std::u16string ControlText(pugi::xml_node control) const {
    std::u16string text;
    ox::WalkDescendantsUntil(control, [&](pugi::xml_node node) {
      if (IsRemovedRevision(node) || FindOwner(node)) return ox::WalkStep::Skip;
      if (ox::Is(node, w::t)) {
        text += WordParagraph::ReadWordprocessingText(node);
        return ox::WalkStep::Skip;
      }
      return ox::WalkStep::Descend;
    });
    return text;
  }

  const std::vector<WordEquationOccurrence>& occurrences_;
  const std::function<bool(pugi::xml_node)>& filter_;
  std::vector<WordEquationContentSegment> segments_;
  // Keyed by address within occurrences_, which stays valid because that list is not changed
  // during the walk.
  std::unordered_set<const WordEquationOccurrence*> metEquations_;
  std::unordered_set<const void*> metControls_;
};

}  // namespace

// The shared slot for the text is created here, still empty. Copies point to the same slot, so
// whichever copy reads the text first fills it for all of them.
WordEquation::WordEquation(WordDocument& document, pugi::xml_node paragraph) noexcept
    : document_(&document), paragraph_(paragraph), text_(std::make_shared<std::optional<std::u16string>>()) {}

// GetVisibleEquations sets exactly one of the two nodes and leaves the other null.
WordEquation WordEquation::ForMath(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node math,
                                   pugi::xml_node mathParagraph) {
  WordEquation equation(document, paragraph);
  equation.officeMath_ = math;
  equation.mathParagraph_ = mathParagraph;
  return equation;
}

WordEquation WordEquation::ForSimpleField(WordDocument& document, pugi::xml_node paragraph,
                                          pugi::xml_node simpleField) {
  WordEquation equation(document, paragraph);
  equation.simpleField_ = simpleField;
  return equation;
}

WordEquation WordEquation::ForFieldRuns(WordDocument& document, pugi::xml_node paragraph,
                                        std::vector<pugi::xml_node> runs) {
  WordEquation equation(document, paragraph);
  equation.fieldRuns_ = std::move(runs);
  return equation;
}

// Reads the text once; later changes to the XML do not show in an equation already read. If
// reading throws, the slot stays empty and the next call tries again.
const std::u16string& WordEquation::Text() const {
  if (*text_) return **text_;
  const pugi::xml_node math = officeMath_ ? officeMath_ : mathParagraph_;
  if (math) {
    // Must come first: the projection recurses once or more per nesting level, and this check
    // bounds that recursion.
    WordMath::EnsureMaximumProjectionDepth(math, WordMath::kProjectionDepthLimit);
    *text_ = WordMath::GetTextValidated(math, WordMath::kUnboundedCharacters);
  } else if (const std::optional<WordParagraph> field = FieldParagraph()) {
    *text_ = field->Text();
  } else {
    *text_ = std::u16string();
  }
  return **text_;
}

// Also the way Text tells a field from an equation with no backing at all, which reads as an empty
// string.
std::optional<WordParagraph> WordEquation::FieldParagraph() const {
  if (simpleField_) return WordParagraph::ForInline(*document_, paragraph_, simpleField_);
  if (fieldRuns_) return WordParagraph::ForFieldRuns(*document_, paragraph_, *fieldRuns_);
  return std::nullopt;
}

bool WordEquation::IsBackingElement(pugi::xml_node element) const noexcept {
  // Null pugixml handles compare equal, so without this test a null element would match whichever
  // of the members below is unset.
  if (!element) return false;
  if (element == officeMath_ || element == mathParagraph_ || element == simpleField_) return true;
  return fieldRuns_ && std::find(fieldRuns_->begin(), fieldRuns_->end(), element) != fieldRuns_->end();
}

// A list already held in an OccurrenceCache is not updated by this, so its ranges still describe
// the paragraph as it was before the removal.
void WordEquation::Remove() {
  for (pugi::xml_node element : {officeMath_, mathParagraph_, simpleField_}) {
    if (element) ox::RemoveElement(element);
  }
  if (fieldRuns_) {
    for (pugi::xml_node run : *fieldRuns_) ox::RemoveElement(run);
  }
}

// Compares node identity, not content: two equations with the same text in different places
// differ, while two built separately for the same nodes are equal.
bool operator==(const WordEquation& a, const WordEquation& b) noexcept {
  return a.document_ == b.document_ && a.paragraph_ == b.paragraph_ && a.officeMath_ == b.officeMath_ &&
         a.mathParagraph_ == b.mathParagraph_ && a.simpleField_ == b.simpleField_ &&
         a.fieldRuns_ == b.fieldRuns_;
}

// Uses only part of what equality compares, so equal equations hash alike; equations that differ
// just in their later runs share a hash.
std::int32_t WordEquation::GetHashCode() const noexcept {
  return core::CombineHash(core::FoldHash(paragraph_.hash_value()),
                           core::FoldHash(FirstBackingElement(*this).hash_value()));
}

// A yes means only "maybe": any field counts, whatever its type, and so does content in removed
// revisions. A no is certain, which lets callers skip parsing fields.
bool WordEquation::MayHoldEquations(pugi::xml_node paragraph) {
  return !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    return IsMathZone(node) || ox::Is(node, w::fldSimple) || ox::Is(node, w::fldChar) ? ox::WalkStep::Stop
                                                                                      : ox::WalkStep::Descend;
  });
}

std::vector<WordEquationOccurrence> WordEquation::GetOccurrences(WordDocument& document,
                                                                 pugi::xml_node paragraph) {
  if (!paragraph) throw core::ArgumentNullError("paragraph");
  // Returns a copy of the list that the caller may change without touching the cached one; the
  // equations in it still share their text.
  return *GetCachedOccurrences(document, paragraph);
}

std::shared_ptr<const std::vector<WordEquationOccurrence>> WordEquation::GetCachedOccurrences(
    WordDocument& document, pugi::xml_node paragraph) {
  if (!paragraph) throw core::ArgumentNullError("paragraph");
  static const auto kNone = std::make_shared<const std::vector<WordEquationOccurrence>>();
  // Asked before the cache, so paragraphs without math or fields take up no entry.
  if (!MayHoldEquations(paragraph)) return kNone;
  if (currentCache == nullptr)
    return std::make_shared<const std::vector<WordEquationOccurrence>>(
        ComputeOccurrences(document, paragraph));
  // Looking up a missing paragraph inserts a null slot, which is then filled. If the computation
  // throws, the slot stays null and the next call computes again.
  auto& slot = currentCache->paragraphs_[paragraph];
  if (!slot)
    slot =
        std::make_shared<const std::vector<WordEquationOccurrence>>(ComputeOccurrences(document, paragraph));
  return slot;
}

std::optional<WordEquation> WordEquation::GetFirstOccurrenceForContainer(WordDocument& document,
                                                                         pugi::xml_node paragraph,
                                                                         pugi::xml_node element) {
  if (!paragraph) throw core::ArgumentNullError("paragraph");
  // Settled before any occurrences are computed, so an element outside the paragraph costs only
  // the climb.
  const pugi::xml_node child = GetDirectParagraphChild(paragraph, element);
  if (!child) return std::nullopt;
  const auto occurrences = GetCachedOccurrences(document, paragraph);
  if (occurrences->empty()) return std::nullopt;
  const std::int32_t index = IndexOfReference(ox::ChildElementList(paragraph), child);
  for (const WordEquationOccurrence& occurrence : *occurrences) {
    // The match is by child, not by element: with an equation over children 1 to 3, anything
    // inside child 2 finds it, even text that is not part of it. Where ranges overlap, the lowest
    // start wins.
    if (occurrence.ContainsChildIndex(index)) return occurrence.Equation;
  }
  return std::nullopt;
}

// Equations are known only through occurrences; with an empty list, the runs of an EQ field are
// walked like any other runs.
std::vector<WordEquationContentSegment> WordEquation::GetVisibleContentSegments(
    pugi::xml_node container, const std::vector<WordEquationOccurrence>& occurrences,
    const std::function<bool(pugi::xml_node)>& filter) {
  if (!container) throw core::ArgumentNullError("container");
  return SegmentWalk(occurrences, filter).Run(container);
}

// Remembers the cache in force before, so scopes can nest. The cache must outlive the scope, and
// scopes must end in reverse order on the thread that opened them.
WordEquation::ConversionScope::ConversionScope(OccurrenceCache& cache) noexcept : previous_(currentCache) {
  currentCache = &cache;
}

WordEquation::ConversionScope::~ConversionScope() {
  currentCache = previous_;
}

namespace {

constexpr std::string_view kEquationTypeName = "WordEquation";

// The view points into the node's own name, so it must be used while the node exists.
std::optional<std::string_view> ElementName(pugi::xml_node element) {
  if (!element) return std::nullopt;
  return std::string_view(element.name());
}

std::int32_t TextHash(const std::optional<std::u16string>& text) noexcept {
  return text ? core::FoldHash(std::hash<std::u16string>{}(*text)) : 0;
}

}  // namespace

// Covers the same three members as the defaulted comparison, so equal occurrences hash alike.
std::int32_t WordEquationOccurrence::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("WordEquationOccurrence");
  for (const std::int32_t next : {Equation.GetHashCode(), Start, End}) hash = core::CombineHash(hash, next);
  return hash;
}

// Prints the equation as its type name, so making the string does not read the math text and
// cannot fail on its nesting limit.
std::string WordEquationOccurrence::ToString() const {
  return core::text::RecordText("WordEquationOccurrence")
      .Add("Equation", kEquationTypeName)
      .Add("Start", Start)
      .Add("End", End)
      .Finish();
}

std::int32_t WordEquationContentSegment::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("WordEquationContentSegment");
  for (const std::int32_t next :
       {TextHash(Text), Equation ? Equation->GetHashCode() : 0, core::FoldHash(Source.hash_value()),
        core::FoldHash(Artifact.hash_value()), TextHash(ArtifactText)})
    hash = core::CombineHash(hash, next);
  return hash;
}

std::string WordEquationContentSegment::ToString() const {
  return core::text::RecordText("WordEquationContentSegment")
      .Add("Text", Text)
      .Add("Equation", Equation ? std::optional(kEquationTypeName) : std::nullopt)
      .Add("Source", ElementName(Source))
      .Add("Artifact", ElementName(Artifact))
      .Add("ArtifactText", ArtifactText)
      .Finish();
}

// A segment without a source, such as an equation directly under the paragraph, gets a copy of
// fallback.
WordParagraph WordEquationContentSegment::CreateSourceParagraph(WordDocument& document,
                                                                const WordParagraph& fallback,
                                                                pugi::xml_node paragraph) const {
  if (!Source || !(ox::Is(Source, w::r) || ox::Is(Source, w::hyperlink) || ox::Is(Source, w::sdt)))
    return fallback;
  WordParagraph facade = WordParagraph::ForInline(document, paragraph, Source);
  // Starts at the parent and stops at the nearest hyperlink. For a run in a hyperlink, the facade
  // is bound to the run and then given the link; the paragraph and anything above it are not
  // examined.
  for (pugi::xml_node node = ox::ParentElement(Source); node && node != paragraph;
       node = ox::ParentElement(node)) {
    if (ox::Is(node, w::hyperlink)) {
      facade.SetHyperlink(node);
      break;
    }
  }
  return facade;
}

}  // namespace marlune::word
