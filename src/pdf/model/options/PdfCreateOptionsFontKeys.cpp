/*
 * Turns font family text into comparison keys, quoted names and lists of candidate names. Text
 * arrives as UTF-8, is worked on as UTF-16 and leaves as UTF-8 again. Three of the four methods go
 * through a function-local TextCache, which is shared by every options object and guards its map
 * with a mutex, so they can be called from several threads.
 */
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <mutex>
#include <unordered_map>

#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfCreateOptions.h"

// The keys and candidate lists of font family texts, with their process-wide
// caches. A full cache stops growing; results never depend on a hit.

namespace marlune::pdf {
namespace {

constexpr std::size_t kMaxCacheEntries = 1024;
constexpr std::size_t kMaxCachedTextLength = 256;
constexpr int kMaxCandidates = 32;
constexpr int kMaxCandidateLength = 256;

template <typename Value>
class TextCache {
 public:
  // The compute callback runs outside the lock, so two threads may work out the same text at once;
  // emplace then keeps the first value, and both come from the same text. If the callback throws,
  // nothing is stored.
  template <typename Compute>
  Value Get(std::string_view text, bool cacheable, Compute compute) {
    if (cacheable) {
      std::lock_guard lock(mutex_);
      const auto it = entries_.find(std::string(text));
      if (it != entries_.end()) return it->second;
    }
    Value value = compute();
    if (cacheable) {
      std::lock_guard lock(mutex_);
      if (entries_.size() < kMaxCacheEntries) entries_.emplace(std::string(text), value);
    }
    return value;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, Value> entries_;
};

// Counts UTF-16 units, not bytes: a text of 256 units still goes into the cache, one of 257 is
// computed on every call.
bool IsShortText(std::string_view text) {
  return core::text::Utf8ToUtf16(text).size() <= kMaxCachedTextLength;
}

std::string UpperInvariant(std::u16string_view text) {
  std::u16string upper;
  upper.reserve(text.size());
  // Walks code points so that surrogate pairs are mapped whole: U+10428 becomes U+10400 and is
  // written back as D801 DC00. u_toupper maps one code point to one, so a sharp s stays as it is.
  for (std::size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    const UChar32 mapped = u_toupper(c);
    if (U_IS_BMP(mapped)) {
      upper.push_back(static_cast<char16_t>(mapped));
    } else {
      upper.push_back(static_cast<char16_t>(U16_LEAD(mapped)));
      upper.push_back(static_cast<char16_t>(U16_TRAIL(mapped)));
    }
  }
  return core::text::Utf16ToUtf8(upper);
}

}  // namespace

// Drops spaces and hyphens but keeps case, so "Times New-Roman" gives "TimesNewRoman"; a
// comparison that ignores case has to upper-case the result as well.
std::string PdfCreateOptions::NormalizeOfficeFontFamilyKey(std::string_view name) {
  const std::u16string wide = core::text::Utf8ToUtf16(name);
  std::u16string key;
  for (const char16_t c : core::text::Trim(wide)) {
    if (c != u' ' && c != u'-') key.push_back(c);
  }
  return core::text::Utf16ToUtf8(key);
}

std::string PdfCreateOptions::NormalizeNamedFontFamilyKey(std::string_view name) {
  static TextCache<std::string> cache;
  return cache.Get(name, IsShortText(name), [name] {
    const std::u16string wide = core::text::Utf8ToUtf16(name);
    return UpperInvariant(core::text::Trim(wide));
  });
}

std::string PdfCreateOptions::QuoteFontFamilyName(std::string_view name) {
  static TextCache<std::string> cache;
  return cache.Get(name, IsShortText(name), [name] {
    return core::text::Utf16ToUtf8(core::fonts::OfficeFontFamilyParser::Quote(core::text::Utf8ToUtf16(name)));
  });
}

std::shared_ptr<const std::vector<std::string>> PdfCreateOptions::EnumerateOfficeFontFamilyCandidates(
    std::string_view familyText) {
  static TextCache<std::shared_ptr<const std::vector<std::string>>> cache;
  return cache.Get(familyText, true, [familyText] {
    auto names = std::make_shared<std::vector<std::string>>();
    for (const auto& name : core::fonts::OfficeFontFamilyParser::Parse(
             core::text::Utf8ToUtf16(familyText), kMaxCandidates, kMaxCandidateLength, true, false)) {
      names->push_back(core::text::Utf16ToUtf8(name));
    }
    return std::shared_ptr<const std::vector<std::string>>(std::move(names));
  });
}

}  // namespace marlune::pdf
