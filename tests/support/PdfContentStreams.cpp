/*
 * Pulls the content streams out of a PDF by searching its raw bytes, and picks out numbers too
 * large for PDF readers. ContentObjects first gathers the object numbers that pages use as
 * contents; InflatedContentStreams then walks the objects and keeps those streams, forms and
 * tiling patterns. NumbersOutsidePdfRange takes one such stream as text. Since no PDF parser is
 * involved, the searches depend on how the dictionaries are spelled.
 */
#include "support/PdfContentStreams.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <sstream>

#include "core/compression/ZlibInflater.h"

namespace marlune::testsupport {
namespace {

// The object numbers a page's /Contents names, alone or in an array.
std::set<std::string> ContentObjects(const std::string& file) {
  // Both "/Contents 5 0 R" and "/Contents [5 0 R 6 0 R]" match; the second pattern then takes "5"
  // and "6" from the captured part.
  static const std::regex kContents(R"re(/Contents\s*(\[[^\]]*\]|\d+\s+\d+\s+R))re");
  static const std::regex kReference(R"re((\d+)\s+\d+\s+R)re");
  std::set<std::string> numbers;
  for (std::sregex_iterator it(file.begin(), file.end(), kContents), end; it != end; ++it) {
    const std::string references = (*it)[1].str();
    for (std::sregex_iterator ref(references.begin(), references.end(), kReference); ref != end; ++ref)
      numbers.insert((*ref)[1].str());
  }
  return numbers;
}

}  // namespace

std::vector<std::string> InflatedContentStreams(const std::string& file) {
  static const std::regex kObject(R"re((\d+)\s+\d+\s+obj\b)re");
  const std::set<std::string> pageContents = ContentObjects(file);
  std::vector<std::string> streams;
  for (std::sregex_iterator it(file.begin(), file.end(), kObject), end; it != end; ++it) {
    const std::size_t begin = static_cast<std::size_t>(it->position() + it->length());
    const std::size_t close = file.find("endobj", begin);
    const std::size_t keyword = file.find("stream", begin);
    // A "stream" keyword found past this object's "endobj" belongs to a later object, so this one
    // has no stream.
    if (keyword == std::string::npos || keyword > close) continue;
    const std::string dictionary = file.substr(begin, keyword - begin);
    const bool content = pageContents.count((*it)[1].str()) != 0 ||
                         dictionary.find("/Subtype /Form") != std::string::npos ||
                         dictionary.find("/PatternType 1") != std::string::npos;
    if (!content) continue;
    // Step over the six letters of "stream" and the line end after it, which is not part of the
    // data; a zlib header must be the first thing in raw.
    std::size_t data = keyword + 6;
    if (file.compare(data, 2, "\r\n") == 0) {
      data += 2;
    } else if (file[data] == '\n') {
      ++data;
    }
    const std::string raw = file.substr(data, file.find("endstream", data) - data);
    if (dictionary.find("/FlateDecode") == std::string::npos) {
      streams.push_back(raw);
      continue;
    }
    const auto inflated = core::compression::InflateZlib(
        {reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()}, std::uint64_t{1} << 28);
    // Data that fails to inflate leaves a marker text, so the stream still has its place in the
    // result.
    streams.push_back(inflated ? std::string(inflated->begin(), inflated->end()) : "(corrupt deflate data)");
  }
  return streams;
}

std::vector<std::string> NumbersOutsidePdfRange(const std::string& content) {
  static const std::regex kNumber(R"re([+-]?(\d+\.?\d*|\.\d+))re");
  std::vector<std::string> outside;
  std::istringstream tokens(content);
  for (std::string token; tokens >> token;) {
    if (!std::regex_match(token, kNumber)) continue;
    double value = 0;
    // std::from_chars accepts a leading minus but no plus.
    const char* digits = token.data() + (token.front() == '+' ? 1 : 0);
    const auto read = std::from_chars(digits, token.data() + token.size(), value);
    // A number too large for a double leaves value at 0, so the error code is tested as well.
    // "2147483647" passes and "-2147483648" is reported.
    if (read.ec == std::errc::result_out_of_range || std::fabs(value) > 2147483647.0)
      outside.push_back(token);
  }
  return outside;
}

}  // namespace marlune::testsupport
