#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/CancellationToken.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::word {

class WordDocument;
class WordSection;
class WordHeaderFooter;

// Every section's resolved header and footer stories, computed once per
// conversion. Installed with Use() for the current thread's conversion; the
// scope restores the previous snapshot when disposed. A snapshot made
// shared can be kept beyond its conversion's scope (what is drawn later, as
// running stories are, installs it again).
class WordHeaderFooterResolutionSnapshot
    : public std::enable_shared_from_this<WordHeaderFooterResolutionSnapshot> {
 public:
  struct Stories {
    WordHeaderFooter* headerDefault = nullptr;
    WordHeaderFooter* headerFirst = nullptr;
    WordHeaderFooter* headerEven = nullptr;
    WordHeaderFooter* footerDefault = nullptr;
    WordHeaderFooter* footerFirst = nullptr;
    WordHeaderFooter* footerEven = nullptr;
    WordHeaderFooter* Header(std::string_view type) const noexcept;
    WordHeaderFooter* Footer(std::string_view type) const noexcept;

    // By the story objects; the hash combines their identities.
    friend bool operator==(const Stories&, const Stories&) noexcept = default;
    std::int32_t GetHashCode() const noexcept;
    // "Stories { HeaderDefault = WordHeader, HeaderFirst = , ... }": each
    // story by its kind, nothing for an empty one, in the order above.
    std::string ToString() const;
  };

  class Scope {
   public:
    explicit Scope(const WordHeaderFooterResolutionSnapshot* installed) noexcept;
    Scope(Scope&& other) noexcept;
    Scope& operator=(Scope&&) = delete;
    ~Scope() { Dispose(); }
    void Dispose() noexcept;

   private:
    const WordHeaderFooterResolutionSnapshot* previous_;
    bool disposed_ = false;
  };

  explicit WordHeaderFooterResolutionSnapshot(WordDocument& document,
                                              const core::CancellationToken& cancellationToken = {});
  Scope Use() const;
  // The installed snapshot when it was made for this document; else none.
  static const WordHeaderFooterResolutionSnapshot* Current(const WordDocument& document) noexcept;
  const Stories* Find(const WordSection& section) const noexcept;

 private:
  const WordDocument* document_;
  std::unordered_map<const WordSection*, Stories> stories_;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordHeaderFooterResolutionSnapshot::Stories>
    : marlune::core::GetHashCodeHasher {};
