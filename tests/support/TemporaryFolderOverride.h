#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace marlune::testsupport {

// Points the system temporary folder of this process at another folder for
// the life of the object (TMPDIR on POSIX, TMP on Windows).
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const std::filesystem::path& folder);
  TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
  TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;
  ~TemporaryFolderOverride();

 private:
  std::optional<std::string> previous_;
};

}  // namespace marlune::testsupport
