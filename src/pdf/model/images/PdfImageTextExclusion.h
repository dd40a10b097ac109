#pragma once

namespace marlune::pdf {

enum class PdfImageTextWrapKind { Square = 0, TopAndBottom = 1 };
enum class PdfImageTextWrapSide { BothSides = 0, Left = 1, Right = 2, Largest = 3 };

// How text keeps clear of an anchored picture: beside it (square) or only
// above and below it, at the four distances in points.
class PdfImageTextExclusion {
 public:
  // Each distance finite and not negative, tested left, top, right, bottom
  // (ArgumentOutOfRangeError naming the parameter).
  PdfImageTextExclusion(PdfImageTextWrapKind kind, PdfImageTextWrapSide side, double distanceLeft,
                        double distanceTop, double distanceRight, double distanceBottom);

  PdfImageTextWrapKind Kind() const noexcept { return kind_; }
  PdfImageTextWrapSide Side() const noexcept { return side_; }
  double DistanceLeft() const noexcept { return left_; }
  double DistanceTop() const noexcept { return top_; }
  double DistanceRight() const noexcept { return right_; }
  double DistanceBottom() const noexcept { return bottom_; }

 private:
  PdfImageTextWrapKind kind_;
  PdfImageTextWrapSide side_;
  double left_, top_, right_, bottom_;
};

}  // namespace marlune::pdf
