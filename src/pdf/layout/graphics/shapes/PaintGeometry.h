#pragma once

namespace marlune::pdf {

// The geometry the rule, row and border painters take, in points of PDF
// user space (y upwards). Named fields keep the many coordinates of one
// call from swapping silently.

// A box by its bottom-left corner.
struct PdfPaintBox {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  double Right() const noexcept { return X + Width; }
  double Top() const noexcept { return Y + Height; }
};

// A rule stroked from (X1, Y) to (X2, Y).
struct PdfHorizontalRule {
  double X1 = 0;
  double X2 = 0;
  double Y = 0;
};

// A rule stroked from (X, Y1) to (X, Y2).
struct PdfVerticalRule {
  double X = 0;
  double Y1 = 0;
  double Y2 = 0;
};

// A line stroked from (X1, Y1) to (X2, Y2).
struct PdfLineSegment {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};

}  // namespace marlune::pdf
