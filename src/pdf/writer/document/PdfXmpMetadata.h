#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The document's information as an XMP packet: the format, the title,
// author, subject (as the description) and keywords that are present and
// not empty, the language, and the producer the Info dictionary names. No
// date enters it, so repeated saves stay identical. A character XML cannot
// carry (a control character other than tab, line feed and carriage return,
// a lone surrogate, U+FFFE or U+FFFF) is written as U+FFFD there; the Info
// dictionary keeps the exact text.
std::string BuildXmpMetadataPacket(const std::optional<std::u16string>& title,
                                   const std::optional<std::u16string>& author,
                                   const std::optional<std::u16string>& subject,
                                   const std::optional<std::u16string>& keywords,
                                   const std::optional<std::u16string>& language);

// Adds the packet as "<< /Type /Metadata /Subtype /XML /Length n >>",
// uncompressed so that tools that do not read PDF can still find it, and
// returns its object number.
std::int32_t AddXmpMetadataStream(IPdfObjectStore& objects, std::string packet);

}  // namespace marlune::pdf::PdfWriter
