#include "platform/StagingFiles.h"

#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/ProcessLiveness.h"

namespace marlune::platform {
namespace {

constexpr std::string_view kStagingSuffix = ".tmp";

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool SameAsciiLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Takes the last "." + decimal number off the text; false when there is none.
bool TakeNumber(std::string_view& text, std::uint64_t& number) {
  const std::size_t point = text.rfind('.');
  if (point == std::string_view::npos || point + 1 == text.size()) return false;
  const char* first = text.data() + point + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return false;
  text = text.substr(0, point);
  return true;
}

// The process id of a staging file name for a target with the extension;
// 0 when the name is no such staging file.
std::uint64_t StagingProcessOf(std::string_view name, std::string_view extension) {
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kStagingSuffix)) return 0;
  std::string_view inner = name.substr(1, name.size() - 1 - kStagingSuffix.size());
  std::uint64_t sequence = 0, process = 0;
  if (!TakeNumber(inner, sequence) || !TakeNumber(inner, process)) return 0;
  if (inner.size() <= extension.size() ||
      !SameAsciiLetters(inner.substr(inner.size() - extension.size()), extension))
    return 0;
  return process;
}

// Listing a folder costs as much as the folder is large, and a host writing
// every report into one folder would pay it on every write. A file only
// becomes stale after kStaleStagingAge, so a folder is looked through at
// most once in that time by this process.
bool SweepIsDue(const std::filesystem::path& folder) {
  constexpr std::size_t kRememberedFolders = 1'024;
  static std::mutex lock;
  static std::map<std::filesystem::path, std::chrono::steady_clock::time_point> lastSweeps;
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard<std::mutex> guard(lock);
  const auto last = lastSweeps.find(folder);
  if (last != lastSweeps.end() && now - last->second < kStaleStagingAge) return false;
  if (last == lastSweeps.end() && lastSweeps.size() >= kRememberedFolders) lastSweeps.clear();
  lastSweeps[folder] = now;
  return true;
}

}  // namespace

std::filesystem::path StagingPathFor(const std::filesystem::path& target, std::uint64_t processId,
                                     std::uint64_t sequence) {
  std::filesystem::path name(".");
  name += target.filename();
  name += "." + std::to_string(processId) + "." + std::to_string(sequence) + std::string(kStagingSuffix);
  return target.parent_path() / name;
}

void RemoveStaleStagingFiles(const std::filesystem::path& target) noexcept {
  try {
    const std::string extension = Utf8Of(target.extension());
    if (extension.empty() || !SweepIsDue(target.parent_path())) return;
    const std::uint64_t own = CurrentProcessId();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path(), error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
      const std::uint64_t process = StagingProcessOf(Utf8Of(entry.path().filename()), extension);
      if (process == 0 || process == own || !entry.is_regular_file(error) || ProcessMayBeRunning(process))
        continue;
      const auto written = entry.last_write_time(error);
      if (error || now - written < kStaleStagingAge) continue;
      std::filesystem::remove(entry.path(), error);
    }
  } catch (...) {
    // A folder that cannot be listed, or memory short for a name: the
    // leftovers wait for a later write.
  }
}

}  // namespace marlune::platform
