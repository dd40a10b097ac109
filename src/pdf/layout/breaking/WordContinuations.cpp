/*
 * Measures how far a word that is split over text runs reaches into later runs, and gives line
 * breaking and decorations their word measures. The measuring goes forward once to size the
 * leading piece of each run that continues a word, then backward to add the pieces of the runs
 * behind it. Kerning probes of the pieces share one list, and the entries hold views into it, so
 * the list has to live as long as the entries. The remaining helpers keep no state: they walk the
 * words of a text or weigh stretching a justified line against squeezing a token into it.
 */
#include "pdf/layout/breaking/WordContinuations.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pdf/layout/lines/Justification.h"
#include "pdf/layout/lines/RichWordCompression.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {

namespace {

// A no-break space is no separator here, so a word carries on across it, unlike in IsWhite below.
bool IsWordSeparator(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool HasKernOn(const PdfTextRun& run) {
  const auto& features = run.FeatureSettings();
  if (!features) return false;
  const auto value = features->TryGetValue("kern");
  return value && *value > 0;
}

bool IsWhite(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0';
}

}  // namespace

RichWordContinuations MeasureRichWordContinuations(const std::vector<PdfTextRunPtr>& runs,
                                                   PdfStandardFont paragraphFont, double defaultSize,
                                                   PdfCreateOptions* options) {
  RichWordContinuations result;
  if (runs.size() < 2) return result;
  const std::size_t count = runs.size();
  result.Entries.resize(count);
  // True for a run without any separator, whose word may reach into the next run. An empty run
  // counts too: in "bo", "", "ld x" the entry of the empty run takes over the width of "ld".
  std::vector<bool> continuing(count, false);
  // Probe index range per run, into the shared list.
  std::vector<std::size_t> probeStart(count, 0);
  std::vector<std::size_t> probeCount(count, 0);
  auto probes = std::make_shared<std::vector<RichSeg>>();

  for (std::size_t i = 1; i < count; ++i) {
    const PdfTextRun& run = *runs[i];
    const PdfTextRun& previous = *runs[i - 1];
    // An element ends the word before it.
    if (run.InlineElement()) continue;
    const std::u16string& previousText = previous.Text();
    if (!previousText.empty() && IsWordSeparator(previousText.back())) continue;
    const std::u16string& text = run.Text();
    std::size_t end = 0;
    while (end < text.size() && !IsWordSeparator(text[end])) ++end;
    // A run that starts with a separator continues nothing, while an empty run passes as a bridge.
    if (!text.empty() && end == 0) continue;
    const std::u16string_view piece(text.data(), end);
    continuing[i] = end == text.size();
    if (piece.empty()) continue;

    const std::optional<core::fonts::PdfNamedFontFace> named = NamedFaceForRun(run, options);
    RichTextMeasureRequest measure;
    measure.Text = piece;
    measure.Font = ResolveFontForRun(run, paragraphFont);
    measure.NamedFace = named ? &*named : nullptr;
    measure.Size = run.FontSize() ? run.FontSize()->ToPoints() : defaultSize;
    measure.Baseline = run.Baseline();
    measure.Options = options;
    measure.Features = run.FeatureSettings();
    measure.HorizontalScaling = run.HorizontalTextScaling();
    measure.CharacterSpacing = run.CharacterSpacing().ToPoints();
    measure.Direction = run.TextDirection();
    measure.PreserveGlyphs = run.PreservePaintedGlyphs();
    RichWordContinuation& entry = result.Entries[i];
    entry.Width = MeasureRichText(measure);
    entry.Size = measure.Size;
    entry.Kern = HasKernOn(run);
    // Kept as an index, since a later push_back may move the list's storage.
    probeStart[i] = probes->size();
    probeCount[i] = 1;
    probes->push_back(CreateRunKerningProbe(std::u16string(piece), run, paragraphFont, defaultSize, options));
  }

  // A run that is one piece continues into the next run's piece.
  std::vector<std::size_t> probeEnd(count, 0);
  for (std::size_t i = 0; i < count; ++i) probeEnd[i] = probeStart[i] + probeCount[i];
  // Going backward means the next entry already holds its whole chain when it is added. The loop
  // stops before entry 0, which has no previous run and stays empty.
  for (std::size_t i = count - 1; i >= 2; --i) {
    const std::size_t k = i - 1;
    if (!continuing[k]) continue;
    RichWordContinuation& entry = result.Entries[k];
    const RichWordContinuation& next = result.Entries[i];
    entry.Width += next.Width;
    entry.Size = std::max(entry.Size, next.Size);
    entry.Kern = entry.Kern || next.Kern;
    // Probes are stored in run order, so the slices join.
    if (probeCount[k] == 0) {
      probeStart[k] = probeStart[i];
      probeEnd[k] = probeEnd[i];
    } else if (probeCount[i] > 0) {
      probeEnd[k] = probeEnd[i];
    }
    probeCount[k] = probeEnd[k] - probeStart[k];
  }
  // Views are taken only now that the list has stopped growing. Moving the shared pointer
  // afterwards leaves the elements where they are, so the views stay valid.
  for (std::size_t i = 1; i < count; ++i)
    if (probeCount[i] > 0)
      result.Entries[i].Probes = std::span<const RichSeg>(probes->data() + probeStart[i], probeCount[i]);
  result.ProbeStore = std::move(probes);
  return result;
}

// Each stretch of white space and each word is measured alone and summed. With 5 per character, "a
// bc" gives the visits (0, 5) and (15, 25). Trailing white space is measured but leads to no
// visit.
void VisitWordDecorationAdvances(std::u16string_view text,
                                 const std::function<double(std::u16string_view)>& measure,
                                 const std::function<void(double, double)>& visitor) {
  double advance = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t spaceStart = i;
    while (i < text.size() && IsWhite(text[i])) ++i;
    if (i > spaceStart) advance += measure(text.substr(spaceStart, i - spaceStart));
    const std::size_t wordStart = i;
    while (i < text.size() && !IsWhite(text[i])) ++i;
    if (i > wordStart) {
      const double after = advance + measure(text.substr(wordStart, i - wordStart));
      visitor(advance, after);
      advance = after;
    }
  }
}

bool IsFiniteWordBreakMetric(double value) noexcept {
  return std::isfinite(value);
}

bool PreferWordExpansionBreak(const std::vector<RichSeg>& currentLine,
                              const std::vector<RichSeg>& lineWithToken, double widthWithoutToken,
                              double widthWithToken, double maximumWidth) {
  const double slack = maximumWidth - widthWithoutToken;
  const double overflow = widthWithToken - maximumWidth;
  // A token that fits, or a line that is already too wide, leaves nothing to choose and gives
  // false.
  if (!IsFiniteWordBreakMetric(slack) || !IsFiniteWordBreakMetric(overflow) || slack < 0 || overflow <= 0)
    return false;
  bool hasText = false;
  for (const RichSeg& segment : currentLine) hasText = hasText || !segment.Text().empty();
  if (!hasText) return false;
  if (slack == 0) return true;
  double expansion = 0;
  for (std::size_t i = WordCompressionStart(currentLine); i < currentLine.size(); ++i)
    expansion += WordPreferredExpansionCapacity(currentLine[i]);
  const double compression = MeasureWordCompressionCapacity(lineWithToken);
  // Both capacities are divisors below, so zero must not get past this point.
  if (!(std::isfinite(expansion) && expansion > 0 && std::isfinite(compression) && compression > 0))
    return false;
  const double slackRatio = slack / expansion;
  const double overflowRatio = overflow / compression;
  // A tiny capacity can still push a quotient to infinity.
  if (!std::isfinite(slackRatio) || !std::isfinite(overflowRatio)) return false;
  return slackRatio <= overflowRatio;
}

}  // namespace marlune::pdf
