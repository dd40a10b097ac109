#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Listing one folder without following links.
namespace marlune::platform {

// What an entry is, read without following a link. Unknown when its
// attributes could not be read.
enum class DirectoryEntryKind { File, Directory, Link, Other, Unknown };

struct DirectoryEntry {
  std::string name;
  DirectoryEntryKind kind = DirectoryEntryKind::Unknown;
};

// At most maxEntries entries of the folder ("." and ".." left out), in the
// order the system gives them. The folder itself is opened without following
// a link at its last component, so a link to a folder is not listed. Never
// raises: a folder that cannot be opened gives no entries, and a failure
// while reading ends the listing with the entries read so far.
std::vector<DirectoryEntry> ListDirectory(const std::filesystem::path& folder, std::size_t maxEntries);

}  // namespace marlune::platform
