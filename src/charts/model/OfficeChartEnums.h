/*
 * Option values shared by the chart model, each with a fixed number and a 32-bit base, so a cast
 * from a stored integer is well defined even when it names no member. Hatch patterns, tick marks
 * and bubble size modes have an IsDefined overload to test such a cast.
 */
#pragma once

#include <cstdint>

namespace marlune::charts {

enum class OfficeChartMarkerShape : std::int32_t {
  Auto = 0,
  Circle = 1,
  Dash = 2,
  Diamond = 3,
  Dot = 4,
  None = 5,
  Picture = 6,
  Plus = 7,
  Square = 8,
  Star = 9,
  Triangle = 10,
  X = 11,
};

// Kept contiguous from 0, because IsDefined tests only for 0 to 6: a member added as 7 would be
// refused until that bound is raised.
enum class OfficeChartHatchPattern : std::int32_t {
  Horizontal = 0,
  Vertical = 1,
  ForwardDiagonal = 2,
  BackwardDiagonal = 3,
  Cross = 4,
  DiagonalCross = 5,
  WideForwardDiagonal = 6,
};

enum class OfficeChartAxisGroup : std::int32_t { Primary = 0, Secondary = 1 };

enum class OfficeChartAxisTickMark : std::int32_t { None = 0, Inside = 1, Outside = 2, Cross = 3 };

enum class OfficeChartBubbleSizeMode : std::int32_t { Area = 0, Width = 1 };

// 1 is never read from a document and gives neither a band nor a side legend.
enum class OfficeChartLegendPosition : std::int32_t { Bottom = 0, Left = 2, Right = 3, Top = 4 };

enum class OfficeChartDataLabelPosition : std::int32_t {
  Default = 0,
  Below = 1,
  Center = 2,
  InsideBase = 3,
  InsideEnd = 4,
  Left = 5,
  OutsideEnd = 6,
  Right = 7,
  Top = 8,
};

enum class OfficeChartAxisTickLabelPosition : std::int32_t { High = 0, Low = 1, NextTo = 2 };

enum class OfficeChartAxisCrossingPosition : std::int32_t { AutoZero = 0, Maximum = 1, Minimum = 2 };

// Whether a 32-bit value names a listed member.
bool IsDefined(OfficeChartHatchPattern value) noexcept;
bool IsDefined(OfficeChartAxisTickMark value) noexcept;
bool IsDefined(OfficeChartBubbleSizeMode value) noexcept;

}  // namespace marlune::charts
