/*
 * Builds text segments and derives changed ones from them. A segment has two parts: its fields,
 * held either by itself or through a shared pointer and copied before a write, and layout results
 * stored directly on it. Methods that return a new segment copy the fields, change them and go
 * through Derive, which completes them and carries the layout results over. The remaining ones
 * change the segment in place.
 */
#include "pdf/layout/text/RichSeg.h"

#include <algorithm>
#include <utility>

namespace marlune::pdf {

// Returns null when there is nothing to hold, so plain text needs no allocation. Without withLink
// the link parts are left out, but a background, footnote or form field is still kept.
std::shared_ptr<const RichSegExtras> RichSegExtras::Of(const PdfTextRun& run, bool withLink) {
  const bool linked = withLink && (run.LinkUri() || run.LinkDestinationName() || run.LinkContents());
  if (!linked && !run.BackgroundColor() && !run.FootnoteReference() && !run.FormField()) return nullptr;
  auto extras = std::make_shared<RichSegExtras>();
  extras->BackgroundColor = run.BackgroundColor();
  extras->FootnoteReference = run.FootnoteReference();
  extras->FormField = run.FormField();
  if (linked) {
    extras->LinkUri = run.LinkUri();
    extras->LinkDestinationName = run.LinkDestinationName();
    extras->LinkContents = run.LinkContents();
  }
  return extras;
}

RichSeg::RichSeg(RichSegFields&& fields) : fields_(std::move(fields)) {
  Complete();
}

RichSeg::RichSeg(const RichSegFields& fields) : fields_(fields) {
  Complete();
}

// Runs for each segment built from fields, so the feature settings are not null afterwards. An
// underline or strike flag without a style becomes Single, while a style already chosen stays,
// which makes a second run on derived fields harmless.
void RichSeg::Complete() {
  RichSegFields& f = fields_.Own();
  if (!f.FeatureSettings) f.FeatureSettings = core::text::OfficeTextFeatureSettings::Default();
  if (f.UnderlineStyle == PdfUnderlineStyle::None && f.Underline)
    f.UnderlineStyle = PdfUnderlineStyle::Single;
  if (f.StrikeStyle == PdfStrikeStyle::None && f.Strike) f.StrikeStyle = PdfStrikeStyle::Single;
  f.LeadingSpaceCount = std::max(f.LeadingSpaceCount, 0);
}

RichSeg& RichSeg::ShareFields() {
  fields_.Share();
  return *this;
}

// Either own_ or shared_ holds the fields, and fields_ points at the one in use. It has to be set
// again here, as the old target is destroyed, and so references to the fields taken earlier end
// too.
void RichSeg::FieldsHolder::Share() {
  if (!own_) return;
  shared_ = std::make_shared<const RichSegFields>(std::move(*own_));
  own_.reset();
  fields_ = shared_.get();
}

RichSegFields& RichSeg::FieldsHolder::Own() {
  if (!own_) {
    // The copy is made before the shared pointer is let go, because this may be its last owner.
    // Other holders keep the old object and do not see the coming write.
    own_.emplace(*shared_);
    shared_.reset();
    fields_ = &*own_;
  }
  return *own_;
}

RichSeg& RichSeg::CopyLayoutMetadataFrom(const RichSeg& source) {
  PreparedGlyphs = source.PreparedGlyphs;
  PreparedShow = source.PreparedShow;
  KerningAdjustment = source.KerningAdjustment;
  LineAlignmentRise = source.LineAlignmentRise;
  SourceTabRun = source.SourceTabRun;
  JustificationExtra = source.JustificationExtra;
  WordCompressionPlan = source.WordCompressionPlan;
  JustificationPolicy = source.JustificationPolicy;
  FootnoteReferenceOrigin = source.FootnoteReferenceOrigin;
  const RichSegFields& from = source.Fields();
  const RichSegFields& to = Fields();
  // Comparing first keeps shared fields shared when there is nothing to change. After Own() the
  // reference taken above may point to a released object, so it is not used again.
  if (to.ContributesLineBoxDescent != from.ContributesLineBoxDescent ||
      to.IsLineBoxStrut != from.IsLineBoxStrut || to.PreservesPaintedGlyphs != from.PreservesPaintedGlyphs ||
      to.LeadingIsSpace != from.LeadingIsSpace) {
    RichSegFields& own = fields_.Own();
    own.ContributesLineBoxDescent = from.ContributesLineBoxDescent;
    own.IsLineBoxStrut = from.IsLineBoxStrut;
    own.PreservesPaintedGlyphs = from.PreservesPaintedGlyphs;
    own.LeadingIsSpace = from.LeadingIsSpace;
  }
  return *this;
}

RichSeg& RichSeg::WithSourceTabRun(PdfTextRunPtr run) {
  SourceTabRun = std::move(run);
  return *this;
}

RichSeg& RichSeg::WithFootnoteReferenceOrigin(const RichSeg& origin) {
  if (!Fields().ExtrasOrNone().FootnoteReference) return *this;
  // An origin that already names its own origin passes that one on, so repeated splitting leads
  // straight to the first segment instead of building a chain.
  FootnoteReferenceOrigin = origin.FootnoteReferenceOrigin ? origin.FootnoteReferenceOrigin
                                                           : std::make_shared<const RichSeg>(origin);
  return *this;
}

RichSeg& RichSeg::MarkEndsAtDroppedSpaces() {
  fields_.Own().EndsAtDroppedSpaces = true;
  return *this;
}

// The layout copy also overwrites the line box, painted glyph and leading space flags with those
// of this segment. A change to one of them in the passed fields would be lost, so it has to be
// made after this call.
RichSeg RichSeg::Derive(RichSegFields&& fields) const {
  RichSeg copy(std::move(fields));
  copy.CopyLayoutMetadataFrom(*this);
  return copy;
}

RichSeg RichSeg::WithTabPlacement(std::shared_ptr<const PdfTabStop> tabStop, double advance,
                                  PdfTabAlignment alignment, PdfTabLeaderStyle leader) const {
  RichSegFields fields = Fields();
  fields.LeadingIsTab = true;
  // A tab with no advance has no leading space but is still marked as a tab, and either mark is
  // enough to stop kerning across it.
  fields.LeadingSpace = advance > 0;
  fields.LeadingAdvance = advance;
  fields.TabStop = std::move(tabStop);
  fields.TabLeader = leader;
  fields.TabAlignment = alignment;
  fields.LeadingSpaceJustifiable = false;
  return Derive(std::move(fields));
}

RichSeg RichSeg::WithEndsWithHardBreak() const {
  RichSegFields fields = Fields();
  fields.EndsWithHardBreak = true;
  // A hard break is also a separator, but a separator alone does not set the hard break.
  fields.EndsWithTextSeparator = true;
  return Derive(std::move(fields));
}

RichSeg RichSeg::WithEndsWithTextSeparator() const {
  RichSegFields fields = Fields();
  fields.EndsWithTextSeparator = true;
  return Derive(std::move(fields));
}

RichSeg RichSeg::WithoutLink() const {
  RichSegFields fields = Fields();
  if (fields.Extras) {
    const RichSegExtras& extras = *fields.Extras;
    // The new extras are built completely before the assignment releases the old ones that the
    // reference reads from. When only link parts were present, the result is null.
    fields.Extras = extras.BackgroundColor || extras.FootnoteReference || extras.FormField
                        ? std::make_shared<const RichSegExtras>(RichSegExtras{
                              extras.BackgroundColor, {}, {}, {}, extras.FootnoteReference, extras.FormField})
                        : nullptr;
  }
  return Derive(std::move(fields));
}

RichSeg RichSeg::WithoutFootnoteReference() const {
  const RichSegExtras& extras = Fields().ExtrasOrNone();
  if (!extras.FootnoteReference) return *this;
  RichSegFields fields = Fields();
  auto rest = std::make_shared<RichSegExtras>(extras);
  rest->FootnoteReference.reset();
  fields.Extras = std::move(rest);
  RichSeg copy = Derive(std::move(fields));
  // Derive has just carried the origin over, so it can only be cleared afterwards.
  copy.FootnoteReferenceOrigin.reset();
  return copy;
}

RichSeg RichSeg::WithLeadingAdvance(double advance) const {
  RichSegFields fields = Fields();
  fields.LeadingAdvance = advance;
  fields.LeadingSpace = advance > 0;
  return Derive(std::move(fields));
}

// Extra width adds up over calls: 1.5 and then 0.5 widen the segment by 2 and record 2. The
// leading advance is replaced instead, and the leading space flag is not adjusted to it as
// WithLeadingAdvance does.
RichSeg RichSeg::WithJustification(std::shared_ptr<const core::fonts::PdfTextShowCommand> glyphs,
                                   double extra, double leadingAdvance) const {
  RichSegFields fields = Fields();
  fields.LeadingAdvance = leadingAdvance;
  fields.Width += extra;
  RichSeg copy = Derive(std::move(fields));
  // Null means no new glyphs, and the ones carried over by Derive stay.
  if (glyphs) copy.PreparedGlyphs = std::move(glyphs);
  copy.JustificationExtra += extra;
  return copy;
}

RichSeg RichSeg::WithJustificationPolicy(const RichLineJustificationPolicy& policy) const {
  RichSeg copy = WithJustification(nullptr, 0, Fields().LeadingAdvance);
  copy.JustificationPolicy = policy;
  return copy;
}

// The given width replaces the old one outright, so the kerning adjustment is reset along with the
// show the former glyphs came from. Justification already recorded is kept.
RichSeg RichSeg::WithPreparedGlyphs(std::shared_ptr<const core::fonts::PdfTextShowCommand> glyphs,
                                    double width) const {
  RichSeg copy = WithJustification(std::move(glyphs), 0, Fields().LeadingAdvance);
  copy.PreparedShow = nullptr;
  copy.fields_.Own().Width = width;
  copy.KerningAdjustment = 0;
  return copy;
}

// The text is passed apart from the segment so that a piece of it can be measured in the same
// style. The request borrows the text and the named face, so both must outlive it, and the
// segment's fields must not be shared or detached meanwhile.
RichTextMeasureRequest SegmentMeasureRequest(const RichSeg& segment, std::u16string_view text,
                                             PdfCreateOptions* options) {
  const RichSegFields& f = segment.Fields();
  RichTextMeasureRequest request;
  request.Text = text;
  request.Font = f.Font;
  request.NamedFace = f.NamedFont ? &*f.NamedFont : nullptr;
  request.Size = f.FontSize;
  request.Baseline = f.Baseline;
  request.Options = options;
  request.Features = f.FeatureSettings;
  request.HorizontalScaling = f.HorizontalTextScaling;
  request.CharacterSpacing = f.CharacterSpacing;
  request.Direction = f.TextDirection;
  request.SizeScale = f.FontSizeScale;
  return request;
}

}  // namespace marlune::pdf
