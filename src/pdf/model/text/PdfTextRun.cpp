/*
 * Builds styled text runs, checks them and derives changed copies of them. Factories fill a
 * Parameters value and the constructor validates it; a With method usually turns the run back into
 * Parameters, changes one value and lets Derive construct the new run and carry over the state
 * that Parameters cannot hold. When a change has no effect, or the run stands for an inline
 * element, many of these methods hand back the same run. SetFontSize, ApplyParagraphDefaults and
 * WithSpacingFrom differ: they alter the run in place, so everyone who shares it sees the change.
 */
#include "pdf/model/text/PdfTextRun.h"

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfTextRunDefaults.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::ArgumentOutOfRangeError;
using core::text::IsBlank;

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
constexpr const char* kFootnoteReferenceRunMessage =
    "A footnote reference must be an ordinary text run without layout controls.";

std::string UriMessage(const std::string& name) {
  return "Parameter '" + name + "' must be an absolute URI or a relative URI action target.";
}

bool IsValidLinkUri(const std::u16string& uri) {
  return !PdfArgument::ContainsControl(uri) && core::text::IsUriReference(uri);
}

// Called by the Parameters constructor before any member is set, so copies made through Derive are
// checked again. Enums are compared as integers because a cast can give them a value that has no
// enumerator.
void Validate(const PdfTextRun::Parameters& p) {
  if (static_cast<int>(p.baseline) < 0 || static_cast<int>(p.baseline) > 2) {
    throw ArgumentOutOfRangeError("baseline", "PDF text baseline must be Normal, Superscript, or Subscript.");
  }
  if (static_cast<int>(p.tabLeader) < 0 || static_cast<int>(p.tabLeader) > 3) {
    throw ArgumentOutOfRangeError("tabLeader",
                                  "PDF tab leader style must be None, Dots, Hyphens, or Underscores.");
  }
  if (static_cast<int>(p.tabAlignment) < 0 || static_cast<int>(p.tabAlignment) > 3) {
    throw ArgumentOutOfRangeError("tabAlignment",
                                  "PDF tab alignment must be Left, Center, Right, or DecimalSeparator.");
  }
  if (static_cast<int>(p.underlineStyle) < 0 || static_cast<int>(p.underlineStyle) > 6) {
    throw ArgumentOutOfRangeError("underlineStyle", kOutOfRange);
  }
  if (static_cast<int>(p.strikeStyle) < 0 || static_cast<int>(p.strikeStyle) > 5) {
    throw ArgumentOutOfRangeError("strikeStyle", kOutOfRange);
  }
  if (p.fontSize) PdfArgument::PositiveLength(*p.fontSize, "fontSize");
  if (p.standardFont && !IsDefined(*p.standardFont)) {
    throw ArgumentOutOfRangeError("standardFont",
                                  "Text run font must be one of the supported standard PDF fonts.");
  }
  if (p.fontFamily && IsBlank(*p.fontFamily)) PdfArgument::ThrowBlank("fontFamily");
  if (p.linkUri && p.linkDestinationName) {
    throw ArgumentError("A text run link can target either a URI or a bookmark, not both.",
                        "linkDestinationName");
  }
  // A leader, or an alignment other than Left, needs text that is exactly one tab character. Two
  // tabs, or a tab next to a letter, are refused.
  if ((p.tabLeader != PdfTabLeaderStyle::None || p.tabAlignment != PdfTabAlignment::Left) &&
      p.text != u"\t") {
    throw ArgumentError("Tab leaders and alignment can only be applied to explicit tab runs.",
                        "tabAlignment");
  }
  if (p.linkContents && !p.linkUri && !p.linkDestinationName) {
    throw ArgumentError("Link annotation contents require a link target.", "linkContents");
  }
  // A link of either kind needs text that is not blank. Methods that blank the text or add a link
  // have to respect this before they reach the constructor.
  if (p.linkUri) {
    if (IsBlank(p.text)) PdfArgument::ThrowBlank("text");
    if (IsBlank(*p.linkUri)) PdfArgument::ThrowBlank("linkUri");
    if (!IsValidLinkUri(*p.linkUri)) throw ArgumentError(UriMessage("linkUri"), "linkUri");
  }
  if (p.linkDestinationName) {
    if (IsBlank(p.text)) PdfArgument::ThrowBlank("text");
    if (IsBlank(*p.linkDestinationName)) PdfArgument::ThrowBlank("linkDestinationName");
  }
  // Absent contents are fine, since the constructor then uses the run's text; contents that are
  // given but blank are refused.
  if ((p.linkUri || p.linkDestinationName) && p.linkContents && IsBlank(*p.linkContents)) {
    PdfArgument::ThrowBlank("linkContents");
  }
}

// Covers only what Formatting holds. Bold, italic, decoration colour, tab settings and link values
// keep the defaults of Parameters, and the link factories add their target afterwards.
PdfTextRun::Parameters FromFormatting(std::u16string text, const PdfTextRun::Formatting& f) {
  PdfTextRun::Parameters p;
  p.text = std::move(text);
  p.color = f.color;
  p.fontSize = f.fontSize;
  p.backgroundColor = f.backgroundColor;
  p.standardFont = f.standardFont;
  p.fontFamily = f.fontFamily;
  p.baseline = f.baseline;
  p.underline = f.underline;
  p.underlineStyle = f.underlineStyle;
  p.strikeStyle = f.strikeStyle;
  return p;
}

}  // namespace

PdfTextRun::PdfTextRun(Parameters p) {
  Validate(p);
  text_ = std::move(p.text);
  bold_ = p.bold;
  italic_ = p.italic;
  // An explicit style wins over the flag: underline set with style None becomes Single, while any
  // other style is kept whatever the flag says. Only the resolved style is stored, so ToParameters
  // can restore it without the flag. Strike works the same way.
  underlineStyle_ = p.underlineStyle != PdfUnderlineStyle::None ? p.underlineStyle
                    : p.underline                               ? PdfUnderlineStyle::Single
                                                                : PdfUnderlineStyle::None;
  strikeStyle_ = p.strikeStyle != PdfStrikeStyle::None ? p.strikeStyle
                 : p.strike                            ? PdfStrikeStyle::Single
                                                       : PdfStrikeStyle::None;
  color_ = p.color;
  backgroundColor_ = p.backgroundColor;
  decorationColor_ = p.decorationColor;
  fontSize_ = p.fontSize;
  standardFont_ = p.standardFont;
  if (p.fontFamily) fontFamily_ = std::u16string(core::text::Trim(*p.fontFamily));
  // The fallback for missing contents reads text_, not p.text, because p.text has already been
  // moved from. The contents are fixed here: a link "Home" without contents stores "Home", and the
  // stored value is what later copies receive.
  if (p.linkUri || p.linkDestinationName)
    link_ = std::make_shared<const LinkTexts>(
        LinkTexts{p.linkUri, p.linkDestinationName, p.linkContents.value_or(text_)});
  baseline_ = p.baseline;
  tabLeader_ = p.tabLeader;
  tabAlignment_ = p.tabAlignment;
  featureSettings_ = core::text::OfficeTextFeatureSettings::Default();
}

// Makes a run that stands for an inline element, taking its look from styleSource if there is one.
// Text, link, tab leader and tab alignment are not taken over.
PdfTextRun::PdfTextRun(std::shared_ptr<const PdfInlineElement> element, const PdfTextRun* styleSource) {
  featureSettings_ = core::text::OfficeTextFeatureSettings::Default();
  if (styleSource) {
    bold_ = styleSource->bold_;
    italic_ = styleSource->italic_;
    underlineStyle_ = styleSource->underlineStyle_;
    strikeStyle_ = styleSource->strikeStyle_;
    color_ = styleSource->color_;
    backgroundColor_ = styleSource->backgroundColor_;
    decorationColor_ = styleSource->decorationColor_;
    fontSize_ = styleSource->fontSize_;
    standardFont_ = styleSource->standardFont_;
    fontFamily_ = styleSource->fontFamily_;
    baseline_ = styleSource->baseline_;
    styleSource->CopyRunFormattingTo(*this);
    WithSpacingFrom(*styleSource);
  }
  PdfArgument::NotNull(element, "inlineElement");
  // Has to follow WithSpacingFrom, which copies the style source's form field and would overwrite
  // the widget's own.
  if (const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(element.get()))
    formField_ = widget->Field();
  inlineElement_ = std::move(element);
}

// Unlike the constructor above, this one keeps the source's text, link and tab settings too. The
// delegated constructor validates them, and the two copy calls then add what Parameters leaves
// out.
PdfTextRun::PdfTextRun(const PdfTextRun& source, std::shared_ptr<const PdfInlineElement> element)
    : PdfTextRun(source.ToParameters()) {
  inlineElement_ = std::move(element);
  source.CopyRunFormattingTo(*this);
  WithSpacingFrom(source);
}

std::shared_ptr<PdfTextRun> PdfTextRun::Inline(std::shared_ptr<const PdfInlineElement> element,
                                               const std::shared_ptr<const PdfTextRun>& metricStyle) {
  PdfArgument::NotNull(metricStyle, "metricStyle");
  auto run = std::make_shared<PdfTextRun>(std::move(element), metricStyle.get());
  // The constructor copied the strut flag along with the spacing of metricStyle; the element must
  // not count as a strut just because its style source was one.
  run->isLineBoxStrut_ = false;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::Create(Parameters parameters) {
  return std::make_shared<PdfTextRun>(std::move(parameters));
}

// Drops underline, strike and baseline shift from the formatting but keeps its colours, size and
// fonts.
std::shared_ptr<PdfTextRun> PdfTextRun::Normal(std::u16string text, const Formatting& formatting) {
  Formatting plain = formatting;
  plain.underline = false;
  plain.underlineStyle = PdfUnderlineStyle::None;
  plain.strikeStyle = PdfStrikeStyle::None;
  plain.baseline = PdfTextBaseline::Normal;
  return Create(FromFormatting(std::move(text), plain));
}

std::shared_ptr<PdfTextRun> PdfTextRun::LineBreak() {
  Parameters p;
  p.text = u"\n";
  return Create(p);
}

std::shared_ptr<PdfTextRun> PdfTextRun::Tab(PdfTabLeaderStyle leader, PdfTabAlignment alignment) {
  Parameters p;
  p.text = u"\t";
  p.tabLeader = leader;
  p.tabAlignment = alignment;
  return Create(p);
}

std::shared_ptr<PdfTextRun> PdfTextRun::RelativeTab(double fraction, double offset, PdfTabAlignment alignment,
                                                    PdfTabLeaderStyle leader) {
  // The finiteness test comes first because NaN fails both comparisons and would otherwise pass as
  // in range. Both ends are allowed, so 0, 0.5 and 1 are accepted and 1.01 is refused.
  if (!std::isfinite(fraction) || fraction < 0 || fraction > 1) {
    throw ArgumentOutOfRangeError("fraction", kOutOfRange);
  }
  // The offset may be negative; only infinities and NaN are refused.
  if (!std::isfinite(offset)) throw ArgumentOutOfRangeError("offset", kOutOfRange);
  auto run = Tab(leader, alignment);
  run->isRelativeTab_ = true;
  run->relativeTabFraction_ = fraction;
  run->relativeTabOffset_ = offset;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::Link(std::u16string text, const std::optional<std::u16string>& uri,
                                             const Formatting& formatting,
                                             std::optional<std::u16string> linkContents) {
  // These checks repeat those in Validate so that the error names this method's own argument,
  // "uri", and not "linkUri".
  if (!uri) PdfArgument::ThrowNull("uri");
  if (IsBlank(*uri)) PdfArgument::ThrowBlank("uri");
  if (!IsValidLinkUri(*uri)) throw ArgumentError(UriMessage("uri"), "uri");
  Parameters p = FromFormatting(std::move(text), formatting);
  p.linkUri = uri;
  p.linkContents = std::move(linkContents);
  return Create(p);
}

// The name only has to be present and not blank; nothing here looks up whether such a bookmark
// exists.
std::shared_ptr<PdfTextRun> PdfTextRun::LinkToBookmark(std::u16string text,
                                                       const std::optional<std::u16string>& bookmarkName,
                                                       const Formatting& formatting,
                                                       std::optional<std::u16string> linkContents) {
  if (!bookmarkName) PdfArgument::ThrowNull("bookmarkName");
  if (IsBlank(*bookmarkName)) PdfArgument::ThrowBlank("bookmarkName");
  Parameters p = FromFormatting(std::move(text), formatting);
  p.linkDestinationName = bookmarkName;
  p.linkContents = std::move(linkContents);
  return Create(p);
}

// Holds only what the constructor accepts. Other state travels through CopyRunFormattingTo or
// WithSpacingFrom, so a new field must be added to one of the three or derived runs will silently
// lose it.
PdfTextRun::Parameters PdfTextRun::ToParameters() const {
  Parameters p;
  p.text = text_;
  p.bold = bold_;
  p.underlineStyle = underlineStyle_;
  p.color = color_;
  p.italic = italic_;
  p.strikeStyle = strikeStyle_;
  p.fontSize = fontSize_;
  p.standardFont = standardFont_;
  p.linkUri = LinkUri();
  p.linkContents = LinkContents();
  p.baseline = baseline_;
  p.linkDestinationName = LinkDestinationName();
  p.tabLeader = tabLeader_;
  p.tabAlignment = tabAlignment_;
  p.backgroundColor = backgroundColor_;
  p.fontFamily = fontFamily_;
  p.decorationColor = decorationColor_;
  return p;
}

// A static value outlives every caller, so an accessor that returns a reference can hand it out
// when there is no text to refer to.
const std::optional<std::u16string>& PdfTextRun::NoText() noexcept {
  static const std::optional<std::u16string> none;
  return none;
}

// If a shared_ptr owns this run, the result is the same object, so an in-place change through it
// also alters the original. A run that is not shared, such as a local one, has no owner to join
// and is copied instead.
std::shared_ptr<PdfTextRun> PdfTextRun::Self() const {
  if (auto shared = std::const_pointer_cast<PdfTextRun>(weak_from_this().lock())) return shared;
  return std::make_shared<PdfTextRun>(*this);
}

// Builds a validated run from the parameters and then restores the inline element and the state
// outside Parameters. Since that restores the old values, callers must set or reset such a field
// after this call, not before.
std::shared_ptr<PdfTextRun> PdfTextRun::Derive(const Parameters& parameters) const {
  auto run = Create(parameters);
  run->inlineElement_ = inlineElement_;
  CopyRunFormattingTo(*run);
  run->WithSpacingFrom(*this);
  return run;
}

void PdfTextRun::CopyRunFormattingTo(PdfTextRun& target) const {
  target.featureSettings_ = featureSettings_;
  target.horizontalOffset_ = horizontalOffset_;
  target.textDirection_ = textDirection_;
  target.fallbackCandidate_ = fallbackCandidate_;
}

// Carries more than spacing: line box flags, glyph preservation, relative tab data, the footnote
// reference and the form field come along. The target's own values are overwritten, even by empty
// ones.
PdfTextRun& PdfTextRun::WithSpacingFrom(const PdfTextRun& source) {
  horizontalTextScaling_ = source.horizontalTextScaling_;
  characterSpacing_ = source.characterSpacing_;
  contributesLineBoxDescent_ = source.contributesLineBoxDescent_;
  isLineBoxStrut_ = source.isLineBoxStrut_;
  preservePaintedGlyphs_ = source.preservePaintedGlyphs_;
  isRelativeTab_ = source.isRelativeTab_;
  relativeTabFraction_ = source.relativeTabFraction_;
  relativeTabOffset_ = source.relativeTabOffset_;
  footnoteReference_ = source.footnoteReference_;
  formField_ = source.formField_;
  return *this;
}

// A tab run with a leader or special alignment cannot take other text, because the constructor
// refuses it.
std::shared_ptr<PdfTextRun> PdfTextRun::WithText(const std::u16string& text) const {
  if (text == text_ || inlineElement_) return Self();
  Parameters p = ToParameters();
  p.text = text;
  if (IsBlank(text)) {
    // A link needs visible text; the constructor would refuse it.
    p.linkUri.reset();
    p.linkDestinationName.reset();
    p.linkContents.reset();
  }
  return Derive(p);
}

// Fills gaps only. A run with a colour but no size, given another colour and 12 points, keeps its
// colour and takes the 12 points.
std::shared_ptr<PdfTextRun> PdfTextRun::WithMissingFormatting(
    const std::optional<core::OfficeColor>& color, const std::optional<core::OfficeLength>& fontSize,
    const std::optional<PdfStandardFont>& font) const {
  const bool takesColor = color && !color_;
  const bool takesSize = fontSize && !fontSize_;
  const bool takesFont = font && !standardFont_;
  if (inlineElement_ || !(takesColor || takesSize || takesFont)) return Self();
  // A plain copy brings over all fields at once, so neither Derive nor its validation runs; the
  // new size is therefore not checked here.
  auto run = std::make_shared<PdfTextRun>(*this);
  if (takesColor) run->color_ = color;
  if (takesSize) run->fontSize_ = fontSize;
  if (takesFont) run->standardFont_ = font;
  return run;
}

// The comparison is with the trimmed name that the constructor stored, so a padded spelling of the
// same family still makes a new run. An empty optional removes the family.
std::shared_ptr<PdfTextRun> PdfTextRun::WithFontFamily(const std::optional<std::u16string>& family) const {
  if (family == fontFamily_ || inlineElement_) return Self();
  Parameters p = ToParameters();
  p.fontFamily = family;
  return Derive(p);
}

// Null settings are refused even for an inline element, which would ignore them.
std::shared_ptr<PdfTextRun> PdfTextRun::WithFeatureSettings(const FeatureSettingsPtr& settings) const {
  PdfArgument::NotNull(settings, "featureSettings");
  if (inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->featureSettings_ = settings;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithHorizontalOffset(double offset) const {
  if (!PdfArgument::IsNonNegativeFinite(offset)) {
    throw ArgumentOutOfRangeError("horizontalOffset",
                                  "Horizontal text offsets must be finite and non-negative.");
  }
  if (inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->horizontalOffset_ = offset;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithTextDirection(core::text::OfficeTextDirection direction) const {
  if (static_cast<int>(direction) < 0 || static_cast<int>(direction) > 3) {
    throw ArgumentOutOfRangeError("textDirection", kOutOfRange);
  }
  if (inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->textDirection_ = direction;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithHorizontalTextScaling(double percentage) const {
  PdfArgument::Positive(percentage, "percentage");
  if (inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->horizontalTextScaling_ = percentage;
  return run;
}

// The spacing is stored without a range check, so negative values are accepted here.
std::shared_ptr<PdfTextRun> PdfTextRun::WithCharacterSpacing(core::OfficeLength spacing) const {
  if (inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->characterSpacing_ = spacing;
  return run;
}

// Styles are only ever added. A bold run given bold false and italic true becomes bold italic, and
// passing false for both returns the run itself.
std::shared_ptr<PdfTextRun> PdfTextRun::WithInheritedFontStyle(bool bold, bool italic) const {
  if (inlineElement_ || ((!bold || bold_) && (!italic || italic_))) return Self();
  Parameters p = ToParameters();
  p.bold = bold_ || bold;
  p.italic = italic_ || italic;
  return Derive(p);
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithPaintedGlyphPreservation(bool preserve) const {
  if (preserve == preservePaintedGlyphs_ || inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->preservePaintedGlyphs_ = preserve;
  return run;
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithFootnoteReference(
    std::shared_ptr<const PdfFootnoteDefinition> definition) const {
  if (!definition) throw core::ArgumentNullError("definition");
  // A tab or line break anywhere in the text rules the run out, as does an inline element.
  if (inlineElement_ || text_.find_first_of(u"\t\n\r") != std::u16string::npos)
    throw core::ArgumentError(kFootnoteReferenceRunMessage, "definition");
  auto run = Derive(ToParameters());
  run->footnoteReference_ = std::move(definition);
  return run;
}

// Candidates are compared by pointer, so an equal one held in another object still makes a new
// run. A null pointer clears the candidate.
std::shared_ptr<PdfTextRun> PdfTextRun::WithFallbackCandidate(
    std::shared_ptr<const PdfEmbeddedFontFallbackCandidate> candidate) const {
  if (candidate == fallbackCandidate_ || inlineElement_) return Self();
  auto run = Derive(ToParameters());
  run->fallbackCandidate_ = std::move(candidate);
  return run;
}

// Settles a fallback on a named family. The name arrives as UTF-8 and is converted, because runs
// store UTF-16.
std::shared_ptr<PdfTextRun> PdfTextRun::WithResolvedFallbackFontFamily(const std::string& familyName) const {
  Parameters p = ToParameters();
  p.fontFamily = core::fonts::OfficeFontFamilyParser::SerializeLiteral(core::text::Utf8ToUtf16(familyName));
  auto run = Derive(p);
  // Derive has just copied the candidate back, so it is cleared here, once the font is decided.
  run->fallbackCandidate_.reset();
  return run;
}

// Settles a fallback on a standard font instead. The family is removed, which leaves the slot as
// the run's only font choice.
std::shared_ptr<PdfTextRun> PdfTextRun::WithFallbackSlot(PdfStandardFont slot) const {
  Parameters p = ToParameters();
  p.fontFamily.reset();
  p.standardFont = slot;
  auto run = Derive(p);
  run->fallbackCandidate_.reset();
  return run;
}

// Any field the run already had is replaced. The background test comes before the copy, so a
// refused call creates nothing.
std::shared_ptr<PdfTextRun> PdfTextRun::WithFormField(std::shared_ptr<const PdfInlineFormField> field) const {
  PdfArgument::NotNull(field, "field");
  if (backgroundColor_) {
    throw core::NotSupportedError(
        "An inline field appearance cannot preserve a run background beneath surrounding page text. Keep the "
        "source run static.");
  }
  auto run = Derive(ToParameters());
  run->formField_ = std::move(field);
  return run;
}

// The copy keeps the text and its styling but drops the form field, so the run used for the
// appearance no longer points to the field.
std::shared_ptr<PdfTextRun> PdfTextRun::SnapshotForInlineAppearance() const {
  if (inlineElement_) throw core::ArgumentError("A form glyph appearance requires a text run.", "run");
  auto run = Derive(ToParameters());
  run->formField_.reset();
  return run;
}

// Blank text returns the run unlinked, since the constructor would refuse the link. An earlier
// bookmark target is replaced while its contents stay; a run with a URI target is refused, as it
// cannot have both.
std::shared_ptr<PdfTextRun> PdfTextRun::WithLinkDestination(const std::u16string& name) const {
  if (IsBlank(name)) PdfArgument::ThrowBlank("name");
  if (IsBlank(text_) || inlineElement_) return Self();
  Parameters p = ToParameters();
  p.linkDestinationName = name;
  return Derive(p);
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithoutLink() const {
  if (!link_) return Self();
  Parameters p = ToParameters();
  p.linkUri.reset();
  p.linkDestinationName.reset();
  // The contents must go with the targets, because the constructor refuses contents without one.
  p.linkContents.reset();
  return Derive(p);
}

std::shared_ptr<PdfTextRun> PdfTextRun::WithLineBoxFlags(bool contributesDescent, bool isStrut) const {
  if (contributesDescent == contributesLineBoxDescent_ && isStrut == isLineBoxStrut_) return Self();
  auto run = Derive(ToParameters());
  run->contributesLineBoxDescent_ = contributesDescent;
  run->isLineBoxStrut_ = isStrut;
  return run;
}

// Takes flag, fraction and offset together, so a source that is not a relative tab clears the flag
// here. Leader and alignment remain this run's own.
std::shared_ptr<PdfTextRun> PdfTextRun::WithRelativeTabOf(const PdfTextRun& source) const {
  auto run = Derive(ToParameters());
  run->isRelativeTab_ = source.isRelativeTab_;
  run->relativeTabFraction_ = source.relativeTabFraction_;
  run->relativeTabOffset_ = source.relativeTabOffset_;
  return run;
}

PdfTextRun& PdfTextRun::SetFontSize(core::OfficeLength size) {
  fontSize_ = PdfArgument::PositiveLength(size, "fontSize");
  return *this;
}

// Overwrites these three values even if the run had its own, unlike WithMissingFormatting.
// Settings specific to one run must therefore be applied after this call.
PdfTextRun& PdfTextRun::ApplyParagraphDefaults(const PdfTextRunDefaults& defaults) {
  if (inlineElement_) return *this;
  featureSettings_ = defaults.FeatureSettings();
  horizontalTextScaling_ = defaults.HorizontalTextScaling();
  characterSpacing_ = defaults.CharacterSpacing();
  return *this;
}

}  // namespace marlune::pdf
