#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

enum class PdfUnderlineStyle : std::int32_t {
  None = 0,
  Single = 1,
  Double = 2,
  Dotted = 3,
  Dashed = 4,
  Wavy = 5,
  Words = 6
};
enum class PdfStrikeStyle : std::int32_t {
  None = 0,
  Single = 1,
  Double = 2,
  Dotted = 3,
  Dashed = 4,
  Wavy = 5
};
enum class PdfTextBaseline : std::int32_t { Normal = 0, Superscript = 1, Subscript = 2 };

class PdfInlineElement;
class PdfFootnoteDefinition;
class PdfInlineFormField;
class PdfTextRunDefaults;
class PdfEmbeddedFontFallbackCandidate;

// The main constructor's parameters, in its order; absent means the
// default (false, none, Normal, Left).
struct PdfTextRunParameters {
  std::u16string text;
  bool bold = false;
  bool underline = false;
  std::optional<core::OfficeColor> color;
  bool italic = false;
  bool strike = false;
  std::optional<core::OfficeLength> fontSize;
  std::optional<PdfStandardFont> standardFont;
  std::optional<std::u16string> linkUri;
  std::optional<std::u16string> linkContents;
  PdfTextBaseline baseline = PdfTextBaseline::Normal;
  std::optional<std::u16string> linkDestinationName;
  PdfTabLeaderStyle tabLeader = PdfTabLeaderStyle::None;
  PdfTabAlignment tabAlignment = PdfTabAlignment::Left;
  std::optional<core::OfficeColor> backgroundColor;
  std::optional<std::u16string> fontFamily;
  PdfUnderlineStyle underlineStyle = PdfUnderlineStyle::None;
  PdfStrikeStyle strikeStyle = PdfStrikeStyle::None;
  std::optional<core::OfficeColor> decorationColor;
};

// Formatting shared by the factories below.
struct PdfTextRunFormatting {
  std::optional<core::OfficeColor> color;
  std::optional<core::OfficeLength> fontSize;
  std::optional<core::OfficeColor> backgroundColor;
  std::optional<PdfStandardFont> standardFont;
  std::optional<std::u16string> fontFamily;
  PdfTextBaseline baseline = PdfTextBaseline::Normal;
  bool underline = false;
  PdfUnderlineStyle underlineStyle = PdfUnderlineStyle::None;
  PdfStrikeStyle strikeStyle = PdfStrikeStyle::None;
};

// A run of styled text. Runs are values: every With returns a new run
// (SetFontSize and ApplyParagraphDefaults are the only in-place changes), and
// blocks share them by pointer.
class PdfTextRun : public std::enable_shared_from_this<PdfTextRun> {
 public:
  using FeatureSettingsPtr = std::shared_ptr<const core::text::OfficeTextFeatureSettings>;

  using Parameters = PdfTextRunParameters;
  using Formatting = PdfTextRunFormatting;

  // The text is taken over when the parameters are handed over.
  explicit PdfTextRun(Parameters parameters);
  // An inline-element run: empty text, with the formatting of the style
  // source when one is given (its link and tab controls are not taken); a
  // null element is an ArgumentNullError.
  PdfTextRun(std::shared_ptr<const PdfInlineElement> element, const PdfTextRun* styleSource);
  // The source run with the element attached in place of its own.
  PdfTextRun(const PdfTextRun& source, std::shared_ptr<const PdfInlineElement> element);

  static std::shared_ptr<PdfTextRun> Create(Parameters parameters);
  static std::shared_ptr<PdfTextRun> Normal(std::u16string text, const Formatting& formatting = {});
  static std::shared_ptr<PdfTextRun> LineBreak();
  // An inline-element run measured like text of the metric style; a null
  // style is an ArgumentNullError. Never a line-box strut.
  static std::shared_ptr<PdfTextRun> Inline(std::shared_ptr<const PdfInlineElement> element,
                                            const std::shared_ptr<const PdfTextRun>& metricStyle);
  static std::shared_ptr<PdfTextRun> Tab(PdfTabLeaderStyle leader, PdfTabAlignment alignment);
  // fraction in 0..1 of the line width plus offset points.
  static std::shared_ptr<PdfTextRun> RelativeTab(double fraction, double offset, PdfTabAlignment alignment,
                                                 PdfTabLeaderStyle leader);
  static std::shared_ptr<PdfTextRun> Link(std::u16string text, const std::optional<std::u16string>& uri,
                                          const Formatting& formatting = {},
                                          std::optional<std::u16string> linkContents = {});
  static std::shared_ptr<PdfTextRun> LinkToBookmark(std::u16string text,
                                                    const std::optional<std::u16string>& bookmarkName,
                                                    const Formatting& formatting = {},
                                                    std::optional<std::u16string> linkContents = {});

  const std::u16string& Text() const noexcept { return text_; }
  bool Bold() const noexcept { return bold_; }
  bool Italic() const noexcept { return italic_; }
  PdfUnderlineStyle UnderlineStyle() const noexcept { return underlineStyle_; }
  PdfStrikeStyle StrikeStyle() const noexcept { return strikeStyle_; }
  bool Underline() const noexcept { return underlineStyle_ != PdfUnderlineStyle::None; }
  bool Strike() const noexcept { return strikeStyle_ != PdfStrikeStyle::None; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  const std::optional<core::OfficeColor>& BackgroundColor() const noexcept { return backgroundColor_; }
  const std::optional<core::OfficeColor>& DecorationColor() const noexcept { return decorationColor_; }
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  const std::optional<PdfStandardFont>& StandardFont() const noexcept { return standardFont_; }
  const std::optional<std::u16string>& FontFamily() const noexcept { return fontFamily_; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return link_ ? link_->uri : NoText(); }
  const std::optional<std::u16string>& LinkDestinationName() const noexcept {
    return link_ ? link_->destinationName : NoText();
  }
  const std::optional<std::u16string>& LinkContents() const noexcept {
    return link_ ? link_->contents : NoText();
  }
  PdfTextBaseline Baseline() const noexcept { return baseline_; }
  PdfTabLeaderStyle TabLeader() const noexcept { return tabLeader_; }
  PdfTabAlignment TabAlignment() const noexcept { return tabAlignment_; }
  core::text::OfficeTextDirection TextDirection() const noexcept { return textDirection_; }
  const FeatureSettingsPtr& FeatureSettings() const noexcept { return featureSettings_; }
  double HorizontalOffset() const noexcept { return horizontalOffset_; }
  double HorizontalTextScaling() const noexcept { return horizontalTextScaling_; }
  core::OfficeLength CharacterSpacing() const noexcept { return characterSpacing_; }
  bool ContributesLineBoxDescent() const noexcept { return contributesLineBoxDescent_; }
  bool IsLineBoxStrut() const noexcept { return isLineBoxStrut_; }
  bool PreservePaintedGlyphs() const noexcept { return preservePaintedGlyphs_; }
  bool IsRelativeTab() const noexcept { return isRelativeTab_; }
  double RelativeTabFraction() const noexcept { return relativeTabFraction_; }
  double RelativeTabOffset() const noexcept { return relativeTabOffset_; }
  // A picture, rule or box the run carries instead of text; its formatting
  // then only serves to measure the element's line metrics.
  const std::shared_ptr<const PdfInlineElement>& InlineElement() const noexcept { return inlineElement_; }
  // The note this run cites; the layout places the note with the run's line.
  const std::shared_ptr<const PdfFootnoteDefinition>& FootnoteReference() const noexcept {
    return footnoteReference_;
  }
  // The form field whose text this run shows, or whose glyph widget it
  // carries; the writer captures the run's painted text for it.
  const std::shared_ptr<const PdfInlineFormField>& FormField() const noexcept { return formField_; }
  // The fallback candidate a text plan chose for this run, until the family
  // it is registered under is resolved; null for every other run.
  const std::shared_ptr<const PdfEmbeddedFontFallbackCandidate>& FallbackCandidate() const noexcept {
    return fallbackCandidate_;
  }

  // Derivations: each returns a new run (or this one when nothing changes).
  // An inline-element run is returned unchanged, after the argument checks.
  std::shared_ptr<PdfTextRun> WithText(const std::u16string& text) const;
  // The same run written in another family, or in its standard face alone.
  std::shared_ptr<PdfTextRun> WithFontFamily(const std::optional<std::u16string>& family) const;
  std::shared_ptr<PdfTextRun> WithFeatureSettings(const FeatureSettingsPtr& settings) const;
  std::shared_ptr<PdfTextRun> WithHorizontalOffset(double offset) const;
  std::shared_ptr<PdfTextRun> WithTextDirection(core::text::OfficeTextDirection direction) const;
  std::shared_ptr<PdfTextRun> WithHorizontalTextScaling(double percentage) const;
  std::shared_ptr<PdfTextRun> WithCharacterSpacing(core::OfficeLength spacing) const;
  std::shared_ptr<PdfTextRun> WithInheritedFontStyle(bool bold, bool italic) const;
  std::shared_ptr<PdfTextRun> WithPaintedGlyphPreservation(bool preserve) const;
  std::shared_ptr<PdfTextRun> WithLineBoxFlags(bool contributesDescent, bool isStrut) const;
  // The relative-tab settings of the source tab run.
  std::shared_ptr<PdfTextRun> WithRelativeTabOf(const PdfTextRun& source) const;
  // A copy citing the note. Null is an ArgumentNullError; an inline-element
  // run or text with a tab, line feed or carriage return an ArgumentError.
  std::shared_ptr<PdfTextRun> WithFootnoteReference(
      std::shared_ptr<const PdfFootnoteDefinition> definition) const;
  // A copy linking to the named destination (blank names as LinkToBookmark);
  // a blank run cannot link and is returned unchanged.
  std::shared_ptr<PdfTextRun> WithLinkDestination(const std::u16string& name) const;
  // A copy that links nowhere.
  std::shared_ptr<PdfTextRun> WithoutLink() const;
  // A copy planned onto the candidate; null leaves the run unplanned.
  std::shared_ptr<PdfTextRun> WithFallbackCandidate(
      std::shared_ptr<const PdfEmbeddedFontFallbackCandidate> candidate) const;
  // A planned run written in the family its candidate is registered under;
  // the copy no longer carries the candidate.
  std::shared_ptr<PdfTextRun> WithResolvedFallbackFontFamily(const std::string& familyName) const;
  // A planned run written in the standard slot its candidate was given: no
  // family, that face; the copy no longer carries the candidate.
  std::shared_ptr<PdfTextRun> WithFallbackSlot(PdfStandardFont slot) const;
  // A copy that takes each value given where the run has none of its own,
  // every other property kept; the run itself when nothing is taken or it
  // carries an inline element.
  std::shared_ptr<PdfTextRun> WithMissingFormatting(const std::optional<core::OfficeColor>& color,
                                                    const std::optional<core::OfficeLength>& fontSize,
                                                    const std::optional<PdfStandardFont>& font) const;
  // A copy showing the field. Null is an ArgumentNullError; a run with a
  // background a NotSupportedError (the widget would cover it).
  std::shared_ptr<PdfTextRun> WithFormField(std::shared_ptr<const PdfInlineFormField> field) const;
  // A copy without form field, to draw a check box state's glyphs; an
  // inline-element run is an ArgumentError.
  std::shared_ptr<PdfTextRun> SnapshotForInlineAppearance() const;

  // The two copy steps of every derivation.
  void CopyRunFormattingTo(PdfTextRun& target) const;
  PdfTextRun& WithSpacingFrom(const PdfTextRun& source);

  // In place. ApplyParagraphDefaults leaves an inline-element run alone.
  PdfTextRun& SetFontSize(core::OfficeLength size);
  PdfTextRun& ApplyParagraphDefaults(const PdfTextRunDefaults& defaults);

 private:
  Parameters ToParameters() const;
  // The constructor over this run's fields, then both copy steps.
  std::shared_ptr<PdfTextRun> Derive(const Parameters& parameters) const;
  // This very run when it is shared (derivations that change nothing return
  // it), else a copy.
  std::shared_ptr<PdfTextRun> Self() const;
  static const std::optional<std::u16string>& NoText() noexcept;

  std::u16string text_;
  bool bold_ = false;
  bool italic_ = false;
  PdfUnderlineStyle underlineStyle_ = PdfUnderlineStyle::None;
  PdfStrikeStyle strikeStyle_ = PdfStrikeStyle::None;
  std::optional<core::OfficeColor> color_;
  std::optional<core::OfficeColor> backgroundColor_;
  std::optional<core::OfficeColor> decorationColor_;
  std::optional<core::OfficeLength> fontSize_;
  std::optional<PdfStandardFont> standardFont_;
  std::optional<std::u16string> fontFamily_;
  // Few runs link: a run without a link holds a null pointer where the
  // three texts would take far more, and the copies of a run share them.
  struct LinkTexts {
    std::optional<std::u16string> uri;
    std::optional<std::u16string> destinationName;
    std::optional<std::u16string> contents;
  };
  std::shared_ptr<const LinkTexts> link_;
  PdfTextBaseline baseline_ = PdfTextBaseline::Normal;
  PdfTabLeaderStyle tabLeader_ = PdfTabLeaderStyle::None;
  PdfTabAlignment tabAlignment_ = PdfTabAlignment::Left;
  core::text::OfficeTextDirection textDirection_ = core::text::OfficeTextDirection::Auto;
  FeatureSettingsPtr featureSettings_;
  double horizontalOffset_ = 0;
  double horizontalTextScaling_ = 100;
  core::OfficeLength characterSpacing_;
  bool contributesLineBoxDescent_ = true;
  bool isLineBoxStrut_ = false;
  bool preservePaintedGlyphs_ = false;
  bool isRelativeTab_ = false;
  double relativeTabFraction_ = 0;
  double relativeTabOffset_ = 0;
  std::shared_ptr<const PdfInlineElement> inlineElement_;
  std::shared_ptr<const PdfFootnoteDefinition> footnoteReference_;
  std::shared_ptr<const PdfInlineFormField> formField_;
  std::shared_ptr<const PdfEmbeddedFontFallbackCandidate> fallbackCandidate_;
};

using PdfTextRunPtr = std::shared_ptr<PdfTextRun>;

}  // namespace marlune::pdf
