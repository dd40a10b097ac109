#pragma once

#include <optional>
#include <string_view>

namespace marlune::word::WordVmlImageGeometry {

// The length a VML style gives for name (width, height, ...), in pixels at
// 96 per inch. Names and units compare without ASCII case; pt, px, in, cm
// and mm are known, a bare number is pixels. A declaration whose value is
// not a finite number of at least 0 is passed over, so a later one of the
// same name still counts. None when no declaration gives a value.
std::optional<double> ReadDimension(std::string_view style, std::string_view name);

}  // namespace marlune::word::WordVmlImageGeometry
