#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::report {

// The compatibility pass over a package on its own (the production sequence
// runs its body, KenarlariDuzelt, on the main document tree that the merge
// parses, before and after the merge). The adjusted package, or none when the
// package passes unchanged: also when it is no ZIP package, is damaged or
// holds a malformed main document part, since the loader is the one to judge
// those. Other failures propagate.
std::optional<std::string> VantreloxUyumu(std::string_view paket);

}  // namespace marlune::report
