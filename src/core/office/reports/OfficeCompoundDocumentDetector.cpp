#include "core/office/reports/OfficeCompoundDocumentDetector.h"

#include <vector>

namespace marlune::core {

CompoundStreamLimitError::CompoundStreamLimitError(std::string limitName, std::int64_t maximum)
    : InvalidDataError("The compound file exceeds its " + limitName + " limit of " + std::to_string(maximum) +
                       "."),
      limitName_(std::move(limitName)),
      maximum_(maximum) {}

OfficeInspectionResourceLimitError::OfficeInspectionResourceLimitError(const std::string& sourceKind,
                                                                       const CompoundStreamLimitError& limit)
    : InvalidDataError("The " + sourceKind + " input exceeds the inspection limit " + limit.LimitName() +
                       " (" + std::to_string(limit.Maximum()) + ").") {}

namespace OfficeCompoundDocumentDetector {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;

struct Damaged {
  std::string reason;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::vector<std::u16string> EntryNames() {
    if (bytes_.size() < 512) throw Damaged{"The compound file header is truncated."};
    const unsigned shift = U16(0x1E);
    if (shift != 9 && shift != 12) throw Damaged{"The compound file uses an unsupported sector size."};
    sectorSize_ = std::size_t{1} << shift;
    sectorCount_ = (bytes_.size() - 512 + sectorSize_ - 1) / sectorSize_;
    ReadFat();
    std::vector<std::u16string> names;
    for (std::uint32_t sector : Chain(U32(0x30))) {
      const std::size_t base = Offset(sector);
      for (std::size_t at = base; at + 128 <= base + sectorSize_ && at + 128 <= bytes_.size(); at += 128) {
        if (static_cast<std::int64_t>(names.size()) >= kMaxDirectoryEntries) {
          throw CompoundStreamLimitError("directory entries", kMaxDirectoryEntries);
        }
        const std::uint16_t length = U16(at + 0x40);
        const std::uint8_t type = bytes_[at + 0x42];
        if (type == 0 || length < 2 || length > 64) continue;
        std::u16string name;
        for (std::size_t i = 0; i + 2 < length; i += 2) name.push_back(static_cast<char16_t>(U16(at + i)));
        names.push_back(std::move(name));
      }
    }
    return names;
  }

 private:
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
  }

  std::size_t Offset(std::uint32_t sector) const {
    if (sector >= sectorCount_) throw Damaged{"A compound file sector lies outside the file."};
    return 512 + static_cast<std::size_t>(sector) * sectorSize_;
  }

  void ReadFat() {
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatCount = U32(0x2C);
    if (fatCount > sectorCount_) throw Damaged{"The compound file declares more FAT sectors than it holds."};
    for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
      fatSectors.push_back(U32(0x4C + i * 4));
    std::uint32_t difat = U32(0x44);
    std::size_t steps = 0;
    while (fatSectors.size() < fatCount && difat <= kMaxRegular) {
      if (++steps > sectorCount_) throw Damaged{"The compound file's DIFAT chain loops."};
      const std::size_t base = Offset(difat);
      const std::size_t perSector = sectorSize_ / 4 - 1;
      for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(base + i * 4));
      difat = U32(base + perSector * 4);
    }
    for (std::uint32_t sector : fatSectors) {
      const std::size_t base = Offset(sector);
      for (std::size_t i = 0; i < sectorSize_ / 4 && fat_.size() < sectorCount_; ++i)
        fat_.push_back(U32(base + i * 4));
    }
  }

  std::vector<std::uint32_t> Chain(std::uint32_t start) const {
    std::vector<std::uint32_t> chain;
    std::vector<bool> seen(sectorCount_, false);
    for (std::uint32_t sector = start; sector != kEndOfChain;) {
      if (sector >= sectorCount_ || sector >= fat_.size())
        throw Damaged{"A compound file sector chain is broken."};
      if (seen[sector]) throw Damaged{"A compound file sector chain loops."};
      seen[sector] = true;
      chain.push_back(sector);
      sector = fat_[sector];
    }
    return chain;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  std::vector<std::uint32_t> fat_;
};

}  // namespace

bool HasCompoundSignature(std::span<const std::uint8_t> bytes) noexcept {
  if (bytes.size() < 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] != kSignature[i]) return false;
  }
  return true;
}

Result Detect(std::span<const std::uint8_t> bytes, std::optional<std::string>& reason) {
  reason.reset();
  if (!HasCompoundSignature(bytes)) return NotCompound;
  std::vector<std::u16string> names;
  try {
    names = Reader(bytes).EntryNames();
  } catch (const Damaged& damaged) {
    reason = damaged.reason;
    return Unknown;
  }
  bool word = false, excel = false, powerPoint = false, info = false, package = false;
  for (const std::u16string& name : names) {
    word |= name == u"WordDocument";
    excel |= name == u"Workbook" || name == u"Book";
    powerPoint |= name == u"PowerPoint Document";
    info |= name == u"EncryptionInfo";
    package |= name == u"EncryptedPackage";
  }
  const bool encrypted = info && package;
  const int kinds = int{word} + int{excel} + int{powerPoint} + int{encrypted};
  if (kinds > 1) return SeveralDocuments;
  if (word) return WordDocument;
  if (excel) return ExcelWorkbook;
  if (powerPoint) return PowerPointPresentation;
  if (encrypted) return EncryptedPackage;
  return Unknown;
}

}  // namespace OfficeCompoundDocumentDetector
}  // namespace marlune::core
