/*
 * Measures pieces of a cell's text in the fonts of the runs they belong to. TryCreate decides
 * whether that is worthwhile, normalizes the runs for fallback fonts, joins their text and records
 * where each run starts. Measure and MeasureRunToken then locate a token in the joined text,
 * MeasureSlice cuts it at run boundaries, and MeasurePiece gets each width from the shared memo.
 * The memo is held by reference and must outlive the object.
 */
#include "pdf/layout/tables/autofit/AutoFitRunFontMeasure.h"

#include <algorithm>

#include "core/text/CodePoints.h"
#include "pdf/layout/text/FontSelection.h"

namespace marlune::pdf {

namespace {

bool HasText(const PdfTextRun& run) {
  return !run.InlineElement() && !run.Text().empty();
}

// Without an embedded program there is nothing to ask, so the answer is false. Control characters
// up to 0x1F are passed over, so a tab or line break does not count as a lacking glyph.
bool LacksGlyph(const PdfTextRun& run, PdfStandardFont defaultFont, PdfCreateOptions& options) {
  const auto program = options.TryGetEmbeddedStandardFontProgram(ResolveFontForRun(run, defaultFont));
  if (!program) return false;
  bool lacks = false;
  core::text::ForEachCodePoint(run.Text(), [&](char32_t scalar) {
    lacks = lacks || (scalar > 0x1F && program->CoveringGlyph(scalar) <= 0);
  });
  return lacks;
}

// Compares text, standard font and family with any given run, not the one at the same position,
// because normalizing may have changed the number of runs. Size and features play no part.
bool IsSameRun(const PdfTextRun& normalized, const PdfRunList& given) {
  return std::any_of(given.begin(), given.end(), [&](const PdfTextRunPtr& run) {
    return run->Text() == normalized.Text() && run->StandardFont() == normalized.StandardFont() &&
           run->FontFamily() == normalized.FontFamily();
  });
}

// Per run as given, its start in the joined text; none when they do not join
// to exactly that text.
std::optional<std::vector<std::size_t>> MapSourceRunStarts(const PdfRunList& runs, std::u16string_view text) {
  std::vector<std::size_t> starts;
  starts.reserve(runs.size());
  std::size_t offset = 0;
  for (const PdfTextRunPtr& run : runs) {
    // Runs without text get an entry too, equal to the start of what follows, so that indexes stay
    // those of the given list. Runs "ab", an inline element and "cd" give 0, 2, 2.
    starts.push_back(offset);
    if (!HasText(*run)) continue;
    const std::u16string& own = run->Text();
    if (text.substr(offset, own.size()) != own) return std::nullopt;
    offset += own.size();
  }
  if (offset != text.size()) return std::nullopt;
  return starts;
}

// The scalar at the index and its length in units; a lone surrogate is one.
char32_t ScalarAt(std::u16string_view text, std::size_t index, std::size_t& length) noexcept {
  const char16_t unit = text[index];
  if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF) {
    length = 2;
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
  }
  length = 1;
  return unit;
}

}  // namespace

// Goes from the cheapest test to the dearest; glyph lookups happen only for ASCII text whose runs
// name no family, and only with options at hand.
bool AutoFitRunFontMeasure::NeedsRunFontMeasurement(const PdfRunList& runs, std::u16string_view text,
                                                    PdfCreateOptions* options, PdfStandardFont defaultFont) {
  for (const PdfTextRunPtr& run : runs) {
    if (!run->InlineElement() && run->FontFamily()) return true;
  }
  if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0x7F; })) return true;
  if (!options) return false;
  return std::any_of(runs.begin(), runs.end(), [&](const PdfTextRunPtr& run) {
    return HasText(*run) && LacksGlyph(*run, defaultFont, *options);
  });
}

std::unique_ptr<AutoFitRunFontMeasure> AutoFitRunFontMeasure::TryCreate(const PdfRunList& runs,
                                                                        std::u16string_view text,
                                                                        AutoFitWidthMemo& memo,
                                                                        double defaultFontSize,
                                                                        PdfStandardFont defaultFont) {
  PdfCreateOptions* options = memo.Options();
  if (!NeedsRunFontMeasurement(runs, text, options, defaultFont)) return nullptr;
  std::u16string joined;
  std::vector<MeasuredRun> measured;
  bool differs = false;
  for (const PdfTextRunPtr& run : NormalizeFallbackRuns(runs, defaultFont, options)) {
    if (!HasText(*run)) continue;
    MeasuredRun entry;
    entry.Start = joined.size();
    entry.Font = ResolveFontForRun(*run, defaultFont);
    entry.NamedFace = NamedFaceForRun(*run, options);
    entry.FontSize = run->FontSize() ? run->FontSize()->ToPoints() : defaultFontSize;
    entry.Features = run->FeatureSettings();
    // One named face or one run changed by the normalizing is enough to need this object.
    differs = differs || entry.NamedFace.has_value() || !IsSameRun(*run, runs);
    joined += run->Text();
    measured.push_back(std::move(entry));
  }
  if (!differs) return nullptr;
  // Mapped against the joined normalized text, not the text argument, since slices are cut from
  // the former.
  auto starts = MapSourceRunStarts(runs, joined);
  return std::unique_ptr<AutoFitRunFontMeasure>(
      new AutoFitRunFontMeasure(memo, std::move(joined), std::move(measured), std::move(starts)));
}

AutoFitRunFontMeasure::AutoFitRunFontMeasure(AutoFitWidthMemo& memo, std::u16string text,
                                             std::vector<MeasuredRun> runs,
                                             std::optional<std::vector<std::size_t>> sourceRunStarts)
    : memo_(memo),
      text_(std::move(text)),
      runs_(std::move(runs)),
      sourceRunStarts_(std::move(sourceRunStarts)) {}

// Looks in the run's own stretch, then anywhere. If "id" stands in run 0 and again in run 2, a
// token of run 2 is found at its own place and gets that run's font.
double AutoFitRunFontMeasure::MeasureRunToken(std::size_t runIndex, std::u16string_view token) {
  if (token.empty()) return 0;
  if (sourceRunStarts_ && runIndex < sourceRunStarts_->size()) {
    const std::size_t start = (*sourceRunStarts_)[runIndex];
    const std::size_t end =
        runIndex + 1 < sourceRunStarts_->size() ? (*sourceRunStarts_)[runIndex + 1] : text_.size();
    // The starts never descend and never pass the end of the text, so this unsigned difference
    // cannot wrap.
    if (end - start >= token.size()) {
      const std::size_t found = std::u16string_view(text_).substr(start, end - start).find(token);
      if (found != std::u16string_view::npos) return MeasureSlice(start + found, token.size());
    }
  }
  return Measure(token);
}

double AutoFitRunFontMeasure::Measure(std::u16string_view token) {
  if (token.empty()) return 0;
  const std::size_t found = std::u16string_view(text_).find(token);
  return found == std::u16string_view::npos ? MeasureByFirstOccurrence(token)
                                            : MeasureSlice(found, token.size());
}

std::size_t AutoFitRunFontMeasure::RunEnd(std::size_t run) const noexcept {
  return run + 1 < runs_.size() ? runs_[run + 1].Start : text_.size();
}

double AutoFitRunFontMeasure::MeasureSlice(std::size_t start, std::size_t length) {
  const auto after =
      std::upper_bound(runs_.begin(), runs_.end(), start,
                       [](std::size_t position, const MeasuredRun& run) { return position < run.Start; });
  // The search finds the first run starting after the position, so the one before it holds the
  // position. With runs at 0, 5 and 9, position 6 finds the third run and steps back to the
  // second.
  std::size_t run = after == runs_.begin() ? 0 : static_cast<std::size_t>(after - runs_.begin()) - 1;
  const std::size_t end = start + length;
  double width = 0;
  while (start < end && run < runs_.size()) {
    // With those runs, a slice from 3 to 11 is measured as pieces of 2, 4 and 2 units, each in its
    // own run's font.
    const std::size_t pieceEnd = std::min(RunEnd(run), end);
    width += MeasurePiece(run, std::u16string_view(text_).substr(start, pieceEnd - start));
    start = pieceEnd;
    ++run;
  }
  return width;
}

double AutoFitRunFontMeasure::MeasureByFirstOccurrence(std::u16string_view token) {
  // Built at the first token that needs it and kept for later ones, as many cells never get here.
  if (!firstRunByScalar_) {
    firstRunByScalar_.emplace();
    std::size_t run = 0;
    std::size_t length = 1;
    for (std::size_t i = 0; i < text_.size(); i += length) {
      while (run + 1 < runs_.size() && runs_[run + 1].Start <= i) ++run;
      // try_emplace leaves an existing entry alone, which is what keeps the first run of a
      // repeated character. It also sets length, so the loop steps over both halves of a surrogate
      // pair.
      firstRunByScalar_->try_emplace(ScalarAt(text_, i, length), run);
    }
  }
  double width = 0;
  std::size_t pieceStart = 0;
  std::size_t pieceRun = 0;
  std::size_t length = 1;
  for (std::size_t i = 0; i < token.size(); i += length) {
    const auto found = firstRunByScalar_->find(ScalarAt(token, i, length));
    // A character the text does not hold is measured in the first run.
    const std::size_t run = found == firstRunByScalar_->end() ? 0 : found->second;
    // Neighbouring characters of the same run are gathered and measured together; a change of run
    // closes the piece. The last piece is added after the loop.
    if (i > 0 && run != pieceRun) {
      width += MeasurePiece(pieceRun, token.substr(pieceStart, i - pieceStart));
      pieceStart = i;
    }
    pieceRun = run;
  }
  return width + MeasurePiece(pieceRun, token.substr(pieceStart));
}

double AutoFitRunFontMeasure::MeasurePiece(std::size_t run, std::u16string_view piece) {
  if (piece.empty() || runs_.empty()) return 0;
  const MeasuredRun& entry = runs_[run];
  return memo_.Estimate(piece, entry.Font, entry.NamedFace ? &*entry.NamedFace : nullptr, entry.FontSize,
                        entry.Features);
}

}  // namespace marlune::pdf
