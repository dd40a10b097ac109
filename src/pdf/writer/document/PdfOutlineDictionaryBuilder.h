#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::pdf::PdfOutlineDictionaryBuilder {

// "<< /Type /Outlines /First f 0 R /Last l 0 R /Count n >>\n"; a negative
// count is "PDF outline count cannot be negative." for "count".
std::string BuildOutlineRoot(std::int32_t first, std::int32_t last, std::int32_t count);

// One item: /Title (literal for printable ASCII, else a hex text string),
// /Parent, /Prev and /Next when present, /First /Last /Count when it has
// children, then a URI action or /Dest [page /XYZ left top 0]; with the
// structure-destination switch (tagged output) a page target is a GoTo
// action that also names the structure element: /SD [element /Fit].
// Numbers of 0 mean none.
std::string BuildOutlineItem(std::u16string_view title, std::int32_t parent, std::int32_t prev,
                             std::int32_t next, std::int32_t first, std::int32_t last, std::int32_t count,
                             std::int32_t pageObjectNumber, double destinationTop, double destinationLeft,
                             const std::optional<std::u16string>& uri, std::int32_t structureElement = 0,
                             bool structureDestination = false);

// "0.###" without snapping small values to zero.
std::string FormatCoordinate(double value);

}  // namespace marlune::pdf::PdfOutlineDictionaryBuilder
