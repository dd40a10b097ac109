#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf::PdfWriter {

// The records a header or footer zone (left, centre or right) is measured
// into. Equal member by member: numbers when both are the same number or
// both NaN, texts by their code units, runs by the run objects.

// A plain-text zone placed on the page: its text, left x, text width,
// alignment, bottom y and height.
struct PageTextZoneLayout {
  std::u16string Text;
  double X = 0;
  double TextWidth = 0;
  PdfAlign Align = PdfAlign::Left;
  double TextBottom = 0;
  double TextHeight = 0;

  friend bool operator==(const PageTextZoneLayout& a, const PageTextZoneLayout& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "PageTextZoneLayout { Text = Page 1, X = 72, TextWidth = 30, Align = Left,
  // TextBottom = 40, TextHeight = 9 }".
  std::string ToString() const;
};

// The same for a zone of styled runs.
struct PageTextRichZoneLayout {
  std::vector<PdfTextRunPtr> Runs;
  double X = 0;
  double TextWidth = 0;
  PdfAlign Align = PdfAlign::Left;
  double TextBottom = 0;
  double TextHeight = 0;

  friend bool operator==(const PageTextRichZoneLayout& a, const PageTextRichZoneLayout& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // As PageTextZoneLayout's, the runs as their texts: "Runs = [Page , 1]".
  std::string ToString() const;
};

// The visible horizontal extent of one zone's group of text, pictures and
// shapes.
struct HeaderFooterGroupLayout {
  double X = 0;
  double Width = 0;

  friend bool operator==(const HeaderFooterGroupLayout& a, const HeaderFooterGroupLayout& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "HeaderFooterGroupLayout { X = 72, Width = 120 }".
  std::string ToString() const;
};

// The name of a page text alignment ("Left", "Center", ...).
std::string_view PageTextAlignName(PdfAlign align) noexcept;

}  // namespace marlune::pdf::PdfWriter

template <>
struct std::hash<marlune::pdf::PdfWriter::PageTextZoneLayout>
    : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::pdf::PdfWriter::PageTextRichZoneLayout>
    : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::pdf::PdfWriter::HeaderFooterGroupLayout>
    : marlune::core::GetHashCodeHasher {};
