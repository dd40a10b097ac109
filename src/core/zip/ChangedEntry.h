#pragma once

#include <string>
#include <string_view>

namespace marlune::core::zip {

// An entry of an archive opened for update whose content is stored anew: a
// rewritten entry under its own name, or one added after the archive's own.
struct ChangedEntry {
  std::string name;
  std::string_view content;  // held by whoever changed the entry
  bool added = false;
};

}  // namespace marlune::core::zip
