#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File system paths as UTF-8 text. A path keeps its name in the system's own
// form (bytes on POSIX, UTF-16 on Windows); building one from a plain
// std::string would read the bytes in Windows' ANSI code page, so names pass
// through these two instead.
namespace marlune::core::text {

std::filesystem::path Utf8ToPath(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace marlune::core::text
