#include "convert/textboxes/NativeMixedTextBoxRuns.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

#include "convert/equations/NativeEquationText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/math/WordEquation.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

constexpr std::int64_t kAtTheEnd = std::numeric_limits<std::int64_t>::max();

struct NodeHash {
  std::size_t operator()(pugi::xml_node node) const noexcept {
    return std::hash<const void*>()(node.internal_object());
  }
};

// Every element below the paragraph numbered in document order.
std::unordered_map<pugi::xml_node, std::int64_t, NodeHash> NumberElements(pugi::xml_node paragraph) {
  std::unordered_map<pugi::xml_node, std::int64_t, NodeHash> numbers;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (node.type() == pugi::node_element) numbers.emplace(node, static_cast<std::int64_t>(numbers.size()));
    return true;
  });
  return numbers;
}

// The element a run stands on in the paragraph: its run, else its first
// field run.
pugi::xml_node RunElement(const word::WordParagraph& run) {
  if (run.Run()) return run.Run();
  const auto& fieldRuns = run.FieldRuns();
  return fieldRuns && !fieldRuns->empty() ? fieldRuns->front() : pugi::xml_node();
}

bool IsInsideEquation(pugi::xml_node node, pugi::xml_node paragraph,
                      const std::vector<word::WordEquationOccurrence>& occurrences) {
  for (; node && node != paragraph; node = ox::ParentElement(node)) {
    for (const word::WordEquationOccurrence& occurrence : occurrences) {
      if (occurrence.Equation.IsBackingElement(node)) return true;
    }
  }
  return false;
}

// The first element of the equation in the paragraph.
pugi::xml_node FirstBackingElement(const word::WordEquation& equation) {
  if (equation.MathParagraph()) return equation.MathParagraph();
  if (equation.OfficeMath()) return equation.OfficeMath();
  if (equation.SimpleField()) return equation.SimpleField();
  const auto& fieldRuns = equation.FieldRuns();
  return fieldRuns && !fieldRuns->empty() ? fieldRuns->front() : pugi::xml_node();
}

}  // namespace

std::vector<word::WordParagraph> GetNativeMixedTextBoxContentRuns(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const core::CancellationToken* token) {
  const auto checkCancellation = [token] {
    if (token != nullptr) token->ThrowIfCancellationRequested();
  };
  checkCancellation();
  const NativeEquationOccurrences occurrences = GetNativeEquationOccurrences(paragraph);
  if (occurrences->empty()) return runs;
  const auto numbers = NumberElements(paragraph.Paragraph());
  const auto positionOf = [&](pugi::xml_node node) {
    const auto found = numbers.find(node);
    return found != numbers.end() ? found->second : kAtTheEnd;
  };

  std::vector<std::pair<std::int64_t, word::WordParagraph>> placed;
  for (const word::WordParagraph& run : runs) {
    checkCancellation();
    const pugi::xml_node element = RunElement(run);
    if (IsInsideEquation(element, paragraph.Paragraph(), *occurrences)) continue;
    placed.emplace_back(positionOf(element), run);
  }

  word::WordDocument& document = paragraph.Document();
  const word::WordParagraph fallback = runs.empty() ? paragraph : runs.front();
  for (const word::WordEquationContentSegment& segment : GetNativeVisibleEquationContentSegments(paragraph)) {
    checkCancellation();
    if (!segment.Equation) continue;
    const std::u16string& text = segment.Equation->Text();
    if (text.empty()) continue;
    const pugi::xml_node content = ox::AppendElement(document.Scratch(), ox::names::w::r);
    pugi::xml_node textElement = ox::AppendElement(content, ox::names::w::t);
    textElement.append_attribute("xml:space") = "preserve";
    textElement.text() = core::text::Utf16ToUtf8(text).c_str();
    const word::WordParagraph source =
        segment.CreateSourceParagraph(document, fallback, paragraph.Paragraph());
    placed.emplace_back(positionOf(FirstBackingElement(*segment.Equation)),
                        source.CreateContentView(content, {textElement}));
  }

  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  std::vector<word::WordParagraph> result;
  result.reserve(placed.size());
  for (auto& [position, run] : placed) result.push_back(std::move(run));
  return result;
}

}  // namespace marlune::convert
