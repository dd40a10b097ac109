/*
 * Gives the path's native bytes back as they are, so "A.ttf" and "a.ttf" stay different.
 */
#include "platform/PathIdentity.h"

namespace marlune::platform {

std::filesystem::path::string_type PathIdentity(const std::filesystem::path& path) {
  return path.native();
}

}  // namespace marlune::platform
