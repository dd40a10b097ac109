/*
 * Points TMPDIR at a folder while the object lives, then restores the earlier value, or removes
 * the variable if there was none.
 */
#include "support/TemporaryFolderOverride.h"

#include <cstdlib>

namespace marlune::testsupport {

TemporaryFolderOverride::TemporaryFolderOverride(const std::filesystem::path& folder) {
  if (const char* value = std::getenv("TMPDIR")) previous_ = value;
  setenv("TMPDIR", folder.c_str(), 1);
}

TemporaryFolderOverride::~TemporaryFolderOverride() {
  if (previous_) {
    setenv("TMPDIR", previous_->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace marlune::testsupport
