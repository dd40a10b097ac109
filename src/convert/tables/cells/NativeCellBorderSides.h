#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::convert {

// The edges of a w:tblBorders or w:tcBorders.
enum class NativeBorderEdge { Top, Left, Bottom, Right, InsideH, InsideV };

// The container's edge element: w:left else w:start, w:right else w:end;
// null without one.
pugi::xml_node GetNativeBorderEdge(pugi::xml_node container, NativeBorderEdge edge);

// An edge that draws: present, with a w:val other than "nil" and "none".
bool IsNativeVisibleBorderEdge(pugi::xml_node edge);

// Dash-dot for "dotDash", "dotDotDash" and "dashDotStroked", dashed for
// "dashed" and "dashSmallGap", dotted for "dotted", solid otherwise.
pdf::PdfCellBorderDashStyle ToNativeBorderDashStyle(std::optional<std::string_view> style);
// Double for "double", single otherwise.
pdf::PdfCellBorderLineStyle ToNativeBorderLineStyle(std::optional<std::string_view> style);

// The w:sz of an edge in eighths of a point: 4 when missing or unreadable.
std::int64_t ReadNativeBorderEighths(pugi::xml_node edge);

// The PDF side of an edge that draws, none otherwise: w:sz eighths of a
// point (4 when missing), the w:color, or opaque black for "auto", a blank
// or an unreadable colour, so that a drawn side always paints.
pdf::PdfCellBorderSidePtr CreateNativeCellBorderSide(pugi::xml_node edge);

// A side that exists and paints nothing: no colour, 0 wide. It stands where
// a level above declared a side "nil" or "none".
pdf::PdfCellBorderSidePtr NativeHiddenCellBorderSide();
bool IsNativeHiddenCellBorderSide(const pdf::PdfCellBorderSide* side);

// The cell border's own side and show flag at an edge, for writing.
pdf::PdfCellBorderSidePtr& NativeCellBorderSideAt(pdf::PdfCellBorder& border, pdf::PdfCellBorderEdge edge);
bool& NativeCellBorderShowAt(pdf::PdfCellBorder& border, pdf::PdfCellBorderEdge edge);

}  // namespace marlune::convert
