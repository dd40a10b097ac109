/*
 * Gives prepared pictures value equality, a matching hash and a text form. Equality and hash must
 * change together, as equal pictures have to hash alike.
 */
#include "pdf/model/images/PreparedImage.h"

#include "core/office/IdentityHash.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"

namespace marlune::pdf {
namespace {

// The pointer test settles shared arrays without reading them and also makes two nulls equal. A
// null and an empty array differ.
bool SameBytes(const core::images::ImageBytes& a, const core::images::ImageBytes& b) noexcept {
  if (a == b) return true;
  return a && b && *a == *b;
}

}  // namespace

// Two pictures prepared separately from the same bytes can differ here, since their streams or
// scenes are distinct objects.
bool operator==(const PreparedImage& a, const PreparedImage& b) noexcept {
  return SameBytes(a.Data, b.Data) && a.Info == b.Info && a.ImageStream == b.ImageStream &&
         a.Drawing == b.Drawing && a.SourceFormat == b.SourceFormat && a.Normalized == b.Normalized;
}

// Reads the full data on each call, as the result is not stored. Null data starts the chain at 0.
std::size_t PreparedImage::Hash() const noexcept {
  std::int32_t hash = Data ? core::HashText({reinterpret_cast<const char*>(Data->data()), Data->size()}) : 0;
  hash = core::CombineHash(hash, static_cast<std::int32_t>(Info.Format()));
  hash = core::CombineHash(hash, Info.Width());
  hash = core::CombineHash(hash, Info.Height());
  hash = core::CombineHash(hash, core::HashIdentity(ImageStream.get()));
  hash = core::CombineHash(hash, core::HashIdentity(Drawing.get()));
  hash = core::CombineHash(hash, static_cast<std::int32_t>(SourceFormat));
  return core::ToStdHash(core::CombineHash(hash, Normalized ? 1 : 0));
}

// Absent data, stream or scene is passed on as empty text.
std::string PreparedImage::ToString() const {
  return core::text::RecordText("PreparedImage")
      .Add("Data", Data ? "[" + std::to_string(Data->size()) + " bytes]" : std::string())
      .Add("Info", "OfficeImageInfo")
      .Add("ImageStream", ImageStream ? "PdfImageStream" : "")
      .Add("Drawing", Drawing ? "OfficeDrawing" : "")
      .Add("SourceFormat", core::images::FormatName(SourceFormat))
      .Add("Normalized", Normalized)
      .Finish();
}

}  // namespace marlune::pdf
