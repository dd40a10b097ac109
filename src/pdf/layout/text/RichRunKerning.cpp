#include "pdf/layout/text/RichRunKerning.h"

#include <utility>

#include "core/Errors.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {

namespace {

bool IsSpaceOrControl(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u2028' ||
         c == u'\u2029' || c < 32 || (c >= 127 && c <= 159) || (c >= 0x2000 && c <= 0x200A) ||
         c == u'\u3000' || c == u'\u205F' || c == u'\u1680';
}

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// The last and the first scalar of a text, a surrogate pair counting as one.
std::u16string_view LastScalar(std::u16string_view text) {
  const std::size_t n = text.size();
  if (n >= 2 && IsLow(text[n - 1]) && IsHigh(text[n - 2])) return text.substr(n - 2);
  return text.substr(n - 1);
}
std::u16string_view FirstScalar(std::u16string_view text) {
  if (text.size() >= 2 && IsHigh(text[0]) && IsLow(text[1])) return text.substr(0, 2);
  return text.substr(0, 1);
}

bool SameNamedFace(const RichSeg& a, const RichSeg& b) {
  return a.Fields().NamedFont == b.Fields().NamedFont;
}

bool SameFeatures(const RichSeg& a, const RichSeg& b) {
  const auto& x = a.Fields().FeatureSettings;
  const auto& y = b.Fields().FeatureSettings;
  return x == y || (x && y && *x == *y);
}

RichTextMeasureRequest MeasureRequestFor(const RichSeg& segment, std::u16string_view text,
                                         PdfCreateOptions* options) {
  RichTextMeasureRequest request = SegmentMeasureRequest(segment, text, options);
  request.PreserveGlyphs = segment.Fields().PreservesPaintedGlyphs;
  return request;
}

}  // namespace

bool HasKerningFeature(const RichSeg& segment) {
  const auto& features = segment.Fields().FeatureSettings;
  if (!features) return false;
  const auto value = features->TryGetValue("kern");
  return value && *value > 0;
}

bool HasRichTextSpacing(double horizontalScaling, double characterSpacing) noexcept {
  return horizontalScaling != 100 || characterSpacing != 0;
}

void RichRunKerning::SpendWork(std::int64_t amount) {
  if (kWorkBudget - work_ < amount)
    throw core::InvalidDataError("PDF text layout exceeds the cross-run kerning work limit.");
  work_ += amount;
}

bool RichRunKerning::Compatible(const RichSeg& a, const RichSeg& b) {
  if (!options_) return false;
  const RichSegFields& x = a.Fields();
  const RichSegFields& y = b.Fields();
  if (x.PreservesPaintedGlyphs || y.PreservesPaintedGlyphs) return false;
  if (x.EndsWithHardBreak || x.EndsWithTextSeparator || y.LeadingSpace || y.LeadingIsTab) return false;
  if (a.Text().empty() || b.Text().empty()) return false;
  if (IsSpaceOrControl(a.Text().back()) || IsSpaceOrControl(b.Text().front())) return false;
  if (x.Font != y.Font || !SameNamedFace(a, b)) return false;
  if (x.FontSize != y.FontSize || x.Baseline != y.Baseline ||
      x.HorizontalTextScaling != y.HorizontalTextScaling || x.CharacterSpacing != y.CharacterSpacing)
    return false;
  if (x.FontSizeScale != 1 || y.FontSizeScale != 1 || !SameFeatures(a, b) || !HasKerningFeature(a))
    return false;
  using core::text::OfficeTextDirection;
  if (x.TextDirection != OfficeTextDirection::Auto && x.TextDirection != OfficeTextDirection::LeftToRight)
    return false;
  if (y.TextDirection != OfficeTextDirection::Auto && y.TextDirection != OfficeTextDirection::LeftToRight)
    return false;
  SpendWork(static_cast<std::int64_t>(a.Text().size() + b.Text().size()));
  using Shaping = core::text::IOfficeTextShapingProvider;
  return !Shaping::RequiresComplexLayout(a.Text()) && !Shaping::RequiresComplexLayout(b.Text());
}

bool RichRunKerning::HasEmbeddedProgram(const RichSeg& segment) {
  const RichSegFields& f = segment.Fields();
  // A named face kerns only through its own program: the standard face's
  // program does not stand in for it.
  if (f.NamedFont) return options_->TryGetNamedFontProgram(*f.NamedFont) != nullptr;
  return options_->TryGetEmbeddedStandardFontProgram(f.Font) != nullptr;
}

double RichRunKerning::JoinKerning(const RichSeg& a, const RichSeg& b) {
  const std::u16string_view left = LastScalar(a.Text());
  const std::u16string_view right = FirstScalar(b.Text());
  std::u16string pair(left);
  pair += right;
  const double joined = MeasureRichText(MeasureRequestFor(a, pair, options_));
  return joined - MeasureRichText(MeasureRequestFor(a, left, options_)) -
         MeasureRichText(MeasureRequestFor(b, right, options_));
}

double RichRunKerning::PositionSpan(std::span<RichSeg> span, bool apply) {
  // Standard faces without a program are encoded without a glyph run: their
  // joins stay unkerned, as the painter sets them.
  if (!HasEmbeddedProgram(span.front())) return 0;
  SpendWork(static_cast<std::int64_t>(span.size()));
  double total = 0;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const double adjustment = i + 1 < span.size() ? JoinKerning(span[i], span[i + 1]) : 0;
    SpendWork(2);
    if (apply) span[i].KerningAdjustment = adjustment;
    total += adjustment;
  }
  return total;
}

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

double RichRunKerning::GetAdjustment(std::span<const RichSeg> segments) {
  if (segments.size() < 2) return 0;
  bool any = false;
  for (const RichSeg& segment : segments) any = any || HasKerningFeature(segment);
  if (!any) return 0;
  std::vector<RichSeg> copy(segments.begin(), segments.end());
  return PositionSpans(copy, false);
}

double RichRunKerning::MeasureJoin(std::span<const RichSeg> left, std::span<const RichSeg> right) {
  if (left.empty() || right.empty() || !Compatible(left.back(), right.front())) return 0;
  SpendWork(static_cast<std::int64_t>(left.size() + right.size()));
  std::vector<RichSeg> joined(left.begin(), left.end());
  joined.insert(joined.end(), right.begin(), right.end());
  return GetAdjustment(joined) - GetAdjustment(left) - GetAdjustment(right);
}

double RichRunKerning::MeasureBoundary(std::span<const RichSeg> line, const RichSeg* next) {
  if (!next || line.empty() || !Compatible(line.back(), *next)) return 0;
  std::size_t start = line.size() - 1;
  while (start > 0 && Compatible(line[start - 1], line[start])) --start;
  SpendWork(static_cast<std::int64_t>(line.size() - start));
  return MeasureJoin(line.subspan(start), std::span<const RichSeg>(next, 1));
}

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
  if (options) fields.NamedFont = NamedFaceForRun(run, options);
  fields.LeadingSpaceJustifiable = true;
  fields.LeadingSpaceCount = 1;
  fields.FontSizeScale = 1;
  fields.ContributesLineBoxDescent = true;
  fields.Width = 0;
  return RichSeg(std::move(fields));
}

}  // namespace marlune::pdf
