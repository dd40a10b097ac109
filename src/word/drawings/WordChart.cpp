/*
 * Finds the chart part behind a drawing and keeps the process-wide seed for axis ids. The first
 * c:chart below the drawing gives a relationship id, the part that owns the drawing resolves it,
 * and the root of the target part holds the chart element. The constructor stores that element,
 * and ChartElement falls back on it when a later lookup finds none. The seed is one atomic shared
 * by all documents, and InitializeAxisIdSeed can raise it but not lower it.
 */
#include "word/drawings/WordChart.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>

#include "charts/read/plots/OfficeOpenXmlChartRadialLayout.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::word {

namespace ox = core::ooxml;

namespace {

constexpr std::string_view kChartContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

pugi::xml_node FirstChartReference(pugi::xml_node drawing) {
  pugi::xml_node found;
  ox::WalkDescendantsUntil(drawing, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:chart"})) return ox::WalkStep::Descend;
    found = node;
    return ox::WalkStep::Stop;
  });
  return found;
}

// The element below the part's root bears the same name as the reference in the drawing, but it is
// the chart itself.
pugi::xml_node ChartOfPart(ox::Part* part) {
  if (part == nullptr) return {};
  return ox::FirstChild(part->Root(), ox::QName{"c:chart"});
}

std::atomic<std::uint32_t> axisIdSeed{0};

// The largest c:axId val below the chart, starting from floor.
std::uint32_t LargestAxisId(pugi::xml_node chart, std::uint32_t floor) {
  std::uint32_t largest = floor;
  ox::WalkDescendants(chart, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:axId"})) return true;
    const pugi::xml_attribute value = node.attribute("val");
    const std::optional<std::int64_t> id = value ? core::text::ParseInt64(value.value()) : std::nullopt;
    // Ids that do not parse, are negative or exceed 4294967295 are ignored, so the cast cannot
    // wrap.
    if (id && *id >= 0 && *id <= static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
      largest = std::max(largest, static_cast<std::uint32_t>(*id));
    return true;
  });
  return largest;
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

WordChart::WordChart(WordDocument& document, pugi::xml_node drawing, WordParagraph paragraph)
    : document_(&document), drawing_(drawing), paragraph_(std::move(paragraph)) {
  // ChartPart reads document_ and drawing_, so it can run only once both are set.
  chartElement_ = ChartOfPart(ChartPart());
}

ox::Part* WordChart::ChartPart() const {
  const pugi::xml_node reference = FirstChartReference(drawing_);
  const std::optional<std::string_view> id = ox::Attribute(reference, ox::names::r::id);
  if (!id || IsBlank(*id)) return nullptr;
  try {
    ox::Part& owner = WordPartOwnership::Resolve(*document_, drawing_);
    const ox::Relationship* relationship = owner.FindRelationship(*id);
    if (relationship == nullptr) return nullptr;
    ox::Part* target = owner.TargetPart(*relationship);
    return target != nullptr && target->ContentType() == kChartContentType ? target : nullptr;
  } catch (const core::InvalidOperationError&) {
    return nullptr;
  } catch (const core::ArgumentOutOfRangeError&) {
    return nullptr;
  }
}

pugi::xml_node WordChart::ChartElement() const {
  const pugi::xml_node current = ChartOfPart(ChartPart());
  return current ? current : chartElement_;
}

charts::OfficeChartRadialLayout WordChart::RadialLayout() const {
  return charts::read::OfficeOpenXmlChartRadialLayout::Read(ChartElement());
}

std::uint32_t WordChart::InitializeAxisIdSeed(ox::Package& package) {
  std::uint32_t seen = axisIdSeed.load();
  ox::Part* main = package.MainDocumentPart();
  if (main == nullptr) return seen;
  std::uint32_t largest = seen;
  for (ox::Part* part : main->PartsOfType(ox::RelationshipTypes::kChart)) {
    try {
      // When a part throws, the assignment does not happen and largest keeps the value from the
      // parts before it.
      largest = LargestAxisId(ox::FirstChild(part->Root(), ox::QName{"c:chart"}), largest);
    } catch (const core::Error&) {
      continue;
    }
  }
  // A failed exchange reloads seen, so the test runs against the newest seed. With largest 50 and
  // another thread storing 70 first, seen becomes 70, the loop ends and 70 is returned.
  while (seen < largest && !axisIdSeed.compare_exchange_weak(seen, largest)) {
  }
  return std::max(seen, largest);
}

std::uint32_t WordChart::AxisIdSeed() noexcept {
  return axisIdSeed.load();
}

bool WordChart::DrawingOwnsChart(pugi::xml_node drawing) {
  bool owns = false;
  ox::WalkDescendantsUntil(drawing, [&](pugi::xml_node node) {
    // Skip passes over a nested drawing with its whole subtree, so a chart inside it does not
    // count.
    if (ox::Is(node, ox::names::w::drawing)) return ox::WalkStep::Skip;
    if (!ox::Is(node, ox::QName{"c:chart"})) return ox::WalkStep::Descend;
    owns = true;
    return ox::WalkStep::Stop;
  });
  return owns;
}

}  // namespace marlune::word
