#pragma once

namespace marlune::pdf {

// A window onto a cell's content: the content is laid out as usual and
// shown clipped to Width by Height points, moved by OffsetX and OffsetY
// (points, y downwards). The rows a viewport cell spans stay together on
// one page. Width or Height not positive and finite, or an offset not
// finite, is an ArgumentOutOfRangeError naming it.
class PdfTableCellViewport {
 public:
  PdfTableCellViewport(double width, double height, double offsetX = 0, double offsetY = 0);

  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double OffsetX() const noexcept { return offsetX_; }
  double OffsetY() const noexcept { return offsetY_; }

  friend bool operator==(const PdfTableCellViewport&, const PdfTableCellViewport&) = default;

 private:
  double width_;
  double height_;
  double offsetX_;
  double offsetY_;
};

}  // namespace marlune::pdf
