/*
 * Turns a shaped glyph list into a text-show command and into the hex digits that name its glyphs.
 * The constructor rejects a null list, so the other methods dereference it unchecked, and the
 * command shares that same list instead of copying it. Hex text is built in a per-thread buffer
 * that is cleared when rented and copied out when returned, so the two calls belong together.
 */
#include "core/fonts/shaping/PdfGlyphRun.h"

#include "core/Errors.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"

namespace marlune::core::fonts {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kMaxKeptHexBuffer = 8192;

// Hex texts are built in one buffer per thread; a buffer that grew past the
// kept size is dropped after use so one huge run does not pin its memory.
std::string& RentHexBuffer(std::size_t length) {
  thread_local std::string buffer = [] {
    std::string initial;
    initial.reserve(256);
    return initial;
  }();
  buffer.clear();
  // Lengths over the limit are not reserved here; the string then grows by itself while appending.
  if (length > buffer.capacity() && length <= kMaxKeptHexBuffer) buffer.reserve(length);
  return buffer;
}

std::string ReturnHexBuffer(std::string& buffer) {
  // Copying rather than moving leaves the buffer its capacity for the next run on this thread.
  std::string text = buffer;
  if (buffer.capacity() > kMaxKeptHexBuffer) std::string().swap(buffer);
  return text;
}

}  // namespace

PdfGlyphRun::PdfGlyphRun(PdfGlyphList glyphs) : PdfGlyphRun(std::move(glyphs), Settings{}) {}

PdfGlyphRun::PdfGlyphRun(PdfGlyphList glyphs, Settings settings)
    : glyphs_(std::move(glyphs)), settings_(std::move(settings)) {
  if (!glyphs_) throw ArgumentNullError("glyphs");
  if (settings_.SourceText && settings_.SourceText->empty()) settings_.SourceText.reset();
}

std::int32_t PdfGlyphRun::TotalAdvanceWidth1000() const {
  std::int32_t total = 0;
  for (const PdfGlyphInfo& glyph : *glyphs_) {
    // Advances can be negative, so the check covers overflow in both directions, at each partial
    // sum.
    if (__builtin_add_overflow(total, glyph.Advance1000, &total))
      throw OverflowError("Arithmetic operation resulted in an overflow.");
  }
  return total;
}

bool PdfGlyphRun::HasPositioning() const noexcept {
  for (const PdfGlyphInfo& glyph : *glyphs_)
    if (glyph.HasPositioning()) return true;
  return false;
}

PdfTextShowCommand PdfGlyphRun::ToTextShowCommand() const {
  if (settings_.Direction == text::OfficeTextDirection::TopToBottom) {
    throw InvalidOperationError(
        "PDF horizontal text operators cannot publish a top-to-bottom shaped glyph run. Use the diagnosed "
        "vertical drawing route.");
  }
  PdfTextShowCommand::Settings command;
  command.FontMetricScale = 1.0;
  command.GlyphCount = static_cast<std::int32_t>(glyphs_->size());
  command.Glyphs = glyphs_;
  // Left unset when each glyph keeps its nominal advance and has no offsets or vertical advance.
  if (HasPositioning()) command.PositionedGlyphs = glyphs_;
  if (settings_.WritesByCluster) command.ClusterGlyphs = glyphs_;
  command.ActualText = settings_.SourceText;
  command.ScalarBidiOrder = settings_.IsVisualOrder;
  // A right-to-left run counts as reversed only without source text; the constructor's reset of an
  // empty text therefore matters here.
  command.IsReversedRun =
      settings_.Direction == text::OfficeTextDirection::RightToLeft && !settings_.SourceText;
  command.AdvanceWidth1000 = TotalAdvanceWidth1000();
  command.TrackingUnitsPerEm = 1000;
  return PdfTextShowCommand(std::nullopt, std::move(command));
}

void PdfGlyphRun::WriteGlyphHex(char (&digits)[4], std::int32_t glyphId) noexcept {
  // Masking keeps the shifts on an unsigned value and the output at four digits: id 500 is 0x01F4
  // and gives "01F4", while 65537 wraps to "0001".
  const auto id = static_cast<std::uint32_t>(glyphId) & 0xFFFF;
  digits[0] = kHexDigits[(id >> 12) & 0xF];
  digits[1] = kHexDigits[(id >> 8) & 0xF];
  digits[2] = kHexDigits[(id >> 4) & 0xF];
  digits[3] = kHexDigits[id & 0xF];
}

void PdfGlyphRun::AppendGlyphHex(std::string& buffer, std::int32_t glyphId) {
  char digits[4];
  WriteGlyphHex(digits, glyphId);
  buffer.append(digits, sizeof digits);
}

std::string PdfGlyphRun::ToGlyphHex(const std::vector<PdfGlyphInfo>& glyphs) {
  std::string& buffer = RentHexBuffer(4 * glyphs.size());
  for (const PdfGlyphInfo& glyph : glyphs) AppendGlyphHex(buffer, glyph.GlyphId);
  return ReturnHexBuffer(buffer);
}

}  // namespace marlune::core::fonts
