/*
 * Holds the regular, bold, italic and bold italic programs of one family and finds such a set
 * among the system's fonts. The With and snapshot methods return new families that share the font
 * bytes, leaving the current one unchanged. TryFromSystem normalises the name and looks in a cache
 * shared by all callers; on a miss, ResolveSystemFontFamily tries the name's aliases against the
 * metadata index. CreateStyledFaceCoverageTest tells whether a styled face can show a text or
 * regular has to step in.
 */
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"

#include <exception>
#include <map>
#include <mutex>

#include "core/Errors.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/InstalledFontPrograms.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "core/fonts/discovery/SystemFontFaceSelection.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

constexpr std::size_t kMaxCachedFamilies = 32;

std::string TrimmedOrThrow(const std::string& familyName) {
  const std::u16string text = text::Utf8ToUtf16(familyName);
  const std::u16string_view trimmed = text::Trim(text);
  if (trimmed.empty())
    throw ArgumentError("Parameter 'familyName' cannot be empty or whitespace.", "familyName");
  return text::Utf16ToUtf8(trimmed);
}

std::string Trimmed(const std::string& text) {
  const std::u16string wide = text::Utf8ToUtf16(text);
  return text::Utf16ToUtf8(text::Trim(wide));
}

// A null face means the style is absent and passes; only bytes that are present but empty are
// refused.
void RequireNotEmpty(const PdfEmbeddedFontFamily::Bytes& face, const char* parameter) {
  if (face && face->empty()) {
    throw ArgumentError(std::string("Parameter '") + parameter + "' cannot be empty.", parameter);
  }
}

void RequireWithinLimit(const PdfEmbeddedFontFamily::Bytes& face) {
  if (face) PdfFontInput::EnsureWithinLimit(static_cast<std::int64_t>(face->size()));
}

// One cached lookup, resolved once by its first user; later users wait for
// it and see its family or its failure.
struct SystemFamilyCacheEntry {
  std::once_flag once;
  std::shared_ptr<const PdfEmbeddedFontFamily> family;
  std::exception_ptr failure;
};

}  // namespace

// Regular is the one required face, checked here for null and emptiness. Each face present is held
// to the input size limit; Create tests the other three for emptiness.
PdfEmbeddedFontFamily::PdfEmbeddedFontFamily(const std::string& familyName, Bytes regular, Bytes bold,
                                             Bytes italic, Bytes boldItalic)
    : name_(TrimmedOrThrow(familyName)),
      regular_(std::move(regular)),
      bold_(std::move(bold)),
      italic_(std::move(italic)),
      boldItalic_(std::move(boldItalic)) {
  if (!regular_) throw ArgumentNullError("regular", "Parameter 'regular' cannot be null.");
  RequireNotEmpty(regular_, "regular");
  for (const Bytes* face : {&regular_, &bold_, &italic_, &boldItalic_}) RequireWithinLimit(*face);
}

std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::Create(const std::string& familyName,
                                                                           Bytes regular, Bytes bold,
                                                                           Bytes italic, Bytes boldItalic) {
  // Called for its exception alone, so that a blank name is reported before a missing face.
  TrimmedOrThrow(familyName);
  if (!regular) throw ArgumentNullError("regular", "Parameter 'regular' cannot be null.");
  RequireNotEmpty(regular, "regular");
  RequireNotEmpty(bold, "bold");
  RequireNotEmpty(italic, "italic");
  RequireNotEmpty(boldItalic, "boldItalic");
  return std::make_shared<const PdfEmbeddedFontFamily>(familyName, std::move(regular), std::move(bold),
                                                       std::move(italic), std::move(boldItalic));
}

std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::WithProgramFontNames() const {
  auto family = std::make_shared<PdfEmbeddedFontFamily>(*this);
  family->usesProgramFontNames_ = true;
  return family;
}

// Going through the constructor trims and checks the new name. The flag is not a constructor
// argument, so it has to be carried over separately.
std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::WithFallbackFamilyName(
    const std::string& name) const {
  auto family = std::make_shared<PdfEmbeddedFontFamily>(name, regular_, bold_, italic_, boldItalic_);
  family->usesProgramFontNames_ = usesProgramFontNames_;
  return family;
}

// Regular is kept untested because a family cannot exist without it, while styled faces without a
// usable program become null.
std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::CreateFallbackSnapshot() const {
  auto family = std::make_shared<PdfEmbeddedFontFamily>(name_, regular_, EmbeddableFace(bold_),
                                                        EmbeddableFace(italic_), EmbeddableFace(boldItalic_));
  family->usesProgramFontNames_ = usesProgramFontNames_;
  return family;
}

// Compares pointers, not contents: a style sharing the regular bytes is kept without testing its
// program.
PdfEmbeddedFontFamily::Bytes PdfEmbeddedFontFamily::EmbeddableFace(const Bytes& face) const {
  if (!face) return nullptr;
  if (face == regular_) return face;
  return HasUsableProgram(face) ? face : nullptr;
}

// The test gives 0 when both faces cover the text, 1 when only regular does, and 2 as soon as
// regular lacks a scalar, even one the styled face has. No test is made when both arguments are
// the same bytes object. The fonts are obtained here, once, and the returned function holds them.
std::optional<PdfEmbeddedFontFamily::CoverageTest> PdfEmbeddedFontFamily::CreateStyledFaceCoverageTest(
    const Bytes& styled, const Bytes& regular) {
  if (styled == regular) return std::nullopt;
  const auto program = [](const Bytes& face) {
    return PdfFontProgramCache::GetProgram(face, "")->ParsedFont();
  };
  auto styledFont = program(styled);
  auto regularFont = program(regular);
  return CoverageTest([styledFont, regularFont](std::u16string_view text) {
    bool styledLacks = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t scalar = text[i];
      if (scalar >= 0xD800 && scalar <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF) {
        scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      if (!regularFont->UnicodeToGlyph()->Covers(scalar)) return 2;
      // The loop goes on after a styled gap, because a later scalar may be missing from regular
      // and turn the answer from 1 into 2.
      styledLacks = styledLacks || !styledFont->UnicodeToGlyph()->Covers(scalar);
    }
    return styledLacks ? 1 : 0;
  });
}

// A blank name throws; null means that the name has no key or that no font was found. The lock
// covers only the map, so a slow lookup of one family does not hold up the others.
std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::TryFromSystem(
    const std::string& familyName, const std::string& resourceFamilyName) {
  const std::string family = TrimmedOrThrow(familyName);
  const std::string key = NormalizeFamilyKey(family);
  if (key.empty()) return nullptr;
  const std::string resource = Trimmed(resourceFamilyName).empty() ? family : Trimmed(resourceFamilyName);

  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<SystemFamilyCacheEntry>> cache;
  std::shared_ptr<SystemFamilyCacheEntry> entry;
  {
    const std::lock_guard guard(lock);
    const std::string cacheKey = key + " " + resource;
    if (const auto found = cache.find(cacheKey); found != cache.end()) {
      entry = found->second;
    } else {
      entry = std::make_shared<SystemFamilyCacheEntry>();
      // A full cache evicts nothing and takes no more entries. The lookup then runs through an
      // entry of its own and is repeated on the next call.
      if (cache.size() < kMaxCachedFamilies) cache.emplace(cacheKey, entry);
    }
  }
  // An exception leaving call_once would keep the flag unset and make the next caller try again.
  // Catching it inside marks the entry as done, so its later users get the same failure.
  std::call_once(entry->once, [&] {
    try {
      entry->family = ResolveSystemFontFamily(family, resource);
    } catch (...) {
      entry->failure = std::current_exception();
    }
  });
  if (entry->failure) std::rethrow_exception(entry->failure);
  return entry->family;
}

// The first alias that yields faces wins, and the family takes the name reported with them, not
// the one asked for. Slots 0 to 3 are regular, bold, italic and bold italic; an empty slot 0 would
// make the constructor throw.
std::shared_ptr<const PdfEmbeddedFontFamily> PdfEmbeddedFontFamily::ResolveSystemFontFamily(
    const std::string& familyName, const std::string& resourceName) {
  for (const std::string& name : OfficeSystemFontFamilyAliases::Expand(familyName)) {
    const std::string key = NormalizeFamilyKey(name);
    if (key.empty()) continue;
    const std::vector<std::filesystem::path> files = SystemFontMetadataIndex::Shared().Find(key);
    std::optional<SystemFontFamilyFaces> faces = TryFromSystemFontFiles(name, files, resourceName);
    if (!faces) continue;
    for (const std::optional<SystemFontFaceCandidate>& face : faces->faces)
      if (face) InstalledFontPrograms::Keep(face->programKey, face->program);
    const auto program = [&](int slot) { return faces->faces[slot] ? faces->faces[slot]->program : nullptr; };
    return std::make_shared<const PdfEmbeddedFontFamily>(faces->name, program(0), program(1), program(2),
                                                         program(3));
  }
  return nullptr;
}

}  // namespace marlune::core::fonts
