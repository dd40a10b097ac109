#pragma once

#include <cstddef>
#include <memory>
#include <string>

// The programs of the installed families the process has resolved, kept
// under the key they were read by: a file's path, or a path and a face
// index for a face taken out of a collection. The font program cache parses
// once per byte buffer, so answering a later read that gives the same bytes
// with the buffer kept makes every conversion share one parse and its
// shaping and subset caches, also for families that the family cache has no
// room for. Bytes that differ from those kept (a file rewritten on disk) get
// a buffer of their own, so every answer is the one a fresh read would give.
namespace marlune::core::fonts::InstalledFontPrograms {

// All kept programs together stay within this many bytes: a program that
// would pass it empties the store first, and a larger one is never kept.
inline constexpr std::size_t kMaxKeptBytes = 67'108'864;

// The buffer kept under the key when it holds these bytes, else a new one.
std::shared_ptr<const std::string> Reuse(const std::string& key, std::string bytes);
// Keeps the program under the key, in place of what the key held.
void Keep(const std::string& key, const std::shared_ptr<const std::string>& program);

}  // namespace marlune::core::fonts::InstalledFontPrograms
