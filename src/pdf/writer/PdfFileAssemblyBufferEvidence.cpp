/*
 * Gives the evidence record its hash and its text form, both built from the same four members.
 */
#include "pdf/writer/PdfFileAssemblyBufferEvidence.h"

#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// The members are listed by hand here and in ToString, while the defaulted equality follows the
// struct by itself. A new member has to be added in both places to count.
std::size_t PdfFileAssemblyBufferEvidence::Hash() const noexcept {
  std::int32_t hash = core::HashInteger(PeakBufferedObjectBytes);
  hash = core::CombineHash(hash, UsedSpillStorage ? 1 : 0);
  hash = core::CombineHash(hash, UsedForwardOnlySerialization ? 1 : 0);
  return core::ToStdHash(core::CombineHash(hash, core::HashInteger(LargestObjectBytes)));
}

std::string PdfFileAssemblyBufferEvidence::ToString() const {
  return core::text::RecordText("PdfFileAssemblyBufferEvidence")
      .Add("PeakBufferedObjectBytes", PeakBufferedObjectBytes)
      .Add("UsedSpillStorage", UsedSpillStorage)
      .Add("UsedForwardOnlySerialization", UsedForwardOnlySerialization)
      .Add("LargestObjectBytes", LargestObjectBytes)
      .Finish();
}

}  // namespace marlune::pdf
