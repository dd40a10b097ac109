/*
 * Kerns glyph pairs that meet where one segment ends and the next begins. PositionSpans cuts a
 * segment list into maximal runs of compatible neighbours, PositionSpan fetches the font and the
 * encoded commands of such a run, and KernSpan positions its glyphs as one sequence. The measuring
 * methods work on copies and return only differences in points, while applying writes the same
 * results into the caller's segments. Fonts, commands and span results are cached, and a shared
 * work count limits the effort by throwing.
 */
#include "pdf/layout/text/RichRunKerning.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/PdfFontUnitLayoutMetrics.h"
#include "core/io/CheckedArithmetic.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/glyphs/TextShowProgramEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/RunKerningFont.h"
#include "pdf/layout/text/ShapingLanguage.h"

namespace marlune::pdf {

namespace {

// Glyphs across white space or a control are not a kerning pair. In ASCII
// these are the controls and the space, tested without a property look-up.
bool IsSpaceOrControl(char16_t c) {
  // Above ASCII the range U+0080 to U+009F is rejected directly, so U+0085 needs no look-up, while
  // U+00A0 and higher are left to the property test.
  if (c < 0x80) return c <= u' ' || c == 0x7F;
  return c <= 0x9F || core::text::IsWhiteSpace(c);
}

// Named faces match by family key and style, not by the name they were
// registered under.
bool SameNamedFace(const RichSeg& a, const RichSeg& b) {
  return a.Fields().NamedFont == b.Fields().NamedFont;
}

// Two nulls are equal through the pointer test, a null and a set are different, and two separate
// objects are compared by their contents.
bool SameFeatures(const PdfTextRun::FeatureSettingsPtr& x, const PdfTextRun::FeatureSettingsPtr& y) {
  return x == y || (x && y && *x == *y);
}

bool SameFeatures(const RichSeg& a, const RichSeg& b) {
  return SameFeatures(a.Fields().FeatureSettings, b.Fields().FeatureSettings);
}

// Advances from font data are summed with an overflow check, like byte
// counts (core::CheckedAdd).
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  return sum;
}

std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b) {
  std::int32_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference))
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  return difference;
}

// Auto passes here without a look at the text, which Compatible tests for complex layout
// separately.
bool IsLeftToRight(core::text::OfficeTextDirection direction) {
  return direction == core::text::OfficeTextDirection::Auto ||
         direction == core::text::OfficeTextDirection::LeftToRight;
}

// The code point of the text at a glyph's cluster, a surrogate pair counting
// as one; the glyph's own beyond the text.
char32_t CodePointAt(std::u16string_view text, const core::fonts::PdfGlyphInfo& glyph) {
  if (glyph.Cluster < 0 || static_cast<std::size_t>(glyph.Cluster) >= text.size())
    return static_cast<char32_t>(glyph.CodePoint);
  auto at = static_cast<std::size_t>(glyph.Cluster);
  UChar32 scalar = 0;
  // U16_NEXT moves only the local index. With D83D DE00 at cluster 2 it gives U+1F600, and an
  // unpaired surrogate comes back as itself.
  U16_NEXT(text.data(), at, text.size(), scalar);
  return static_cast<char32_t>(scalar);
}

// The command the kerned glyphs are shown with: the replaced command's
// scale, tracking, pins and flags, its total advance moved by the glyphs'
// change.
std::shared_ptr<const core::fonts::PdfTextShowCommand> KernedCommand(
    const core::fonts::PdfTextShowCommand& command, const core::fonts::PdfGlyphList& glyphs,
    std::int32_t delta1000) {
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.FontMetricScale = command.FontMetricScale();
  settings.GlyphCount = static_cast<std::int32_t>(glyphs->size());
  settings.Glyphs = glyphs;
  // One glyph with positioning puts the whole list into PositionedGlyphs, since the list is shared
  // and not filtered. Without any, that setting stays unset.
  const bool positioned =
      std::any_of(glyphs->begin(), glyphs->end(),
                  [](const core::fonts::PdfGlyphInfo& glyph) { return glyph.HasPositioning(); });
  if (positioned) settings.PositionedGlyphs = glyphs;
  if (command.ClusterGlyphs()) settings.ClusterGlyphs = glyphs;
  settings.ActualText = command.ActualText();
  // The total moves by the same amount as the sum of the glyph advances: 1200 with a change of -40
  // becomes 1160. A command without a total stays without one.
  if (command.AdvanceWidth1000()) settings.AdvanceWidth1000 = *command.AdvanceWidth1000() + delta1000;
  settings.Tracking = command.Tracking();
  settings.TrackingBoundaries = command.TrackingBoundaries();
  settings.TrackingUnitsPerEm = command.TrackingUnitsPerEm();
  settings.ReverseTracking = command.ReverseTracking();
  settings.TextPins = command.TextPins();
  settings.IsReversedRun = command.IsReversedRun();
  settings.ScalarBidiOrder = command.ScalarBidiOrder();
  return std::make_shared<const core::fonts::PdfTextShowCommand>(std::nullopt, std::move(settings));
}

}  // namespace

// Kerning across segments has to be switched on: missing features, a missing "kern" entry and a
// value of 0 all count as off.
bool HasKerningFeature(const RichSeg& segment) {
  const auto& features = segment.Fields().FeatureSettings;
  if (!features) return false;
  const auto value = features->TryGetValue("kern");
  return value && *value > 0;
}

bool HasRichTextSpacing(double horizontalScaling, double characterSpacing) noexcept {
  return horizontalScaling != 100 || characterSpacing != 0;
}

// The language is read once and is not part of any cache key, so it must hold for the object's
// whole life. With null options Compatible refuses each pair, which keeps the methods that
// dereference the options from being reached.
RichRunKerning::RichRunKerning(PdfCreateOptions* options) : options_(options) {
  if (options_) language_ = ShapingLanguageOf(*options_);
}

// The test subtracts instead of adding, so a huge amount cannot overflow the count. With 999,990
// units spent, 10 more are accepted and 11 throw, leaving the count as it was.
void RichRunKerning::SpendWork(std::int64_t amount) {
  if (kWorkBudget - work_ < amount)
    throw core::InvalidDataError("PDF text layout exceeds the cross-run kerning work limit.");
  work_ += amount;
}

// The order of the arguments matters: the left segment is judged by how it ends, the right one by
// how it begins. The cheap tests come first, so only a pair that passes them is charged for
// reading its texts.
bool RichRunKerning::Compatible(const RichSeg& a, const RichSeg& b) {
  if (!options_) return false;
  const RichSegFields& x = a.Fields();
  const RichSegFields& y = b.Fields();
  if (x.InlineElement || y.InlineElement || x.PreservesPaintedGlyphs || y.PreservesPaintedGlyphs)
    return false;
  if (x.EndsWithHardBreak || x.EndsWithTextSeparator || y.LeadingSpace || y.LeadingIsTab) return false;
  // This must stay ahead of the next test, because back() and front() are undefined on an empty
  // view. An empty segment therefore also ends a span.
  if (a.Text().empty() || b.Text().empty()) return false;
  if (IsSpaceOrControl(a.Text().back()) || IsSpaceOrControl(b.Text().front())) return false;
  if (x.Font != y.Font || !SameNamedFace(a, b)) return false;
  if (x.FontSize != y.FontSize || x.Baseline != y.Baseline ||
      x.HorizontalTextScaling != y.HorizontalTextScaling || x.CharacterSpacing != y.CharacterSpacing)
    return false;
  // The features are known to be equal once this point is passed, so asking the left segment for
  // "kern" answers for both.
  if (x.FontSizeScale != 1 || y.FontSizeScale != 1 || !SameFeatures(a, b) || !HasKerningFeature(a))
    return false;
  if (!IsLeftToRight(x.TextDirection) || !IsLeftToRight(y.TextDirection)) return false;
  // Another shaper positions glyphs its own way.
  if (options_->TextShapingProvider) return false;
  // The charge comes before the scan it pays for: texts of 5 and 3 code units cost 8. Repeated
  // questions about one pair are charged again, as the answer is not cached.
  SpendWork(static_cast<std::int64_t>(a.Text().size() + b.Text().size()));
  using Shaping = core::text::IOfficeTextShapingProvider;
  return !Shaping::RequiresComplexLayout(a.Text()) && !Shaping::RequiresComplexLayout(b.Text());
}

// A named face kerns only through its own program: the standard face's
// program does not stand in for it. The answer is kept, absence included.
const RichRunKerning::FontEntry& RichRunKerning::FontFor(const RichSeg& segment) {
  // The returned reference points into a vector that grows here, so it must not be held across
  // another call of this method. PositionSpan keeps one while it encodes and kerns, and neither of
  // those steps comes back here.
  const RichSegFields& f = segment.Fields();
  for (const FontEntry& entry : fonts_)
    if (entry.Font == f.Font && entry.NamedFont == f.NamedFont) return entry;
  FontEntry entry;
  entry.Font = f.Font;
  entry.NamedFont = f.NamedFont;
  entry.Program = f.NamedFont ? options_->TryGetNamedFontProgram(*f.NamedFont)
                              : options_->TryGetEmbeddedStandardFontProgram(f.Font);
  // Kerning stays null exactly when there is no program, which is why PositionSpan can test it
  // alone before using both.
  if (entry.Program) entry.Kerning = std::make_shared<const RunKerningFont>(entry.Program->ParsedFont());
  fonts_.push_back(std::move(entry));
  return fonts_.back();
}

// Looks the text up first and then searches its few styles one by one. Font size, baseline and
// character spacing are not compared because the request does not carry them, so segments that
// differ only in these share a command. The program needs no comparison either, as it follows from
// the face.
std::shared_ptr<const core::fonts::PdfPreparedTextShow> RichRunKerning::CommandFor(
    const RichSeg& segment, core::fonts::PdfTrueTypeFontProgram& program) {
  const RichSegFields& f = segment.Fields();
  std::vector<CommandEntry>& entries = commands_[std::u16string(segment.Text())];
  for (const CommandEntry& entry : entries) {
    if (entry.Font == f.Font && entry.NamedFont == f.NamedFont &&
        entry.PreservesPaintedGlyphs == f.PreservesPaintedGlyphs &&
        entry.HorizontalTextScaling == f.HorizontalTextScaling && entry.FontSizeScale == f.FontSizeScale &&
        entry.TextDirection == f.TextDirection && SameFeatures(entry.FeatureSettings, f.FeatureSettings))
      return entry.Command;
  }
  TextShowRequest show;
  show.Text = segment.Text();
  show.Font = f.Font;
  show.PreservePaintedGlyphs = f.PreservesPaintedGlyphs;
  show.HorizontalScaling = f.HorizontalTextScaling;
  show.FontMetricScale = f.FontSizeScale;
  show.Direction = f.TextDirection;
  show.Features = f.FeatureSettings;
  show.Options = options_;
  show.Language = &language_;
  show.NamedFace = f.NamedFont ? &*f.NamedFont : nullptr;
  // The stripped view may refer to this buffer, so the buffer has to live as long as the view is
  // used.
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(show.Text, storage);
  // Made ahead of painting: the glyphs are recorded only when shown.
  std::shared_ptr<const core::fonts::PdfPreparedTextShow> command =
      text.empty()
          ? nullptr
          : PrepareProgramTextShowCommand(text, show, EffectiveTextShowFeatures(show), language_, program);
  // Commands without glyphs are turned into null here, so KernSpan can dereference the command and
  // its glyph list without testing them again.
  if (command &&
      (!command->Command() || !command->Command()->Glyphs() || command->Command()->Glyphs()->empty()))
    command = nullptr;
  // Null is stored as well, so a text that gives no glyph run is not encoded a second time in the
  // same style.
  entries.push_back({f.Font, f.NamedFont, f.PreservesPaintedGlyphs, f.HorizontalTextScaling, f.FontSizeScale,
                     f.TextDirection, f.FeatureSettings, command});
  return command;
}

// Works in two passes: the first gathers glyph ids and code points over the whole span, the second
// hands the font's answers back segment by segment. It needs one non-null command per segment, in
// the same order.
RichRunKerning::SpanKerning RichRunKerning::KernSpan(
    std::span<const RichSeg> span,
    const std::vector<std::shared_ptr<const core::fonts::PdfPreparedTextShow>>& commands,
    const RunKerningFont& font) {
  SpanKerning result;
  // The lists are sized before anything can return, so callers may index them by segment even when
  // the font has no kerning to give. That result is zeros and nulls, and it is cached like any
  // other.
  result.Adjustments.assign(span.size(), 0);
  result.Deltas1000.assign(span.size(), 0);
  result.KernedGlyphs.assign(span.size(), nullptr);
  // The glyphs of the whole span, each with the code point it stands for.
  std::vector<std::int32_t> glyphIds;
  std::vector<char32_t> codePoints;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const std::vector<core::fonts::PdfGlyphInfo>& glyphs = *commands[i]->Command()->Glyphs();
    SpendWork(static_cast<std::int64_t>(glyphs.size()));
    std::u16string storage;
    // Clusters count positions in the text that was encoded, which had its zero-width spaces
    // removed. Indexing the segment's own text would shift each code point after such a space.
    const std::u16string_view text = WithoutZeroWidthSpaces(span[i].Text(), storage);
    for (const core::fonts::PdfGlyphInfo& glyph : glyphs) {
      glyphIds.push_back(glyph.GlyphId);
      codePoints.push_back(CodePointAt(text, glyph));
    }
  }
  SpendWork(static_cast<std::int64_t>(glyphIds.size()));
  const auto kerning = font.Position(glyphIds, codePoints, language_);
  if (!kerning) return result;

  // This index runs on across segments and must advance once per glyph, in the order the first
  // pass collected them.
  std::size_t at = 0;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const RichSegFields& f = span[i].Fields();
    const core::fonts::PdfTextShowCommand& command = *commands[i]->Command();
    const std::vector<core::fonts::PdfGlyphInfo>& glyphs = *command.Glyphs();
    // The glyphs belong to a cached command that other segments may use, so the changes go into a
    // copy.
    std::vector<core::fonts::PdfGlyphInfo> kerned = glyphs;
    std::int32_t delta = 0;
    std::int64_t fontUnitAdvance = 0;
    bool changed = false;
    const auto scaling = static_cast<std::int32_t>(f.HorizontalTextScaling);
    for (core::fonts::PdfGlyphInfo& glyph : kerned) {
      const core::text::OfficeGlyphKerning& k = (*kerning)[at++];
      // Starting from the nominal advance replaces the kerning the encoder already applied instead
      // of adding to it. If a glyph of nominal 600 already stands at 580 and the font again gives
      // -20, the change is 0; a last glyph still at 600 that now gets -50 changes by -50.
      const std::int32_t advance = CheckedAdd(glyph.NominalAdvance1000, font.Scale(k.AdvanceDelta));
      const std::int32_t offset = font.Scale(k.Placement);
      delta = CheckedAdd(delta, CheckedSubtract(advance, glyph.Advance1000));
      // Movement is tracked apart from the sum, since changes of +10 and -10 cancel in the sum,
      // and an offset can move without touching any advance.
      changed = changed || advance != glyph.Advance1000 || offset != glyph.XOffset1000;
      glyph.Advance1000 = advance;
      glyph.XOffset1000 = offset;
      // A second sum is kept in font units, because rounding each glyph to thousandths first would
      // lose what font unit measuring is meant to keep.
      const std::int64_t units = core::CheckedAdd(static_cast<std::int64_t>(font.AdvanceWidth(glyph.GlyphId)),
                                                  static_cast<std::int64_t>(k.AdvanceDelta));
      fontUnitAdvance = core::CheckedAdd(fontUnitAdvance,
                                         core::fonts::PdfFontUnitLayoutMetrics::ScaleAdvance(units, scaling));
    }
    // Measured in font units where the breaker measures so, else as the
    // thousandths the glyphs are written in.
    const double delta1000 = options_->UseFontUnitMetrics && command.FontUnitLayoutAdvance()
                                 ? static_cast<double>(fontUnitAdvance) * 1000.0 / font.UnitsPerEm() -
                                       *command.FontUnitLayoutAdvance()
                                 : delta * f.HorizontalTextScaling / 100;
    // Turns thousandths of the effective size into points. A change of -50 at 80 percent scaling
    // is -40, which at an effective size of 12 gives -0.48 points.
    result.Adjustments[i] = delta1000 * EffectiveRichFontSize(f.Baseline, f.FontSize) / 1000;
    // Kept without the horizontal scaling, in the same unit as the glyph advances it was summed
    // from, because KernedCommand adds it to the command's advance.
    result.Deltas1000[i] = delta;
    if (changed)
      result.KernedGlyphs[i] =
          std::make_shared<const std::vector<core::fonts::PdfGlyphInfo>>(std::move(kerned));
    result.Total += result.Adjustments[i];
  }
  return result;
}

// Expects a non-empty span of compatible segments, so the face, size and baseline of the first one
// stand for the rest.
double RichRunKerning::PositionSpan(std::span<RichSeg> span, bool apply) {
  // Standard faces without a program are encoded without a glyph run: their
  // joins stay unkerned, as the painter sets them.
  const FontEntry& font = FontFor(span.front());
  if (!font.Kerning) return 0;
  SpendWork(static_cast<std::int64_t>(span.size()));
  std::vector<std::shared_ptr<const core::fonts::PdfPreparedTextShow>> commands;
  // Adjustments are in points and so depend on size and baseline. Face, features and scaling are
  // already settled by which cached command each segment got.
  SpanKey key;
  key.FontSize = span.front().Fields().FontSize;
  key.Baseline = span.front().Fields().Baseline;
  for (const RichSeg& segment : span) {
    commands.push_back(CommandFor(segment, *font.Program));
    // One segment without a glyph run gives up the whole span. Nothing has been written yet at
    // this point, so the segments stay as they were.
    if (!commands.back()) return 0;
    key.Commands.push_back(commands.back().get());
  }
  auto found = spans_.find(key);
  if (found == spans_.end()) found = spans_.emplace(key, KernSpan(span, commands, *font.Kerning)).first;
  const SpanKerning& kerning = found->second;
  if (apply) {
    for (std::size_t i = 0; i < span.size(); ++i) {
      // The value is assigned, not added, and is computed from the text rather than from earlier
      // prepared glyphs, so applying twice gives the same result.
      span[i].KerningAdjustment = kerning.Adjustments[i];
      if (!kerning.KernedGlyphs[i]) continue;
      span[i].PreparedGlyphs =
          KernedCommand(*commands[i]->Command(), kerning.KernedGlyphs[i], kerning.Deltas1000[i]);
      // The show stored beside the kerned glyphs is the unkerned one they were made from.
      span[i].PreparedShow = commands[i];
    }
  }
  return kerning.Total;
}

// With four segments of which the first three are compatible, the first pass positions 0 to 2 and
// the second finds segment 3 alone. A lone segment adds nothing and keeps its fields even when
// applying, because kerning inside one text is the encoder's work.
double RichRunKerning::PositionSpans(std::span<RichSeg> segments, bool apply) {
  double total = 0;
  std::size_t i = 0;
  while (i < segments.size()) {
    std::size_t j = i + 1;
    while (j < segments.size() && Compatible(segments[j - 1], segments[j])) ++j;
    if (j - i >= 2) total += PositionSpan(segments.subspan(i, j - i), apply);
    i = j;
  }
  return total;
}

// Returns the change against each segment encoded by itself, not a width. Lists that cannot kern
// leave before the copy, which is needed because PositionSpans takes segments it may write to.
double RichRunKerning::GetAdjustment(std::span<const RichSeg> segments) {
  if (segments.size() < 2) return 0;
  bool any = false;
  for (const RichSeg& segment : segments) any = any || HasKerningFeature(segment);
  if (!any) return 0;
  std::vector<RichSeg> copy(segments.begin(), segments.end());
  return PositionSpans(copy, false);
}

// Kerning inside either list is contained in the joined figure too and cancels out. If the joined
// list gives -1.2, the left -0.5 and the right 0, the join itself is worth -0.7 points.
double RichRunKerning::MeasureJoin(std::span<const RichSeg> left, std::span<const RichSeg> right) {
  if (left.empty() || right.empty() || !Compatible(left.back(), right.front())) return 0;
  SpendWork(static_cast<std::int64_t>(left.size() + right.size()));
  std::vector<RichSeg> joined(left.begin(), left.end());
  joined.insert(joined.end(), right.begin(), right.end());
  return GetAdjustment(joined) - GetAdjustment(left) - GetAdjustment(right);
}

// Walks back only to the last incompatible pair, since segments before it lie in another span. In
// a line of five that breaks between the second and third, only the last three are measured again.
double RichRunKerning::MeasureBoundary(std::span<const RichSeg> line, const RichSeg* next) {
  if (!next || line.empty() || !Compatible(line.back(), *next)) return 0;
  std::size_t start = line.size() - 1;
  while (start > 0 && Compatible(line[start - 1], line[start])) --start;
  SpendWork(static_cast<std::int64_t>(line.size() - start));
  return MeasureJoin(line.subspan(start), std::span<const RichSeg>(next, 1));
}

// Counts every join inside the word, unlike MeasureJoin, which leaves out what its two lists
// already had.
double RichRunKerning::MeasureWordAdjustment(const RichSeg& segment, std::span<const RichSeg> followers) {
  if (followers.empty()) return 0;
  bool any = HasKerningFeature(segment);
  for (const RichSeg& follower : followers) any = any || HasKerningFeature(follower);
  if (!any) return 0;
  SpendWork(static_cast<std::int64_t>(followers.size() + 1));
  std::vector<RichSeg> word;
  word.reserve(followers.size() + 1);
  word.push_back(segment);
  word.insert(word.end(), followers.begin(), followers.end());
  return GetAdjustment(word);
}

// Lets a text be tested and kerned against real segments before it is laid out. Features left null
// by the run are filled in by the segment's constructor.
RichSeg CreateRunKerningProbe(std::u16string text, const PdfTextRun& run, PdfStandardFont paragraphFont,
                              double defaultSize, PdfCreateOptions* options) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.Bold = run.Bold();
  fields.Italic = run.Italic();
  fields.Font = ResolveFontForRun(run, paragraphFont);
  fields.FontSize = run.FontSize() ? run.FontSize()->ToPoints() : defaultSize;
  fields.Baseline = run.Baseline();
  fields.FeatureSettings = run.FeatureSettings();
  fields.TextDirection = run.TextDirection();
  fields.HorizontalTextScaling = run.HorizontalTextScaling();
  fields.CharacterSpacing = run.CharacterSpacing().ToPoints();
  fields.PreservesPaintedGlyphs = run.PreservePaintedGlyphs();
  // The field the run's text shows stays with it; its colours, link and
  // note do not.
  if (run.FormField()) {
    auto extras = std::make_shared<RichSegExtras>();
    extras->FormField = run.FormField();
    fields.Extras = std::move(extras);
  }
  // Without options the probe keeps only its standard face, which does not match a segment with a
  // named one.
  if (options) fields.NamedFont = NamedFaceForRun(run, options);
  fields.LeadingSpaceJustifiable = true;
  fields.LeadingSpaceCount = 1;
  // Compatible refuses any other scale, so a different value would keep the probe from ever
  // kerning.
  fields.FontSizeScale = 1;
  fields.ContributesLineBoxDescent = true;
  fields.Width = 0;
  return RichSeg(std::move(fields));
}

}  // namespace marlune::pdf
