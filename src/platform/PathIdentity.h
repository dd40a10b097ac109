#pragma once

#include <filesystem>

// Whether two paths name the same file, as the file system decides by their
// text alone: on Windows letter case does not tell names apart, on POSIX
// every byte does.
namespace marlune::platform {

// The path's text in one form for all the spellings the file system takes
// for the same name: upper-cased on Windows, unchanged on POSIX. Equal forms
// name the same file; links and "." or ".." steps are not resolved.
std::filesystem::path::string_type PathIdentity(const std::filesystem::path& path);

}  // namespace marlune::platform
