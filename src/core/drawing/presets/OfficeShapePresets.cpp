/*
 * Turns a preset name and a size into a shape. The name is reduced to lower-case letters and
 * digits, looked up in the sorted preset table, and the row found decides which builder receives
 * the frame of size and mirror flags. Failure at any stage gives an empty optional, not an
 * exception. The public normaliser and the lookup share one code point filter, so they agree on
 * what a name means.
 */
#include "core/drawing/presets/OfficeShapePresets.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/drawing/presets/OfficeShapePresetTable.h"

namespace marlune::core::drawing {
namespace {

// Compared after normalising, so it is itself written in normal form. "ShapeTypeValues { InnerText
// = rect }" becomes "shapetypevaluesinnertextrect" and then "rect".
constexpr std::string_view kWrapperPrefix = "shapetypevaluesinnertext";

// Calls keep with every kept code point of the UTF-8 name, lower-cased; stops
// early when keep returns false. Ill-formed bytes are dropped.
template <typename Keep>
void ForEachKeptCodePoint(std::string_view name, Keep keep) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // Moves i past the sequence it reads, which is why the loop has no step of its own, and gives
    // a negative c for ill-formed input.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) continue;
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') c += 32;
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        if (!keep(c)) return;
      }
      continue;
    }
    // u_tolower maps one code point to one code point and can yield ASCII: the Kelvin sign U+212A
    // arrives in keep as a plain k.
    if (u_isalnum(c) && !keep(u_tolower(c))) return;
  }
}

std::string_view WithoutWrapperPrefix(std::string_view normalized) {
  if (normalized.starts_with(kWrapperPrefix)) normalized.remove_prefix(kWrapperPrefix.size());
  return normalized;
}

bool IsFiniteNonNegative(double value) {
  return std::isfinite(value) && value >= 0;
}

// The row of a normalised name of an ASCII letter or digit run; table names
// are ASCII, so any other kept character, or a name longer than any table name
// can come from, finds none.
const OfficeShapePresetRow* FindRow(std::string_view name) {
  // A fixed buffer spares the lookup an allocation. The wrapper prefix has 24 characters and the
  // longest table name 26, so a match needs at most 50.
  std::array<char, 64> buffer;
  std::size_t size = 0;
  bool matchable = true;
  ForEachKeptCodePoint(name, [&](UChar32 c) {
    // The assignment also returns false, which ends the walk at the first character that rules out
    // a match.
    if (c >= 0x80 || size == buffer.size()) return matchable = false;
    buffer[size++] = static_cast<char>(c);
    return true;
  });
  if (!matchable) return nullptr;
  const std::string_view key = WithoutWrapperPrefix({buffer.data(), size});
  if (key.empty()) return nullptr;
  const auto rows = OfficeShapePresetRows();
  // Finds the first row not below the key, which for an unknown name is merely a neighbour:
  // "star9" lands on "straightconnector1". Hence the check for equality afterwards.
  const auto it =
      std::lower_bound(rows.begin(), rows.end(), key,
                       [](const OfficeShapePresetRow& row, std::string_view k) { return row.Name < k; });
  return it != rows.end() && it->Name == key ? &*it : nullptr;
}

// One zero side is allowed, since a level or upright line has no area. In a 100 by 40 frame with a
// horizontal flip the line runs from (100, 0) to (0, 40); with both flips it keeps its place but
// runs backwards.
std::optional<OfficeShape> BuildLine(const OfficeShapePresetFrame& frame) {
  if (frame.Width == 0 && frame.Height == 0) return std::nullopt;
  const double startX = frame.FlipHorizontal ? frame.Width : 0;
  const double startY = frame.FlipVertical ? frame.Height : 0;
  return OfficeShape::Line({startX, startY}, {frame.Width - startX, frame.Height - startY});
}

std::optional<OfficeShape> Build(const OfficeShapePresetRow& row, const OfficeShapePresetFrame& frame) {
  using G = OfficeShapePresetGeometry;
  switch (row.Geometry) {
    case G::Rectangle:
      // The flips are not used for rectangles, rounded rectangles and ellipses, because mirroring
      // leaves them unchanged.
      if (!frame.HasArea()) return std::nullopt;
      return OfficeShape::Rectangle(frame.Width, frame.Height);
    case G::RoundedRectangle:
      if (!frame.HasArea()) return std::nullopt;
      return OfficeShape::RoundedRectangle(frame.Width, frame.Height,
                                           row.Number * std::min(frame.Width, frame.Height));
    case G::Ellipse:
      if (!frame.HasArea()) return std::nullopt;
      return OfficeShape::Ellipse(frame.Width, frame.Height);
    case G::Line:
      return BuildLine(frame);
    case G::Polygon:
      return PresetPolygon(row.Points, frame);
    case G::Path:
      return PresetPath(row.Commands, frame);
    case G::RegularPolygon:
      return PresetRegularPolygon(static_cast<int>(row.Number), row.StartDegrees, frame);
    case G::Star:
      return PresetStar(static_cast<int>(row.Number), frame);
    case G::Construction: {
      OfficeShapePresetFrame inverted = frame;
      // Unequal flags mean mirrored, so a flip asked for on an inverted row cancels out: a
      // vertically flipped "downarrowcallout" is built as the plain upward one.
      inverted.FlipHorizontal = frame.FlipHorizontal != row.InvertHorizontal;
      inverted.FlipVertical = frame.FlipVertical != row.InvertVertical;
      return PresetConstruction(row.Construction, inverted);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<OfficeShape> OfficeShapePresets::TryCreate(std::string_view name, double width, double height,
                                                         bool flipHorizontal, bool flipVertical) {
  if (!IsFiniteNonNegative(width) || !IsFiniteNonNegative(height)) return std::nullopt;
  const OfficeShapePresetRow* row = FindRow(name);
  if (row == nullptr) return std::nullopt;
  return Build(*row, {width, height, flipHorizontal, flipVertical});
}

std::string OfficeShapePresets::NormalizePresetName(std::string_view name) {
  std::string normalized;
  ForEachKeptCodePoint(name, [&](UChar32 c) {
    char encoded[U8_MAX_LENGTH];
    int32_t size = 0;
    // This macro does not check the room left; U8_MAX_LENGTH bytes hold any single code point.
    // Unlike the table lookup, letters outside ASCII are kept here.
    U8_APPEND_UNSAFE(encoded, size, c);
    normalized.append(encoded, static_cast<std::size_t>(size));
    return true;
  });
  if (normalized.starts_with(kWrapperPrefix)) normalized.erase(0, kWrapperPrefix.size());
  return normalized;
}

}  // namespace marlune::core::drawing
