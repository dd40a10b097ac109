#pragma once

namespace marlune::core::images {

// What an image export may do beyond its budgets. An export carries one;
// the default policy restricts nothing, and nothing here sets another.
class OfficeImageExportPolicy {};

}  // namespace marlune::core::images
