#pragma once

#include <filesystem>
#include <string_view>

namespace marlune::platform {

// Writes the bytes to the path, creating the file or replacing it whole. The
// bytes go to a new file beside the target first and take its place in one
// rename, so a failed write leaves an existing file untouched and no partial
// file behind. The result is what an overwrite in place would give: a
// symbolic link is written through to its target, an existing file keeps its
// mode and owner (POSIX, where the process may set the owner) or its DACL
// (Windows), and a file the caller may not write is refused. Raises
// SystemError with the system's message. After a
// write, the stale staging files of killed writes in the same folder go
// (StagingFiles.h).
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace marlune::platform
