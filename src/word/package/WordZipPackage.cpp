/*
 * Opens a ZIP-based Word package held in a memory stream, serves its parts by name and rewrites
 * the whole container when something has changed. Opening walks the central directory, applies the
 * given changes and resolves a content type for each part, giving null when one of the handled
 * refusals occurs. Part data is inflated on demand from the stream's current bytes and stays in
 * memory only once a part is opened as a stream, created or changed. Content types live in two
 * lists, defaults by extension and overrides by part name, which creating and deleting parts edit.
 * Flush builds a new container in memory, swaps it into the stream and then repoints the entries
 * at their new offsets, so the stream's bytes must not change by other means in between.
 */
#include "word/package/WordZipPackage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/RawInflate.h"
#include "core/ooxml/XmlTree.h"
#include "core/package/OfficeArchiveSafety.h"
#include "word/package/WordZipPartStream.h"

namespace marlune::word {
namespace {

constexpr std::string_view kContentTypesName = "[Content_Types].xml";
constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
const char* const kTooLarge = "A Word package part cannot exceed 2 GB.";
constexpr std::uint16_t kDeflated = 8;

// Refusals inside TryOpen: caught there and turned into "declined".
struct Declined {};

// Lowers only A to Z and leaves other bytes alone, so the result does not depend on the locale.
// The lowered name is the key of the part map and of the duplicate check, which makes part lookup
// case-insensitive.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

// The OPC part-URI rules (ECMA-376 Part 2) for a name without its leading
// "/": no empty segment, no segment that is or ends in ".".
bool IsValidPartName(std::string_view name) {
  // A trailing "/" is refused here, so ZIP directory entries such as "word/" make TryOpen decline.
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Space, control characters and everything outside ASCII fall out of the range 0x21 to 0x7E.
    // Names with "%" are refused too, so no percent-decoding is needed when names are compared.
    if (u < 0x21 || u > 0x7E || c == '#' || c == '?' || c == '[' || c == ']' || c == '\\' || c == '%')
      return false;
  }
  std::size_t begin = 0;
  // For "word/document.xml" (17 characters) the segments are "word" and "document.xml"; begin then
  // becomes 18, which is past the size, and the loop ends.
  while (begin <= name.size()) {
    std::size_t end = name.find('/', begin);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(begin, end - begin);
    if (segment.empty() || segment.back() == '.') return false;
    begin = end + 1;
  }
  return true;
}

std::optional<std::string> ExtensionOf(std::string_view name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  // A dot before the last slash belongs to a folder, so "a.b/c" has no extension, and neither has
  // a name ending in a dot. "_rels/.rels" gives "rels", because its dot follows the slash.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
      dot + 1 == name.size()) {
    return std::nullopt;
  }
  return std::string(name.substr(dot + 1));
}

std::string MediaType(std::string_view contentType) {
  // Parameters after ";" are dropped: "Application/XML; charset=utf-8" becomes "application/xml".
  // Without a ";" find returns npos and the whole text is kept.
  std::string_view media = contentType.substr(0, contentType.find(';'));
  while (!media.empty() && media.front() == ' ') media.remove_prefix(1);
  while (!media.empty() && media.back() == ' ') media.remove_suffix(1);
  return LowerAscii(media);
}

// ZIP fields are little-endian whatever the host's byte order is: 0x0800 is written as 00 08.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Offsets and sizes of a package without ZIP64 fields must fit 32 bits; taken
// as 64-bit so the test means the same on 32-bit builds.
bool FitsZip32(std::uint64_t value) {
  return value <= 0xFFFFFFFFull;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// What a member's local header and its central directory record both carry.
struct WrittenEntry {
  // Where the member's local header starts in the new container; the directory record points back
  // to it.
  std::uint32_t offset;
  std::uint32_t crc;
  std::uint32_t compressedSize;
  std::uint32_t size;
  std::uint16_t method;
  std::uint16_t flags;
  std::uint16_t time;
  std::uint16_t date;
};

// Both ZIP headers hold these seven fields, 20 bytes, in this same order, so one writer keeps the
// two copies equal. The caller must already have written the signature and version fields.
void PutEntryFields(std::vector<std::uint8_t>& out, const WrittenEntry& w) {
  Put16(out, w.flags);
  Put16(out, w.method);
  Put16(out, w.time);
  Put16(out, w.date);
  Put32(out, w.crc);
  Put32(out, w.compressedSize);
  Put32(out, w.size);
}

std::vector<std::uint8_t> DeflateRaw(const std::vector<std::uint8_t>& data) {
  z_stream stream{};
  // Negative window bits select raw deflate without the zlib header and trailer, the form that ZIP
  // members hold.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw core::IoError("The deflate encoder could not start.");
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
  // and no output loop is needed.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  // total_out has to be read before deflateEnd, and the encoder is released before the status is
  // tested, so the failure path frees it as well.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw core::IoError("The deflate encoder failed.");
  return out;
}

// Apostrophes can stay as they are because WriteContentTypes puts its attribute values in double
// quotes.
std::string EscapeAttribute(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<WordZipPackage> WordZipPackage::TryOpen(core::MemoryStream& stream) {
  return TryOpen(stream, {});
}

// The steps depend on their order: container entries first, since a change may replace one of
// them; then the changes, since they may supply the content types; then the content types; and
// last the type of each part. The package is built up in place and dropped on a refusal, so a
// half-filled one is not returned.
std::unique_ptr<WordZipPackage> WordZipPackage::TryOpen(core::MemoryStream& stream,
                                                        std::span<const core::zip::ChangedEntry> changes) {
  const std::int64_t savedPosition = stream.Position();
  std::unique_ptr<WordZipPackage> package(new WordZipPackage(stream));
  try {
    stream.Seek(0);
    std::vector<core::ZipCentralDirectoryRecord> records;
    const auto scan = core::OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length(), kEntryLimit,
                                                                         {}, &records);
    if (!scan.IsValid || scan.EntryLimitExceeded) throw Declined{};
    // Lowered names met so far, shared with ApplyChange. Two names that differ only in case would
    // collide in the part map, so the package is declined.
    std::unordered_map<std::string, bool> seen;
    for (const core::ZipCentralDirectoryRecord& record : records) {
      if (record.HasZip64Extra) throw Declined{};
      // Each size must stay below 2 GiB: 2,147,483,647 passes and 2,147,483,648 declines. This
      // also lets Flush narrow the sizes to 32 bits.
      if (record.CompressedSize >= 2'147'483'648LL || record.UncompressedSize >= 2'147'483'648LL)
        throw Declined{};
      if (!core::OfficeArchiveSafety::HasSupportedZipFlags(record.Flags, record.CompressionMethod))
        throw Declined{};
      const bool ascii = std::all_of(record.FileNameBytes.begin(), record.FileNameBytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      // Bit 0x0800 marks a name as UTF-8. Without it the encoding of non-ASCII bytes is not known.
      if (!ascii && (record.Flags & 0x0800) == 0) throw Declined{};
      if (!seen.emplace(LowerAscii(record.FileNameBytes), true).second) throw Declined{};
      auto entry = std::make_unique<Entry>();
      entry->dataOffset = core::OfficeArchiveSafety::ValidateEntryPayload(stream, record);
      entry->compressedSize = record.CompressedSize;
      entry->uncompressedSize = record.UncompressedSize;
      entry->name = record.FileNameBytes;
      entry->nameBytes = record.FileNameBytes;
      entry->crc32 = record.Crc32;
      entry->flags = record.Flags;
      entry->method = record.CompressionMethod;
      entry->dosTime = record.LastWriteTime;
      entry->dosDate = record.LastWriteDate;
      entry->inContainer = true;
      // The content types member gets no partName, which keeps it out of Entries, the part map and
      // the type lookup below.
      if (entry->name == kContentTypesName) {
        package->contentTypesEntry_ = entry.get();
      } else {
        // Only the exact spelling counts as the content types member; a variant such as
        // "[content_types].xml" declines.
        if (EqualsIgnoreCase(entry->name, kContentTypesName)) throw Declined{};
        if (!IsValidPartName(entry->name)) throw Declined{};
        entry->partName = entry->name;
      }
      package->entries_.push_back(std::move(entry));
    }
    for (const core::zip::ChangedEntry& change : changes) {
      Entry& entry = package->ApplyChange(change, seen);
      // A replaced content types member is already known from the loop above, whereas an added one
      // has to be registered here.
      if (change.added && change.name == kContentTypesName) package->contentTypesEntry_ = &entry;
    }
    // The scan limited only the container's own entries, and added ones may take the total past
    // the limit.
    if (package->entries_.size() > static_cast<std::size_t>(kEntryLimit)) throw Declined{};
    if (package->contentTypesEntry_ == nullptr) throw Declined{};

    // The content types: a strict reading, anything unexpected declines.
    Entry& typesEntry = *package->contentTypesEntry_;
    // Bytes supplied by a change win over the compressed ones in the stream.
    std::vector<std::uint8_t> typesBytes = typesEntry.data ? *typesEntry.data : package->Inflate(typesEntry);
    const auto tree = core::ooxml::XmlTree::Parse(std::move(typesBytes));
    const pugi::xml_node root = tree->Root();
    if (!root || core::ooxml::NamespaceOf(root) != core::ooxml::Ns::ContentTypes ||
        core::ooxml::LocalName(root) != "Types") {
      throw Declined{};
    }
    // The root may carry namespace declarations and no other attribute.
    for (pugi::xml_attribute attribute : root.attributes()) {
      const std::string_view name = attribute.name();
      if (name != "xmlns" && !name.starts_with("xmlns:")) throw Declined{};
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() == pugi::node_pcdata) {
        // Whitespace between the elements is accepted; any other text declines.
        if (std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
          throw Declined{};
        continue;
      }
      if (child.type() != pugi::node_element) throw Declined{};
      if (core::ooxml::NamespaceOf(child) != core::ooxml::Ns::ContentTypes || child.first_child())
        throw Declined{};
      // Exactly two attributes are allowed. pugixml gives an empty value for a missing attribute,
      // so a count of two together with the non-empty tests here and below means ContentType plus
      // Extension or PartName, and nothing else.
      int count = 0;
      for (pugi::xml_attribute attribute : child.attributes()) {
        (void)attribute;
        ++count;
      }
      const std::string_view contentType = child.attribute("ContentType").value();
      if (count != 2 || contentType.empty()) throw Declined{};
      const std::string_view local = core::ooxml::LocalName(child);
      if (local == "Default") {
        const std::string_view extension = child.attribute("Extension").value();
        if (extension.empty()) throw Declined{};
        // A repeated extension, compared without case, would make the type ambiguous. Overrides
        // get the same test below.
        for (const auto& [existing, type] : package->defaults_) {
          if (EqualsIgnoreCase(existing, extension)) throw Declined{};
        }
        package->defaults_.emplace_back(std::string(extension), std::string(contentType));
      } else if (local == "Override") {
        const std::string_view partName = child.attribute("PartName").value();
        if (!partName.starts_with('/') || !IsValidPartName(partName.substr(1))) throw Declined{};
        for (const auto& [existing, type] : package->overrides_) {
          if (EqualsIgnoreCase(existing, partName)) throw Declined{};
        }
        package->overrides_.emplace_back(std::string(partName), std::string(contentType));
      } else {
        throw Declined{};
      }
    }

    // An override for the exact part beats the default for its extension. With a default "xml" and
    // an override "/word/document.xml", that part takes the override's type, while other .xml
    // parts without an override take the default's.
    for (const auto& entry : package->entries_) {
      if (!entry->partName) continue;
      std::optional<std::string> type;
      for (const auto& [partName, contentType] : package->overrides_) {
        // Override names keep their leading "/", while partName has none, hence the substr(1).
        if (EqualsIgnoreCase(std::string_view(partName).substr(1), *entry->partName)) type = contentType;
      }
      if (!type) {
        if (const auto extension = ExtensionOf(*entry->partName)) {
          for (const auto& [existing, contentType] : package->defaults_) {
            if (EqualsIgnoreCase(existing, *extension)) type = contentType;
          }
        }
      }
      // A part covered by neither list declines the whole package, so each part of an opened
      // package has a content type.
      if (!type) throw Declined{};
      entry->contentType = *type;
      package->parts_.emplace(LowerAscii(*entry->partName), entry.get());
    }
  } catch (const Declined&) {
    package.reset();
  } catch (const core::InvalidOperationError&) {
    package.reset();
  } catch (const core::InvalidDataError&) {
    package.reset();
  } catch (const core::XmlError&) {
    package.reset();
  } catch (const core::FormatError&) {
    package.reset();
  } catch (const core::ArgumentError&) {
    package.reset();
  }
  // The caller's position comes back whether the package was accepted or declined.
  stream.Seek(savedPosition);
  if (package) {
    // Reading the content types is part of opening, not a part read.
    package->inflateCount_ = 0;
    package->inflated_.clear();
  }
  return package;
}

// Throws Declined, so it may run only inside TryOpen's try block. An added name must be new, while
// any other change must name a container entry with exactly the same case.
WordZipPackage::Entry& WordZipPackage::ApplyChange(const core::zip::ChangedEntry& change,
                                                   std::unordered_map<std::string, bool>& seen) {
  Entry* entry = nullptr;
  if (change.added) {
    // The rewritten archive would name it in its own encoding; only ASCII is
    // sure to be read back as given.
    if (!std::all_of(change.name.begin(), change.name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      throw Declined{};
    }
    // Adding a name that the container or an earlier change already has, in whatever case,
    // declines.
    if (!seen.emplace(LowerAscii(change.name), true).second) throw Declined{};
    auto added = std::make_unique<Entry>();
    added->name = change.name;
    added->nameBytes = change.name;
    if (added->name != kContentTypesName) {
      if (EqualsIgnoreCase(added->name, kContentTypesName) || !IsValidPartName(added->name)) throw Declined{};
      added->partName = added->name;
    }
    // The pointer stays valid after the move, because moving a unique_ptr does not move the entry
    // itself.
    entry = added.get();
    entries_.push_back(std::move(added));
  } else {
    for (const auto& candidate : entries_) {
      // Entries added by an earlier change are not in the container, so a later change cannot
      // replace them.
      if (candidate->inContainer && candidate->name == change.name) entry = candidate.get();
    }
    // A rewritten entry is stored deflated under its old flags.
    if (entry == nullptr || !core::OfficeArchiveSafety::HasSupportedZipFlags(entry->flags, kDeflated))
      throw Declined{};
  }
  // The content is copied, so the caller's buffer need not outlive the call.
  entry->data.emplace(change.content.begin(), change.content.end());
  entry->modified = true;
  return *entry;
}

std::vector<core::ooxml::PartStore::Entry> WordZipPackage::Entries() const {
  std::vector<core::ooxml::PartStore::Entry> list;
  for (const auto& entry : entries_) {
    if (entry->partName) list.push_back({*entry->partName, entry->contentType});
  }
  return list;
}

// Accepts "/word/document.xml" and "word/document.xml" in any case. The result points into
// entries_ and is invalid once DeletePart removes that entry.
WordZipPackage::Entry* WordZipPackage::FindEntry(std::string_view partName) const {
  if (partName.starts_with('/')) partName.remove_prefix(1);
  const auto found = parts_.find(LowerAscii(partName));
  return found == parts_.end() ? nullptr : found->second;
}

bool WordZipPackage::HasPart(std::string_view name) const {
  return FindEntry(name) != nullptr;
}

// Answers from the lowered names that Inflate records; reads served from data already in memory
// leave no trace here.
bool WordZipPackage::WasInflated(std::string_view name) const {
  return std::find(inflated_.begin(), inflated_.end(), LowerAscii(name)) != inflated_.end();
}

// Used by Flush for members not yet in the container; existing members keep their own time and
// date, even when rewritten.
void WordZipPackage::SetNewMemberTimestamp(std::uint16_t dosTime, std::uint16_t dosDate) noexcept {
  newTime_ = dosTime;
  newDate_ = dosDate;
}

std::vector<std::uint8_t> WordZipPackage::Inflate(Entry& entry, std::optional<std::size_t> prefix) {
  const std::vector<std::uint8_t>& container = stream_.Bytes();
  // The stream can have changed since opening, so the range is checked again on each call. The
  // offset is tested first, which keeps the subtraction from going negative.
  if (entry.dataOffset < 0 || entry.dataOffset > static_cast<std::int64_t>(container.size()) ||
      entry.compressedSize > static_cast<std::int64_t>(container.size()) - entry.dataOffset) {
    throw core::InvalidOperationError("The Word package stream no longer exposes its buffer.");
  }
  // Counted and recorded before decoding, so an attempt that fails is included.
  ++inflateCount_;
  if (entry.partName) inflated_.push_back(LowerAscii(*entry.partName));
  const std::span<const std::uint8_t> compressed(container.data() + entry.dataOffset,
                                                 static_cast<std::size_t>(entry.compressedSize));
  if (prefix) {
    // Method 0 is stored data, so a prefix is simply the first bytes, cut to what is there.
    if (entry.method == 0)
      return {compressed.begin(), compressed.begin() + std::min(*prefix, compressed.size())};
    return core::ooxml::InflateRawPrefix(
        compressed, entry.uncompressedSize,
        static_cast<std::int64_t>(std::min<std::size_t>(*prefix, kMaxPartLength)));
  }
  if (entry.method == 0) return {compressed.begin(), compressed.end()};
  return core::ooxml::InflateRaw(compressed, entry.uncompressedSize, kMaxPartLength, kTooLarge);
}

// Inflates on first use and keeps the buffer; later calls return the same one. An entry that is
// not in the container and has no data becomes an empty buffer.
std::vector<std::uint8_t>& WordZipPackage::LoadData(Entry& entry) {
  if (!entry.data) entry.data = entry.inContainer ? Inflate(entry) : std::vector<std::uint8_t>();
  return *entry.data;
}

std::vector<std::uint8_t> WordZipPackage::ReadPart(std::string_view name) {
  Entry* entry = FindEntry(name);
  if (entry == nullptr)
    throw core::InvalidOperationError("The package has no part named '" + std::string(name) + "'.");
  // Data in memory may hold edits that are not flushed yet, so it takes precedence over the
  // container's bytes.
  if (entry->data) return *entry->data;
  // Read-only use: inflate into a fresh buffer and keep nothing.
  return entry->inContainer ? Inflate(*entry) : std::vector<std::uint8_t>();
}

// Decodes no more than asked for and caches nothing. A part shorter than maxBytes is returned
// whole.
std::vector<std::uint8_t> WordZipPackage::ReadPartPrefix(std::string_view name, std::size_t maxBytes) {
  Entry* entry = FindEntry(name);
  if (entry == nullptr)
    throw core::InvalidOperationError("The package has no part named '" + std::string(name) + "'.");
  if (entry->data)
    return {entry->data->begin(), entry->data->begin() + std::min(maxBytes, entry->data->size())};
  return entry->inContainer ? Inflate(*entry, maxBytes) : std::vector<std::uint8_t>();
}

std::unique_ptr<core::Stream> WordZipPackage::OpenPartStream(std::string_view name, StreamMode mode,
                                                             bool writable) {
  Entry* entry = FindEntry(name);
  if (entry == nullptr)
    throw core::InvalidOperationError("The package has no part named '" + std::string(name) + "'.");
  // The old content is dropped without being inflated. The entry is marked as modified at once, so
  // Flush writes the part even if nothing is written to the stream.
  if (mode == StreamMode::Create || mode == StreamMode::Truncate) {
    entry->data.emplace();
    entry->modified = true;
  } else {
    LoadData(*entry);
  }
  // Append starts at the end, at position 120 for a part of 120 bytes; the other modes start at 0.
  const std::int64_t position =
      mode == StreamMode::Append ? static_cast<std::int64_t>(entry->data->size()) : 0;
  return std::make_unique<WordZipPartStream>(*entry->data, entry->modified, writable, position);
}

void WordZipPackage::CreatePart(std::string_view name, std::string_view contentType) {
  if (name.starts_with('/')) name.remove_prefix(1);
  auto entry = std::make_unique<Entry>();
  entry->name = std::string(name);
  entry->nameBytes = entry->name;
  const bool ascii = std::all_of(entry->name.begin(), entry->name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // 0x0800 declares the name as UTF-8, which only a non-ASCII name needs. Flush carries this bit
  // over.
  entry->flags = ascii ? 0 : 0x0800;
  entry->partName = entry->name;
  entry->contentType = std::string(contentType);
  entry->data.emplace();
  parts_[LowerAscii(entry->name)] = entry.get();
  RecordContentType(entry->name, contentType);
  entries_.push_back(std::move(entry));
  partsChanged_ = true;
}

// Keeps the new part's type resolvable with the fewest records. With a default png of image/png,
// another PNG part adds nothing; an .xml part whose type differs from the xml default gets an
// override.
void WordZipPackage::RecordContentType(const std::string& partName, std::string_view contentType) {
  const auto extension = ExtensionOf(partName);
  if (extension) {
    for (const auto& [existing, type] : defaults_) {
      if (!EqualsIgnoreCase(existing, *extension)) continue;
      // Parameters and case do not count as a difference here.
      if (MediaType(type) == MediaType(contentType)) return;
      overrides_.emplace_back("/" + partName, std::string(contentType));
      contentTypesChanged_ = true;
      return;
    }
    // The first part with an extension sets its default. Parts already open with that extension
    // must have an override, as there was no default to give them a type, so their types do not
    // change.
    defaults_.emplace_back(*extension, std::string(contentType));
  } else {
    overrides_.emplace_back("/" + partName, std::string(contentType));
  }
  contentTypesChanged_ = true;
}

bool WordZipPackage::DeletePart(std::string_view name) {
  Entry* entry = FindEntry(name);
  if (entry == nullptr) return false;
  // Copied because the entry, and its name with it, is destroyed below.
  const std::string partName = *entry->partName;
  parts_.erase(LowerAscii(partName));
  const auto before = overrides_.size();
  // Only the override goes. The default for the extension stays, since other parts may rely on it.
  std::erase_if(overrides_, [&](const auto& o) {
    return EqualsIgnoreCase(std::string_view(o.first).substr(1), partName);
  });
  if (overrides_.size() != before) contentTypesChanged_ = true;
  std::erase_if(entries_, [&](const auto& e) { return e.get() == entry; });
  partsChanged_ = true;
  return true;
}

// Builds the XML anew from the two lists, with all defaults before all overrides, however the
// source mixed them. It begins with the UTF-8 byte order mark.
std::vector<std::uint8_t> WordZipPackage::WriteContentTypes() const {
  std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><Types xmlns=\"";
  xml += kContentTypesNamespace;
  xml += "\">";
  for (const auto& [extension, type] : defaults_) {
    xml += "<Default Extension=\"" + EscapeAttribute(extension) + "\" ContentType=\"" +
           EscapeAttribute(type) + "\" />";
  }
  for (const auto& [partName, type] : overrides_) {
    xml += "<Override PartName=\"" + EscapeAttribute(partName) + "\" ContentType=\"" + EscapeAttribute(type) +
           "\" />";
  }
  xml += "</Types>";
  return {xml.begin(), xml.end()};
}

void WordZipPackage::Flush() {
  if (abandoned_) return;
  const bool anyModified = std::any_of(entries_.begin(), entries_.end(),
                                       [](const auto& e) { return e->modified || !e->inContainer; });
  // With nothing changed the stream is left byte for byte as it is.
  if (!partsChanged_ && !contentTypesChanged_ && !anyModified) return;

  // A copy with two uses: unchanged members take their compressed bytes from it, and it is put
  // back if writing fails.
  std::vector<std::uint8_t> old = stream_.Bytes();
  std::vector<WrittenEntry> written;
  std::vector<std::uint8_t> out;
  try {
    if (static_cast<std::int64_t>(entries_.size()) > kEntryLimit) {
      throw core::IoError("The Word package needs ZIP64, which this package writer does not produce.");
    }
    for (const auto& entry : entries_) {
      const bool isTypes = entry.get() == contentTypesEntry_;
      const bool rewrite =
          (isTypes && contentTypesChanged_) || (!isTypes && (entry->modified || !entry->inContainer));
      // Tested before the narrowing to 32 bits below: an offset of 4,294,967,295 still fits, and
      // one more throws.
      if (!FitsZip32(out.size())) {
        throw core::IoError("The Word package needs ZIP64, which this package writer does not produce.");
      }
      // Starts from the values the entry already has, which stand when its payload is copied
      // unchanged. Flag 0x0008 is cleared because it announces a data descriptor after the
      // payload, and here the CRC and sizes go into the local header instead.
      WrittenEntry w{static_cast<std::uint32_t>(out.size()),
                     entry->crc32,
                     static_cast<std::uint32_t>(entry->compressedSize),
                     static_cast<std::uint32_t>(entry->uncompressedSize),
                     entry->method,
                     static_cast<std::uint16_t>(entry->flags & ~0x0008),
                     entry->inContainer ? entry->dosTime : newTime_,
                     entry->inContainer ? entry->dosDate : newDate_};
      std::vector<std::uint8_t> payload;
      if (rewrite) {
        const std::vector<std::uint8_t> data =
            isTypes ? WriteContentTypes() : (entry->data ? *entry->data : std::vector<std::uint8_t>());
        // ZIP takes the CRC and this size from the uncompressed bytes, so both are set before
        // deflating.
        w.crc = static_cast<std::uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size())));
        w.size = static_cast<std::uint32_t>(data.size());
        // Of the old flags only the UTF-8 name bit still applies to newly encoded data.
        w.flags = static_cast<std::uint16_t>(entry->flags & 0x0800);
        payload = data.empty() ? data : DeflateRaw(data);
        w.method = 8;
        // Data that deflate does not shrink is stored as it is: five bytes that become seven are
        // written with method 0. Empty data takes this path too, as 0 >= 0.
        if (payload.size() >= data.size()) {
          payload = data;
          w.method = 0;
        }
        w.compressedSize = static_cast<std::uint32_t>(payload.size());
      } else {
        // The compressed bytes are carried over without decoding them.
        payload.assign(old.begin() + entry->dataOffset,
                       old.begin() + entry->dataOffset + entry->compressedSize);
      }
      // The local header has 30 fixed bytes and then the name. The extra field length is written
      // as 0, and the offset calculation after writing depends on that.
      Put32(out, 0x04034B50);
      Put16(out, 20);
      PutEntryFields(out, w);
      Put16(out, static_cast<std::uint16_t>(entry->nameBytes.size()));
      Put16(out, 0);
      out.insert(out.end(), entry->nameBytes.begin(), entry->nameBytes.end());
      out.insert(out.end(), payload.begin(), payload.end());
      written.push_back(w);
    }
    const std::size_t directoryOffset = out.size();
    // written has one record per entry in the same order, so the index pairs them; entries_ must
    // not be reordered between the two loops.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const WrittenEntry& w = written[i];
      const std::string& name = entries_[i]->nameBytes;
      // A directory record has 46 fixed bytes and then the name. Extra field, comment, disk number
      // and attributes are all written as zero, so those of the source are not kept.
      Put32(out, 0x02014B50);
      Put16(out, 20);
      Put16(out, 20);
      PutEntryFields(out, w);
      Put16(out, static_cast<std::uint16_t>(name.size()));
      Put16(out, 0);
      Put16(out, 0);
      Put16(out, 0);
      Put16(out, 0);
      Put32(out, 0);
      Put32(out, w.offset);
      out.insert(out.end(), name.begin(), name.end());
    }
    const std::size_t directorySize = out.size() - directoryOffset;
    // The loop tested only where each member starts, so the end of the last payload and the
    // directory itself are checked here.
    if (!FitsZip32(directoryOffset) || !FitsZip32(directorySize)) {
      throw core::IoError("The Word package needs ZIP64, which this package writer does not produce.");
    }
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint16_t>(entries_.size()));
    Put16(out, static_cast<std::uint16_t>(entries_.size()));
    Put32(out, static_cast<std::uint32_t>(directorySize));
    Put32(out, static_cast<std::uint32_t>(directoryOffset));
    Put16(out, 0);
    // The stream is touched only now, when the new container is complete in memory.
    stream_.SetLength(0);
    stream_.Seek(0);
    stream_.Write(out);
    stream_.Seek(0);
  } catch (...) {
    // Puts the old bytes back and passes the error on. The entries and change flags have not been
    // updated yet, so they still match the restored container.
    stream_.SetLength(0);
    stream_.Seek(0);
    stream_.Write(old);
    stream_.Seek(0);
    throw;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    const WrittenEntry& w = written[i];
    // Payload position in the new container: a member at offset 0 named "word/document.xml" has
    // its data at 0 + 30 + 17 = 47. Without this update the next Inflate or Flush would read at
    // the old offsets.
    entry.dataOffset =
        static_cast<std::int64_t>(w.offset) + 30 + static_cast<std::int64_t>(entry.nameBytes.size());
    entry.compressedSize = w.compressedSize;
    entry.uncompressedSize = w.size;
    entry.crc32 = w.crc;
    entry.method = w.method;
    entry.flags = w.flags;
    entry.dosTime = w.time;
    entry.dosDate = w.date;
    entry.inContainer = true;
    // Data in memory is kept and now equals what was written, so later reads of such a part need
    // no inflating.
    entry.modified = false;
  }
  partsChanged_ = false;
  contentTypesChanged_ = false;
}

}  // namespace marlune::word
