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

struct DirectoryListing {
  // False when the folder could not be opened for listing.
  bool opened = false;
  // True when reading the entries failed part way; entries holds those read.
  bool failed = false;
  // Entries in the system's order, "." and ".." left out.
  std::vector<DirectoryEntry> entries;
};

// Reads at most maxEntries entries of the folder, in the order the system
// gives them. The folder itself is opened without following a link at its
// last component, so a link to a folder is not listed. Never raises for file
// system failures: they show in opened and failed.
DirectoryListing ListDirectory(const std::filesystem::path& folder, std::size_t maxEntries);

}  // namespace marlune::platform
