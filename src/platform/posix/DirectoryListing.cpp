/*
 * Lists one folder's entries by name and kind, following no symbolic link at the folder itself or
 * its entries. ListDirectory reads the names and KindOfEntry takes each kind from the directory
 * stream, going to KindOfMode by way of fstatat when the stream does not know it. Nothing is
 * raised for a folder that cannot be opened: the list is empty.
 */
#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace marlune::platform {
namespace {

DirectoryEntryKind KindOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return DirectoryEntryKind::Link;
  if (S_ISDIR(mode)) return DirectoryEntryKind::Directory;
  if (S_ISREG(mode)) return DirectoryEntryKind::File;
  return DirectoryEntryKind::Other;
}

DirectoryEntryKind KindOfEntry(int folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_LNK:
      return DirectoryEntryKind::Link;
    case DT_DIR:
      return DirectoryEntryKind::Directory;
    case DT_REG:
      return DirectoryEntryKind::File;
    case DT_UNKNOWN:
      break;
    default:
      return DirectoryEntryKind::Other;
  }
  // Some file systems leave d_type unknown. Without AT_SYMLINK_NOFOLLOW a link to a folder would
  // come out as Directory here.
  struct stat status {};
  if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return DirectoryEntryKind::Unknown;
  return KindOfMode(status.st_mode);
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::filesystem::path& folder, std::size_t maxEntries) {
  std::vector<DirectoryEntry> entries;
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return entries;
  DIR* stream = fdopendir(descriptor);
  if (stream == nullptr) {
    // Once fdopendir succeeds the stream owns the descriptor and closedir closes it; after a
    // failure it is still ours to close.
    close(descriptor);
    return entries;
  }
  while (entries.size() < maxEntries) {
    const dirent* entry = readdir(stream);
    if (entry == nullptr) break;
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    entries.push_back({entry->d_name, KindOfEntry(descriptor, *entry)});
  }
  closedir(stream);
  return entries;
}

}  // namespace marlune::platform
