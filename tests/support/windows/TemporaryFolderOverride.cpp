/*
 * Points TMP at a folder in the process environment while the object lives; the destructor puts
 * back the value read before, or removes the variable.
 */
#include "support/TemporaryFolderOverride.h"

#include <windows.h>

namespace marlune::testsupport {

TemporaryFolderOverride::TemporaryFolderOverride(const std::filesystem::path& folder) {
  if (const char* value = std::getenv("TMP")) previous_ = value;
  SetEnvironmentVariableW(L"TMP", folder.c_str());
}

TemporaryFolderOverride::~TemporaryFolderOverride() {
  if (previous_) {
    SetEnvironmentVariableA("TMP", previous_->c_str());
  } else {
    SetEnvironmentVariableW(L"TMP", nullptr);
  }
}

}  // namespace marlune::testsupport
