/*
 * Numbers and stores the writer's PDF objects. Plain objects go through AddObject, and streams end
 * in the AddStreamObject overload that takes a dictionary. Both look up shareable content by hash,
 * return the earlier number on a match, and otherwise store under Count() + 1 and record the hash.
 * ReserveObject and ReplaceObject serve an object whose number is needed before its text is known.
 */
#include "pdf/writer/objects/PdfWriterObjects.h"

#include <charconv>
#include <optional>

#include "core/Errors.h"

namespace marlune::pdf::PdfWriter {
namespace {

std::string Decimal(std::int64_t value) {
  // A 64-bit integer takes at most 20 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, static_cast<std::size_t>(result.ptr - digits));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && PdfObjectBytes::IsWhiteSpaceByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && PdfObjectBytes::IsWhiteSpaceByte(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::int32_t AddObject(IPdfObjectStore& objects, std::string_view text) {
  std::optional<std::string> key;
  if (PdfVisualResourceCache::IsVisualDictionary(text)) {
    // The key covers the text without its object number, since wrapped objects would all differ.
    key = objects.VisualResources().Hash(text);
    if (const auto existing = objects.VisualResources().Find(*key)) return *existing;
  }
  const std::int32_t number = objects.Count() + 1;
  objects.Add(PdfObjectBytes::WrapIndirectObject(number, text));
  if (key) objects.VisualResources().Record(std::move(*key), number);
  return number;
}

std::int32_t ReserveObject(IPdfObjectStore& objects) {
  return objects.Reserve();
}

void ReplaceObject(IPdfObjectStore& objects, std::int32_t id, std::string_view text) {
  if (id < 1 || id > objects.Count()) {
    throw core::ArgumentOutOfRangeError("id", "PDF object id is outside the current object table.");
  }
  // Numbers start at 1 and slots at 0, so object 5 is in slot 4.
  objects.Set(id - 1, PdfObjectBytes::WrapIndirectObject(id, text));
}

std::int32_t AddStreamObject(IPdfObjectStore& objects, std::string data) {
  const std::string dictionary = "<< /Length " + Decimal(static_cast<std::int64_t>(data.size())) + " >>";
  return AddStreamObject(objects, dictionary, std::move(data));
}

std::int32_t AddStreamObject(IPdfObjectStore& objects, std::string_view dictionaryText, std::string data) {
  PdfObjectBytes::ValidateStreamDictionary(dictionaryText);
  std::string dictionary(dictionaryText);
  if (PdfVisualResourceCache::ShouldCompressStream(dictionary)) {
    // The spaces on both sides keep 30 from matching inside 300. For 300 bytes that compress to
    // 120, " /Length 300 " becomes " /Filter /FlateDecode /Length 120 ". This text has to be built
    // before data is overwritten with its compressed form.
    const std::string length = " /Length " + Decimal(static_cast<std::int64_t>(data.size())) + " ";
    const std::size_t at = dictionary.find(length);
    if (at == std::string::npos)
      throw core::InvalidOperationError("Generated stream has no matching direct length.");
    data = objects.Flate().Compress(data, {});
    dictionary.replace(
        at, length.size(),
        " /Filter /FlateDecode /Length " + Decimal(static_cast<std::int64_t>(data.size())) + " ");
  }
  std::optional<std::string> key;
  // Tested after compression, so the key is made from the dictionary and bytes that are really
  // stored.
  if (PdfVisualResourceCache::IsShareableStream(dictionary)) {
    key = objects.VisualResources().Hash(dictionary, data);
    if (const auto existing = objects.VisualResources().Find(*key)) return *existing;
  }
  const std::int32_t number = objects.Count() + 1;
  objects.AddSegments(PdfObjectBytes::CreateStreamObjectSegments(number, dictionary, std::move(data)));
  if (key) objects.VisualResources().Record(std::move(*key), number);
  return number;
}

std::string FlateStreamDictionary(std::size_t compressedBytes, std::string_view extraDictionaryEntries) {
  std::string dictionary = "<< /Length " + Decimal(static_cast<std::int64_t>(compressedBytes));
  // Entries of white space alone count as none. A size of 120 with " /N 3 " gives "<< /Length 120
  // /N 3 /Filter /FlateDecode >>".
  const std::string_view extra = Trim(extraDictionaryEntries);
  if (!extra.empty()) {
    dictionary.push_back(' ');
    dictionary.append(extra);
  }
  dictionary.append(" /Filter /FlateDecode >>");
  return dictionary;
}

std::int32_t AddFlateStreamObject(IPdfObjectStore& objects, std::string_view data,
                                  std::string_view extraDictionaryEntries) {
  std::string compressed = objects.Flate().Compress(data, {});
  const std::string dictionary = FlateStreamDictionary(compressed.size(), extraDictionaryEntries);
  return AddStreamObject(objects, dictionary, std::move(compressed));
}

}  // namespace marlune::pdf::PdfWriter
