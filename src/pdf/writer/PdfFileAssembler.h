#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "pdf/model/saving/PdfPipelineHashingStream.h"
#include "pdf/writer/PdfFileAssemblyBufferEvidence.h"
#include "pdf/writer/PdfFileVersion.h"
#include "pdf/writer/objects/PdfObjectStore.h"

namespace marlune::pdf {

// Turns the finished object table into a PDF file: a 15-byte header, the
// objects in number order, a classic cross-reference table and the trailer
// whose /ID is the first 16 bytes of the SHA-256 of everything before the
// cross-reference table, twice.
namespace PdfFileAssembler {

// The header: "%PDF-" + version + LF "%" E2 E3 CF D3 LF.
std::string HeaderBytes(PdfFileVersion fileVersion);

// Writes the file into the destination and returns the bytes written. An
// Info number of 0 leaves /Info out. When the destination hands every byte
// on to an output hash that has seen nothing yet (outputHash), the /ID is
// taken from that hash instead of hashing the same bytes a second time.
std::int64_t AssembleWithEvidence(core::Stream& destination, PdfObjectStore& objects,
                                  PdfFileAssemblyBufferEvidence& evidence,
                                  const core::CancellationToken& token, std::int64_t objectMemoryLimitBytes,
                                  PdfFileVersion fileVersion, std::int32_t infoObjectNumber,
                                  std::int32_t catalogObjectNumber,
                                  const PdfPipelineHashingStream* outputHash = nullptr);

// The same file as one byte string sized exactly before writing.
std::string AssembleWithEvidence(PdfObjectStore& objects, std::int32_t catalogObjectNumber,
                                 PdfFileAssemblyBufferEvidence& evidence,
                                 const core::CancellationToken& token, std::int64_t objectMemoryLimitBytes,
                                 PdfFileVersion fileVersion, std::int32_t infoObjectNumber);

using PdfFileId = std::array<std::uint8_t, 16>;

// The trailer's " /ID [<first> <file>]": the first identifier when one is
// given (a file that updates an earlier one keeps that file's), else the
// file's own identifier twice.
std::string BuildTrailerEntries(const PdfFileId& fileId, const std::optional<PdfFileId>& firstFileId,
                                const core::CancellationToken& token);

// "xref" ... "%%EOF\n". offsets[0] is the free entry's 0. Trailer entries
// that are not blank stand in place of the /ID entry, as they are.
std::string BuildTrailerBytes(const std::vector<std::int64_t>& offsets, std::int32_t catalogObjectNumber,
                              const PdfFileId& fileId, std::int64_t xrefOffset, std::int32_t infoObjectNumber,
                              const core::CancellationToken& token,
                              const std::optional<PdfFileId>& firstFileId = std::nullopt,
                              std::string_view trailerEntries = {});

}  // namespace PdfFileAssembler
}  // namespace marlune::pdf
