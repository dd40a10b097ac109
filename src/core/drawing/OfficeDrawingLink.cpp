/*
 * Builds a rectangular link area from a target that the link policy accepts, with an optional
 * description. The target is checked before the geometry, so when both are bad the URI error is
 * the one reported.
 */
#include "core/drawing/OfficeDrawingLink.h"

#include <cmath>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingLinkPolicy.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::drawing {
namespace {

void RequireFinite(double value, const char* name) {
  if (!std::isfinite(value))
    throw ArgumentOutOfRangeError(name, "Specified argument was out of the range of valid values.");
}

// Stricter than the position check: a width of 0 is refused, while an x of 0 or -5 is fine.
void RequirePositive(double value, const char* name) {
  if (!std::isfinite(value) || value <= 0) {
    throw ArgumentOutOfRangeError(name, "Specified argument was out of the range of valid values.");
  }
}

}  // namespace

OfficeDrawingLink::OfficeDrawingLink(std::u16string_view uri, std::optional<std::u16string_view> contents,
                                     double x, double y, double width, double height)
    : OfficeDrawingElement(OfficeDrawingElementKind::Link), x_(x), y_(y), width_(width), height_(height) {
  if (!OfficeDrawingLinkPolicy::TryNormalize(uri, uri_)) {
    throw ArgumentError("Drawing link URI must be a safe web, mail, telephone, or local target.", "uri");
  }
  RequireFinite(x, "x");
  RequireFinite(y, "y");
  RequirePositive(width, "width");
  RequirePositive(height, "height");
  // Blank contents leave the field absent; "  Home " is stored as "Home".
  if (contents && !text::IsBlank(*contents)) contents_ = std::u16string(text::Trim(*contents));
}

std::shared_ptr<OfficeDrawingElement> OfficeDrawingLink::CloneElement() const {
  std::optional<std::u16string_view> contents;
  // The view borrows from this link's string, which outlives the constructor call that copies it.
  if (contents_) contents = *contents_;
  return std::make_shared<OfficeDrawingLink>(uri_, contents, x_, y_, width_, height_);
}

}  // namespace marlune::core::drawing
