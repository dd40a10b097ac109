#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

// The defensive file-system steps of font discovery: a folder that is a link
// is never entered, every listing is capped, and failures give fewer results
// instead of errors.
namespace marlune::core::fonts {

enum class FolderChildKind { Folders, Files };

// The sub-folders or the files of a folder, examining at most maxEntries
// entries (links and entries of the other kind count too). Links are left
// out. Nothing when the folder is not an ordinary directory or cannot be
// listed. The entries are sorted by the bytes of their names, so that every
// machine walks the same tree in the same order.
std::vector<std::filesystem::path> EnumerateChildren(const std::filesystem::path& folder,
                                                     FolderChildKind kind, std::size_t maxEntries);

// An existing directory that is not a link; false on any file-system failure.
bool IsOrdinaryDirectory(const std::filesystem::path& path) noexcept;
// An existing entry that is neither a directory nor a link.
bool IsOrdinaryFile(const std::filesystem::path& path) noexcept;

// A name ending in ".ttf", ".otf" or ".ttc", in any ASCII case.
bool IsFontFileName(std::string_view fileName) noexcept;

}  // namespace marlune::core::fonts
