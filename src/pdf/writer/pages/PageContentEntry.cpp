/*
 * Hashes and prints a page content entry from its offset, bytes and length; the hash takes in the
 * bytes' content, the printed text only their count.
 */
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

namespace marlune::pdf {

std::size_t PageContentEntry::Hash() const noexcept {
  std::int32_t hash = core::HashInteger(Offset);
  // Null bytes contribute 0.
  hash = core::CombineHash(hash, Bytes ? core::HashText(*Bytes) : 0);
  return core::ToStdHash(core::CombineHash(hash, Length));
}

std::string PageContentEntry::ToString() const {
  return core::text::RecordText("PageContentEntry")
      .Add("Offset", Offset)
      .Add("Bytes", Bytes ? "[" + std::to_string(Bytes->size()) + " bytes]" : std::string())
      .Add("Length", Length)
      .Finish();
}

}  // namespace marlune::pdf
