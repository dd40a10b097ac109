/*
 * Keeps page contents in memory until one would push the total over the limit, then moves all of
 * them to a temporary file and sends later ones there too. A handle is an index into entries_, so
 * entries are appended and stay in place until disposal. An entry's state shows in its fields:
 * engaged Bytes means memory, Taken means moved out, and neither means the spill file at Offset.
 * Once spill_ is set it stays set until Dispose, even if taking contents has freed memory.
 */
#include "pdf/writer/pages/PdfPageContentStore.h"

#include <algorithm>
#include <limits>

#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::pdf {

// A limit of 0 is valid: the first non-empty content then goes straight to the file.
PdfPageContentStore::PdfPageContentStore(std::int64_t memoryLimitBytes) : limit_(memoryLimitBytes) {
  if (memoryLimitBytes < 0) {
    throw core::ArgumentOutOfRangeError("memoryLimitBytes",
                                        "PDF page-content memory limit cannot be negative.");
  }
}

PdfPageContentStore::~PdfPageContentStore() {
  // Virtual dispatch is off in a destructor, so this runs this class's own Dispose, not an
  // override.
  Dispose();
}

void PdfPageContentStore::ThrowIfDisposed() const {
  if (disposed_) {
    throw core::ObjectDisposedError("Cannot access a disposed object.\nObject name: 'PdfPageContentStore'.");
  }
}

PdfPageContentHandle PdfPageContentStore::Store(std::string bytes) {
  ThrowIfDisposed();
  // Entry.Length is a signed 32-bit value, so 2,147,483,647 bytes is the largest content it can
  // describe.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw core::InvalidOperationError("A page content cannot exceed the supported two-gigabyte size.");
  }
  const auto handle = static_cast<PdfPageContentHandle>(entries_.size());
  const auto length = static_cast<std::int64_t>(bytes.size());
  Entry entry;
  entry.Length = static_cast<std::int32_t>(length);
  // With a limit of 100, contents of 60 and 40 bytes stay in memory, and one more byte moves all
  // three to the file.
  if (!spill_ && inMemory_ + length <= limit_) {
    entry.Bytes = std::move(bytes);
    inMemory_ += length;
    peak_ = std::max(peak_, inMemory_);
  } else {
    EnsureSpillStorage();
    entry.Offset = Append(bytes);
  }
  entries_.push_back(std::move(entry));
  return handle;
}

void PdfPageContentStore::EnsureSpillStorage() {
  if (spill_) return;
  core::OfficeFileOptions options;
  options.DeleteOnClose = true;
  options.AccessHint = platform::FileAccessHint::SequentialScan;
  core::OfficeTemporaryFile::CreatedFile created =
      core::OfficeTemporaryFile::Create("Vantrelox.Pdf-", ".pages", options);
  spill_ = std::move(created.File);
  spillPath_ = std::move(created.Path);
  for (Entry& entry : entries_) {
    if (!entry.Bytes) continue;
    // Bytes are dropped only after the write returns, so a failed write leaves this entry readable
    // from memory.
    entry.Offset = Append(*entry.Bytes);
    inMemory_ -= entry.Length;
    entry.Bytes.reset();
  }
}

std::int64_t PdfPageContentStore::Append(const std::string& bytes) {
  // ReadBytes moves the same file position, so each append must first seek back to the end.
  spill_->Seek(spill_->Length());
  const std::int64_t offset = spill_->Position();
  spill_->Write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return offset;
}

// The pointer leads into entries_, so a later Store, TakeBytes or Dispose can invalidate it. Null
// covers both spilled and taken contents; ReadBytes tells them apart.
const std::string* PdfPageContentStore::TryPeek(PdfPageContentHandle handle) const {
  ThrowIfDisposed();
  if (handle < 0 || handle >= Count()) {
    throw core::ArgumentOutOfRangeError("handle", "Specified argument was out of the range of valid values.");
  }
  const Entry& entry = entries_[static_cast<std::size_t>(handle)];
  return entry.Bytes ? &*entry.Bytes : nullptr;
}

std::string PdfPageContentStore::TakeBytes(PdfPageContentHandle handle) {
  // Spilled content is not marked Taken and can be read again.
  if (!TryPeek(handle)) return ReadBytes(handle);
  Entry& entry = entries_[static_cast<std::size_t>(handle)];
  std::string bytes = std::move(*entry.Bytes);
  entry.Bytes.reset();
  entry.Taken = true;
  inMemory_ -= entry.Length;
  return bytes;
}

std::string PdfPageContentStore::ReadBytes(PdfPageContentHandle handle) {
  if (const std::string* bytes = TryPeek(handle)) return *bytes;
  const Entry& entry = entries_[static_cast<std::size_t>(handle)];
  if (entry.Taken) throw core::InvalidOperationError("The page content was taken already.");
  if (!spill_) throw core::InvalidOperationError("Page-content spill storage is unavailable.");
  std::string bytes(static_cast<std::size_t>(entry.Length), '\0');
  spill_->Seek(entry.Offset);
  std::size_t done = 0;
  // A read may return fewer bytes than asked for, so it repeats until Length bytes have arrived.
  while (done < bytes.size()) {
    const std::size_t read =
        spill_->Read({reinterpret_cast<std::uint8_t*>(bytes.data()) + done, bytes.size() - done});
    if (read == 0) throw core::IoError("Page-content spill storage ended unexpectedly.");
    done += read;
  }
  return bytes;
}

void PdfPageContentStore::Dispose() noexcept {
  if (disposed_) return;
  disposed_ = true;
  entries_.clear();
  inMemory_ = 0;
  // The stream is closed before its path is removed, as some platforms refuse to delete an open
  // file.
  spill_.reset();
  if (!spillPath_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(spillPath_, ignored);
    spillPath_.clear();
  }
}

}  // namespace marlune::pdf
