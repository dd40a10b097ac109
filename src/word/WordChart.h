#pragma once

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word::WordChart {

// Raises the process-wide chart axis-id seed above the ids of the package's
// chart parts, so that axes created later get fresh ids. Charts are only
// created by editing, never on the load road, so the seed is taken from the
// chart parts when the first chart is created and loading inflates none of
// them: this hook keeps the place in the load sequence.
inline void InitializeAxisIdSeed(core::ooxml::Package&) noexcept {}

}  // namespace marlune::word::WordChart
