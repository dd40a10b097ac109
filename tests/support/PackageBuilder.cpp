/*
 * Builds ZIP packages in memory with libzip, patches entry names in their raw bytes, and reads
 * packages back as name and content pairs. BuildPackage writes the archive into a growable buffer
 * source, and once closing has filled that buffer, TakeArchiveBytes copies the result out.
 * RenameEntries works on the bytes alone, so it can make archives that libzip would refuse to
 * write. MinimalDocx passes two fixed parts and the caller's document XML to BuildPackage.
 * Failures come out as exceptions.
 */
#include "support/PackageBuilder.h"

#include <zip.h>

#include <stdexcept>

namespace marlune::testsupport {
namespace {

// The source holds the finished archive only after zip_close, so this must run after it. The
// string is sized from the stat, and a read that delivers any other number of bytes counts as a
// failure.
std::string TakeArchiveBytes(zip_source_t* source) {
  zip_stat_t st;
  if (zip_source_open(source) < 0 || zip_source_stat(source, &st) < 0) {
    throw std::runtime_error("cannot read built archive");
  }
  std::string out(st.size, '\0');
  if (zip_source_read(source, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
    throw std::runtime_error("short read of built archive");
  }
  zip_source_close(source);
  return out;
}

}  // namespace

std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_open_from_source takes over one reference and zip_close releases it. This second reference
  // keeps the buffer alive for TakeArchiveBytes, and the zip_source_free at the end drops it.
  zip_source_keep(source);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create archive");
  for (const auto& [name, content] : entries) {
    // The final 0 means libzip borrows the bytes instead of owning them. It reads them as late as
    // zip_close, so the entries must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    // Without the overwrite flag a name that is already in the archive gives a negative index, so
    // duplicate entries end in the exception below.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + name);
    // A fixed time stamp instead of the clock keeps the headers the same from run to run.
    zip_file_set_dostime(archive, index, 0, 0x0021, 0);
  }
  if (zip_close(archive) < 0) throw std::runtime_error("cannot close archive");
  std::string bytes = TakeArchiveBytes(source);
  zip_source_free(source);
  return bytes;
}

std::string RenameEntries(std::string bytes, const std::string& from, const std::string& to) {
  // Equal lengths let the name be overwritten in place: no length field or offset in the archive
  // has to change.
  if (from.size() != to.size()) throw std::invalid_argument("names of different lengths");
  // A name follows its local header (30 bytes, its length at 26) and its
  // central header (46 bytes, its length at 28).
  struct Header {
    std::string signature;
    std::size_t lengthAt, nameAt;
  };
  const Header headers[] = {{std::string("PK\x03\x04", 4), 26, 30}, {std::string("PK\x01\x02", 4), 28, 46}};
  for (const Header& header : headers) {
    for (std::size_t i = bytes.find(header.signature); i != std::string::npos;
         i = bytes.find(header.signature, i + 1)) {
      // The whole name must fit in the buffer. This also covers the two length bytes, which lie
      // before nameAt in both kinds of header.
      if (i + header.nameAt + from.size() > bytes.size()) continue;
      // The length is little-endian: bytes 0x11 0x00 give 17, the length of "word/document.xml".
      // The unsigned casts keep bytes from 0x80 up from turning negative.
      const auto length =
          static_cast<std::size_t>(static_cast<unsigned char>(bytes[i + header.lengthAt]) |
                                   static_cast<unsigned char>(bytes[i + header.lengthAt + 1]) << 8);
      // The signature can also turn up by chance in compressed data, so a hit counts only when
      // both the length and the name agree.
      if (length == from.size() && bytes.compare(i + header.nameAt, from.size(), from) == 0)
        bytes.replace(i + header.nameAt, from.size(), to);
    }
  }
  return bytes;
}

std::vector<std::pair<std::string, std::string>> ReadPackage(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive reads straight from the caller's bytes, which must outlive it; zip_discard below
  // ends that use.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    // A failed open leaves the source with the caller, so it is freed here; after a successful
    // open the archive owns it.
    zip_source_free(source);
    throw std::runtime_error("not a readable archive");
  }
  std::vector<std::pair<std::string, std::string>> out;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_index(archive, i, 0, &st);
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    std::string content(st.size, '\0');
    if (file == nullptr || zip_fread(file, content.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
      throw std::runtime_error(std::string("cannot read entry ") + st.name);
    }
    zip_fclose(file);
    out.emplace_back(st.name, std::move(content));
  }
  zip_discard(archive);
  return out;
}

std::string DocumentXml(const std::string& bodyXml) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<w:body>" +
         bodyXml + "</w:body></w:document>";
}

std::string MinimalDocx(const std::string& documentXml) {
  // The part name "word/document.xml" stands in the content type override, in the relationship
  // target and as the entry name; the three must change together.
  return BuildPackage({
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", documentXml},
  });
}

}  // namespace marlune::testsupport
