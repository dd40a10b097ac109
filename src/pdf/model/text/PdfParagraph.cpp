/*
 * Collects the runs of a paragraph and gives them its default formatting. Text, link and inline
 * helpers first build a run, then hand it to AddRun, which applies the remaining defaults and
 * appends it to the shared list. AddRuns is the other way in and leaves finished runs as they are.
 * Defaults are read when a run is made or added, so a later change to them does not reach the
 * values already copied into earlier runs.
 */
#include "pdf/model/text/PdfParagraph.h"

#include "core/Errors.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

PdfParagraph::PdfParagraph(PdfAlign alignment, PdfDocument* document, std::optional<core::OfficeColor> color)
    : document_(document),
      align_(ValidateParagraphAlign(alignment, "Paragraph", "alignment")),
      color_(std::move(color)) {
  // The colour also seeds the defaults, so new runs take it. Changing the defaults afterwards
  // leaves the paragraph's own colour as it was given.
  defaults_.SetColor(color_);
}

// Copies the formatting that must be known when a run is created; what ApplyParagraphDefaults
// supplies is left to AddRun or CreateStyleTemplate.
PdfTextRun::Parameters PdfParagraph::CreateRunParameters(std::u16string text) const {
  PdfTextRun::Parameters p;
  p.text = std::move(text);
  p.bold = defaults_.Bold();
  p.italic = defaults_.Italic();
  p.underlineStyle = defaults_.UnderlineStyle();
  p.strikeStyle = defaults_.StrikeStyle();
  p.color = defaults_.Color();
  p.backgroundColor = defaults_.BackgroundColor();
  p.fontSize = defaults_.FontSize();
  p.standardFont = defaults_.StandardFont();
  p.fontFamily = defaults_.FontFamily();
  p.baseline = defaults_.Baseline();
  return p;
}

PdfTextRunPtr PdfParagraph::CreateRun(std::u16string text, PdfTabLeaderStyle leader,
                                      PdfTabAlignment alignment) const {
  PdfTextRun::Parameters p = CreateRunParameters(std::move(text));
  p.tabLeader = leader;
  p.tabAlignment = alignment;
  return PdfTextRun::Create(std::move(p));
}

PdfTextRunPtr PdfParagraph::AddRun(const PdfTextRunPtr& run) {
  // A note reference is checked where the paragraph's block is added to a
  // document, and before the document is written.
  PdfArgument::NotNull(run, "run")->ApplyParagraphDefaults(defaults_);
  // Appended last, so a null run leaves the list untouched.
  runs_->push_back(run);
  return run;
}

PdfParagraph& PdfParagraph::AddRuns(const std::vector<PdfTextRunPtr>* runs) {
  if (runs == nullptr) PdfArgument::ThrowNull("runs");
  // Each run is checked just before it is appended, so when one fails, the runs ahead of it are
  // already in the list.
  for (const PdfTextRunPtr& run : *runs) {
    if (PdfArgument::NotNull(run, "runs")->FootnoteReference())
      ValidateFootnote(*run->FootnoteReference(), "runs");
    runs_->push_back(run);
  }
  return *this;
}

void PdfParagraph::ValidateFootnote(const PdfFootnoteDefinition& definition,
                                    const std::string& paramName) const {
  // Documents are compared by identity. A paragraph made without a document accepts a note from
  // any document here.
  if (document_ != nullptr && &definition.Document() != document_)
    throw core::ArgumentError("A footnote reference must belong to the same PDF document.", paramName);
  if (isOutsideOrdinaryFlow_)
    throw core::NotSupportedError("Page-associated footnotes require ordinary single-column flow.");
}

PdfTextRunPtr PdfParagraph::CreateStyleTemplate() const {
  auto run = CreateRun(u"template");
  // The template is never added to the list, so the defaults AddRun would have applied must be
  // applied here for its measurements to match real text.
  run->ApplyParagraphDefaults(defaults_);
  return run;
}

PdfTextRunPtr PdfParagraph::AddInline(const std::shared_ptr<const PdfInlineElement>& element) {
  PdfArgument::NotNull(element, "element");
  // A rule is tested first because it alone needs a style template, made from the defaults as they
  // stand now.
  if (dynamic_cast<const PdfInlineRule*>(element.get()) != nullptr)
    return AddRun(PdfTextRun::Inline(element, CreateStyleTemplate()));
  // The cast gives null for anything but a form widget, and the run is then built without a source
  // run for its style.
  const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(element.get());
  return AddRun(
      std::make_shared<PdfTextRun>(element, widget != nullptr ? widget->SourceRun().get() : nullptr));
}

PdfTextRunPtr PdfParagraph::AddInlineBox(std::optional<std::u16string> altText, core::OfficeLength width,
                                         core::OfficeLength height, std::optional<core::OfficeColor> fill,
                                         std::optional<core::OfficeColor> borderColor,
                                         std::optional<core::OfficeLength> borderWidth,
                                         std::optional<core::OfficeLength> baselineOffset) {
  PdfInlineBox::Settings settings;
  settings.AltText = std::move(altText);
  settings.Fill = std::move(fill);
  settings.BorderColor = std::move(borderColor);
  // Set only when given, so the half-point default of the settings survives an omitted width.
  if (borderWidth) settings.BorderWidth = *borderWidth;
  return AddInline(std::make_shared<const PdfInlineBox>(
      width, height, baselineOffset.value_or(core::OfficeLength(0)), std::move(settings)));
}

// Link styling comes from the defaults except for two choices of the caller: an explicit colour
// wins over the default one, and the underline flag decides whether the default underline style is
// used at all.
PdfTextRun::Formatting PdfParagraph::LinkFormatting(const std::optional<core::OfficeColor>& color,
                                                    bool underline) const {
  PdfTextRun::Formatting f;
  f.fontFamily = defaults_.FontFamily();
  f.standardFont = defaults_.StandardFont();
  f.fontSize = defaults_.FontSize();
  f.baseline = defaults_.Baseline();
  f.backgroundColor = defaults_.BackgroundColor();
  f.strikeStyle = defaults_.StrikeStyle();
  f.color = color ? color : defaults_.Color();
  f.underline = underline;
  // With underline off the style is forced to None, so an underlined default cannot bring the line
  // back.
  f.underlineStyle = underline ? defaults_.UnderlineStyle() : PdfUnderlineStyle::None;
  return f;
}

PdfTextRunPtr PdfParagraph::AddLink(std::u16string text, const std::optional<std::u16string>& uri,
                                    const std::optional<core::OfficeColor>& color, bool underline,
                                    std::optional<std::u16string> linkContents) {
  // Going through AddRun gives the link the defaults that LinkFormatting does not carry.
  return AddRun(
      PdfTextRun::Link(std::move(text), uri, LinkFormatting(color, underline), std::move(linkContents)));
}

PdfTextRunPtr PdfParagraph::AddBookmarkLink(std::u16string text,
                                            const std::optional<std::u16string>& bookmarkName,
                                            const std::optional<core::OfficeColor>& color, bool underline,
                                            std::optional<std::u16string> linkContents) {
  return AddRun(PdfTextRun::LinkToBookmark(std::move(text), bookmarkName, LinkFormatting(color, underline),
                                           std::move(linkContents)));
}

}  // namespace marlune::pdf
