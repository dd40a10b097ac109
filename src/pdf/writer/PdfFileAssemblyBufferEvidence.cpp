#include "pdf/writer/PdfFileAssemblyBufferEvidence.h"

#include "core/office/OfficeRecordText.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

std::size_t PdfFileAssemblyBufferEvidence::Hash() const noexcept {
  std::int32_t hash = core::HashInteger(PeakBufferedObjectBytes);
  hash = core::CombineHash(hash, UsedSpillStorage ? 1 : 0);
  hash = core::CombineHash(hash, UsedForwardOnlySerialization ? 1 : 0);
  return core::ToStdHash(core::CombineHash(hash, core::HashInteger(LargestObjectBytes)));
}

std::string PdfFileAssemblyBufferEvidence::ToString() const {
  return core::OfficeRecordText("PdfFileAssemblyBufferEvidence")
      .Integer("PeakBufferedObjectBytes", PeakBufferedObjectBytes)
      .Flag("UsedSpillStorage", UsedSpillStorage)
      .Flag("UsedForwardOnlySerialization", UsedForwardOnlySerialization)
      .Integer("LargestObjectBytes", LargestObjectBytes)
      .Finish();
}

}  // namespace marlune::pdf
