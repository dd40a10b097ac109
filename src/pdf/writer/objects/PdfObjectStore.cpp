/*
 * Keeps serialized PDF objects by index, in memory until one would push the total past the budget,
 * and from then on in a single temporary file that is appended to. Additions and replacements end
 * in one storing step that keeps the held total current. While a stream is still pending they
 * queue behind it, so an object's index is fixed at once though its bytes arrive later. Readers
 * settle that queue first, then take the bytes from memory or by offset and length from the file.
 * Calls share the file position and a copy buffer without locking, so concurrent use needs outside
 * synchronization.
 */
#include "pdf/writer/objects/PdfObjectStore.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::pdf {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::int64_t SegmentsLength(const PdfStreamSegments& segments) {
  std::int64_t total = 0;
  for (const std::string& segment : segments) total += static_cast<std::int64_t>(segment.size());
  return total;
}

core::InvalidOperationError Unavailable() {
  return core::InvalidOperationError("PDF object spill storage is unavailable.");
}

// Cuts the bytes into buffer-sized pieces so cancellation is noticed between writes: 200,000 bytes
// go out as 81,920, 81,920 and 36,160. Cancelling midway leaves the earlier pieces in the
// destination and the digest.
void WriteSliced(std::string_view bytes, core::Stream& destination, core::crypto::Sha256* digest,
                 const core::CancellationToken& token) {
  for (std::size_t at = 0; at < bytes.size(); at += PdfObjectStore::kCopyBufferBytes) {
    token.ThrowIfCancellationRequested();
    const std::string_view slice = bytes.substr(at, PdfObjectStore::kCopyBufferBytes);
    if (digest) digest->Update(slice);
    destination.Write(AsBytes(slice));
  }
  token.ThrowIfCancellationRequested();
}

}  // namespace

PdfObjectStore::PdfObjectStore(std::int64_t memoryLimitBytes) : limit_(memoryLimitBytes) {
  if (memoryLimitBytes < 0) {
    throw core::ArgumentOutOfRangeError("memoryLimitBytes",
                                        "PDF object-buffer memory limit cannot be negative.");
  }
}

PdfObjectStore::~PdfObjectStore() {
  Dispose();
}

void PdfObjectStore::ThrowIfDisposed() const {
  if (disposed_)
    throw core::ObjectDisposedError("Cannot access a disposed object.\nObject name: 'PdfObjectStore'.");
}

std::int32_t PdfObjectStore::Count() const {
  ThrowIfDisposed();
  return static_cast<std::int32_t>(entries_.size());
}

PdfVisualResourceCache& PdfObjectStore::VisualResources() {
  ThrowIfDisposed();
  return visualResources_;
}

PdfObjectStore::Entry& PdfObjectStore::At(std::int32_t index) {
  // Reuses the const overload's disposal and range checks; removing const is valid because this
  // overload runs on a non-const store.
  return const_cast<Entry&>(static_cast<const PdfObjectStore&>(*this).At(index));
}

const PdfObjectStore::Entry& PdfObjectStore::At(std::int32_t index) const {
  ThrowIfDisposed();
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
    throw core::ArgumentOutOfRangeError(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  return entries_[static_cast<std::size_t>(index)];
}

// oldHeld is the memory the entry's previous data accounts for in held_, or 0 if it had none
// there. The entry must be an element of entries_, as spilling rewrites those in place without
// resizing the vector.
void PdfObjectStore::Store(Entry& entry, std::variant<std::string, PdfStreamSegments> data,
                           std::int64_t length, std::int64_t oldHeld) {
  entry.Length = length;
  // The replaced bytes are credited before the test: with a limit of 100 and 80 held, replacing 30
  // bytes by 50 gives exactly 100 and stays in memory, while 51 would spill. Once the file exists,
  // new data goes there whatever its size.
  if (!spill_ && held_ - oldHeld + length <= limit_) {
    held_ = held_ - oldHeld + length;
    peak_ = std::max(peak_, held_);
    if (std::holds_alternative<std::string>(data)) {
      entry.Data = std::move(std::get<std::string>(data));
    } else {
      entry.Data = std::move(std::get<PdfStreamSegments>(data));
    }
    return;
  }
  // The replaced copy (if spilled) stays in the file, unreferenced.
  held_ -= oldHeld;
  EnsureSpillStorage();
  entry.Data = Spilled{AppendToSpill(data)};
}

void PdfObjectStore::Add(std::string bytes) {
  ThrowIfDisposed();
  const auto index = static_cast<std::int32_t>(entries_.size());
  // The slot is claimed before the bytes are stored or queued, so later additions get the
  // following indexes even while this one waits.
  entries_.emplace_back();
  if (!heldBack_.Empty()) {
    HoldBack({index, std::move(bytes)});
    return;
  }
  const auto length = static_cast<std::int64_t>(bytes.size());
  try {
    Store(entries_.back(), std::move(bytes), length, 0);
  } catch (...) {
    // Removes the empty slot when storing fails, so the count and the numbers of later objects are
    // as if the call had not been made.
    entries_.pop_back();
    throw;
  }
}

void PdfObjectStore::AddSegments(PdfStreamSegments segments) {
  ThrowIfDisposed();
  const std::int64_t length = SegmentsLength(segments);
  // Checked before a slot is claimed, so an oversize object leaves the table unchanged.
  if (length > kMaxObjectBytes) {
    throw core::InvalidOperationError(
        "A serialized PDF object cannot exceed the supported two-gigabyte object size.");
  }
  const auto index = static_cast<std::int32_t>(entries_.size());
  entries_.emplace_back();
  if (!heldBack_.Empty()) {
    HoldBack({index, std::move(segments)});
    return;
  }
  try {
    Store(entries_.back(), std::move(segments), length, 0);
  } catch (...) {
    entries_.pop_back();
    throw;
  }
}

// The length is unknown until the stream is finished, so the size limit is enforced in Apply. That
// error therefore surfaces in whichever call drains the queue, which may be a later one.
void PdfObjectStore::AddPending(PdfPendingStream stream) {
  ThrowIfDisposed();
  const auto index = static_cast<std::int32_t>(entries_.size());
  entries_.emplace_back();
  HoldBack({index, std::move(stream)});
}

void PdfObjectStore::Set(std::int32_t index, std::string bytes) {
  // Called only for its checks: a queued change may be applied much later, and Apply indexes the
  // table without testing the range.
  At(index);
  // A direct write here could be overwritten by an earlier change to the same index that is still
  // queued.
  if (!heldBack_.Empty()) {
    HoldBack({index, std::move(bytes)});
    return;
  }
  Apply(index, std::move(bytes));
}

// An added entry starts empty, so one rule serves additions and
// replacements.
void PdfObjectStore::Apply(std::int32_t index, PdfHeldBackObjects::Ready data) {
  Entry& entry = entries_[static_cast<std::size_t>(index)];
  // A spilled entry occupies no budget, so it counts as 0; otherwise Length is exactly what the
  // entry contributes to held_.
  const std::int64_t oldHeld = std::holds_alternative<Spilled>(entry.Data) ? 0 : entry.Length;
  if (auto* segments = std::get_if<PdfStreamSegments>(&data)) {
    const std::int64_t length = SegmentsLength(*segments);
    if (length > kMaxObjectBytes) {
      throw core::InvalidOperationError(
          "A serialized PDF object cannot exceed the supported two-gigabyte object size.");
    }
    Store(entry, std::move(*segments), length, oldHeld);
    return;
  }
  const auto length = static_cast<std::int64_t>(std::get<std::string>(data).size());
  Store(entry, std::move(std::get<std::string>(data)), length, oldHeld);
}

void PdfObjectStore::HoldBack(PdfHeldBackObjects::Change change) {
  heldBack_.Push(std::move(change));
  // Drains without waiting, so a stream that is already finished, and whatever queued behind it,
  // is stored right away.
  ApplyHeldBack(false);
}

void PdfObjectStore::ApplyHeldBack(bool wait) {
  heldBack_.Drain(wait,
                  [this](std::int32_t at, PdfHeldBackObjects::Ready data) { Apply(at, std::move(data)); });
}

void PdfObjectStore::Settle() {
  ThrowIfDisposed();
  ApplyHeldBack(true);
}

// Object numbers start at 1 and indexes at 0, so the object returned as number 5 is later replaced
// through Set at index 4. The placeholder is a complete empty dictionary, which keeps the entry
// well formed until then.
std::int32_t PdfObjectStore::Reserve() {
  const std::int32_t number = Count() + 1;
  Add(PdfObjectBytes::WrapIndirectObject(number, "<< >>\n"));
  return number;
}

void PdfObjectStore::EnsureSpillStorage() {
  if (spill_) return;
  core::OfficeFileOptions options;
  options.DeleteOnClose = true;
  options.AccessHint = platform::FileAccessHint::RandomAccess;
  core::OfficeTemporaryFile::CreatedFile created =
      core::OfficeTemporaryFile::Create("Vantrelox.Pdf-", ".objects", options);
  spill_ = std::move(created.File);
  spillPath_ = std::move(created.Path);
  // Moves every in-memory entry to the file, each string being released after its write, so memory
  // falls as the loop proceeds. A slot still waiting for its bytes is written as an empty range
  // and gets its real place when applied.
  for (Entry& entry : entries_) {
    if (std::holds_alternative<std::string>(entry.Data)) {
      entry.Data = Spilled{AppendToSpill(std::move(std::get<std::string>(entry.Data)))};
    } else if (std::holds_alternative<PdfStreamSegments>(entry.Data)) {
      entry.Data = Spilled{AppendToSpill(std::move(std::get<PdfStreamSegments>(entry.Data)))};
    }
  }
  held_ = 0;
}

std::int64_t PdfObjectStore::AppendToSpill(const std::variant<std::string, PdfStreamSegments>& data) {
  if (!spill_) throw Unavailable();
  // Reads leave the position anywhere in the file, so each append must first return to the end or
  // it would overwrite stored objects.
  spill_->Seek(spill_->Length());
  const std::int64_t offset = spill_->Position();
  if (const auto* bytes = std::get_if<std::string>(&data)) {
    spill_->Write(AsBytes(*bytes));
  } else {
    for (const std::string& segment : std::get<PdfStreamSegments>(data)) spill_->Write(AsBytes(segment));
  }
  return offset;
}

void PdfObjectStore::ReadSpilled(std::int64_t offset, std::int64_t length, std::uint8_t* target) {
  if (!spill_) throw Unavailable();
  spill_->Seek(offset);
  std::int64_t done = 0;
  // A read may deliver fewer bytes than asked, so it repeats until the range is full; a zero-byte
  // read means the file ended early and would otherwise loop forever.
  while (done < length) {
    const std::size_t read = spill_->Read({target + done, static_cast<std::size_t>(length - done)});
    if (read == 0) throw core::IoError("PDF object spill storage ended unexpectedly.");
    done += static_cast<std::int64_t>(read);
  }
}

// Returns a fresh copy in each case, so callers may change the result without touching the table.
std::string PdfObjectStore::Get(std::int32_t index) {
  Settle();
  Entry& entry = At(index);
  if (const auto* bytes = std::get_if<std::string>(&entry.Data)) return *bytes;
  if (const auto* segments = std::get_if<PdfStreamSegments>(&entry.Data))
    return PdfObjectBytes::Concat(*segments);
  std::string bytes(static_cast<std::size_t>(entry.Length), '\0');
  ReadSpilled(std::get<Spilled>(entry.Data).Offset, entry.Length,
              reinterpret_cast<std::uint8_t*>(bytes.data()));
  return bytes;
}

std::int64_t PdfObjectStore::GetLength(std::int32_t index) {
  Settle();
  return At(index).Length;
}

// Considers current lengths only: an object since replaced by a shorter one no longer counts, and
// an empty table gives 0.
std::int64_t PdfObjectStore::LargestObjectBytes() {
  Settle();
  std::int64_t largest = 0;
  for (const Entry& entry : entries_) largest = std::max(largest, entry.Length);
  return largest;
}

void PdfObjectStore::CopyTo(std::int32_t index, core::Stream& destination, core::crypto::Sha256* digest,
                            const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Settle();
  Entry& entry = At(index);
  if (!destination.CanWrite())
    throw core::ArgumentError("Destination stream must be writable.", "destination");
  if (const auto* bytes = std::get_if<std::string>(&entry.Data)) {
    WriteSliced(*bytes, destination, digest, token);
    return;
  }
  if (const auto* segments = std::get_if<PdfStreamSegments>(&entry.Data)) {
    for (const std::string& segment : *segments) WriteSliced(segment, destination, digest, token);
    return;
  }
  if (!spill_) throw Unavailable();
  // The buffer is a member so that copying many spilled objects reuses one allocation.
  copyBuffer_.resize(kCopyBufferBytes);
  std::int64_t offset = std::get<Spilled>(entry.Data).Offset;
  std::int64_t remaining = entry.Length;
  while (remaining > 0) {
    token.ThrowIfCancellationRequested();
    const auto slice = static_cast<std::int64_t>(std::min<std::int64_t>(remaining, kCopyBufferBytes));
    // Seeks anew for each slice, so the copy does not rely on where the file position was left.
    ReadSpilled(offset, slice, copyBuffer_.data());
    const std::string_view view(reinterpret_cast<const char*>(copyBuffer_.data()),
                                static_cast<std::size_t>(slice));
    if (digest) digest->Update(view);
    destination.Write(AsBytes(view));
    offset += slice;
    remaining -= slice;
  }
  token.ThrowIfCancellationRequested();
}

std::int32_t PdfObjectStore::IndexOf(std::string_view bytes) {
  Settle();
  for (std::int32_t i = 0; i < Count(); ++i) {
    // Comparing lengths first avoids building a copy, or reading the file, for entries that cannot
    // match.
    if (At(i).Length == static_cast<std::int64_t>(bytes.size()) && Get(i) == bytes) return i;
  }
  return -1;
}

bool PdfObjectStore::Contains(std::string_view bytes) {
  return IndexOf(bytes) >= 0;
}

void PdfObjectStore::CopyTo(std::span<std::string> target, std::int32_t arrayIndex) {
  Settle();
  // Capping the index at the target's size keeps the unsigned subtraction from wrapping: with 5
  // places, index 3 leaves 2 and index 9 leaves 0. Everything is checked before the first element
  // is written.
  if (arrayIndex < 0 || target.size() - std::min(target.size(), static_cast<std::size_t>(arrayIndex)) <
                            static_cast<std::size_t>(Count())) {
    throw core::ArgumentOutOfRangeError(
        "arrayIndex",
        "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  for (std::int32_t i = 0; i < Count(); ++i) target[static_cast<std::size_t>(arrayIndex + i)] = Get(i);
}

// Drops queued changes unapplied, since their indexes refer to entries that are going away. An
// existing spill file is emptied but stays open, so objects added afterwards still go to it.
void PdfObjectStore::Clear() {
  ThrowIfDisposed();
  heldBack_.Clear();
  entries_.clear();
  visualResources_.Clear();
  held_ = 0;
  peak_ = 0;
  if (spill_) {
    spill_->SetLength(0);
    spill_->Seek(0);
  }
}

// The flag is set first and makes a second call return at once, which lets the destructor follow
// an explicit Dispose.
void PdfObjectStore::Dispose() noexcept {
  if (disposed_) return;
  disposed_ = true;
  heldBack_.Clear();
  entries_.clear();
  visualResources_.Clear();
  held_ = 0;
  peak_ = 0;
  copyBuffer_ = {};
  // The file's name went at creation; closing the descriptor frees it.
  spill_.reset();
  if (!spillPath_.empty()) {
    // The error code overload reports failure without throwing, as a noexcept function needs, and
    // a file that is already gone is no error.
    std::error_code ignored;
    std::filesystem::remove(spillPath_, ignored);
  }
}

}  // namespace marlune::pdf
