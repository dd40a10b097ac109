#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

  // Equal by kind, code, message and the four bounds; the hash combines
  // the same members.
  friend bool operator==(const PdfLayoutDiagnostic&, const PdfLayoutDiagnostic&) = default;
  std::size_t Hash() const noexcept;

 private:
  PdfLayoutDiagnosticKind kind_;
  std::string code_;
  std::string message_;
};

// A place on a page: its 1-based page number and a box given in points.
// Equal by value, with a hash of the same members and a text form naming
// them in this order (the lengths in points).
struct PdfLayoutRegion {
  PdfLayoutRegion(std::int32_t pageNumber, double x, double y, double width, double height);

  std::int32_t PageNumber;
  core::OfficeLength X, Y, Width, Height;

  friend bool operator==(const PdfLayoutRegion&, const PdfLayoutRegion&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfLayoutDiagnostic> {
  std::size_t operator()(const marlune::pdf::PdfLayoutDiagnostic& diagnostic) const noexcept {
    return diagnostic.Hash();
  }
};

template <>
struct std::hash<marlune::pdf::PdfLayoutRegion> {
  std::size_t operator()(const marlune::pdf::PdfLayoutRegion& region) const noexcept { return region.Hash(); }
};
