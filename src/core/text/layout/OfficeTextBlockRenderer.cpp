/*
 * Supplies the arithmetic for painting a laid-out rich line: its height, its baseline and the
 * stretching of its spaces. For justified text the segments decide whether to stretch, the line is
 * then cut into word and space tokens with their widths, and the gap is worked out from those
 * tokens. The functions hold no state, so a gap fits only the tokens and available width it was
 * computed from.
 */
#include "core/text/layout/OfficeTextBlockRenderer.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::text {

namespace {

constexpr double kJustifyTolerance = 0.01;

bool IsWhiteSpaceUnit(char16_t unit) noexcept {
  return IsWhiteSpace(unit);
}

}  // namespace

double OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(const OfficeRichTextLine& line,
                                                                double defaultLineHeight) noexcept {
  return line.Height() > 0 ? line.Height() : defaultLineHeight;
}

double OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(const OfficeRichTextLine& line,
                                                              bool centerInLine, double lineHeight,
                                                              double top) noexcept {
  // This offset counts from the line's top and wins outright; centerInLine and lineHeight then
  // have no effect.
  if (line.BaselineOffset) return top + *line.BaselineOffset;
  double extentTop = 0;
  double extentBottom = 0;
  OfficeTextLayoutEngine::ResolveRichTextVerticalExtents(line.Segments(), extentTop, extentBottom);
  const double content = std::max(0.0, extentBottom - extentTop);
  // Extents are relative to the baseline with y growing downwards. With top 100 and extents -8 to
  // 2 the baseline is 108; centred in a line height of 14, the 4 left over moves it to 110.
  double baseline = top - extentTop;
  // Content taller than the line gets no shift, so it stays at the top instead of moving above it.
  if (centerInLine) baseline += std::max(0.0, lineHeight - content) * 0.5;
  return baseline;
}

bool OfficeTextBlockRenderer::ShouldJustifyRichTextLine(const OfficeRichTextLine& line, std::size_t index,
                                                        std::size_t lineCount, double availableWidth,
                                                        OfficeTextAlignment alignment) noexcept {
  const std::vector<OfficeRichTextSegment>& segments = line.Segments();
  if (std::any_of(segments.begin(), segments.end(),
                  [](const OfficeRichTextSegment& segment) { return segment.Text().empty(); }))
    return false;
  // Written as index + 1 because lineCount - 1 would wrap round for a count of 0. The word count
  // scans the text, so it is tested last.
  return alignment == OfficeTextAlignment::Justify && index + 1 < lineCount &&
         availableWidth > line.Width() + kJustifyTolerance && CountRichTextJustifiableWords(line) > 1;
}

std::int32_t OfficeTextBlockRenderer::CountRichTextJustifiableWords(const OfficeRichTextLine& line) noexcept {
  std::int32_t words = 0;
  bool inWord = false;
  for (const OfficeRichTextSegment& segment : line.Segments()) {
    for (char16_t unit : segment.Text()) {
      const bool word = !IsWhiteSpaceUnit(unit);
      if (word && !inWord) ++words;
      inWord = word;
    }
  }
  return words;
}

std::vector<OfficeTextBlockRenderer::RichTextRenderToken> OfficeTextBlockRenderer::CreateRichTextRenderTokens(
    const OfficeRichTextLine& line, const OfficeRichTextMeasurement& measurement) {
  if (line.RenderTokens) return *line.RenderTokens;
  std::vector<RichTextRenderToken> tokens;
  for (const OfficeRichTextSegment& segment : line.Segments()) {
    const std::u16string& text = segment.Text();
    std::size_t start = 0;
    while (start < text.size()) {
      // Each token is a run of one kind within one segment: "ab  c" gives "ab", two spaces and
      // "c", starting at 0, 2 and 4. A word split over two segments gives two tokens, though it
      // counts as one word.
      const bool whitespace = IsWhiteSpaceUnit(text[start]);
      std::size_t end = start + 1;
      while (end < text.size() && IsWhiteSpaceUnit(text[end]) == whitespace) ++end;
      AddRichTextRenderToken(tokens, segment, measurement, whitespace, end - start, start);
      start = end;
    }
  }
  return tokens;
}

void OfficeTextBlockRenderer::AddRichTextRenderToken(std::vector<RichTextRenderToken>& tokens,
                                                     const OfficeRichTextSegment& segment,
                                                     const OfficeRichTextMeasurement& measurement,
                                                     bool isWhitespace, std::size_t length,
                                                     std::size_t start) {
  std::u16string text = segment.Text().substr(start, length);
  if (text.empty()) return;
  if (const OfficePreparedTextShaping::Prepared& prepared = segment.PreparedShaping()) {
    OfficePreparedTextShaping::Prepared slice;
    // Takes the size of the text cut out, not length, since substr stops at the segment's end.
    if (!prepared->TrySlice(static_cast<std::int32_t>(start), static_cast<std::int32_t>(text.size()),
                            slice)) {
      throw InvalidOperationError(
          "A prepared rich-text context cannot split at its qualified paint boundary.");
    }
    const double width =
        std::max(0.0, slice->Measure(OfficeRichTextMeasurement::PreparedSize(segment.EffectiveFontSize())));
    // The slice is measured before it is moved away here, and text is still needed for the token
    // below.
    OfficeRichTextSegment sliced = segment.WithLayout(text, width, std::move(slice));
    tokens.push_back({width, std::move(sliced), std::move(text), isWhitespace});
    return;
  }
  const double width = measurement.Measure(text, segment);
  tokens.push_back({width, segment, std::move(text), isWhitespace});
}

bool OfficeTextBlockRenderer::HasWordAfter(const std::vector<RichTextRenderToken>& tokens,
                                           std::size_t index) noexcept {
  // An index past the end is clamped, giving an empty range and false.
  return std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(std::min(index, tokens.size())),
                     tokens.end(), [](const RichTextRenderToken& token) { return !token.IsWhitespace; });
}

std::int32_t OfficeTextBlockRenderer::CountJustifiableRichTextGaps(
    const std::vector<RichTextRenderToken>& tokens) noexcept {
  const auto isWord = [](const RichTextRenderToken& token) { return !token.IsWhitespace; };
  const auto first = std::find_if(tokens.begin(), tokens.end(), isWord);
  const auto last = std::find_if(tokens.rbegin(), tokens.rend(), isWord);
  // Must come before the count: with no word, last.base() is begin(), and end() to begin() is not
  // a valid range.
  if (first == tokens.end()) return 0;
  // The spaces between the first word and the last.
  return static_cast<std::int32_t>(
      std::count_if(first, last.base(), [](const RichTextRenderToken& token) { return token.IsWhitespace; }));
}

double OfficeTextBlockRenderer::ResolveRichTextJustificationGap(
    const std::vector<RichTextRenderToken>& tokens, double availableWidth) noexcept {
  const std::int32_t gaps = CountJustifiableRichTextGaps(tokens);
  if (gaps == 0) return 0;
  double width = 0;
  // Spaces at either end add to the width but not to the gaps. Tokens of 30, 5, 20, 5 and 25 in a
  // width of 100 leave 15 for two gaps, 7.5 for each space token, however many characters it
  // holds.
  for (const RichTextRenderToken& token : tokens) width += token.Width;
  return (availableWidth - width) / gaps;
}

}  // namespace marlune::core::text
