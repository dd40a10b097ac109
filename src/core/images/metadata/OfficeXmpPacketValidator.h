#pragma once

#include <cstdint>

#include "core/images/ImageBytes.h"

namespace marlune::core::images::OfficeXmpPacketValidator {

inline constexpr std::int64_t kMaximumPacketBytes = 1'048'576;

// Whether the range is a well-formed XMP packet: 1 byte to 1 MiB of strict
// UTF-8, an XML document without a DOCTYPE whose root is x:xmpmeta
// ("adobe:ns:meta/") or rdf:RDF (the RDF syntax namespace). Never raises.
bool TryValidate(ByteSpan data, std::int64_t offset, std::int64_t length);

}  // namespace marlune::core::images::OfficeXmpPacketValidator
