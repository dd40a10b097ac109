/*
 * Gives the zone records value equality, matching hash codes and a readable text form. The plain
 * and rich text zones differ only in their first member, so shared templates handle the placement
 * members after it. Equal records must have equal hashes, so a new member belongs in the
 * comparison, and may enter the hash only if it is compared as well.
 */
#include "pdf/layout/pagetext/PageTextZoneLayouts.h"

#include <iterator>
#include <string_view>

#include "core/text/RecordText.h"
#include "core/text/Utf.h"

namespace marlune::pdf::PdfWriter {

namespace {

// The members after the text or runs, which both zone records share.
template <typename Zone>
bool SamePlacement(const Zone& a, const Zone& b) noexcept {
  // A plain == on doubles would make a record holding NaN unequal to itself, and a hash container
  // could then never find it again.
  return core::SameDouble(a.X, b.X) && core::SameDouble(a.TextWidth, b.TextWidth) && a.Align == b.Align &&
         core::SameDouble(a.TextBottom, b.TextBottom) && core::SameDouble(a.TextHeight, b.TextHeight);
}

template <typename Zone>
std::int32_t HashPlacement(std::int32_t hash, const Zone& zone) noexcept {
  // Continues from a hash that already covers the type name and the text or runs; the order of the
  // combining steps shapes the result.
  hash = core::CombineHash(hash, core::HashDouble(zone.X));
  hash = core::CombineHash(hash, core::HashDouble(zone.TextWidth));
  hash = core::CombineHash(hash, static_cast<std::int32_t>(zone.Align));
  hash = core::CombineHash(hash, core::HashDouble(zone.TextBottom));
  return core::CombineHash(hash, core::HashDouble(zone.TextHeight));
}

template <typename Zone>
std::string PlacementText(core::text::RecordText& text, const Zone& zone) {
  // Finishes the record text, so the caller must have added its own first member before calling.
  return text.Add("X", zone.X)
      .Add("TextWidth", zone.TextWidth)
      .Add("Align", PageTextAlignName(zone.Align))
      .Add("TextBottom", zone.TextBottom)
      .Add("TextHeight", zone.TextHeight)
      .Finish();
}

}  // namespace

std::string_view PageTextAlignName(PdfAlign align) noexcept {
  static constexpr std::string_view kNames[] = {"Left", "Center", "Right", "Justify", "Start", "End"};
  // The names stand in the order of the PdfAlign values, which serve as the index. A value outside
  // the list yields "Unknown" instead of reading past the array.
  const auto index = static_cast<std::size_t>(align);
  return index < std::size(kNames) ? kNames[index] : std::string_view("Unknown");
}

bool operator==(const PageTextZoneLayout& a, const PageTextZoneLayout& b) noexcept {
  return a.Text == b.Text && SamePlacement(a, b);
}

std::int32_t PageTextZoneLayout::GetHashCode() const noexcept {
  // The string hash is cut to 32 bits. Its value can differ between standard libraries and program
  // runs, so it should not be stored.
  const std::int32_t hash = core::CombineHash(core::HashRecordType("PageTextZoneLayout"),
                                              static_cast<std::int32_t>(std::hash<std::u16string>{}(Text)));
  return HashPlacement(hash, *this);
}

std::string PageTextZoneLayout::ToString() const {
  core::text::RecordText text("PageTextZoneLayout");
  text.Add("Text", core::text::Utf16ToUtf8(Text));
  return PlacementText(text, *this);
}

bool operator==(const PageTextRichZoneLayout& a, const PageTextRichZoneLayout& b) noexcept {
  // Shared pointers compare by address: two separate runs with the same text and style make the
  // layouts unequal.
  return a.Runs == b.Runs && SamePlacement(a, b);
}

std::int32_t PageTextRichZoneLayout::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("PageTextRichZoneLayout");
  for (const PdfTextRunPtr& run : Runs)
    hash = core::CombineHash(hash, static_cast<std::int32_t>(std::hash<const PdfTextRun*>{}(run.get())));
  return HashPlacement(hash, *this);
}

std::string PageTextRichZoneLayout::ToString() const {
  core::text::RecordText text("PageTextRichZoneLayout");
  text.List("Runs", Runs, [](const PdfTextRunPtr& run) {
    return run ? core::text::Utf16ToUtf8(run->Text()) : std::string();
  });
  return PlacementText(text, *this);
}

bool operator==(const HeaderFooterGroupLayout& a, const HeaderFooterGroupLayout& b) noexcept {
  return core::SameDouble(a.X, b.X) && core::SameDouble(a.Width, b.Width);
}

std::int32_t HeaderFooterGroupLayout::GetHashCode() const noexcept {
  return core::CombineHash(
      core::CombineHash(core::HashRecordType("HeaderFooterGroupLayout"), core::HashDouble(X)),
      core::HashDouble(Width));
}

std::string HeaderFooterGroupLayout::ToString() const {
  return core::text::RecordText("HeaderFooterGroupLayout").Add("X", X).Add("Width", Width).Finish();
}

}  // namespace marlune::pdf::PdfWriter
