#pragma once

#include <string>

#include "core/text/layout/rich/OfficeRichTextSegment.h"

namespace marlune::core::text {

// One word or one run of white space of a rich line, measured in its
// segment's style; the segment is cut to the token when it carries a
// prepared shaping.
struct RichTextRenderToken {
  double Width = 0;
  OfficeRichTextSegment Segment;
  std::u16string Text;
  bool IsWhitespace = false;
};

}  // namespace marlune::core::text
