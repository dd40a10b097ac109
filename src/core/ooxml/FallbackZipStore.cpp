/*
 * Serves the parts of a ZIP package held in memory, matching part names without regard to ASCII
 * letter case. Open scans the central directory, validates the file entries, then reads the
 * content types part and gives the other entries their types; entries that get none are left out.
 * Reads look the member up in members_, slice its bytes out of stream_ and inflate them when they
 * are compressed. A member holds just an offset and sizes, so stream_ has to stay unchanged for as
 * long as the store is read. CreatePart adds members with no bytes in the archive, marked by a
 * negative offset.
 */
#include "core/ooxml/FallbackZipStore.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/RawInflate.h"
#include "core/ooxml/XmlTree.h"
#include "core/package/OfficeArchiveSafety.h"

namespace marlune::core::ooxml {
namespace {

// The largest signed 32-bit value, which is the length limit handed to InflateRaw for one part.
constexpr std::int64_t kMaxPartLength = 2'147'483'647;
// Shared by a failed scan, an invalid directory and a damaged entry payload, so callers see one
// message for all three.
const char* const kNotAPackage = "File contains corrupted data.";
const char* const kUnsupportedEntry = "The package contains an encrypted or unsupported ZIP entry.";
const char* const kCaseDuplicate = "The package contains part names that differ only in letter case.";

// Changes A to Z only. Other bytes stay as they are, so non-ASCII names compare byte for byte and
// the result does not depend on the locale.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::unique_ptr<FallbackZipStore> FallbackZipStore::Open(std::vector<std::uint8_t> bytes, bool readOnly) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<FallbackZipStore> store(new FallbackZipStore());
  store->readOnly_ = readOnly;
  store->stream_ = std::make_unique<MemoryStream>(std::move(bytes));
  MemoryStream& stream = *store->stream_;
  std::vector<ZipCentralDirectoryRecord> records;
  ZipCentralDirectoryScanResult scan;
  try {
    scan = OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length(), kEntryLimit, {}, &records);
  } catch (const InvalidDataError&) {
    throw InvalidDataError(kNotAPackage);
  }
  if (!scan.IsValid) throw InvalidDataError(kNotAPackage);
  if (scan.EntryLimitExceeded) throw InvalidDataError("The package has more than 65,534 entries.");

  std::unordered_set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> defaults;   // lower-cased extension, type
  std::vector<std::pair<std::string, std::string>> overrides;  // lower-cased name, type
  std::optional<Member> typesMember;
  std::vector<Member> members;
  for (const ZipCentralDirectoryRecord& record : records) {
    const std::string& name = record.FileNameBytes;
    // Skipped before the flag and duplicate tests, so a folder entry cannot make those tests
    // refuse the package.
    if (name.empty() || name.back() == '/') continue;  // folder entries
    // Bit 0 of the flags marks an encrypted entry in the ZIP format.
    if ((record.Flags & 0x0001) != 0 ||
        !OfficeArchiveSafety::HasSupportedZipFlags(record.Flags, record.CompressionMethod)) {
      throw InvalidDataError(kUnsupportedEntry);
    }
    // An exact repeat of a name fails here as well. The test comes before the types member is set
    // aside, so two spellings of [Content_Types].xml cannot both get through.
    if (!seen.insert(LowerAscii(name)).second) throw InvalidDataError(kCaseDuplicate);
    Member member;
    try {
      member.dataOffset = OfficeArchiveSafety::ValidateEntryPayload(stream, record);
    } catch (const InvalidDataError&) {
      throw InvalidDataError(kNotAPackage);
    }
    member.name = name;
    member.compressedSize = record.CompressedSize;
    member.uncompressedSize = record.UncompressedSize;
    member.method = record.CompressionMethod;
    if (LowerAscii(name) == "[content_types].xml") {
      // Held apart from members, so Entries does not list it and Find does not return it.
      typesMember = member;
      continue;
    }
    members.push_back(std::move(member));
  }
  if (!typesMember) throw InvalidDataError("The package has no [Content_Types].xml part.");
  const std::span<const std::uint8_t> compressed(stream.Bytes().data() + typesMember->dataOffset,
                                                 static_cast<std::size_t>(typesMember->compressedSize));
  std::vector<std::uint8_t> typesBytes =
      typesMember->method == 0 ? std::vector<std::uint8_t>(compressed.begin(), compressed.end())
                               : InflateRaw(compressed, typesMember->uncompressedSize, kMaxPartLength,
                                            "A package part cannot exceed 2 GB.");
  const auto tree = XmlTree::Parse(std::move(typesBytes));
  for (pugi::xml_node child : ElementChildren(tree->Root())) {
    if (NamespaceOf(child) != Ns::ContentTypes) continue;
    // pugixml answers an absent attribute with an empty string, and an empty type counts as no
    // type further down.
    const std::string type = child.attribute("ContentType").value();
    if (LocalName(child) == "Default") {
      defaults.emplace_back(LowerAscii(child.attribute("Extension").value()), type);
    } else if (LocalName(child) == "Override") {
      std::string_view partName = child.attribute("PartName").value();
      // Part names in the types part start with a slash while ZIP names normally do not:
      // "/word/document.xml" becomes "word/document.xml".
      if (partName.starts_with('/')) partName.remove_prefix(1);
      overrides.emplace_back(LowerAscii(partName), type);
    }
  }
  for (Member& member : members) {
    const std::string lower = LowerAscii(member.name);
    // An override beats a default. The loop runs to the end, so the last of several overrides for
    // one name wins.
    for (const auto& [name, type] : overrides) {
      if (name == lower) member.contentType = type;
    }
    if (member.contentType.empty()) {
      const auto dot = lower.rfind('.');
      const auto slash = lower.rfind('/');
      // The dot must lie in the last path segment. "_rels/.rels" has its slash at 5 and its dot at
      // 6, giving "rels"; "a.b/c" has its dot before the slash and so has no extension.
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string extension = lower.substr(dot + 1);
        for (const auto& [ext, type] : defaults) {
          if (ext == extension) member.contentType = type;
        }
      }
    }
    if (!member.contentType.empty()) store->members_.push_back(std::move(member));
  }
  return store;
}

std::vector<PartStore::Entry> FallbackZipStore::Entries() const {
  std::vector<Entry> entries;
  for (const Member& member : members_) entries.push_back({member.name, member.contentType});
  return entries;
}

// A linear search that folds each name again on every call. The pointer leads into members_, so it
// must not be kept across CreatePart, which may reallocate the vector.
const FallbackZipStore::Member* FallbackZipStore::Find(std::string_view name) const {
  const std::string lower = LowerAscii(name);
  for (const Member& member : members_) {
    if (LowerAscii(member.name) == lower) return &member;
  }
  return nullptr;
}

const FallbackZipStore::Member& FallbackZipStore::Existing(std::string_view name) const {
  const Member* member = Find(name);
  if (member == nullptr)
    throw InvalidOperationError("The package has no part named '" + std::string(name) + "'.");
  return *member;
}

// A view into stream_, not a copy. Callers must rule out a negative dataOffset first, or the
// pointer would fall before the buffer.
std::span<const std::uint8_t> FallbackZipStore::StoredBytes(const Member& member) const {
  return {stream_->Bytes().data() + member.dataOffset, static_cast<std::size_t>(member.compressedSize)};
}

std::vector<std::uint8_t> FallbackZipStore::ReadPart(std::string_view name) {
  const Member& member = Existing(name);
  // A part added by CreatePart has no archive bytes and reads as empty.
  if (member.dataOffset < 0) return {};
  const std::span<const std::uint8_t> compressed = StoredBytes(member);
  if (member.method == 0) return {compressed.begin(), compressed.end()};
  return InflateRaw(compressed, member.uncompressedSize, kMaxPartLength,
                    "A package part cannot exceed 2 GB.");
}

std::vector<std::uint8_t> FallbackZipStore::ReadPartPrefix(std::string_view name, std::size_t maxBytes) {
  const Member& member = Existing(name);
  if (member.dataOffset < 0) return {};
  const std::span<const std::uint8_t> compressed = StoredBytes(member);
  if (member.method == 0)
    return {compressed.begin(), compressed.begin() + std::min(maxBytes, compressed.size())};
  // The cap keeps the unsigned maxBytes within the signed 64-bit range before the cast, even when
  // a caller passes the largest size_t.
  return InflateRawPrefix(compressed, member.uncompressedSize,
                          static_cast<std::int64_t>(std::min<std::size_t>(maxBytes, kMaxPartLength)));
}

void FallbackZipStore::CreatePart(std::string_view name, std::string_view contentType) {
  if (readOnly_) throw InvalidOperationError("Cannot add a part to a package opened for reading only.");
  // Only one leading slash is dropped, so "/word/a.xml" is stored and later found as "word/a.xml".
  if (name.starts_with('/')) name.remove_prefix(1);
  Member member;
  member.name = std::string(name);
  member.contentType = std::string(contentType);
  members_.push_back(std::move(member));
}

}  // namespace marlune::core::ooxml
