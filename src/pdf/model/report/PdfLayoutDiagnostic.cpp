/*
 * Gives layout diagnostics and page regions their text forms and hashes. A region takes its box in
 * points and stores it as EMU lengths, and both text forms go back to points. The hashes mix the
 * same members that equality compares, in a fixed order.
 */
#include "pdf/model/report/PdfLayoutDiagnostic.h"

#include <array>

#include "core/math/FixedDecimal.h"
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf {

namespace {

// A missing bound counts as 0, so it may collide with a length whose own hash is 0; equality still
// tells the two apart.
std::int32_t HashLength(const std::optional<core::OfficeLength>& length) {
  return length ? length->GetHashCode() : 0;
}

// The length in points with at most three decimals, rounded half away from
// zero on the exact EMU count (12,700 per point, so 1/1000 pt is 12.7 EMU).
std::string FormatPoints(core::OfficeLength length) {
  const std::int64_t emu = length.Emu();
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, which has no
  // positive counterpart.
  const std::uint64_t magnitude =
      emu < 0 ? ~static_cast<std::uint64_t>(emu) + 1 : static_cast<std::uint64_t>(emu);
  // Thousandths are magnitude * 10 / 127. Dividing first avoids overflow in the multiplication,
  // and the remainder carries the rounding. For 12,763 EMU the quotient is 100 and the remainder
  // 63, so 1000 + (1260 + 127) / 254 = 1005 thousandths.
  const std::uint64_t quotient = magnitude / 127;
  const std::uint64_t remainder = magnitude % 127;
  const std::uint64_t thousandths = quotient * 10 + (remainder * 20 + 127) / 254;
  return core::math::FormatFixedDecimal(emu < 0, thousandths, 3);
}

}  // namespace

std::string_view ToString(PdfLayoutDiagnosticKind kind) noexcept {
  static constexpr std::array<std::string_view, 6> kNames{"ClippedContent",    "Overflow",
                                                          "AdjustedGeometry",  "SkippedContent",
                                                          "SimplifiedContent", "ImageOptimization"};
  // A negative value wraps to a huge index, so one comparison catches values on both sides of the
  // range.
  const auto index = static_cast<std::size_t>(kind);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

PdfLayoutDiagnostic::PdfLayoutDiagnostic(PdfLayoutDiagnosticKind kind, std::string code, std::string message)
    : kind_(kind), code_(std::move(code)), message_(std::move(message)) {}

std::string PdfLayoutDiagnostic::ToString() const {
  // The qualifier is needed: inside this member, a plain ToString would find the member and not
  // the free function.
  std::string text(pdf::ToString(kind_));
  // With all four bounds set, the code is bracketed even when it is blank.
  if (HasBounds()) {
    text += " [" + code_ + "] at " + FormatPoints(*X) + "," + FormatPoints(*Y) + "," + FormatPoints(*Width) +
            "," + FormatPoints(*Height) + ": ";
  } else if (core::text::IsBlankUtf8(code_)) {
    text += ": ";
  } else {
    text += " [" + code_ + "]: ";
  }
  return text + message_;
}

PdfLayoutRegion::PdfLayoutRegion(std::int32_t pageNumber, double x, double y, double width, double height)
    : PageNumber(pageNumber),
      X(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), x)),
      Y(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), y)),
      Width(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), width)),
      Height(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), height)) {}

std::size_t PdfLayoutDiagnostic::Hash() const noexcept {
  std::int32_t hash = core::CombineHash(static_cast<std::int32_t>(kind_), core::HashText(code_));
  hash = core::CombineHash(hash, core::HashText(message_));
  for (const auto* length : {&X, &Y, &Width, &Height}) hash = core::CombineHash(hash, HashLength(*length));
  return core::ToStdHash(hash);
}

std::size_t PdfLayoutRegion::Hash() const noexcept {
  std::int32_t hash = PageNumber;
  for (const core::OfficeLength length : {X, Y, Width, Height})
    hash = core::CombineHash(hash, length.GetHashCode());
  return core::ToStdHash(hash);
}

std::string PdfLayoutRegion::ToString() const {
  return core::text::RecordText("PdfLayoutRegion")
      .Add("PageNumber", PageNumber)
      .Add("X", X.ToPoints())
      .Add("Y", Y.ToPoints())
      .Add("Width", Width.ToPoints())
      .Add("Height", Height.ToPoints())
      .Finish();
}

}  // namespace marlune::pdf
