#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/shaping/PdfPreparedTextShow.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/lines/RichLineJustificationPolicy.h"
#include "pdf/layout/lines/WordCompressionPlan.h"
#include "pdf/layout/text/RichSegFontFace.h"
#include "pdf/layout/text/RichSegShared.h"
#include "pdf/layout/text/RichSegText.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfTabStop.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The values few segments carry: a link, a shading behind the text, a cited
// note and the form field the text shows. One instance serves every segment
// of a run, so a segment without them holds a null pointer and copies of a
// segment copy none of them.
struct RichSegExtras {
  std::optional<core::OfficeColor> BackgroundColor;
  std::optional<std::u16string> LinkUri;
  std::optional<std::u16string> LinkDestinationName;
  std::optional<std::u16string> LinkContents;
  // The note the run cites; the page that shows the segment's line holds it.
  std::shared_ptr<const PdfFootnoteDefinition> FootnoteReference;
  // Every segment of the field's text shares the run's field object, on
  // whichever line it lands: the writer joins its pieces by that identity.
  std::shared_ptr<const PdfInlineFormField> FormField;

  // Null when the run has no link, shading, footnote reference or field.
  static std::shared_ptr<const RichSegExtras> Of(const PdfTextRun& run, bool withLink);
  // The shared instance without values.
  static const RichSegExtras& None() noexcept;
};

// Inline: painting asks for it several times per segment.
inline const RichSegExtras& RichSegExtras::None() noexcept {
  static const RichSegExtras none;
  return none;
}

// A segment's text or decoration colour, shared by the segments of its run.
using RichSegColor = RichSegShared<core::OfficeColor>;

// The values a segment is constructed from. Text, colours, feature settings
// and the extras are shared: copies of a segment never copy them. Segments
// are many, so the members are ordered to leave no padding between them.
struct RichSegFields {
  RichSegText Text;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  RichSegColor Color;
  std::shared_ptr<const RichSegExtras> Extras;
  double FontSize = 0;
  PdfTextBaseline Baseline = PdfTextBaseline::Normal;
  PdfTabLeaderStyle TabLeader = PdfTabLeaderStyle::None;
  double Width = 0;
  // In the blank separator segment of a run: the advance of one space.
  double LeadingAdvance = 0;
  bool LeadingSpace = false;
  bool LeadingSpaceJustifiable = false;
  bool EndsWithHardBreak = false;
  bool EndsWithTextSeparator = false;
  PdfUnderlineStyle UnderlineStyle = PdfUnderlineStyle::None;
  // A picture, rule or box painted instead of text.
  std::shared_ptr<const PdfInlineElement> InlineElement;
  RichSegFontFace NamedFont;
  PdfStrikeStyle StrikeStyle = PdfStrikeStyle::None;
  core::text::OfficeTextDirection TextDirection = core::text::OfficeTextDirection::Auto;
  RichSegColor DecorationColor;
  PdfTextRun::FeatureSettingsPtr FeatureSettings;
  std::shared_ptr<const PdfTabStop> TabStop;
  PdfUnderlineStyle LeadingSpaceUnderlineStyle = PdfUnderlineStyle::None;
  PdfTabAlignment TabAlignment = PdfTabAlignment::Left;
  RichSegColor LeadingSpaceDecorationColor;
  double LeadingSpaceFontSize = 0;
  double LeadingSpaceRise = 0;
  double HorizontalTextScaling = 100;
  double CharacterSpacing = 0;
  double FontSizeScale = 1;
  double LeadingSpaceRemainder = 0;
  double LeadingSpaceUnit = 0;
  int LeadingSpaceCount = 0;
  bool LeadingIsTab = false;
  bool ContributesLineBoxDescent = true;
  bool IsLineBoxStrut = false;
  bool PreservesPaintedGlyphs = false;
  bool LeadingIsSpace = false;
  // The line ends here at preserved spaces it dropped: a word boundary the
  // line does not show, which text laid out again from the lines keeps.
  bool EndsAtDroppedSpaces = false;

  const RichSegExtras& ExtrasOrNone() const noexcept { return Extras ? *Extras : RichSegExtras::None(); }
};

// One piece of a wrapped line: text in one style, or an empty fragment that
// only carries leading whitespace, a tab or a line break. The constructed
// fields never change; the layout metadata below them is written in place by
// the breaker, the metrics and the kerning. Copies are values: the With
// operations build a new segment and carry the metadata over. The metadata
// copy also carries ContributesLineBoxDescent, IsLineBoxStrut,
// PreservesPaintedGlyphs and LeadingIsSpace of the fields.
//
// A segment owns its fields, or, after ShareFields, holds them in one
// immutable block its copies share: the blanks of a run's spaces are many
// alike, and a copy of one then copies a handle instead of every field.
class RichSeg {
 public:
  // Taken over when moved in, copied otherwise.
  explicit RichSeg(RichSegFields&& fields);
  explicit RichSeg(const RichSegFields& fields);
  // A segment of base's fields as adjust(RichSegFields&) leaves them: built
  // in place, without a copy of the fields to adjust first.
  template <typename Adjust>
  RichSeg(const RichSegFields& base, Adjust&& adjust) : fields_(base) {
    adjust(fields_.Own());
    Complete();
  }

  const RichSegFields& Fields() const noexcept { return fields_.Get(); }
  std::u16string_view Text() const noexcept { return Fields().Text.View(); }
  double Width() const noexcept { return Fields().Width; }
  double LeadingAdvance() const noexcept { return Fields().LeadingAdvance; }
  bool LeadingSpace() const noexcept { return Fields().LeadingSpace; }
  // Width plus the cross-run kerning after the segment.
  double Advance() const noexcept { return Fields().Width + KerningAdjustment; }

  // Moves the fields into a block that copies of this segment share. The
  // fields read the same; a later change to them gives the changed segment
  // its own copy first.
  RichSeg& ShareFields();

  // Layout metadata.
  double LineAlignmentRise = 0;
  double KerningAdjustment = 0;
  double JustificationExtra = 0;
  std::shared_ptr<const core::fonts::PdfTextShowCommand> PreparedGlyphs;
  // The program's record of the glyphs the line breaker prepared (null when
  // it prepared none): painting PreparedGlyphs, or glyphs justified from
  // them, first takes the glyph usage the record still waits with.
  std::shared_ptr<const core::fonts::PdfPreparedTextShow> PreparedShow;
  PdfTextRunPtr SourceTabRun;
  // Word compression bound to the segment's line by the line breaker.
  std::shared_ptr<const ::marlune::pdf::WordCompressionPlan> WordCompressionPlan;
  // A policy the segment pins for its whole line.
  std::optional<RichLineJustificationPolicy> JustificationPolicy;
  // The segment a piece that took over a footnote reference was split from;
  // null for a segment that holds its reference from its own run.
  std::shared_ptr<const RichSeg> FootnoteReferenceOrigin;

  RichSeg& CopyLayoutMetadataFrom(const RichSeg& source);

  // In place.
  RichSeg& WithSourceTabRun(PdfTextRunPtr run);
  // When the segment cites a note: its origin becomes the origin's own
  // origin, or the origin itself when that has none.
  RichSeg& WithFootnoteReferenceOrigin(const RichSeg& origin);
  RichSeg& MarkEndsAtDroppedSpaces();

  RichSeg WithTabPlacement(std::shared_ptr<const PdfTabStop> tabStop, double advance,
                           PdfTabAlignment alignment, PdfTabLeaderStyle leader) const;
  RichSeg WithEndsWithHardBreak() const;
  RichSeg WithEndsWithTextSeparator() const;
  RichSeg WithoutLink() const;
  // The segment without its footnote reference and origin; itself when it
  // cites no note.
  RichSeg WithoutFootnoteReference() const;
  RichSeg WithLeadingAdvance(double advance) const;
  // LeadingSpace is kept as it is; the extra widens the segment and adds to
  // its JustificationExtra. Null glyphs keep the prepared ones; glyphs given
  // are the prepared ones justified.
  RichSeg WithJustification(std::shared_ptr<const core::fonts::PdfTextShowCommand> glyphs, double extra,
                            double leadingAdvance) const;
  RichSeg WithJustificationPolicy(const RichLineJustificationPolicy& policy) const;
  // Glyphs of another source: no prepared record goes with them.
  RichSeg WithPreparedGlyphs(std::shared_ptr<const core::fonts::PdfTextShowCommand> glyphs,
                             double width) const;

 private:
  // A new segment over the given fields with this segment's metadata.
  RichSeg Derive(RichSegFields&& fields) const;
  // Defaults for what the fields leave unset.
  void Complete();
  // The fields owned or shared, read through one pointer whichever holds
  // them.
  class FieldsHolder {
   public:
    explicit FieldsHolder(RichSegFields&& fields) : own_(std::move(fields)), fields_(&*own_) {}
    explicit FieldsHolder(const RichSegFields& fields) : own_(fields), fields_(&*own_) {}
    FieldsHolder(const FieldsHolder& other) : own_(other.own_), shared_(other.shared_), fields_(Locate()) {}
    FieldsHolder(FieldsHolder&& other) noexcept
        : own_(std::move(other.own_)), shared_(std::move(other.shared_)), fields_(Locate()) {}
    FieldsHolder& operator=(const FieldsHolder& other) {
      own_ = other.own_;
      shared_ = other.shared_;
      fields_ = Locate();
      return *this;
    }
    FieldsHolder& operator=(FieldsHolder&& other) noexcept {
      own_ = std::move(other.own_);
      shared_ = std::move(other.shared_);
      fields_ = Locate();
      return *this;
    }

    const RichSegFields& Get() const noexcept { return *fields_; }
    void Share();
    // The fields to change in place: a shared block is copied first.
    RichSegFields& Own();

   private:
    const RichSegFields* Locate() const noexcept { return own_ ? &*own_ : shared_.get(); }

    // Exactly one of the two holds the fields.
    std::optional<RichSegFields> own_;
    std::shared_ptr<const RichSegFields> shared_;
    const RichSegFields* fields_;
  };

  FieldsHolder fields_;
};

// A measurement of text in the segment's style (font, size, baseline,
// features, scaling, spacing, direction and size scale); the text must
// outlive the request.
RichTextMeasureRequest SegmentMeasureRequest(const RichSeg& segment, std::u16string_view text,
                                             PdfCreateOptions* options);

}  // namespace marlune::pdf
