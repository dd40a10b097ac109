#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/images/OfficeImageProjection.h"

namespace marlune::core::drawing {

// A picture landing where its projection puts it.
class OfficeDrawingImage : public OfficeDrawingElement {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  // The bytes are shared, never copied: callers hand over an array they no
  // longer change. The content type is normalised.
  OfficeDrawingImage(Bytes bytes, std::string_view contentType,
                     const images::OfficeImageProjection& projection, std::optional<std::u16string> altText,
                     double opacity, bool interpolate);

  const std::vector<std::uint8_t>& ImageBytes() const noexcept { return *bytes_; }
  const Bytes& SharedBytes() const noexcept { return bytes_; }
  const std::string& ContentType() const noexcept { return contentType_; }
  const images::OfficeImageProjection& Projection() const noexcept { return projection_; }
  const std::optional<std::u16string>& AltText() const noexcept { return altText_; }
  double Opacity() const noexcept { return opacity_; }
  bool Interpolate() const noexcept { return interpolate_; }

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  Bytes bytes_;
  std::string contentType_;
  images::OfficeImageProjection projection_;
  std::optional<std::u16string> altText_;
  double opacity_;
  bool interpolate_;
};

}  // namespace marlune::core::drawing
