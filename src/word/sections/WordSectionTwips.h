#pragma once

#include <string>

#include "core/office/OfficeLength.h"

namespace marlune::word::WordSectionTwips {

// The twips text of a length written to a page-size or margin attribute.
// Unsigned: a negative length is an ArgumentOutOfRangeError ("value", "The
// length cannot be negative."), twips beyond 32 bits an OverflowError.
std::string Unsigned(core::OfficeLength length);
// Signed: twips outside the signed 32-bit range are an OverflowError.
std::string Signed(core::OfficeLength length);

}  // namespace marlune::word::WordSectionTwips
