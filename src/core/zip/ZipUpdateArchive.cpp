#include "core/zip/ZipUpdateArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>

#include "core/Errors.h"

namespace marlune::core::zip {
namespace {

// Replaced and added entries carry 1980-01-01 00:00, so equal input gives equal bytes.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = 0x0021;
constexpr int kDeflateLevel = 6;
constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void ThrowArchiveError(zip_error_t* error) {
  if (zip_error_code_zip(error) == ZIP_ER_MEMORY) throw std::bad_alloc();
  throw InvalidDataError(zip_error_strerror(error));
}

}  // namespace

struct ZipUpdateArchive::Impl {
  zip_source_t* source = nullptr;  // owns the working copy
  zip_t* archive = nullptr;
  // Content of written and added entries, by index; libzip reads it on close.
  std::map<zip_uint64_t, std::string> written;
  std::set<zip_uint64_t> opened;

  ~Impl() {
    if (archive != nullptr) zip_discard(archive);
    if (source != nullptr) zip_source_free(source);
  }

  zip_t* Open() const {
    if (archive == nullptr) throw ObjectDisposedError("The archive has been closed.");
    return archive;
  }

  zip_uint64_t Locate(std::string_view name) const {
    const zip_int64_t index = zip_name_locate(archive, std::string(name).c_str(), 0);
    if (index < 0) throw InvalidOperationError("The archive has no entry named '" + std::string(name) + "'.");
    return static_cast<zip_uint64_t>(index);
  }

  // Stores content as the new data of entry index, deflated or not, with the fixed time.
  void Store(zip_uint64_t index, std::string content, bool compress) {
    std::string& slot = written[index];
    std::string previous = std::move(slot);
    slot = std::move(content);
    zip_source_t* data = zip_source_buffer(archive, slot.data(), slot.size(), 0);
    if (data == nullptr || zip_file_replace(archive, index, data, 0) < 0) {
      if (data != nullptr) zip_source_free(data);
      slot = std::move(previous);
      ThrowArchiveError(zip_get_error(archive));
    }
    SetWriteAttributes(index, compress);
  }

  void SetWriteAttributes(zip_uint64_t index, bool compress) {
    const bool ok = zip_set_file_compression(archive, index, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                             compress ? kDeflateLevel : 0) == 0 &&
                    zip_file_set_dostime(archive, index, kDosTime, kDosDate, 0) == 0;
    if (!ok) ThrowArchiveError(zip_get_error(archive));
  }
};

ZipUpdateArchive::ZipUpdateArchive(std::string_view bytes) : impl_(std::make_unique<Impl>()) {
  // The working copy is malloc'd and handed to libzip: when the archive is
  // written, libzip's buffer source may take over and free the data it was
  // opened on, which memory of ours would not survive.
  void* copy = std::malloc(std::max<std::size_t>(bytes.size(), 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, bytes.data(), bytes.size());
  zip_error_t error;
  zip_error_init(&error);
  impl_->source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
  if (impl_->source == nullptr) {
    std::free(copy);
    ThrowArchiveError(&error);
  }
  // Kept past zip_close, which writes the new archive into it.
  zip_source_keep(impl_->source);
  impl_->archive = zip_open_from_source(impl_->source, 0, &error);
  if (impl_->archive == nullptr) {
    // A failed open leaves both references with us; the Impl drops the other.
    zip_source_free(impl_->source);
    ThrowArchiveError(&error);
  }
}

ZipUpdateArchive::~ZipUpdateArchive() = default;

std::vector<std::string> ZipUpdateArchive::EntryNames() const {
  zip_t* const archive = impl_->Open();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) ThrowArchiveError(zip_get_error(archive));
    names.emplace_back(name);
  }
  return names;
}

bool ZipUpdateArchive::Contains(std::string_view name) const {
  zip_t* const archive = impl_->Open();
  return zip_name_locate(archive, std::string(name).c_str(), 0) >= 0;
}

std::string ZipUpdateArchive::Read(std::string_view name) {
  zip_t* const archive = impl_->Open();
  const zip_uint64_t index = impl_->Locate(name);
  if (const auto it = impl_->written.find(index); it != impl_->written.end()) return it->second;

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) < 0) ThrowArchiveError(zip_get_error(archive));
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0),
                                                                &zip_fclose);
  if (file == nullptr) ThrowArchiveError(zip_get_error(archive));

  const auto tooLarge = [&] {
    return SizeLimitExceededError("The entry '" + std::string(name) + "' is larger than the archive allows.",
                                  kMaxEntryBytes);
  };
  // A declared size beyond the bound is refused unread; a stream that goes
  // on past the size declared is damaged, and cut off where it passes it,
  // so a lying header cannot make the read hold more than it promised.
  zip_uint64_t allowed = kMaxEntryBytes;
  if ((stat.valid & ZIP_STAT_SIZE) != 0) {
    if (stat.size > allowed) throw tooLarge();
    allowed = stat.size;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(allowed));
  char chunk[kReadChunk];
  while (true) {
    // A damaged stream or a CRC mismatch shows here, at the latest on the last read.
    const zip_int64_t count = zip_fread(file.get(), chunk, sizeof chunk);
    if (count < 0) ThrowArchiveError(zip_file_get_error(file.get()));
    if (count == 0) break;
    if (content.size() + static_cast<std::size_t>(count) > allowed) {
      if (allowed == static_cast<zip_uint64_t>(kMaxEntryBytes)) throw tooLarge();
      throw InvalidDataError("The entry '" + std::string(name) +
                             "' holds more data than its header declares.");
    }
    content.append(chunk, static_cast<std::size_t>(count));
  }
  impl_->opened.insert(index);
  return content;
}

void ZipUpdateArchive::Write(std::string_view name, std::string content) {
  impl_->Open();
  impl_->Store(impl_->Locate(name), std::move(content), true);
}

void ZipUpdateArchive::Add(std::string_view name, std::string content, bool compress) {
  zip_t* const archive = impl_->Open();
  zip_source_t* empty = zip_source_buffer(archive, nullptr, 0, 0);
  if (empty == nullptr) ThrowArchiveError(zip_get_error(archive));
  const zip_int64_t index = zip_file_add(archive, std::string(name).c_str(), empty, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(empty);
    if (zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_EXISTS) {
      throw InvalidOperationError("The archive already has an entry named '" + std::string(name) + "'.");
    }
    ThrowArchiveError(zip_get_error(archive));
  }
  impl_->Store(static_cast<zip_uint64_t>(index), std::move(content), compress);
}

std::vector<ChangedEntry> ZipUpdateArchive::ChangedEntries() const {
  zip_t* const archive = impl_->Open();
  // Entries added after opening have indexes past the ones the archive was opened with.
  const zip_int64_t original = zip_get_num_entries(archive, ZIP_FL_UNCHANGED);
  std::vector<ChangedEntry> changed;
  changed.reserve(impl_->written.size());
  for (const auto& [index, content] : impl_->written) {
    const char* name = zip_get_name(archive, index, 0);
    if (name == nullptr) ThrowArchiveError(zip_get_error(archive));
    changed.push_back({name, content, static_cast<zip_int64_t>(index) >= original});
  }
  return changed;
}

std::string ZipUpdateArchive::Close() {
  Impl& impl = *impl_;
  impl.Open();
  // An entry that was read but not written is stored again, deflated, from its own data.
  for (const zip_uint64_t index : impl.opened) {
    if (impl.written.count(index) != 0) continue;
    zip_source_t* data = zip_source_zip(impl.archive, impl.archive, index, 0, 0, -1);
    if (data == nullptr || zip_file_replace(impl.archive, index, data, 0) < 0) {
      if (data != nullptr) zip_source_free(data);
      ThrowArchiveError(zip_get_error(impl.archive));
    }
    impl.SetWriteAttributes(index, true);
  }
  // libzip keeps the entries before the first changed one in place, local
  // headers included, but writes every central record afresh, clearing the
  // UTF-8 name flag of an ASCII name; the two headers would then disagree and
  // the package would no longer open. Giving every untouched entry the fixed
  // time makes libzip write its local header too (its data is still copied).
  const zip_int64_t entries = zip_get_num_entries(impl.archive, 0);
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(entries); ++index) {
    if (impl.written.count(index) != 0 || impl.opened.count(index) != 0) continue;
    if (zip_file_set_dostime(impl.archive, index, kDosTime, kDosDate, 0) < 0) {
      ThrowArchiveError(zip_get_error(impl.archive));
    }
  }
  if (zip_close(impl.archive) < 0) ThrowArchiveError(zip_get_error(impl.archive));
  impl.archive = nullptr;

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_open(impl.source) < 0 || zip_source_stat(impl.source, &stat) < 0) {
    ThrowArchiveError(zip_source_error(impl.source));
  }
  std::string out(stat.size, '\0');
  const zip_int64_t count = zip_source_read(impl.source, out.data(), stat.size);
  zip_source_close(impl.source);
  if (count != static_cast<zip_int64_t>(stat.size)) ThrowArchiveError(zip_source_error(impl.source));
  return out;
}

}  // namespace marlune::core::zip
