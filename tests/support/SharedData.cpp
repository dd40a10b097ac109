/*
 * Locates the shared test folder through an environment variable and reads whole files into
 * strings.
 */
#include "support/SharedData.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace marlune::testsupport {

std::optional<std::filesystem::path> SharedDir() {
  const char* dir = std::getenv("MARLUNE_SHARED_DIR");
  if (dir == nullptr || *dir == '\0') return std::nullopt;
  std::filesystem::path path(dir);
  // A path that is not an existing directory counts as unset.
  if (!std::filesystem::is_directory(path)) return std::nullopt;
  return path;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are on Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace marlune::testsupport
