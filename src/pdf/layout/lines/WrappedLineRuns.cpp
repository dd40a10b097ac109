/*
 * Turns lines that are already wrapped back into text runs that can be wrapped again, as the list
 * flow does when the rest of an item enters a column of another width. The line walk decides which
 * spaces, tabs and breaks to restore and hands each piece to a builder that copies the segment's
 * style. Text, tabs, spaces and hard breaks go through the same text builder, so a style property
 * added there reaches them all. Runs are appended in reading order, and the input lines stay
 * unchanged.
 */
#include "pdf/layout/lines/WrappedLineRuns.h"

#include <algorithm>
#include <utility>

#include "core/text/Utf.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/model/forms/PdfInlineFormField.h"

namespace marlune::pdf {

namespace {

// Scales the length of one point, so fractions of a point survive: 1.5 points become 19050 EMU.
core::OfficeLength PointsToLength(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// The sign is tested before the cast, since a negative index would wrap to a huge unsigned value.
bool HasSeparatorAt(const RichLine& line, std::size_t index) {
  return std::any_of(line.SeparatorPositions.begin(), line.SeparatorPositions.end(),
                     [index](const RichLineSeparatorPosition& position) {
                       return position.SegmentIndex >= 0 &&
                              static_cast<std::size_t>(position.SegmentIndex) == index;
                     });
}

}  // namespace

PdfTextRunPtr BuildTextRunFromWrappedSegment(std::u16string_view text, const RichSeg& segment, bool withTab,
                                             bool withFootnoteReference) {
  const RichSegFields& f = segment.Fields();
  PdfTextRunParameters p;
  p.text = text;
  p.bold = f.Bold;
  p.italic = f.Italic;
  p.underlineStyle = f.UnderlineStyle;
  p.strikeStyle = f.StrikeStyle;
  p.color = f.Color;
  const RichSegExtras& extras = f.ExtrasOrNone();
  p.backgroundColor = extras.BackgroundColor;
  p.decorationColor = f.DecorationColor;
  p.standardFont = f.Font;
  if (f.NamedFont) p.fontFamily = core::text::Utf8ToUtf16(f.NamedFont->FamilyName());
  // A size of zero or less is not passed on, which leaves the parameter at its default.
  if (f.FontSize > 0) p.fontSize = PointsToLength(f.FontSize);
  p.baseline = f.Baseline;
  p.linkUri = extras.LinkUri;
  p.linkDestinationName = extras.LinkDestinationName;
  p.linkContents = extras.LinkContents;
  // Null without the tab flag as well as without a source tab, so the relative tab step below
  // applies to tab runs only.
  const PdfTextRun* tabRun = withTab ? segment.SourceTabRun.get() : nullptr;
  if (withTab) {
    p.tabLeader = tabRun ? tabRun->TabLeader() : f.TabLeader;
    p.tabAlignment = tabRun ? tabRun->TabAlignment() : f.TabAlignment;
  }
  // From here on each step replaces the run with the one its With call returns; a result that is
  // not assigned back would be lost.
  PdfTextRunPtr run = PdfTextRun::Create(p);
  // The rebuilt text still shows its field: the same object, so its pieces
  // stay one field. A tab before the text is no part of it.
  if (extras.FormField && !withTab) run = run->WithFormField(extras.FormField);
  if (tabRun && tabRun->IsRelativeTab()) run = run->WithRelativeTabOf(*tabRun);
  if (HasRichTextSpacing(f.HorizontalTextScaling, f.CharacterSpacing))
    run = run->WithHorizontalTextScaling(f.HorizontalTextScaling)
              ->WithCharacterSpacing(PointsToLength(f.CharacterSpacing));
  // Compared by value, so a separate settings object equal to the default adds nothing to the run.
  if (f.FeatureSettings && !(*f.FeatureSettings == *core::text::OfficeTextFeatureSettings::Default()))
    run = run->WithFeatureSettings(f.FeatureSettings);
  if (f.TextDirection != core::text::OfficeTextDirection::Auto) run = run->WithTextDirection(f.TextDirection);
  run = run->WithLineBoxFlags(f.ContributesLineBoxDescent, f.IsLineBoxStrut);
  // Only the run of the segment's own text cites its note, never the spaces
  // or tabs rebuilt around it.
  if (withFootnoteReference && extras.FootnoteReference && text == segment.Text())
    run = run->WithFootnoteReference(extras.FootnoteReference);
  return run;
}

PdfTextRunPtr BuildInlineRunFromWrappedSegment(const RichSeg& segment) {
  const std::shared_ptr<const PdfInlineElement>& element = segment.Fields().InlineElement;
  // A null element or one of another type makes the cast null, so both special cases fall through
  // to the plain inline run.
  const auto* box = dynamic_cast<const PdfInlineBox*>(element.get());
  if (box && box->SourceRule()) {
    // The style only measures the rule, and an empty text could carry no link.
    return PdfTextRun::Inline(box->SourceRule(),
                              BuildTextRunFromWrappedSegment(u"", segment.WithoutLink(), false, true));
  }
  // A check box keeps the run that sizes its box by its line metrics.
  const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(element.get());
  PdfTextRunPtr run = widget && widget->SourceRun() ? PdfTextRun::Inline(element, widget->SourceRun())
                                                    : std::make_shared<PdfTextRun>(element, nullptr);
  const RichSegExtras& extras = segment.Fields().ExtrasOrNone();
  if (extras.FormField) run = run->WithFormField(extras.FormField);
  return run;
}

void AppendPreservedSpaceRuns(std::vector<PdfTextRunPtr>& runs, const RichSeg& segment) {
  // The link-free copy is held in a local because the fields read below belong to it.
  const RichSeg plain = segment.WithoutLink();
  const RichSegFields& f = plain.Fields();
  if (f.LeadingSpaceCount > 0)
    runs.push_back(BuildTextRunFromWrappedSegment(
        std::u16string(static_cast<std::size_t>(f.LeadingSpaceCount), u' '), plain, false));
  if (f.LeadingSpaceRemainder > 0.001) {
    RichSegFields spaced = f;
    // The difference between remainder and unit goes into the character spacing. With a unit of 3,
    // a remainder of 1.2 and no spacing of its own, the spacing becomes -1.8, so a space that
    // advances 3 advances 1.2.
    spaced.CharacterSpacing = f.CharacterSpacing + f.LeadingSpaceRemainder - f.LeadingSpaceUnit;
    runs.push_back(BuildTextRunFromWrappedSegment(u" ", RichSeg(std::move(spaced)), false));
  }
}

std::vector<PdfTextRunPtr> BuildTextRunsFromWrappedLines(const std::vector<RichLine>& lines,
                                                         std::size_t first, std::size_t count) {
  std::vector<PdfTextRunPtr> runs;
  if (first >= lines.size()) return runs;
  // Limits the count before adding it, so a huge count cannot overflow: with 10 lines, first 7 and
  // count 5, the end is 10. The return above keeps the subtraction from wrapping.
  const std::size_t end = first + std::min(count, lines.size() - first);
  for (std::size_t i = first; i < end; ++i) {
    const std::vector<RichSeg>& segments = lines[i].Segments;
    for (std::size_t k = 0; k < segments.size(); ++k) {
      const RichSeg& segment = segments[k];
      const RichSegFields& f = segment.Fields();
      // A space absorbed between two segments of the line comes back.
      if (k > 0 && !f.LeadingSpace && segments[k - 1].Fields().EndsWithTextSeparator &&
          HasSeparatorAt(lines[i], k))
        runs.push_back(BuildTextRunFromWrappedSegment(u" ", segments[k - 1].WithoutLink(), false));
      // A leading tab takes precedence over leading spaces, so a segment never gets both.
      if (f.LeadingIsTab)
        runs.push_back(BuildTextRunFromWrappedSegment(u"\t", segment.WithoutLink(), true));
      else if (f.LeadingSpace)
        AppendPreservedSpaceRuns(runs, segment);
      // An inline element replaces the segment's text. An empty segment still gives a run when it
      // is a strut or cites a note, as skipping it would lose both.
      if (f.InlineElement)
        runs.push_back(BuildInlineRunFromWrappedSegment(segment));
      else if (!segment.Text().empty() || f.IsLineBoxStrut || f.ExtrasOrNone().FootnoteReference)
        runs.push_back(BuildTextRunFromWrappedSegment(segment.Text(), segment, false, true));
    }
    // A hard break is written even after the last line of the range, while the joins below stand
    // only between two lines. Lines "ab" and "cd" give "ab", " ", "cd" after a word separator, but
    // "ab", "cd" when the break fell inside a word.
    if (!segments.empty() && segments.back().Fields().EndsWithHardBreak) {
      runs.push_back(BuildTextRunFromWrappedSegment(u"\n", segments.back(), false));
    } else if (i + 1 < end) {
      // A line that ended inside a word runs on into the next one; an empty
      // line stays a line of its own.
      if (segments.empty())
        runs.push_back(PdfTextRun::LineBreak());
      else if (segments.back().Fields().EndsWithTextSeparator || segments.back().Fields().EndsAtDroppedSpaces)
        runs.push_back(BuildTextRunFromWrappedSegment(u" ", segments.back().WithoutLink(), false));
    }
  }
  return runs;
}

}  // namespace marlune::pdf
