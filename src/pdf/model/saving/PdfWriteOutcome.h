#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "pdf/model/saving/PdfSerializationReport.h"

namespace marlune::pdf {

class PdfDocument;

// What the writer reports back to the save pipeline.
struct PdfWriteOutcome {
  std::int64_t BytesWritten = 0;
  std::shared_ptr<const PdfSerializationReport> SerializationReport;
  std::optional<std::int32_t> PageCount;
};

// Writes the document (its blocks, options and metadata) as a PDF file into
// the stream: the writer's entry as the save pipeline calls it.
using PdfWriteStep = std::function<PdfWriteOutcome(core::Stream& destination, PdfDocument& document,
                                                   const core::CancellationToken&)>;

}  // namespace marlune::pdf
