/*
 * Checks the settings of a formatted text frame and fills in the absent ones, so that later code
 * can read padding, indent and rotation centre without testing them. CreateFrameTransform depends
 * on this. Paragraphs and area alignment are not settings; they are added after construction
 * through chainable setters. Clone sends the completed settings through the constructor again and
 * then copies the remaining state itself.
 */
#include "core/drawing/OfficeDrawingRichText.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::core::drawing {

namespace {

constexpr const char* kCoordinateMessage =
    "Drawing rich text coordinates must be finite non-negative numbers.";
constexpr const char* kRotationMessage = "Drawing rich text rotation values must be finite numbers.";
constexpr const char* kDimensionMessage = "Drawing rich text dimensions must be finite positive numbers.";

// Written as !(value >= 0) so that NaN is refused together with negative numbers. With negatives
// allowed, only NaN and infinity fail.
void RequireCoordinate(double value, bool allowNegative, const char* name) {
  if (allowNegative) {
    if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, kRotationMessage);
  } else if (!(value >= 0) || !std::isfinite(value)) {
    throw ArgumentOutOfRangeError(name, kCoordinateMessage);
  }
}

void RequirePositive(double value, const char* name) {
  if (!(value > 0) || !std::isfinite(value)) throw ArgumentOutOfRangeError(name, kDimensionMessage);
}

void RequireFinite(double value, const char* name) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, kRotationMessage);
}

}  // namespace

OfficeDrawingRichText::OfficeDrawingRichText(OfficeDrawingRichTextSettings settings)
    : OfficeDrawingElement(OfficeDrawingElementKind::RichText), settings_(std::move(settings)) {
  // Refers to the member, so the defaults filled in below are what Settings() returns.
  OfficeDrawingRichTextSettings& s = settings_;
  RequireCoordinate(s.X, s.AllowNegativeCoordinates, "x");
  RequireCoordinate(s.Y, s.AllowNegativeCoordinates, "y");
  RequirePositive(s.Width, "width");
  RequirePositive(s.Height, "height");
  RequireFinite(s.RotationDegrees, "rotationDegrees");
  if (s.LineHeight) RequirePositive(*s.LineHeight, "lineHeight");
  // Built once from the runs; a later WithParagraphs does not change Text().
  for (const text::OfficeRichTextRun& run : s.Runs) text_ += run.Text();
  if (!s.Padding) s.Padding = text::OfficeTextPadding{};
  if (!s.ParagraphIndent) s.ParagraphIndent = text::OfficeTextParagraphIndent{};
  // X 10 and Width 40 give a centre of 30. Clones receive this value as an explicit setting.
  if (!s.RotationCenterX) s.RotationCenterX = s.X + s.Width * 0.5;
  if (!s.RotationCenterY) s.RotationCenterY = s.Y + s.Height * 0.5;
  // Tested after the defaults are set, because X plus half the width can overflow to infinity even
  // when both are finite.
  RequireFinite(*s.RotationCenterX, "rotationCenterX");
  RequireFinite(*s.RotationCenterY, "rotationCenterY");
  // Needs the padding default from above and sizes already known to be positive.
  if (!s.Padding->LeavesContentRectangle(s.Width, s.Height))
    throw ArgumentOutOfRangeError("padding", "Rich text padding must leave a positive content rectangle.");
}

OfficeDrawingRichText& OfficeDrawingRichText::WithParagraphs(
    std::vector<text::OfficeRichTextParagraph> paragraphs) {
  paragraphs_ = std::move(paragraphs);
  return *this;
}

OfficeDrawingRichText& OfficeDrawingRichText::WithTextAreaAlignment(OfficeTextAreaAlignment alignment) {
  // An enum variable can hold a number outside its members, for example after a cast, hence the
  // range test.
  if (alignment < OfficeTextAreaAlignment::FullWidth || alignment > OfficeTextAreaAlignment::Right)
    throw ArgumentOutOfRangeError("alignment", "The text area alignment is not defined.");
  textAreaAlignment_ = alignment;
  return *this;
}

// Angles up to a millionth of a degree count as unrotated; 360 degrees still counts as a
// transform.
bool OfficeDrawingRichText::HasFrameTransform() const noexcept {
  return std::fabs(settings_.RotationDegrees) > 0.000001 || settings_.FlipHorizontal ||
         settings_.FlipVertical;
}

images::OfficeImageFrameTransform OfficeDrawingRichText::CreateFrameTransform() const {
  return {settings_.RotationDegrees, *settings_.RotationCenterX, *settings_.RotationCenterY,
          settings_.FlipHorizontal, settings_.FlipVertical};
}

std::shared_ptr<OfficeDrawingRichText> OfficeDrawingRichText::Clone() const {
  OfficeDrawingRichTextSettings settings = settings_;
  settings.AllowNegativeCoordinates = true;
  auto clone = std::make_shared<OfficeDrawingRichText>(std::move(settings));
  // These public fields and the two setters' values lie outside the settings, so a new one of that
  // sort must be copied here by hand.
  clone->KeepHorizontalPaintInside = KeepHorizontalPaintInside;
  clone->OverflowVisible = OverflowVisible;
  clone->WithParagraphs(paragraphs_).WithTextAreaAlignment(textAreaAlignment_);
  return clone;
}

std::shared_ptr<OfficeDrawingElement> OfficeDrawingRichText::CloneElement() const {
  return Clone();
}

}  // namespace marlune::core::drawing
