#pragma once

#include "core/office/OfficeLength.h"

namespace marlune::core {

// A paper size, width then height, each at least 1 EMU; a landscape size is
// simply the wider one.
class OfficePageSize {
 public:
  // A width below 1 EMU, then a height below 1 EMU, is an
  // ArgumentOutOfRangeError naming "width" or "height".
  OfficePageSize(OfficeLength width, OfficeLength height);

  OfficeLength Width() const noexcept { return width_; }
  OfficeLength Height() const noexcept { return height_; }

 private:
  OfficeLength width_;
  OfficeLength height_;
};

}  // namespace marlune::core
