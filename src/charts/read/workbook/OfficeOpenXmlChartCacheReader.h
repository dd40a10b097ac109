#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::charts::read {

// The cached values of one data element of a chart series (c:val, c:cat,
// c:xVal, c:yVal, c:bubbleSize or c:tx): every c:pt below it, numeric ones
// from c:numCache/c:numLit, string ones from c:strCache/c:strLit and the
// levels of a multi-level cache. Points are placed by their idx; gaps read
// as "" or 0. Every list taken from the document stops one item past its
// limit, and going over a limit is an InvalidDataError.
class OfficeOpenXmlChartCacheReader {
 public:
  static constexpr std::int32_t kPointLimit = 10'000;

  enum class PointKind { Numeric, String };

  // The points of that kind below the element, in document order, at most
  // limit of them (one more raises the limit error).
  static std::vector<pugi::xml_node> GetBoundedCachedPoints(pugi::xml_node element, PointKind kind,
                                                            std::int32_t limit);
  // The limit error that every bounded list of a chart raises.
  [[noreturn]] static void ThrowLimitExceeded(std::int32_t limit);

  // The larger of the declared c:ptCount and the extent the points cover
  // (largest idx + 1, or their number when none has an idx).
  static std::int32_t GetCachedPointLength(pugi::xml_node element, const std::vector<pugi::xml_node>& points,
                                           std::int32_t limit);
  // A point's idx: none when absent or not an unsigned 32-bit number.
  static std::optional<std::uint32_t> IndexOf(pugi::xml_node point);

  // String points as stored; failing those, the raw texts of numeric points
  // (numeric category labels keep "2.50"). Empty without points or element.
  static std::vector<std::u16string> ReadCachedStrings(pugi::xml_node element, std::int32_t limit);
  // Numeric points; a missing or unreadable value reads as 0.
  static std::vector<double> ReadCachedNumbers(pugi::xml_node element, std::int32_t limit);

  // The points' texts, or their values read as numbers (0 for what is no
  // number), over the cached length: each at its idx (its place when it has
  // none), a later point of one idx over an earlier one, the fill elsewhere.
  static std::vector<std::u16string> CreateIndexedCache(pugi::xml_node element,
                                                        const std::vector<pugi::xml_node>& points,
                                                        std::int32_t limit, const std::u16string& fill);
  static std::vector<double> CreateIndexedCache(pugi::xml_node element,
                                                const std::vector<pugi::xml_node>& points, std::int32_t limit,
                                                double fill);

  // A numeric cache that is complete and clean: as many points as its
  // length, each position named once, every value a finite number (not
  // negative unless allowed). False otherwise, with the values cleared.
  static bool TryReadStrictCachedNumbers(pugi::xml_node element, bool allowNegative, std::int32_t limit,
                                         std::vector<double>& values);

  // An invariant number as a chart cache stores it; none for text that is
  // no number, NaN or an infinity.
  static std::optional<double> ParseCachedNumber(std::string_view text);
};

}  // namespace marlune::charts::read
