#include "core/fonts/faces/PdfFontProgramCache.h"

#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/Errors.h"

namespace marlune::core::fonts {

namespace {

struct LazyParse {
  std::once_flag once;
  std::shared_ptr<const PdfTrueTypeParsedFont> parsed;
  std::exception_ptr failure;
};

struct CacheBucket {
  std::weak_ptr<const std::string> owner;
  std::mutex lock;
  std::map<std::string, std::shared_ptr<LazyParse>, std::less<>> trueType;
  std::map<std::string, std::shared_ptr<LazyParse>, std::less<>> openTypeCff;
};

class BucketTable {
 public:
  std::shared_ptr<CacheBucket> BucketFor(const FontBytes& data) {
    std::lock_guard guard(lock_);
    auto& slot = buckets_[data.get()];
    // An expired entry at this address belonged to a freed buffer.
    if (!slot || slot->owner.owner_before(data) || data.owner_before(slot->owner) || slot->owner.expired()) {
      slot = std::make_shared<CacheBucket>();
      slot->owner = data;
    }
    if (buckets_.size() > 2 * sizeAfterSweep_) Sweep();
    return slot;
  }

 private:
  void Sweep() {
    std::erase_if(buckets_, [](const auto& item) { return item.second->owner.expired(); });
    sizeAfterSweep_ = std::max<std::size_t>(buckets_.size(), 16);
  }

  std::mutex lock_;
  std::unordered_map<const std::string*, std::shared_ptr<CacheBucket>> buckets_;
  std::size_t sizeAfterSweep_ = 16;
};

BucketTable& Buckets() {
  static BucketTable table;
  return table;
}

using ParseFont = std::shared_ptr<const PdfTrueTypeParsedFont> (*)(FontBytes, std::string_view);

// The parse of the bytes under the name, made once; its failure is kept too.
std::shared_ptr<const PdfTrueTypeParsedFont> ParseOnce(const FontBytes& data, std::string_view name,
                                                       bool cffOutlines, ParseFont parse) {
  if (!data) throw ArgumentNullError("data");
  const std::shared_ptr<CacheBucket> bucket = Buckets().BucketFor(data);
  std::shared_ptr<LazyParse> lazy;
  {
    std::lock_guard guard(bucket->lock);
    auto& slot = (cffOutlines ? bucket->openTypeCff : bucket->trueType)[std::string(name)];
    if (!slot) slot = std::make_shared<LazyParse>();
    lazy = slot;
    std::call_once(lazy->once, [&] {
      try {
        lazy->parsed = parse(data, name);
      } catch (...) {
        lazy->failure = std::current_exception();
      }
    });
  }
  if (lazy->failure) std::rethrow_exception(lazy->failure);
  return lazy->parsed;
}

}  // namespace

std::unique_ptr<PdfTrueTypeFontProgram> PdfFontProgramCache::GetTrueType(const FontBytes& data,
                                                                         std::string_view name) {
  return std::make_unique<PdfTrueTypeFontProgram>(
      ParseOnce(data, name, false, &PdfTrueTypeParsedFont::Parse));
}

std::unique_ptr<PdfOpenTypeCffFontProgram> PdfFontProgramCache::GetOpenTypeCff(const FontBytes& data,
                                                                               std::string_view name) {
  return std::make_unique<PdfOpenTypeCffFontProgram>(
      ParseOnce(data, name, true, &PdfOpenTypeCffFontProgram::Parse));
}

std::unique_ptr<PdfTrueTypeFontProgram> PdfFontProgramCache::GetProgram(const FontBytes& data,
                                                                        std::string_view name) {
  if (data && data->size() > 3 && data->compare(0, 4, "OTTO") == 0) return GetOpenTypeCff(data, name);
  return GetTrueType(data, name);
}

}  // namespace marlune::core::fonts
