#pragma once

namespace marlune::pdf {

// The base of every item placed at explicit coordinates on a page canvas:
// points from the page's top-left corner, y downwards. Items are painted in
// list order.
class PdfCanvasItem {
 public:
  virtual ~PdfCanvasItem() = default;

  double X() const noexcept { return x_; }
  double Y() const noexcept { return y_; }

 protected:
  PdfCanvasItem(double x, double y) noexcept : x_(x), y_(y) {}
  PdfCanvasItem(const PdfCanvasItem&) = default;
  PdfCanvasItem& operator=(const PdfCanvasItem&) = default;

 private:
  double x_;
  double y_;
};

}  // namespace marlune::pdf
