/*
 * Names a page's two orientations, with Portrait as the zero value.
 */
#pragma once

namespace marlune::core {

enum class OfficePageOrientation : int { Portrait, Landscape };

}  // namespace marlune::core
