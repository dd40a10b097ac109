/*
 * Checks page sizes and margins as they are built and turns a size name into a size. The named
 * sizes are kept in whole points and scaled to EMU on lookup, then pass through the same
 * constructor check as a caller's own size. The orientation methods return copies, so turning a
 * size leaves the one it was called on unchanged.
 */
#include "pdf/model/PdfPageSize.h"

#include <array>
#include <string>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

core::OfficeLength Points(std::int64_t points) {
  return core::OfficeLength(points * core::OfficeLength::kEmuPerPoint);
}

struct NamedSize {
  std::string_view name;
  std::int64_t width;
  std::int64_t height;
};

// Width comes before height. Ledger and LedgerOrTabloid are wider than high, so a lookup returns
// them in landscape already. The array length must match the entries: a missing one would leave an
// empty name with a 0 by 0 size.
constexpr std::array<NamedSize, 28> kSizes{{
    {"A0", 2384, 3370},   {"A1", 1684, 2384},    {"A2", 1190, 1684},      {"A3", 842, 1190},
    {"A4", 595, 842},     {"A5", 420, 595},      {"A6", 298, 420},        {"A7", 210, 298},
    {"A8", 148, 210},     {"A9", 105, 148},      {"A10", 74, 105},        {"B0", 2834, 4008},
    {"B1", 2004, 2834},   {"B2", 1417, 2004},    {"B3", 1000, 1417},      {"B4", 708, 1000},
    {"B5", 498, 708},     {"B6", 354, 498},      {"B7", 249, 354},        {"B8", 175, 249},
    {"B9", 124, 175},     {"B10", 88, 124},      {"Executive", 522, 756}, {"Letter", 612, 792},
    {"Legal", 612, 1008}, {"Ledger", 1224, 792}, {"Tabloid", 792, 1224},  {"LedgerOrTabloid", 1224, 792},
}};

// Folds only A to Z, so the result does not depend on the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

PdfPageSize::PdfPageSize(core::OfficeLength width, core::OfficeLength height)
    : width_(width), height_(height) {
  if (width.Emu() < 1) throw core::ArgumentOutOfRangeError("width", kOutOfRange);
  if (height.Emu() < 1) throw core::ArgumentOutOfRangeError("height", kOutOfRange);
}

// A square size comes back as it is; 1224 by 792 becomes 792 by 1224.
PdfPageSize PdfPageSize::Portrait() const noexcept {
  if (width_ <= height_) return *this;
  PdfPageSize swapped = *this;
  std::swap(swapped.width_, swapped.height_);
  return swapped;
}

PdfPageSize PdfPageSize::Landscape() const noexcept {
  if (width_ >= height_) return *this;
  PdfPageSize swapped = *this;
  std::swap(swapped.width_, swapped.height_);
  return swapped;
}

PdfPageSize PdfPageSizes::Get(std::string_view name) {
  for (const NamedSize& size : kSizes) {
    if (EqualsIgnoreCase(size.name, name)) return PdfPageSize(Points(size.width), Points(size.height));
  }
  throw core::InvalidOperationError("The given key '" + std::string(name) +
                                    "' was not present in the dictionary.");
}

// Zero is a valid margin, unlike a page side. The first negative side in parameter order is the
// one named in the error.
PdfPageMargins::PdfPageMargins(core::OfficeLength left, core::OfficeLength top, core::OfficeLength right,
                               core::OfficeLength bottom)
    : left_(left), top_(top), right_(right), bottom_(bottom) {
  if (left.Emu() < 0) throw core::ArgumentOutOfRangeError("left", kOutOfRange);
  if (top.Emu() < 0) throw core::ArgumentOutOfRangeError("top", kOutOfRange);
  if (right.Emu() < 0) throw core::ArgumentOutOfRangeError("right", kOutOfRange);
  if (bottom.Emu() < 0) throw core::ArgumentOutOfRangeError("bottom", kOutOfRange);
}

}  // namespace marlune::pdf
