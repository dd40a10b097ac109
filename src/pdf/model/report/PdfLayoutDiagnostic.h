#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

enum class PdfLayoutDiagnosticKind : std::int32_t {
  ClippedContent = 0,
  Overflow = 1,
  AdjustedGeometry = 2,
  SkippedContent = 3,
  SimplifiedContent = 4,
  ImageOptimization = 5,
};

std::string_view ToString(PdfLayoutDiagnosticKind kind) noexcept;

// A non-fatal event of layout or writing that changed the output (clipped
// text, overflow, adjusted geometry ...). It reaches the conversion report
// as part of a warning. Producers that know where it happened set all four
// bounds.
class PdfLayoutDiagnostic {
 public:
  explicit PdfLayoutDiagnostic(PdfLayoutDiagnosticKind kind, std::string code = {}, std::string message = {});

  PdfLayoutDiagnosticKind Kind() const noexcept { return kind_; }
  const std::string& Code() const noexcept { return code_; }
  const std::string& Message() const noexcept { return message_; }

  std::optional<core::OfficeLength> X, Y, Width, Height;
  bool HasBounds() const noexcept { return X && Y && Width && Height; }

  // "Kind [code] at x,y,width,height: message" with the bounds in points
  // (at most three decimals); without bounds "Kind [code]: message", and
  // "Kind: message" when the code is blank too.
  std::string ToString() const;

 private:
  PdfLayoutDiagnosticKind kind_;
  std::string code_;
  std::string message_;
};

// A place on a page: its 1-based page number and a box given in points.
struct PdfLayoutRegion {
  PdfLayoutRegion(std::int32_t pageNumber, double x, double y, double width, double height);

  std::int32_t PageNumber;
  core::OfficeLength X, Y, Width, Height;
};

}  // namespace marlune::pdf
