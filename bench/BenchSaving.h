#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"

// Saving a composed PDF document in memory, as the writer does.
namespace marlune::bench {

// Saves the document with its evidence and answers the pages the
// serialisation wrote.
inline std::int64_t SavedPageCount(pdf::PdfDocument& document) {
  core::MemoryStream stream;
  const pdf::PdfSaveResult result = document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
  benchmark::DoNotOptimize(stream.Bytes().data());
  return result.SerializationReport()->PageCount.value_or(0);
}

// The process's peak resident memory, in KiB.
inline double PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

}  // namespace marlune::bench
