#pragma once

#include <vector>

#include "core/office/reports/OfficeFormatDescriptor.h"

namespace marlune::word::WordFormatCatalog {

// The six Word formats: .doc, .dot, .docx, .docm, .dotx, .dotm.
const std::vector<core::OfficeFormatDescriptor>& Formats();

}  // namespace marlune::word::WordFormatCatalog
