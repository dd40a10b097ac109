#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/drawing/OfficeDrawingElement.h"

namespace marlune::core::drawing {

// An active rectangle that links to a safe target.
class OfficeDrawingLink : public OfficeDrawingElement {
 public:
  // The target goes through OfficeDrawingLinkPolicy; contents are trimmed,
  // none when blank.
  OfficeDrawingLink(std::u16string_view uri, std::optional<std::u16string_view> contents, double x, double y,
                    double width, double height);

  // Normalised; a target starting with "#" is an internal named destination.
  const std::u16string& Uri() const noexcept { return uri_; }
  const std::optional<std::u16string>& Contents() const noexcept { return contents_; }
  double X() const noexcept { return x_; }
  double Y() const noexcept { return y_; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  std::u16string uri_;
  std::optional<std::u16string> contents_;
  double x_, y_, width_, height_;
};

}  // namespace marlune::core::drawing
