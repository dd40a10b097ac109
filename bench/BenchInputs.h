#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/Utf.h"

// The input files the benchmarks read: the examples and the shared folder
// beside the project (MARLUNE_SHARED_DIR overrides the configured default).
namespace marlune::bench {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path SharedDir() {
  const char* shared = std::getenv("MARLUNE_SHARED_DIR");
  return shared ? shared : MARLUNE_DEFAULT_SHARED_DIR;
}

// The words of the example invoice's field data (JSON punctuation and
// white space separate them), or a few invoice words when it cannot be read.
inline std::vector<std::u16string> InvoiceVocabulary() {
  const std::u16string text =
      core::text::Utf8ToUtf16(ReadFile(std::filesystem::path(MARLUNE_EXAMPLES_DIR) / "fatura.json"));
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : text) {
    const bool separator = c == u' ' || c == u'"' || c == u'\n' || c == u'\r' || c == u'\t' || c == u',' ||
                           c == u':' || c == u'{' || c == u'}' || c == u'[' || c == u']';
    if (!separator) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (words.empty()) words = {u"Fatura", u"Tutar", u"KDV", u"Müşteri", u"Ödeme", u"12.450,00"};
  return words;
}

}  // namespace marlune::bench
