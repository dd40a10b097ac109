#pragma once

namespace marlune::pdf {

// The closed set of item classes of a page canvas; painting tests the kind
// and casts to the class it names.
enum class PdfCanvasItemKind {
  TextBox,
  Shape,
  Drawing,
  Image,
  MarginAnchor,
  ParagraphAnchor,
  BehindText,
  AnchoredImage,
  FormField,
  Clip,
  Effect
};

// The base of every item placed at explicit coordinates on a page canvas:
// points from the page's top-left corner, y downwards. Items are painted in
// list order.
class PdfCanvasItem {
 public:
  virtual ~PdfCanvasItem() = default;

  PdfCanvasItemKind Kind() const noexcept { return kind_; }
  double X() const noexcept { return x_; }
  double Y() const noexcept { return y_; }

 protected:
  PdfCanvasItem(PdfCanvasItemKind kind, double x, double y) noexcept : kind_(kind), x_(x), y_(y) {}
  PdfCanvasItem(const PdfCanvasItem&) = default;
  PdfCanvasItem& operator=(const PdfCanvasItem&) = default;

 private:
  PdfCanvasItemKind kind_;
  double x_;
  double y_;
};

}  // namespace marlune::pdf
