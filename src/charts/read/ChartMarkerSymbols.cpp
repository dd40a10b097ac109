/*
 * Maps marker symbol text to a shape, and a series index to the shape of an automatic marker,
 * using two constant tables. Parsing trims and lower-cases the text, tries the names, and falls
 * back to a number.
 */
#include "charts/read/ChartMarkerSymbols.h"

#include <array>
#include <string>

#include "core/text/ParseInteger.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::read {

namespace {

// The order is the cycle itself, so moving an entry changes the marker of existing series.
constexpr std::array<OfficeChartMarkerShape, 9> kAutomaticMarkers = {
    OfficeChartMarkerShape::Diamond, OfficeChartMarkerShape::Square, OfficeChartMarkerShape::Triangle,
    OfficeChartMarkerShape::X,       OfficeChartMarkerShape::Star,   OfficeChartMarkerShape::Dot,
    OfficeChartMarkerShape::Dash,    OfficeChartMarkerShape::Circle, OfficeChartMarkerShape::Plus};

struct MarkerName {
  std::string_view Name;
  OfficeChartMarkerShape Shape;
};
// Names must be lower case, as the text is lowered before the comparison. The size must match the
// entries: a spare slot would have an empty name and match blank text.
constexpr std::array<MarkerName, 12> kMarkerNames = {{{"auto", OfficeChartMarkerShape::Auto},
                                                      {"circle", OfficeChartMarkerShape::Circle},
                                                      {"dash", OfficeChartMarkerShape::Dash},
                                                      {"diamond", OfficeChartMarkerShape::Diamond},
                                                      {"dot", OfficeChartMarkerShape::Dot},
                                                      {"none", OfficeChartMarkerShape::None},
                                                      {"picture", OfficeChartMarkerShape::Picture},
                                                      {"plus", OfficeChartMarkerShape::Plus},
                                                      {"square", OfficeChartMarkerShape::Square},
                                                      {"star", OfficeChartMarkerShape::Star},
                                                      {"triangle", OfficeChartMarkerShape::Triangle},
                                                      {"x", OfficeChartMarkerShape::X}}};

}  // namespace

std::optional<OfficeChartMarkerShape> ParseMarkerSymbol(std::string_view text) {
  std::string lower(core::text::TrimAsciiWhiteSpace(text));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (const MarkerName& entry : kMarkerNames)
    if (entry.Name == lower) return entry.Shape;
  const std::optional<std::int64_t> number = core::text::ParseInt64(lower);
  // X is the upper bound for numbers, so a shape numbered above it could be reached by name only.
  if (number && *number >= 0 && *number <= static_cast<std::int64_t>(OfficeChartMarkerShape::X))
    return static_cast<OfficeChartMarkerShape>(*number);
  return std::nullopt;
}

OfficeChartMarkerShape AutomaticMarker(std::uint64_t seriesIndex) noexcept {
  // With nine entries, index 10 gives 10 % 9 = 1, Square.
  return kAutomaticMarkers[static_cast<std::size_t>(seriesIndex % kAutomaticMarkers.size())];
}

}  // namespace marlune::charts::read
