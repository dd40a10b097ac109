#pragma once

#include <string_view>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

// A page size, each side at least 1 EMU (a default-constructed size is 0 by
// 0 and refused wherever a page size is set).
class PdfPageSize {
 public:
  PdfPageSize() = default;
  PdfPageSize(core::OfficeLength width, core::OfficeLength height);

  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  PdfPageSize Portrait() const noexcept;
  PdfPageSize Landscape() const noexcept;

 private:
  core::OfficeLength width_;
  core::OfficeLength height_;
};

// The 28 named sizes (A0-A10, B0-B10, Executive, Letter, Legal, Ledger,
// Tabloid, LedgerOrTabloid), looked up without regard to case; an unknown
// name is an InvalidOperationError.
class PdfPageSizes {
 public:
  static PdfPageSize Get(std::string_view name);
};

// Page margins, each at least 0, given left, top, right, bottom.
class PdfPageMargins {
 public:
  PdfPageMargins(core::OfficeLength left, core::OfficeLength top, core::OfficeLength right,
                 core::OfficeLength bottom);
  core::OfficeLength Left() const noexcept { return left_; }
  core::OfficeLength Top() const noexcept { return top_; }
  core::OfficeLength Right() const noexcept { return right_; }
  core::OfficeLength Bottom() const noexcept { return bottom_; }

 private:
  core::OfficeLength left_, top_, right_, bottom_;
};

}  // namespace marlune::pdf
