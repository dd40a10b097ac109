/*
 * Writes a PDF straight to its destination while objects are still being added, never going back
 * over bytes already written. Each add or set claims a slot and passes through a queue, which
 * holds objects back while an earlier pending stream lacks its bytes. Emission records the
 * object's offset, and Complete drains the queue, then writes the trailer from those offsets.
 * Header and object bytes also feed a running digest that supplies the file identifier.
 */
#include "pdf/writer/objects/PdfForwardOnlyObjectStore.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/writer/PdfFileAssembler.h"
#include "pdf/writer/content/PdfIntegerText.h"

namespace marlune::pdf {
namespace {

constexpr std::size_t kSlice = 65'536;

}  // namespace

PdfForwardOnlyObjectStore::PdfForwardOnlyObjectStore(core::Stream& destination,
                                                     const core::CancellationToken& token,
                                                     PdfFileVersion fileVersion)
    : destination_(destination), token_(token) {
  if (!destination.CanWrite())
    throw core::ArgumentError("Destination stream must be writable.", "destination");
  // The header goes out before any object, so the offsets recorded later already include its
  // length.
  WriteTracked(PdfFileAssembler::HeaderBytes(fileVersion), true);
}

void PdfForwardOnlyObjectStore::Check() const {
  if (completed_) throw core::InvalidOperationError("Forward-only PDF serialization is already complete.");
  token_.ThrowIfCancellationRequested();
}

// Works in slices of 64 KiB so that cancellation is noticed during a large object. The byte count
// grows only after the destination has accepted a slice.
void PdfForwardOnlyObjectStore::WriteTracked(std::string_view bytes, bool digest) {
  for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
    token_.ThrowIfCancellationRequested();
    const std::string_view slice = bytes.substr(at, kSlice);
    if (digest) digest_.Update(slice);
    destination_.Write({reinterpret_cast<const std::uint8_t*>(slice.data()), slice.size()});
    written_ += static_cast<std::int64_t>(slice.size());
  }
}

std::int32_t PdfForwardOnlyObjectStore::Count() const {
  Check();
  return static_cast<std::int32_t>(offsets_.size());
}

PdfVisualResourceCache& PdfForwardOnlyObjectStore::VisualResources() {
  Check();
  return visualResources_;
}

std::int32_t PdfForwardOnlyObjectStore::Reserve() {
  Check();
  // The zero holds the place until Emit stores the real offset; the returned number is one more
  // than the slot's index.
  offsets_.push_back(0);
  emitted_.push_back(false);
  return static_cast<std::int32_t>(offsets_.size());
}

void PdfForwardOnlyObjectStore::Emit(std::size_t slot, std::initializer_list<std::string_view> segments) {
  Check();
  // The offset is taken at the moment of writing, not at reservation, so objects may appear in the
  // file in another order than their numbers.
  offsets_[slot] = written_;
  std::int64_t length = 0;
  for (const std::string_view segment : segments) {
    WriteTracked(segment, true);
    length += static_cast<std::int64_t>(segment.size());
  }
  largest_ = std::max(largest_, length);
}

void PdfForwardOnlyObjectStore::EmitHeldBack(bool wait) {
  heldBack_.Drain(wait, [this](std::int32_t slot, PdfHeldBackObjects::Ready data) {
    if (const auto* bytes = std::get_if<std::string>(&data)) {
      Emit(static_cast<std::size_t>(slot), {*bytes});
    } else {
      const auto& segments = std::get<PdfStreamSegments>(data);
      // The three segments are written back to back as one object with a single offset.
      Emit(static_cast<std::size_t>(slot), {segments[0], segments[1], segments[2]});
    }
  });
}

void PdfForwardOnlyObjectStore::Request(std::size_t slot,
                                        std::variant<std::string, PdfStreamSegments, PdfPendingStream> data) {
  // Set when the object is requested, not when it is written, so a second Set is refused even
  // while the first is still held back.
  emitted_[slot] = true;
  heldBack_.Push({static_cast<std::int32_t>(slot), std::move(data)});
  // Writes whatever is ready without waiting; only Complete waits for the rest.
  EmitHeldBack(false);
}

void PdfForwardOnlyObjectStore::Add(std::string bytes) {
  Reserve();
  Request(offsets_.size() - 1, std::move(bytes));
}

void PdfForwardOnlyObjectStore::AddSegments(PdfStreamSegments segments) {
  Reserve();
  Request(offsets_.size() - 1, std::move(segments));
}

void PdfForwardOnlyObjectStore::AddPending(PdfPendingStream stream) {
  Reserve();
  Request(offsets_.size() - 1, std::move(stream));
}

void PdfForwardOnlyObjectStore::Set(std::int32_t index, std::string bytes) {
  Check();
  if (index < 0 || static_cast<std::size_t>(index) >= offsets_.size()) {
    throw core::ArgumentOutOfRangeError(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  // Set can therefore fill a reserved slot once, but cannot replace an object that was added with
  // its bytes.
  if (emitted_[static_cast<std::size_t>(index)]) {
    throw core::InvalidOperationError("A forward-only PDF object cannot be emitted more than once.");
  }
  Request(static_cast<std::size_t>(index), std::move(bytes));
}

std::int64_t PdfForwardOnlyObjectStore::Complete(std::int32_t catalogObjectNumber,
                                                 std::int32_t infoObjectNumber) {
  Check();
  // Pending streams must be written before the trailer, which needs their final offsets.
  EmitHeldBack(true);
  // Catches slots that were reserved but never given any bytes; the message uses the object
  // number, so slot 4 is reported as object 5.
  for (std::size_t i = 0; i < emitted_.size(); ++i) {
    if (!emitted_[i]) {
      throw core::InvalidOperationError("PDF object " + IntegerText(static_cast<std::int64_t>(i) + 1) +
                                        " was reserved but never materialized.");
    }
  }
  // The digest closes before the trailer is built, because the trailer contains the identifier and
  // could not be part of its own hash. The identifier is the first 16 bytes of the SHA-256 value.
  const core::crypto::Sha256::Digest full = digest_.Final();
  std::array<std::uint8_t, 16> fileId{};
  std::copy_n(full.begin(), fileId.size(), fileId.begin());
  // The leading zero stands for object 0, so that offsets[n] belongs to object n.
  std::vector<std::int64_t> offsets = {0};
  offsets.insert(offsets.end(), offsets_.begin(), offsets_.end());
  WriteTracked(PdfFileAssembler::BuildTrailerBytes(offsets, catalogObjectNumber, fileId, written_,
                                                   infoObjectNumber, token_),
               false);
  // From here on Check rejects further calls, including Count and a second Complete.
  completed_ = true;
  return written_;
}

}  // namespace marlune::pdf
