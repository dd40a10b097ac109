/*
 * Presents a paragraph, or one piece of its inline content, as visible text and finds the breaks
 * within it. The factory functions note which element a facade stands for, and Text and
 * GetNonTextBreakPositions pick their source from those fields. Most text reading ends in
 * AppendVisibleText, which walks the XML and can record where page and column breaks fall in the
 * result. Those positions are indexes into the UTF-16 text, so both must come from the same
 * content.
 */
#include "word/paragraphs/WordParagraph.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/Utf.h"
#include "word/lists/WordElementWalk.h"
#include "word/math/WordMath.h"
#include "word/package/WordAlternateContentResolver.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordBreak.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

bool HasCheckBox(pugi::xml_node sdt) {
  return ox::FirstChild(ox::FirstChild(sdt, names::w::sdtPr), names::w14::checkbox);
}

std::optional<std::string_view> FieldCharType(pugi::xml_node fldChar) {
  return ox::Attribute(fldChar, names::w::fldCharType);
}

void AppendMathText(std::u16string& builder, pugi::xml_node element) {
  // The depth check comes before the text is built, and the builder is touched only once both
  // calls have succeeded.
  WordMath::EnsureMaximumProjectionDepth(element, WordMath::kProjectionDepthLimit);
  builder += WordMath::GetTextValidated(element, WordMath::kUnboundedCharacters);
}

// Elements whose whole subtree is left out of visible text: field codes and marks, comment
// references, deleted or moved-away content, and drawing groups.
bool IsSkippedForText(pugi::xml_node element) {
  using namespace names;
  return ox::Is(element, w::commentReference) || ox::Is(element, w::instrText) ||
         ox::Is(element, w::fldChar) || ox::Is(element, w::del) || ox::Is(element, w::moveFrom) ||
         ox::Is(element, wpg::wgp) || ox::Is(element, wpg::grpSp) || ox::Is(element, v::group);
}

}  // namespace

WordParagraph WordParagraph::ForRun(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node run) {
  WordParagraph facade(document, paragraph);
  facade.run_ = run;
  return facade;
}

WordParagraph WordParagraph::ForFieldRuns(WordDocument& document, pugi::xml_node paragraph,
                                          std::vector<pugi::xml_node> runs) {
  WordParagraph facade(document, paragraph);
  facade.fieldRuns_ = std::move(runs);
  return facade;
}

// Sets the one field that matches the element's kind. For any other kind nothing is set, and Text
// then returns an empty string.
WordParagraph WordParagraph::ForInline(WordDocument& document, pugi::xml_node paragraph,
                                       pugi::xml_node element) {
  WordParagraph facade(document, paragraph);
  if (ox::Is(element, names::w::hyperlink)) {
    facade.hyperlink_ = element;
  } else if (ox::Is(element, names::w::fldSimple)) {
    facade.simpleField_ = element;
  } else if (ox::Is(element, names::w::bookmarkStart)) {
    facade.bookmarkStart_ = element;
  } else if (ox::Is(element, names::m::oMath)) {
    facade.math_ = element;
  } else if (ox::Is(element, names::m::oMathPara)) {
    facade.mathParagraph_ = element;
  } else if (ox::Is(element, names::w::sdt)) {
    facade.inlineControl_ = element;
  } else if (ox::Is(element, names::w::r)) {
    facade.run_ = element;
  }
  return facade;
}

WordParagraph WordParagraph::CreateContentView(const std::vector<pugi::xml_node>& children) const {
  const pugi::xml_node contentRun = ox::AppendElement(document_->Scratch(), names::w::r);
  // The copies in the scratch run serve text reading, while the original children are passed on so
  // that lookups such as Break still return nodes of the real document.
  for (pugi::xml_node child : children) ox::AppendCopy(contentRun, child);
  return CreateContentView(contentRun, children);
}

WordParagraph WordParagraph::CreateContentView(pugi::xml_node contentRun,
                                               std::vector<pugi::xml_node> children) const {
  WordParagraph view(*document_, paragraph_);
  // The view keeps the source run, which Text and Break test before they use the content view.
  view.run_ = run_;
  view.hyperlink_ = hyperlink_;
  view.contentViewRun_ = contentRun;
  view.contentViewChildren_ = std::move(children);
  return view;
}

// A line feed written inside a text element is no break: Word shows it as a
// space (breaks come from w:br and w:cr), so it reads as one here. A carriage
// return can only come from a character reference; it and a line feed right
// after it stay as written.
std::u16string WordParagraph::ReadWordprocessingText(pugi::xml_node t) {
  std::string text = ox::Text(t);
  std::optional<std::string_view> space = ox::Attribute(t, names::xml::space);
  std::string_view kept = text;
  // Without xml:space="preserve" the outer white space is dropped, so "  a b " reads as "a b" and
  // text of nothing but white space reads as empty. Inner white space is kept.
  if (!space || *space != "preserve") {
    constexpr std::string_view kTrimmed = " \t\r\n";
    std::size_t first = kept.find_first_not_of(kTrimmed);
    if (first == std::string::npos) return {};
    std::size_t last = kept.find_last_not_of(kTrimmed);
    kept = kept.substr(first, last - first + 1);
  }
  std::u16string result = core::text::Utf8ToUtf16(kept);
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (result[i] == u'\n' && (i == 0 || result[i - 1] != u'\r')) result[i] = u' ';
  }
  return result;
}

bool WordParagraph::IsTextWrappingBreak(pugi::xml_node br) {
  std::optional<std::string_view> type = ox::Attribute(br, names::w::type);
  // A break without a type attribute counts as a text-wrapping one.
  return !type || *type == "textWrapping";
}

bool WordParagraph::IsHardPaginationBreak(pugi::xml_node element) {
  if (ox::Is(element, names::w::lastRenderedPageBreak)) return true;
  if (!ox::Is(element, names::w::br)) return false;
  std::optional<std::string_view> type = ox::Attribute(element, names::w::type);
  // Unlike IsTextWrappingBreak, this needs an explicit type: only "page" and "column" qualify.
  return type && (*type == "page" || *type == "column");
}

bool WordParagraph::ContainsPaginationMarker(pugi::xml_node element) {
  bool found = false;
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    // Returning false once a marker is found tells the walk to stop, and the found test guards
    // against any further visit.
    if (!found && IsHardPaginationBreak(node)) found = true;
    return !found;
  });
  return found;
}

bool WordParagraph::ContainsNonTextWrappingBreak(pugi::xml_node element) {
  return WordElementWalker::DescendantsContain(
      element, [](pugi::xml_node node) { return ox::Is(node, names::w::br) && !IsTextWrappingBreak(node); });
}

bool WordParagraph::IsHiddenCommentReferenceRun(pugi::xml_node run) {
  // Both conditions are needed: a run with a comment reference that is not marked vanished is
  // still read as text.
  if (!WordElementWalker::HasDirectCommentReference(run)) return false;
  pugi::xml_node vanish = ox::FirstChild(ox::FirstChild(run, names::w::rPr), names::w::vanish);
  return ox::ReadOnOffElement(vanish);
}

std::optional<char16_t> WordParagraph::ReadRunCharacter(pugi::xml_node element) {
  using namespace names;
  // One read of the name serves every compare, and the kind is asked only
  // of a match: text reads ask this of every element they meet.
  const char* name = element.name();
  const auto is = [name](ox::QName kind) { return ox::SameNameText(name, kind.text); };
  std::optional<char16_t> character;
  if (is(w::tab) || is(w::ptab)) {
    character = u'\t';
  } else if (is(w::cr)) {
    character = u'\n';
  } else if (is(w::noBreakHyphen)) {
    character = u'\u2011';
  } else if (is(w::softHyphen)) {
    character = u'\u00AD';
  } else if (is(w::br)) {
    // Page and column breaks become U+2028, which AppendVisibleText relies on to tell them from
    // line breaks, read as a line feed.
    character = IsTextWrappingBreak(element) ? u'\n' : u'\u2028';
  }
  if (character && element.type() != pugi::node_element) return std::nullopt;
  return character;
}

// Pre-order over an explicit stack: nested insertions, alternate content and
// drawings can be arbitrarily deep in outside input.
void WordParagraph::AppendVisibleText(std::u16string& builder, pugi::xml_node element,
                                      WordBreakPositions* positions) {
  using namespace names;
  std::vector<pugi::xml_node> stack{element};
  while (!stack.empty()) {
    pugi::xml_node node = stack.back();
    stack.pop_back();
    if (ox::Is(node, w::r)) {
      // A hidden run is dropped with all its content; any other run falls through to have its
      // children pushed below.
      if (IsHiddenCommentReferenceRun(node)) continue;
    } else if (ox::Is(node, w::t)) {
      builder += ReadWordprocessingText(node);
      continue;
    } else if (ox::Is(node, m::t)) {
      builder += core::text::Utf8ToUtf16(ox::Text(node));
      continue;
    } else if (const std::optional<char16_t> character = ReadRunCharacter(node)) {
      if (*character == u'\u2028' && positions)
        (*positions)[builder.size()] = ox::Attribute(node, w::type) != "page";
      builder += *character;
      continue;
    } else if (IsSkippedForText(node)) {
      continue;
    } else if (ox::Is(node, mc::AlternateContent)) {
      // Only the selected branch is read, so alternative versions of the same content do not
      // appear twice. Without a branch the element adds nothing.
      if (pugi::xml_node branch = WordAlternateContentResolver::SelectBranch(node)) stack.push_back(branch);
      continue;
    }
    // Math text elements were handled above, so this takes the other math elements. Each is
    // projected as a whole and its children are not pushed.
    if (ox::NamespaceOf(node) == ox::Ns::M) {
      AppendMathText(builder, node);
      continue;
    }
    std::size_t mark = stack.size();
    for (pugi::xml_node child : ox::ElementChildren(node)) stack.push_back(child);
    // The stack pops from its end, so the newly pushed children are reversed to come out in
    // document order: a, b, c is stored as c, b, a. Entries below the mark belong to outer levels
    // and must not move.
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
  }
}

std::u16string WordParagraph::ReadVisibleText(pugi::xml_node element) {
  if (ox::Is(element, names::w::t)) return ReadWordprocessingText(element);
  // The common run of one text element, with or without properties before it, is read directly
  // without the walk. Hidden runs are kept out of this shortcut so that the walk below can drop
  // them.
  if (ox::Is(element, names::w::r) && !IsHiddenCommentReferenceRun(element)) {
    pugi::xml_node first = ox::FirstElement(element);
    pugi::xml_node second = ox::NextElement(first);
    if (ox::Is(first, names::w::t) && !second) return ReadWordprocessingText(first);
    if (ox::Is(first, names::w::rPr) && ox::Is(second, names::w::t) && !ox::NextElement(second)) {
      return ReadWordprocessingText(second);
    }
  }
  std::u16string builder;
  AppendVisibleText(builder, element, nullptr);
  return builder;
}

std::u16string WordParagraph::ReadVisibleText(pugi::xml_node element, char16_t replacement) {
  std::u16string builder;
  WordBreakPositions positions;
  AppendVisibleText(builder, element, &positions);
  // Only recorded breaks are replaced. A U+2028 that was typed as part of a text element is never
  // recorded and so stays.
  for (const auto& entry : positions) builder[entry.first] = replacement;
  return builder;
}

// Collects what lies between the separate and end marks of a field. Depth and state carry over
// from run to run, since the marks may sit in different runs: begin, code, separate, "5", end
// gives "5". If the outer end never comes, the text gathered so far is returned.
std::u16string WordParagraph::ReadComplexFieldResultText(const std::vector<pugi::xml_node>& runs,
                                                         WordBreakPositions* positions) {
  std::u16string builder;
  int depth = 0;
  bool inResult = false;
  for (pugi::xml_node run : runs) {
    for (pugi::xml_node child : ox::ElementChildren(run)) {
      if (ox::Is(child, names::w::fldChar)) {
        std::optional<std::string_view> type = FieldCharType(child);
        if (type == "begin") {
          ++depth;
        } else if (type == "separate" && depth > 0) {
          inResult = true;
        } else if (type == "end" && depth > 0) {
          // Only the end of the outermost field finishes the read; the end of a nested one just
          // lowers the depth.
          if (depth == 1) return builder;
          --depth;
        }
      } else if (inResult && depth > 0) {
        AppendVisibleText(builder, child, positions);
      }
    }
  }
  return builder;
}

std::u16string WordParagraph::Text() const {
  // The run comes first because a content view may hold a hyperlink as well, and its text must be
  // limited to the view's own children.
  if (run_) return ReadVisibleText(contentViewRun_ ? contentViewRun_ : run_);
  // A check box control reads as empty, so its symbol does not show up as text.
  // GetNonTextBreakPositions makes the same exception.
  if (inlineControl_) return HasCheckBox(inlineControl_) ? std::u16string() : ReadVisibleText(inlineControl_);
  if (hyperlink_) return ReadVisibleText(hyperlink_);
  if (simpleField_) return ReadVisibleText(simpleField_);
  if (fieldRuns_) return ReadComplexFieldResultText(*fieldRuns_, nullptr);
  if (math_) return ReadVisibleText(math_);
  if (mathParagraph_) return ReadVisibleText(mathParagraph_);
  return {};
}

// Returns none, not an empty map, when the content has no page or column break in its visible
// text.
std::optional<WordBreakPositions> WordParagraph::GetNonTextBreakPositions() const {
  if (!run_ && inlineControl_ && HasCheckBox(inlineControl_)) return std::nullopt;
  pugi::xml_node source = contentViewRun_  ? contentViewRun_
                          : run_           ? run_
                          : inlineControl_ ? inlineControl_
                          : hyperlink_     ? hyperlink_
                                           : simpleField_;
  if (!source && fieldRuns_) {
    bool any = false;
    // This scan for breaks spares building the field's text when there is nothing to record.
    for (pugi::xml_node run : *fieldRuns_) any = any || ContainsNonTextWrappingBreak(run);
    if (!any) return std::nullopt;
    WordBreakPositions positions;
    ReadComplexFieldResultText(*fieldRuns_, &positions);
    if (positions.empty()) return std::nullopt;
    return positions;
  }
  if (!source) source = math_ ? math_ : mathParagraph_;
  if (!source || !ContainsNonTextWrappingBreak(source)) return std::nullopt;
  WordBreakPositions positions;
  std::u16string builder;
  AppendVisibleText(builder, source, &positions);
  // The scan above also sees breaks in content that the text walk skips, such as deleted runs, so
  // the map can still be empty here.
  if (positions.empty()) return std::nullopt;
  return positions;
}

std::u16string WordParagraph::GetTextWithNonTextBreakReplacement(char16_t replacement) const {
  std::u16string text = Text();
  if (std::optional<WordBreakPositions> positions = GetNonTextBreakPositions()) {
    for (const auto& entry : *positions) {
      // One character replaces another, so the remaining positions stay valid. The bound check
      // covers a position that lies outside the text.
      if (entry.first < text.size()) text[entry.first] = replacement;
    }
  }
  return text;
}

std::vector<pugi::xml_node> WordParagraph::VisibleSourceRunChildren() const {
  if (contentViewChildren_) return *contentViewChildren_;
  if (run_) return ox::ChildElementList(run_);
  return {};
}

// Follows the same precedence as VisibleSourceRunChildren but stops at the first match without
// building a list. Only direct children are tested.
pugi::xml_node WordParagraph::FindVisibleSourceRunChild(bool (*matches)(pugi::xml_node)) const {
  if (contentViewChildren_) {
    for (pugi::xml_node child : *contentViewChildren_)
      if (matches(child)) return child;
    return {};
  }
  if (run_)
    for (pugi::xml_node child : ox::ElementChildren(run_))
      if (matches(child)) return child;
  return {};
}

// Lists the run's children in order, with each alternate content element replaced by the children
// of its selected branch. This goes one level deep: alternate content directly inside a branch is
// returned as it is.
std::vector<pugi::xml_node> WordParagraph::EnumerateEffectiveRunContent() const {
  std::vector<pugi::xml_node> content;
  for (pugi::xml_node child : VisibleSourceRunChildren()) {
    if (!ox::Is(child, names::mc::AlternateContent)) {
      content.push_back(child);
      continue;
    }
    if (pugi::xml_node branch = WordAlternateContentResolver::SelectBranch(child)) {
      for (pugi::xml_node chosen : ox::ElementChildren(branch)) content.push_back(chosen);
    }
  }
  return content;
}

std::optional<WordBreak> WordParagraph::Break() const {
  if (!run_) return std::nullopt;
  const pugi::xml_node br =
      FindVisibleSourceRunChild([](pugi::xml_node child) { return ox::Is(child, names::w::br); });
  if (br) return WordBreak(*document_, paragraph_, run_, br);
  return std::nullopt;
}

std::optional<WordBreak> WordParagraph::PageBreak() const {
  std::optional<WordBreak> first = Break();
  // Only the first break is considered, so a run with a line break followed by a page break yields
  // none.
  if (first && ox::Attribute(first->Element(), names::w::type) == "page") return first;
  return std::nullopt;
}

// True for a paragraph that carries section properties and otherwise holds only bookmark marks and
// proofing marks. Any run, even an empty one, makes it false.
bool WordParagraph::IsSectionMarkOnly(pugi::xml_node paragraph) {
  using namespace names;
  if (!ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::sectPr)) return false;
  for (pugi::xml_node child : ox::ElementChildren(paragraph)) {
    if (!ox::Is(child, w::pPr) && !ox::Is(child, w::bookmarkStart) && !ox::Is(child, w::bookmarkEnd) &&
        !ox::Is(child, w::proofErr)) {
      return false;
    }
  }
  return true;
}

}  // namespace marlune::word
