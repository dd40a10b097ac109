#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marlune::core::fonts {

// From family keys to the installed font files whose name tables carry that
// family, built once per process by reading the name table of every font
// file under the system font roots. File names are not trusted, except as a
// last resort for a key that no name table carries.
class SystemFontMetadataIndex {
 public:
  static constexpr std::size_t kMaxIndexedFiles = 8'192;
  static constexpr unsigned kMaxBuildWorkers = 4;

  // The process-wide index over GetSystemFontRoots(): the first caller builds
  // it, later callers share it for the life of the process, and a failed
  // build fails every caller the same way. Fonts installed afterwards are not
  // seen.
  static const SystemFontMetadataIndex& Shared();

  // Reads the first 8,192 font files under the roots, in enumeration order,
  // on at most BuildWorkerCount() threads. The result does not depend on the
  // thread timing. The first failure that is not a bad font file is raised.
  static SystemFontMetadataIndex Build(const std::vector<std::filesystem::path>& roots);

  // The cores the process may use, at least 1 and at most 4: the disk is the
  // limit.
  static unsigned BuildWorkerCount() noexcept;

  // The files for a family key, in index order. An empty key gives none; a
  // key that no name table carries gives the files whose file names, as
  // keys, begin with one of its accepted prefixes. Never touches the disk.
  std::vector<std::filesystem::path> Find(std::string_view familyKey) const;

  // Every indexed file, in enumeration order.
  const std::vector<std::filesystem::path>& Paths() const noexcept { return paths_; }

 private:
  SystemFontMetadataIndex() = default;

  std::vector<std::filesystem::path> paths_;
  // The family key of each file's name without extension, for the prefix search.
  std::vector<std::string> fileKeys_;
  std::unordered_map<std::string, std::vector<std::size_t>> files_;
};

// The file-name prefixes a family key accepts when no name table carries it:
// timesnewroman also accepts times, couriernew cour and segoeui segui.
std::vector<std::string> BuildAcceptedFileNamePrefixes(std::string_view familyKey);

}  // namespace marlune::core::fonts
