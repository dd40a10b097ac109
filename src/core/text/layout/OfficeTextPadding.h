#pragma once

namespace marlune::core::text {

// The inner margins of a text frame, in the frame's unit.
struct OfficeTextPadding {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  // Only when all four are exactly 0 (a NaN side is not empty).
  bool IsEmpty() const noexcept { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
  // True when every side is finite and the sides leave room of positive width
  // and height inside a frame of the given size (a NaN side leaves none).
  bool LeavesContentRectangle(double width, double height) const noexcept;
  // A factor that is not a finite positive number counts as 1. A side that
  // scales to a negative or infinite value raises an ArgumentOutOfRangeError
  // naming it.
  OfficeTextPadding Scale(double factor) const;
};

// The first-line and continuation-line offsets of drawing text paragraphs.
struct OfficeTextParagraphIndent {
  double FirstLineOffset = 0;
  double ContinuationLineOffset = 0;

  bool IsEmpty() const noexcept { return FirstLineOffset == 0 && ContinuationLineOffset == 0; }
  // The scale must be a finite positive number ("scale"); scaled offsets
  // must be finite and not negative ("firstLineOffset",
  // "continuationLineOffset"). An empty indent stays empty.
  OfficeTextParagraphIndent Scale(double scale) const;
};

}  // namespace marlune::core::text
