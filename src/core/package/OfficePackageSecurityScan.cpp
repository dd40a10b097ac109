/*
 * Inspects a ZIP package against configured limits and policy switches and reports what it finds.
 * Inspect validates the options and runs an Inspection, which checks the overall size, scans the
 * central directory and then judges each record by its name and declared sizes. Only relationship
 * parts are unpacked, to count their entries and look for external targets. Problems in the
 * package become findings, not exceptions, so one run can list several; ThrowFirstError turns a
 * report into an exception for callers that want a refusal.
 */
#include "core/package/OfficePackageSecurityScan.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/io/ByteViewStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/RawInflate.h"
#include "core/ooxml/XmlTree.h"
#include "core/package/OfficeArchiveSafety.h"

namespace marlune::core::OfficePackageSecurityInspector {

namespace {

using Severity = OfficePackageSecuritySeverity;

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
// Names that differ in the case of a non-ASCII letter therefore still count as different.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Names that could leave the package's own tree or that no part may carry:
// empty, absolute, with a back slash, a drive colon, a control character, or
// an empty, "." or ".." segment.
bool IsUnsafePartName(std::string_view name) {
  if (name.empty() || name.front() == '/') return true;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return true;
  std::size_t start = 0;
  // The <= gives a trailing slash its empty last segment: for "a/" the second round starts at 2,
  // the length of the name, finds nothing there and reports the name as unsafe.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

// Good for one Run, which moves the report out and leaves the counters used. It only refers to the
// bytes and the options, so both must outlive it.
class Inspection {
 public:
  Inspection(std::span<const std::uint8_t> bytes, const OfficePackageSecurityOptions& options)
      : bytes_(bytes), options_(options), stream_(bytes) {}

  OfficePackageSecurityReport Run() {
    // Ends the inspection at once, so the directory of an oversized package is never scanned.
    if (static_cast<std::int64_t>(bytes_.size()) > options_.MaxPackageBytes) {
      Add("Package size", "",
          "The package exceeds the configured maximum of " + std::to_string(options_.MaxPackageBytes) +
              " bytes.");
      return std::move(report_);
    }
    std::vector<ZipCentralDirectoryRecord> records;
    try {
      const ZipCentralDirectoryScanResult scan = OfficeArchiveSafety::ScanZipCentralDirectory(
          stream_, static_cast<std::int64_t>(bytes_.size()), options_.MaxPartCount, {}, &records);
      if (!scan.IsValid) {
        Add("Package structure", "", "The package is not a readable ZIP archive.");
        return std::move(report_);
      }
      // Stops here because the records are not examined once the scan has hit the entry limit.
      if (scan.EntryLimitExceeded) {
        AddPartCount();
        return std::move(report_);
      }
    } catch (const Error&) {
      Add("Package structure", "", "The package is not a readable ZIP archive.");
      return std::move(report_);
    }
    // The part and relationship totals are compared after this loop, so each limit gives a single
    // finding however far it is passed.
    for (const ZipCentralDirectoryRecord& record : records) InspectPart(record);
    if (partCount_ > options_.MaxPartCount) AddPartCount();
    if (relationships_ > options_.MaxRelationships)
      Add("Relationship count", "", "The package holds more relationships than allowed.");
    return std::move(report_);
  }

 private:
  void Add(std::string label, std::string partName, std::string message) {
    report_.Findings.push_back({Severity::Error, std::move(label), std::move(partName), std::move(message)});
  }
  void AddPartCount() { Add("Part count", "", "The package holds more parts than allowed."); }

  void InspectPart(const ZipCentralDirectoryRecord& record) {
    const std::string& name = record.FileNameBytes;
    // An empty folder entry is neither counted nor checked. With data behind it, a name such as
    // "xl/" is treated as a part and then fails the name check through its empty last segment.
    if (name.ends_with('/') && record.UncompressedSize == 0) return;  // a folder entry
    ++partCount_;
    const std::string lower = LowerAscii(name);
    if (IsUnsafePartName(name)) Add("Part name", name, "The package contains an unsafe part name.");
    // The exact name is tried first, so a true duplicate is not reported a second time as a case
    // clash. "a.xml" followed by "A.xml" passes this set and is caught by the lower-case one.
    if (!names_.insert(name).second) {
      Add("Part name", name, "The package contains duplicate part names.");
    } else if (!lowerNames_.insert(lower).second) {
      Add("Part name", name, "The package contains part names that differ only in letter case.");
    }
    const bool tooLarge = record.UncompressedSize > options_.MaxPartUncompressedBytes;
    if (tooLarge) Add("Part size", name, "A package part exceeds the configured uncompressed size.");
    const bool isXml = lower.ends_with(".xml") || lower.ends_with(".rels");
    // Characters never outnumber bytes, so the size bounds the count.
    if (isXml && record.UncompressedSize > options_.MaxXmlCharactersInPart)
      Add("XML characters", name, "A package part exceeds the configured number of XML characters.");
    // Multiplying avoids dividing by a compressed size of 0, which is refused whenever there is
    // data. At a ratio of 1,000, a part stored in 2,000 bytes may declare 2,000,000 bytes but not
    // 2,000,001.
    if (record.UncompressedSize > 0 &&
        (record.CompressedSize == 0 ||
         static_cast<double>(record.UncompressedSize) >
             options_.MaxCompressionRatio * static_cast<double>(record.CompressedSize)))
      Add("Compression ratio", name, "A package part exceeds the configured compression ratio.");
    // After the limit is passed nothing more is added, which gives one finding and keeps the sum
    // from growing further.
    if (!totalReported_) {
      total_ += record.UncompressedSize;
      if (total_ > options_.MaxTotalUncompressedBytes) {
        totalReported_ = true;
        Add("Total size", "", "The package exceeds the configured total uncompressed size.");
      }
    }
    if (options_.RejectVbaProjects && lower.find("vbaproject") != std::string::npos)
      Add("VBA project", name, "The package contains a VBA project.");
    // The slashes make this match a whole folder name at the root or deeper: "xl/embeddings/a.bin"
    // is found, "myembeddings/a.bin" is not. The ActiveX test works the same way.
    if (options_.RejectEmbeddedPayloads &&
        (lower.starts_with("embeddings/") || lower.find("/embeddings/") != std::string::npos))
      Add("Embedded payload", name, "The package contains an embedded payload.");
    if (options_.RejectActiveX &&
        (lower.starts_with("activex/") || lower.find("/activex/") != std::string::npos))
      Add("ActiveX", name, "The package contains an ActiveX control.");
    // A part over the size limit already has its finding and is not unpacked.
    if (lower.ends_with(".rels") && !tooLarge) InspectRelationships(record);
  }

  void InspectRelationships(const ZipCentralDirectoryRecord& record) {
    const std::string& name = record.FileNameBytes;
    try {
      const std::int64_t start = OfficeArchiveSafety::ValidateEntryPayload(stream_, record);
      // Comparing with the bytes left after start avoids an overflowing sum and keeps subspan
      // within the package. The exception's text goes no further than the catch below.
      if (start < 0 || record.CompressedSize > static_cast<std::int64_t>(bytes_.size()) - start)
        throw InvalidDataError("truncated");
      const std::span<const std::uint8_t> data =
          bytes_.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(record.CompressedSize));
      std::vector<std::uint8_t> xml;
      // Method 0 is stored data and is copied as it is; every other method is handed to the raw
      // inflater.
      if (record.CompressionMethod == 0) {
        xml.assign(data.begin(), data.end());
      } else {
        xml = ooxml::InflateRaw(data, record.UncompressedSize, options_.MaxPartUncompressedBytes,
                                "A package part exceeds the configured uncompressed size.");
      }
      const auto tree = ooxml::XmlTree::Parse(std::move(xml));
      for (pugi::xml_node child = ooxml::FirstElement(tree->Root()); child;
           child = ooxml::NextElement(child)) {
        if (ooxml::LocalName(child) != "Relationship") continue;
        // Adds up over all relationship parts, since Run compares the total for the whole package.
        ++relationships_;
        // The mode is compared without regard to case. A missing TargetMode reads as empty text
        // and so is not external.
        if (options_.RejectExternalRelationships &&
            LowerAscii(child.attribute("TargetMode").value()) == "external")
          Add("External relationship", name, "The package contains an external relationship.");
      }
    } catch (const Error&) {
      // A failure affects this part only: it becomes one finding, and Run goes on with the next
      // record.
      Add("Relationships", name, "A relationship part of the package cannot be read.");
    }
  }

  std::span<const std::uint8_t> bytes_;
  const OfficePackageSecurityOptions& options_;
  ByteViewStream stream_;
  OfficePackageSecurityReport report_;
  std::unordered_set<std::string> names_;
  std::unordered_set<std::string> lowerNames_;
  std::int64_t partCount_ = 0;
  std::int64_t relationships_ = 0;
  std::int64_t total_ = 0;
  bool totalReported_ = false;
};

}  // namespace

OfficePackageSecurityReport Inspect(std::span<const std::uint8_t> packageBytes,
                                    const OfficePackageSecurityOptions* options) {
  const OfficePackageSecurityOptions defaults;
  const OfficePackageSecurityOptions& effective = options != nullptr ? *options : defaults;
  // Runs before the package is looked at, so a bad limit is thrown to the caller as an argument
  // error and never appears as a finding.
  effective.Validate();
  return Inspection(packageBytes, effective).Run();
}

// Takes the first error in the order of discovery and passes over warnings. A report without
// errors returns normally.
void ThrowFirstError(const OfficePackageSecurityReport& report) {
  for (const OfficePackageSecurityFinding& finding : report.Findings)
    if (finding.Severity == OfficePackageSecuritySeverity::Error)
      throw OfficePackageSecurityException(finding);
}

}  // namespace marlune::core::OfficePackageSecurityInspector
