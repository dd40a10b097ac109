#include "core/fonts/discovery/SystemFontMetadataIndex.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <optional>

#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "core/fonts/discovery/SystemFontNameMetadataReader.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/PathText.h"
#include "platform/PathIdentity.h"

namespace marlune::core::fonts {

const SystemFontMetadataIndex& SystemFontMetadataIndex::Shared() {
  static std::once_flag once;
  static std::optional<SystemFontMetadataIndex> index;
  static std::exception_ptr failure;
  std::call_once(once, [] {
    try {
      index = Build(GetSystemFontRoots());
    } catch (...) {
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
  return *index;
}

unsigned SystemFontMetadataIndex::BuildWorkerCount() noexcept {
  // The thread library's own limit: the cores the process may run on (its
  // affinity, not the machine's count) or less when the host caps it. An
  // arena asking for more makes the library print a warning on the host's
  // standard error.
  const std::size_t allowed = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
  return static_cast<unsigned>(std::clamp<std::size_t>(allowed, 1, kMaxBuildWorkers));
}

SystemFontMetadataIndex SystemFontMetadataIndex::Build(const std::vector<std::filesystem::path>& roots) {
  SystemFontMetadataIndex index;
  EnumerateSystemTrueTypeFontFiles(roots, [&index](const std::filesystem::path& path) {
    if (index.paths_.size() == kMaxIndexedFiles) return false;
    index.paths_.push_back(path);
    return true;
  });

  // Each worker writes only its own slot; the merge below fixes the order.
  std::vector<std::optional<SystemFontNameMetadata>> slots(index.paths_.size());
  // The workers end with the scan: the library leaves no idle threads in the
  // host process, where threads still ending while the process exits have
  // crashed it (seen under Wine).
  tbb::task_scheduler_handle workers{tbb::attach{}};
  {
    tbb::task_arena arena(static_cast<int>(BuildWorkerCount()));
    arena.execute([&] {
      tbb::parallel_for(tbb::blocked_range<std::size_t>(0, slots.size()),
                        [&](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t i = range.begin(); i != range.end(); ++i)
                            slots[i] = TryReadSystemFontNameMetadata(index.paths_[i]);
                        });
    });
  }
  // Another scan still running keeps the workers; they end with the last one.
  tbb::finalize(workers, std::nothrow);

  // A path enumerated twice (in any spelling the file system takes for it) is
  // listed once per key, under its first index.
  std::vector<std::size_t> firstIndex(index.paths_.size());
  std::unordered_map<std::filesystem::path::string_type, std::size_t> indexOfPath;
  for (std::size_t i = 0; i < index.paths_.size(); ++i) {
    firstIndex[i] = indexOfPath.try_emplace(platform::PathIdentity(index.paths_[i]), i).first->second;
  }

  index.fileKeys_.reserve(index.paths_.size());
  for (std::size_t i = 0; i < index.paths_.size(); ++i) {
    index.fileKeys_.push_back(NormalizeFamilyKey(text::PathToUtf8(index.paths_[i].stem())));
    if (!slots[i]) continue;
    const std::size_t file = firstIndex[i];
    for (const TrueTypeNameMetadata& face : slots[i]->faces) {
      std::vector<std::string> names = face.GetFamilyNames();
      const std::vector<std::string> faceNames = face.GetFaceNames();
      names.insert(names.end(), faceNames.begin(), faceNames.end());
      for (const std::string& name : names) {
        if (text::IsBlankUtf8(name)) continue;
        std::string key = NormalizeFamilyKey(name);
        if (key.empty()) continue;
        std::vector<std::size_t>& files = index.files_[std::move(key)];
        // Files merge in index order, so a first occurrence can only be the last entry.
        const bool present = file == i ? !files.empty() && files.back() == i
                                       : std::find(files.begin(), files.end(), file) != files.end();
        if (!present) files.push_back(file);
      }
    }
  }
  return index;
}

std::vector<std::filesystem::path> SystemFontMetadataIndex::Find(std::string_view familyKey) const {
  std::vector<std::filesystem::path> found;
  if (familyKey.empty()) return found;
  if (const auto entry = files_.find(std::string(familyKey)); entry != files_.end()) {
    for (const std::size_t file : entry->second) found.push_back(paths_[file]);
    return found;
  }
  const std::vector<std::string> prefixes = BuildAcceptedFileNamePrefixes(familyKey);
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    const std::string& fileKey = fileKeys_[i];
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](const std::string& prefix) { return fileKey.starts_with(prefix); })) {
      found.push_back(paths_[i]);
    }
  }
  return found;
}

std::vector<std::string> BuildAcceptedFileNamePrefixes(std::string_view familyKey) {
  std::vector<std::string> prefixes{std::string(familyKey)};
  if (familyKey == "timesnewroman") prefixes.emplace_back("times");
  if (familyKey == "couriernew") prefixes.emplace_back("cour");
  if (familyKey == "segoeui") prefixes.emplace_back("segui");
  return prefixes;
}

}  // namespace marlune::core::fonts
