#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Adds an object (text already escaped) and returns its number. An
// ExtGState, shading or function dictionary equal to one stored before
// returns the earlier number and adds nothing.
std::int32_t AddObject(IPdfObjectStore& objects, std::string_view text);
// A placeholder, filled later under the same number by ReplaceObject.
std::int32_t ReserveObject(IPdfObjectStore& objects);
// A number outside 1 to Count is an ArgumentOutOfRangeError "PDF object id
// is outside the current object table." for "id".
void ReplaceObject(IPdfObjectStore& objects, std::int32_t id, std::string_view text);

// "<< /Length n >>".
std::int32_t AddStreamObject(IPdfObjectStore& objects, std::string data);
// Every stream object passes here. Forms, ICC profiles and embedded files
// without a filter are compressed, their " /Length n " entry rewritten
// (InvalidOperationError "Generated stream has no matching direct length."
// when it is missing); shareable streams equal to an earlier one return its
// number.
std::int32_t AddStreamObject(IPdfObjectStore& objects, std::string_view dictionary, std::string data);
// Flate-compressed, "<< /Length n [extra entries] /Filter /FlateDecode >>".
std::int32_t AddFlateStreamObject(IPdfObjectStore& objects, std::string_view data,
                                  std::string_view extraDictionaryEntries = {});
// The dictionary AddFlateStreamObject writes for compressed data of that size.
std::string FlateStreamDictionary(std::size_t compressedBytes, std::string_view extraDictionaryEntries = {});

}  // namespace marlune::pdf::PdfWriter
