/*
 * Loads TrueType faces from bytes, files and collections, derives weight, width and slant from
 * their tables, and picks a face able to show a given text. TryLoadFontFamilyForText drives the
 * longest path: GetNumericFamily gathers candidate files, MayHaveFamilyKey discards those whose
 * name table rules them out, LoadFaces parses the rest and HasFamilyKey confirms each face before
 * they are ranked. Loaded files and whole families are remembered in two maps behind one mutex,
 * which is not held while fonts are read.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "core/Errors.h"
#include "core/fonts/OfficeMissingSpaceMetrics.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeInstalledFontInstances.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "core/fonts/discovery/SystemFontProbeReader.h"
#include "core/fonts/truetype/SfntTables.h"
#include "core/io/SystemCalls.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "platform/OpenForReading.h"

namespace marlune::core::fonts {
namespace {

// TryLoadDefault, and the search of a collection without an index, accept a face only if it maps
// every character here.
constexpr std::u16string_view kProbe = u"Vantrelox 0123456789";
// A map that reaches its limit is emptied whole before the next insert; faces still held by
// callers live on through their shared pointers.
constexpr std::size_t kFileCacheLimit = 1'024;
constexpr std::size_t kFamilyCacheLimit = 32;
constexpr std::uint32_t kMaxCollectionFaces = 256;
constexpr std::uint32_t kMaxNameTableBytes = 4'194'304;

// Assembles at most four bytes, most significant first: 01 02 gives 258. The index is unchecked,
// so callers must already know that the range exists.
std::uint32_t ReadBig(std::string_view data, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + k]);
  return value;
}

// Subtracting only once at is known to lie within the data keeps huge offsets from wrapping round.
// With 10 bytes, at 8 and length 4, it compares 4 with 2 and fails.
bool Fits(std::string_view data, std::size_t at, std::size_t length) {
  return at <= data.size() && length <= data.size() - at;
}

std::string Trim(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// Platforms 0 and 3 hold UTF-16 big-endian strings, the others ASCII.
std::string DecodeName(std::uint32_t platform, std::string_view bytes) {
  if (platform != 0 && platform != 3) {
    std::string ascii;
    for (const char c : bytes) ascii.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
    return Trim(std::move(ascii));
  }
  std::u16string units;
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
    units.push_back(static_cast<char16_t>(ReadBig(bytes, k, 2)));
  return Trim(text::Utf16ToUtf8(units));
}

// Calls visit(name id, decoded text) for each record of a name table whose
// string lies within the table; false when a record or string does not fit.
template <typename Visit>
bool ForEachName(std::string_view table, Visit visit) {
  if (table.size() < 6) return false;
  const std::uint32_t count = ReadBig(table, 2, 2);
  const std::size_t strings = ReadBig(table, 4, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Records are 12 bytes long after a 6-byte header, so record 2 starts at 30. The platform sits
    // at 0, the name id at 6, the length at 8 and the string offset at 10.
    const std::size_t record = 6 + 12 * static_cast<std::size_t>(i);
    if (!Fits(table, record, 12)) return false;
    const std::uint32_t id = ReadBig(table, record + 6, 2);
    const std::size_t length = ReadBig(table, record + 8, 2);
    const std::size_t at = strings + ReadBig(table, record + 10, 2);
    // Skipped before the range test, so the offset of an empty string cannot fail the table.
    if (length == 0) continue;
    if (!Fits(table, at, length)) return false;
    // The text is passed as a function, so only names the visitor asks for are decoded. A visitor
    // returning true ends the walk, leaving later records unchecked.
    if (visit(id, [&] { return DecodeName(ReadBig(table, record, 2), table.substr(at, length)); }))
      return true;
  }
  return true;
}

// Compares the family names, id 1 and the typographic id 16, by normalised key. fits turns false
// only when a bad record comes before a match, so false with fits false means undecided, not
// absent.
bool NamesFamily(std::string_view table, std::string_view familyKey, bool& fits) {
  bool found = false;
  fits = ForEachName(table, [&](std::uint32_t id, const auto& text) {
    found = (id == 1 || id == 16) && NormalizeFamilyKey(text()) == familyKey;
    return found;
  });
  return found;
}

// Starts from the style bits of head and lets OS/2 override them where its values are in range.
// Weight class 600 with width class 3 gives weight 600 and stretch 75; two empty tables give 400,
// 100 and Normal.
OfficeFontFaceDescriptor ReadFaceDescriptor(std::string_view head, std::string_view os2) {
  static constexpr double kStretch[] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};
  const std::uint32_t style = head.size() >= 46 ? ReadBig(head, 44, 2) : 0;
  std::int32_t weight = (style & 1) ? 700 : 400;
  double stretch = 100;
  if (os2.size() >= 8) {
    const std::uint32_t weightClass = ReadBig(os2, 4, 2);
    if (weightClass >= 1 && weightClass <= 1000) weight = static_cast<std::int32_t>(weightClass);
    const std::uint32_t widthClass = ReadBig(os2, 6, 2);
    if (widthClass >= 1 && widthClass <= 9) stretch = kStretch[widthClass - 1];
  }
  OfficeFontSlant slant = (style & 2) ? OfficeFontSlant::Italic : OfficeFontSlant::Normal;
  if (os2.size() >= 64) {
    const std::uint32_t selection = ReadBig(os2, 62, 2);
    // Oblique wins when both bits are set. With neither set, the slant taken from head stays, so a
    // face marked italic only there is still Italic.
    if (selection & 0x200) {
      slant = OfficeFontSlant::Oblique;
    } else if (selection & 1) {
      slant = OfficeFontSlant::Italic;
    }
  }
  return OfficeFontFaceDescriptor(weight, stretch, slant, 14);
}

struct Caches {
  std::mutex lock;
  std::map<std::u16string, OfficeTrueTypeFont::Face> files;  // by lower-cased load key
  std::map<std::string, OfficeTrueTypeFont::FamilyFaces> families;
};

Caches& TheCaches() {
  static Caches caches;
  return caches;
}

std::u16string Lower(std::string_view text) {
  return text::ToLowerInvariant(text::Utf8ToUtf16(text));
}

bool IsReadFailure(const std::exception& error) {
  return dynamic_cast<const IoError*>(&error) || dynamic_cast<const ArgumentError*>(&error) ||
         dynamic_cast<const std::filesystem::filesystem_error*>(&error) ||
         dynamic_cast<const NotSupportedError*>(&error);
}

// Reads a font file's table directory and tables by position, the first
// 4,096 bytes in one read; ranges outside the file are NotSupportedErrors.
class FontFileProbe {
 public:
  explicit FontFileProbe(const std::filesystem::path& path)
      : file_(CallingTheSystem([&] { return platform::OpenForReading(path); })),
        reader_(file_, CallingTheSystem([&] { return file_.Size(); })) {}

  // Valid until the next read.
  std::string_view Read(std::uint64_t at, std::size_t length) {
    const auto bytes = reader_.Read(static_cast<std::int64_t>(at), length, spill_);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

 private:
  // Must stay declared before reader_, whose initialiser uses it; members are built in declaration
  // order.
  platform::FileHandle file_;
  SystemFontProbeReader reader_;
  std::vector<std::uint8_t> spill_;
};

}  // namespace

// A missing head or OS/2 table does not fail construction: Table returns an empty view for it and
// ReadFaceDescriptor falls back to its defaults.
OfficeTrueTypeFont::OfficeTrueTypeFont(FontBytes data, std::size_t offset, std::optional<int> collectionIndex,
                                       std::shared_ptr<const GlyphOutlineFont> outlines)
    : data_(std::move(data)),
      offset_(offset),
      collectionIndex_(collectionIndex),
      outlines_(std::move(outlines)) {
  descriptor_ = ReadFaceDescriptor(Table("head"), Table("OS/2"));
}

std::string_view OfficeTrueTypeFont::Table(std::string_view tag) const {
  return FindSfntTable(*data_, offset_, tag).value_or(std::string_view());
}

const text::OfficePublisherFontMetrics::FontMetrics& OfficeTrueTypeFont::PublisherMetrics() const {
  std::call_once(publisherMetricsRead_, [this] {
    publisherMetrics_ =
        text::OfficePublisherFontMetrics::Read([this](std::string_view tag) { return Table(tag); });
  });
  return publisherMetrics_;
}

// True when each scalar has a glyph; tab to carriage return are ignored, and empty text counts as
// covered. A surrogate pair is one scalar: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. A
// lone surrogate is looked up as it stands.
bool OfficeTrueTypeFont::Covers(std::u16string_view text) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c >= 0x09 && c <= 0x0D) continue;
    // A character the map leaves out shows as the face's missing-glyph box,
    // however visibly glyph 0 is drawn.
    if (outlines_->GlyphIndex(c) == 0) return false;
  }
  return true;
}

std::vector<std::string> OfficeTrueTypeFont::ReadNames(const OfficeTrueTypeFont& face) {
  std::vector<std::string> names;
  ForEachName(face.Table("name"), [&](std::uint32_t id, const auto& text) {
    if (id == 1 || id == 2 || id == 4 || id == 6)
      if (std::string name = text(); !name.empty()) names.push_back(std::move(name));
    return false;
  });
  return names;
}

bool OfficeTrueTypeFont::HasFamilyKey(const OfficeTrueTypeFont& face, std::string_view familyKey) {
  bool fits = true;
  return NamesFamily(face.Table("name"), familyKey, fits) && fits;
}

// A blank name accepts a face by its tables alone; otherwise the name must occur, ignoring case,
// inside one of the face's names, so "arial" finds "Arial Bold". A single font takes index 0 or
// none. A collection yields the indexed face without the probe test, or, with no index, the first
// face that covers the probe.
OfficeTrueTypeFont::Face OfficeTrueTypeFont::TryLoad(const FontBytes& data, std::string_view name,
                                                     std::optional<int> index) {
  if ((index && *index < 0) || !data || data->size() < 12) return nullptr;
  const std::u16string wanted = Lower(name);
  const auto parse = [&](std::size_t offset, int faceIndex) -> Face {
    if (!Fits(*data, offset, 12)) return nullptr;
    const std::uint32_t scaler = ReadBig(*data, offset, 4);
    if (scaler != 0x00010000 && scaler != 0x74727565) return nullptr;  // TrueType outlines only
    const std::optional<int> collectionIndex =
        data->compare(0, 4, "ttcf") == 0 ? std::optional<int>(faceIndex) : std::nullopt;
    Face face(
        new OfficeTrueTypeFont(data, offset, collectionIndex, GlyphOutlineFont::ForData(data, faceIndex)));
    if (wanted.find_first_not_of(u" \t\r\n") == std::u16string::npos) return face;
    for (const std::string& candidate : ReadNames(*face))
      if (Lower(candidate).find(wanted) != std::u16string::npos) return face;
    return nullptr;
  };
  try {
    if (data->compare(0, 4, "ttcf") != 0) return index && *index > 0 ? nullptr : parse(0, 0);
    const std::uint32_t count = ReadBig(*data, 8, 4);
    if (count == 0 || count > kMaxCollectionFaces || !Fits(*data, 12, 4 * static_cast<std::size_t>(count)))
      return nullptr;
    const auto offset = [&](std::uint32_t face) {
      return ReadBig(*data, 12 + 4 * static_cast<std::size_t>(face), 4);
    };
    if (index) return static_cast<std::uint32_t>(*index) < count ? parse(offset(*index), *index) : nullptr;
    for (std::uint32_t face = 0; face < count; ++face)
      if (Face loaded = parse(offset(face), static_cast<int>(face)); loaded && loaded->Covers(kProbe))
        return loaded;
  } catch (const Error&) {
  } catch (const std::out_of_range&) {
  }
  return nullptr;
}

// Results are remembered by absolute path, index and name. The lock is dropped during the read, so
// two threads may load the same file and the later store wins. A missing file is remembered as
// null until the map is emptied, while a read failure returns null without being stored.
OfficeTrueTypeFont::Face OfficeTrueTypeFont::TryLoad(const std::filesystem::path& path, std::string_view name,
                                                     std::optional<int> index) {
  if ((index && *index < 0) || path.empty()) return nullptr;
  try {
    const std::filesystem::path full = std::filesystem::absolute(path);
    const std::u16string key =
        Lower(full.string() + "#" + (index ? std::to_string(*index) : "auto") + "#" + std::string(name));
    Caches& caches = TheCaches();
    {
      const std::lock_guard lock(caches.lock);
      if (const auto found = caches.files.find(key); found != caches.files.end()) return found->second;
    }
    Face face;
    if (std::filesystem::exists(full)) {
      try {
        face = TryLoad(std::make_shared<const std::string>(PdfFontInput::ReadFile(full)), name, index);
      } catch (const InvalidDataError&) {
        // Beyond the font input limit: nothing loads, and it is remembered.
      }
    }
    const std::lock_guard lock(caches.lock);
    if (caches.files.size() >= kFileCacheLimit) caches.files.clear();
    caches.files[key] = face;
    return face;
  } catch (const std::exception& error) {
    if (!IsReadFailure(error)) throw;
    return nullptr;
  }
}

OfficeTrueTypeFont::Face OfficeTrueTypeFont::ForOpenTypeCff(const FontBytes& data) {
  if (!data || data->size() < 12 || data->compare(0, 4, "OTTO") != 0) return nullptr;
  try {
    return Face(new OfficeTrueTypeFont(data, 0, std::nullopt, GlyphOutlineFont::ForData(data)));
  } catch (const Error&) {
    return nullptr;
  }
}

// Gives a view that shares bytes and outlines with its source. Views hang off the original face,
// not off one another: asking a view at scale 2 for 3 builds a new view of the original, and
// asking it for 1 returns the original. The negated test also rejects NaN.
OfficeTrueTypeFont::Face OfficeTrueTypeFont::ForOutputScale(const Face& font, double scale) {
  if (!(scale > 0) || !std::isfinite(scale))
    throw ArgumentOutOfRangeError("scale", "A font output scale must be a finite positive number.");
  if (!font || font->outputScale_ == scale) return font;
  const Face& source = font->source_ ? font->source_ : font;
  if (scale == 1) return source;
  std::shared_ptr<OfficeTrueTypeFont> view(
      new OfficeTrueTypeFont(source->data_, source->offset_, source->collectionIndex_, source->outlines_));
  view->outputScale_ = scale;
  view->source_ = source;
  return view;
}

// Builds the face's instances once and keeps them on the face. Where there are none, the face
// itself is returned.
OfficeTrueTypeFont::Face OfficeTrueTypeFont::ForInstalledOpticalSize(const Face& font, bool bold,
                                                                     double pointSize) {
  if (!font) return font;
  std::call_once(font->instancesMade_,
                 [&] { font->instances_ = OfficeInstalledFontInstances::ForFace(*font); });
  return font->instances_ ? font->instances_->Get(font, bold, pointSize) : font;
}

bool OfficeTrueTypeFont::HasCffOutlines() const noexcept {
  return data_->compare(offset_, 4, "OTTO") == 0;
}

OfficeTrueTypeFont::Face OfficeTrueTypeFont::TryLoadDefault(std::filesystem::path* path) {
  for (const std::filesystem::path& candidate : CandidatePaths()) {
    Face face = TryLoad(candidate);
    if (!face || !face->Covers(kProbe)) continue;
    if (path) *path = candidate;
    return face;
  }
  return nullptr;
}

// The first 12 bytes choose the route. CFF files give an empty list without a full read, a
// collection is read once and its faces share that buffer, and the rest use the cached single-face
// load. Faces that fail to parse are skipped, so list positions need not equal collection indexes.
std::vector<OfficeTrueTypeFont::Face> OfficeTrueTypeFont::LoadFaces(const std::filesystem::path& path) {
  std::string header;
  try {
    header = FontFileProbe(path).Read(0, 12);
  } catch (const Error&) {
    // Too short or unreadable: the single-face load below says so.
  }
  std::int64_t count = 0;
  if (header.size() == 12 && header.starts_with("OTTO")) count = -1;
  if (header.size() == 12 && header.starts_with("ttcf")) {
    count = ReadBig(header, 8, 4);
    if (count > kMaxCollectionFaces) count = 0;
  }
  if (count < 0) return {};
  if (count == 0) {
    Face face = TryLoad(path);
    return face ? std::vector<Face>{face} : std::vector<Face>{};
  }
  FontBytes data;
  try {
    data = std::make_shared<const std::string>(PdfFontInput::ReadFile(path));
  } catch (const std::exception& error) {
    if (!IsReadFailure(error) && !dynamic_cast<const InvalidDataError*>(&error)) throw;
    return {};
  }
  std::vector<Face> faces;
  for (std::int64_t j = 0; j < count; ++j)
    if (Face face = TryLoad(data, {}, static_cast<int>(j))) faces.push_back(std::move(face));
  return faces;
}

// Reads just the header, table directory and name table, to spare LoadFaces a full parse. False
// means there is no name table, or it was walked to its end without a match; a doubtful file
// answers true and is left to HasFamilyKey.
bool OfficeTrueTypeFont::MayHaveFamilyKey(const std::filesystem::path& path, std::string_view familyKey) {
  try {
    FontFileProbe file(path);
    const std::string_view header = file.Read(0, 12);
    if (header.starts_with("ttcf") || header.starts_with("OTTO")) return true;
    const std::uint32_t count = ReadBig(header, 4, 2);
    if (count == 0) return true;
    // This read ends the life of header, so count had to be copied out first. Directory entries
    // are 16 bytes, with the tag at 0, the offset at 8 and the length at 12.
    const std::string_view records = file.Read(12, 16 * static_cast<std::size_t>(count));
    std::optional<std::pair<std::uint32_t, std::uint32_t>> name;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (records.compare(16 * i, 4, "name") != 0) continue;
      if (name) return true;  // twice
      name.emplace(ReadBig(records, 16 * i + 8, 4), ReadBig(records, 16 * i + 12, 4));
    }
    if (!name) return false;
    if (name->second < 6 || name->second > kMaxNameTableBytes) return true;
    bool fits = true;
    return NamesFamily(file.Read(name->first, name->second), familyKey, fits) || !fits;
  } catch (const Error&) {
    return true;  // unreadable or truncated: doubtful
  }
}

// Collects the faces that carry the family name, in path order, and caches the list by normalised
// key. Cancellation throws before the store, so a partial list is not remembered, while a family
// without faces is cached as empty.
OfficeTrueTypeFont::FamilyFaces OfficeTrueTypeFont::GetNumericFamily(std::string_view family,
                                                                     const CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  const std::string key = NormalizeFamilyKey(family);
  Caches& caches = TheCaches();
  {
    const std::lock_guard lock(caches.lock);
    if (const auto found = caches.families.find(key); found != caches.families.end()) return found->second;
  }
  Paths paths;
  std::set<std::u16string> seen;
  const auto add = [&](const std::filesystem::path& path) {
    cancellation.ThrowIfCancellationRequested();
    // Several sources can offer one path, and the first offer fixes its place. That order later
    // breaks ties between equally close faces, because the caller sorts stably.
    if (seen.insert(Lower(path.string())).second) paths.push_back(path);
  };
  for (int style = 0; style < 4; ++style) {
    for (const auto& path : CandidateStyledFamilyPaths(key, style, cancellation)) add(path);
    if (style == 0)
      for (const auto& path : CandidateFontDirectoryPaths(key, cancellation)) add(path);
  }
  if (key == "segoeui")
    for (const auto& path : SegoeUiWeightPaths()) add(path);
  FamilyFaces faces;
  for (const std::filesystem::path& path : paths) {
    cancellation.ThrowIfCancellationRequested();
    if (!MayHaveFamilyKey(path, key)) continue;
    for (Face& face : LoadFaces(path)) {
      cancellation.ThrowIfCancellationRequested();
      if (HasFamilyKey(*face, key)) faces.emplace_back(std::move(face), path);
    }
  }
  cancellation.ThrowIfCancellationRequested();
  const std::lock_guard lock(caches.lock);
  if (caches.families.size() >= kFamilyCacheLimit) caches.families.clear();
  caches.families[key] = faces;
  return faces;
}

// Families are tried in fallback order, each sorted by closeness to the requested face. Without
// text, the best face of the first family that has one is returned; otherwise the first face that
// covers the whole text. A face that needs synthesis is held back, so full coverage in a later
// family beats it. style follows the returned face and is 0 when nothing is found.
OfficeTrueTypeFont::Face OfficeTrueTypeFont::TryLoadFontFamilyForText(
    std::string_view families, std::optional<std::u16string_view> text,
    const OfficeFontFaceDescriptor& requested, std::int32_t& style, const CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  style = 0;
  if (families.find_first_not_of(" \t\r\n") == std::string_view::npos) return TryLoadDefault();
  const auto better = [&](const auto& a, const auto& b) {
    return OfficeFontFaceMatcher::Compare(a.first->Descriptor(), b.first->Descriptor(), requested) < 0;
  };
  Face synthesised;
  for (const std::string& name : ExpandFontFamilyFallbacks(families)) {
    FamilyFaces faces = GetNumericFamily(name, cancellation);
    std::stable_sort(faces.begin(), faces.end(), better);
    for (const auto& [face, path] : faces) {
      cancellation.ThrowIfCancellationRequested();
      if (!text || text->empty() || face->Covers(*text)) {
        style = face->Descriptor().ToStyle();
        return face;
      }
      if (!synthesised && OfficeMissingSpaceMetrics::CoversWithSynthesis(*face, *text)) synthesised = face;
    }
  }
  if (synthesised) style = synthesised->Descriptor().ToStyle();
  return synthesised;
}

}  // namespace marlune::core::fonts
