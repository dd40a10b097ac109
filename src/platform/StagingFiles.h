#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

// The hidden files beside a target that a replacing write stages its bytes
// in, and the removal of those that a killed process left behind.
namespace marlune::platform {

// A staging file nobody has written for this long, whose process no longer
// runs, is stale. The wait keeps a writer on another machine sharing the
// folder (whose process ids mean nothing here) safe between its last write
// and its rename.
inline constexpr std::chrono::minutes kStaleStagingAge{5};

// Staging names a write tries before it gives up on a folder whose names
// are all taken.
inline constexpr int kStagingNameAttempts = 1'000;

// "." + the target's file name + "." + process id + "." + sequence + ".tmp",
// in the target's folder.
std::filesystem::path StagingPathFor(const std::filesystem::path& target, std::uint64_t processId,
                                     std::uint64_t sequence);

// Removes from the target's folder the stale staging files of targets with
// the target's extension (letter case aside), at most once per
// kStaleStagingAge and folder in a process. Files it cannot read or remove
// are left; nothing is raised.
void RemoveStaleStagingFiles(const std::filesystem::path& target) noexcept;

}  // namespace marlune::platform
