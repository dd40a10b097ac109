/*
 * Lists one folder by name and kind through the Windows find calls, with names given in UTF-8.
 * ListDirectory first checks that the path is a real folder and not a reparse point, then searches
 * it with a "*" pattern, and KindOf sorts each entry by its attributes. A path that cannot be
 * extended, examined or searched gives an empty list.
 */
#include "platform/DirectoryListing.h"

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

DirectoryEntryKind KindOf(DWORD attributes) {
  // A reparse point is a link or a junction whatever it points at.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return DirectoryEntryKind::Link;
  // Tested after the reparse point, because a junction carries the directory attribute as well and
  // would otherwise count as a folder to walk into.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return DirectoryEntryKind::Directory;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return DirectoryEntryKind::Other;
  return DirectoryEntryKind::File;
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::filesystem::path& folder, std::size_t maxEntries) {
  std::vector<DirectoryEntry> entries;
  std::wstring extended;
  try {
    extended = windows::ExtendedPath(folder);
  } catch (...) {
    return entries;
  }
  const DWORD attributes = GetFileAttributesW(extended.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so it is compared as a whole before single bits are
  // read.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return entries;
  }
  // A drive root already ends in a backslash; other folders need one, so that "*" matches what is
  // inside them.
  if (!extended.ends_with(L'\\')) extended += L'\\';
  extended += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      FindFirstFileExW(extended.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring_view name(found.cFileName);
    // In a do-while loop, continue goes to the condition, so FindNextFileW still moves on to the
    // next entry.
    if (name == L"." || name == L"..") continue;
    entries.push_back({windows::ToUtf8(name), KindOf(found.dwFileAttributes)});
  } while (entries.size() < maxEntries && FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

}  // namespace marlune::platform
