/*
 * Joins neighbouring text runs of a cell that would be drawn alike, so that text split over
 * several source runs becomes one. The list function feeds each run to the append function, which
 * asks the merge test about the list's last run only. Runs are therefore never reordered, and a
 * run that differs keeps those on both sides of it apart.
 */
#include "convert/tables/cells/NativeCellTextRuns.h"

#include <optional>
#include <string>

#include "convert/lists/NativeListStyle.h"
#include "convert/runs/NativeRunFormatEquality.h"

namespace marlune::convert {

namespace {

// An unset size stays unset instead of becoming 0, so the comparison can tell "no size given" from
// a real size.
std::optional<double> Points(const std::optional<core::OfficeLength>& length) {
  return length ? std::optional(length->ToPoints()) : std::nullopt;
}

// The text is compared as a whole: a run that is just a tab or a line break stays on its own.
bool IsPlainText(const pdf::PdfTextRun& run) {
  return !run.InlineElement() && !run.LinkUri() && !run.LinkDestinationName() && !run.FootnoteReference() &&
         run.TabLeader() == pdf::PdfTabLeaderStyle::None &&
         run.TabAlignment() == pdf::PdfTabAlignment::Left && run.Text() != u"\n" && run.Text() != u"\t";
}

// What the joined run keeps from the first one and so must not differ: its
// direction, placement, line-box role and fallback face, and the colour its
// lines are drawn in.
bool SameLayoutRole(const pdf::PdfTextRun& a, const pdf::PdfTextRun& b) {
  return a.TextDirection() == b.TextDirection() && a.HorizontalOffset() == b.HorizontalOffset() &&
         a.ContributesLineBoxDescent() == b.ContributesLineBoxDescent() && !a.IsLineBoxStrut() &&
         !b.IsLineBoxStrut() && !a.IsRelativeTab() && !b.IsRelativeTab() &&
         a.PreservePaintedGlyphs() == b.PreservePaintedGlyphs() &&
         a.FallbackCandidate() == b.FallbackCandidate() && a.DecorationColor() == b.DecorationColor();
}

}  // namespace

bool CanMergeNativeCellTextRuns(const pdf::PdfTextRun& a, const pdf::PdfTextRun& b) {
  return IsPlainText(a) && IsPlainText(b) && a.FormField() == b.FormField() && a.Bold() == b.Bold() &&
         a.Italic() == b.Italic() && a.UnderlineStyle() == b.UnderlineStyle() &&
         a.StrikeStyle() == b.StrikeStyle() &&
         NullableDoubleEquals(Points(a.FontSize()), Points(b.FontSize())) &&
         a.StandardFont() == b.StandardFont() && SameNativeFontFamily(a.FontFamily(), b.FontFamily()) &&
         a.Baseline() == b.Baseline() && a.HorizontalTextScaling() == b.HorizontalTextScaling() &&
         a.CharacterSpacing().ToPoints() == b.CharacterSpacing().ToPoints() &&
         SameNativeFeatureSettings(a.FeatureSettings(), b.FeatureSettings()) && a.Color() == b.Color() &&
         a.BackgroundColor() == b.BackgroundColor() && SameLayoutRole(a, b);
}

void AddOrMergeNativeCellTextRun(pdf::PdfRunList& runs, const pdf::PdfTextRunPtr& run) {
  // A null run is dropped, so the runs before and after it can still join.
  if (!run) return;
  if (runs.empty() || !runs.back() || !CanMergeNativeCellTextRuns(*runs.back(), *run)) {
    runs.push_back(run);
    return;
  }
  const pdf::PdfTextRun& last = *runs.back();
  // WithText gives a new run and the list's pointer is replaced; the old run, which the source
  // list may share, keeps its text. Plain "a" and "b" followed by a bold "c" end as "ab" and "c".
  runs.back() = last.WithText(last.Text() + run->Text());
}

pdf::PdfRunList MergeNativeCellTextRuns(const pdf::PdfRunList& runs) {
  pdf::PdfRunList merged;
  merged.reserve(runs.size());
  for (const pdf::PdfTextRunPtr& run : runs) AddOrMergeNativeCellTextRun(merged, run);
  return merged;
}

}  // namespace marlune::convert
