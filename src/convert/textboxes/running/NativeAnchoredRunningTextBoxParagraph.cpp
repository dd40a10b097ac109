/*
 * Hashes and prints the prepared paragraph, taking the runs in their order and the style and
 * canvas as shared objects rather than by content.
 */
#include <cstdint>
#include <string>

#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"
#include "core/office/IdentityHash.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"
#include "core/text/Utf.h"

namespace marlune::convert {
std::int32_t NativeAnchoredRunningTextBoxParagraph::GetHashCode() const {
  std::int32_t hash = core::HashRecordType("NativeAnchoredRunningTextBoxParagraph");
  for (const word::WordParagraph& run : Runs) hash = core::CombineHash(hash, run.GetHashCode());
  // Style and canvas count by pointer, so alike but separately built objects generally give
  // different hashes.
  hash = core::CombineHash(hash, core::HashIdentity(Style.get()));
  return core::CombineHash(hash, core::HashIdentity(Canvas.get()));
}

std::string NativeAnchoredRunningTextBoxParagraph::ToString() const {
  // A set style or canvas prints only its type name, a null one an empty string.
  return core::text::RecordText("NativeAnchoredRunningTextBoxParagraph")
      .List("Runs", Runs, [](const word::WordParagraph& run) { return core::text::Utf16ToUtf8(run.Text()); })
      .Add("Style", Style ? "PdfParagraphStyle" : "")
      .Add("Canvas", Canvas ? "PdfCanvasBlock" : "")
      .Finish();
}

}  // namespace marlune::convert
