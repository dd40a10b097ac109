/*
 * Shares font buffers between reads through one process-wide map under a mutex. Reuse looks up and
 * compares but stores nothing; a buffer becomes available to later reads once Keep is called with
 * it.
 */
#include "core/fonts/discovery/InstalledFontPrograms.h"

#include <mutex>
#include <unordered_map>

namespace marlune::core::fonts::InstalledFontPrograms {
namespace {

using Program = std::shared_ptr<const std::string>;

class Store {
 public:
  // The shared pointer is copied under the lock, so the buffer outlives a later eviction.
  Program Find(const std::string& key) {
    const std::lock_guard guard(lock_);
    const auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second;
  }

  void Keep(const std::string& key, const Program& program) {
    if (program->size() > kMaxKeptBytes) return;
    const std::lock_guard guard(lock_);
    // The replaced program leaves the count first, so it is not counted twice against the limit.
    if (const auto held = programs_.find(key); held != programs_.end()) {
      keptBytes_ -= held->second->size();
      programs_.erase(held);
    }
    // With 60,000,000 bytes held, a program of 10,000,000 would pass 67,108,864, so the others are
    // dropped.
    if (keptBytes_ + program->size() > kMaxKeptBytes) {
      programs_.clear();
      keptBytes_ = 0;
    }
    programs_.emplace(key, program);
    keptBytes_ += program->size();
  }

 private:
  std::mutex lock_;
  std::unordered_map<std::string, Program> programs_;
  std::size_t keptBytes_ = 0;
};

Store& Programs() {
  static Store store;
  return store;
}

}  // namespace

Program Reuse(const std::string& key, std::string bytes) {
  // The comparison runs outside the store's lock: kept buffers never change.
  if (Program kept = Programs().Find(key); kept && *kept == bytes) return kept;
  return std::make_shared<const std::string>(std::move(bytes));
}

void Keep(const std::string& key, const Program& program) {
  Programs().Keep(key, program);
}

}  // namespace marlune::core::fonts::InstalledFontPrograms
