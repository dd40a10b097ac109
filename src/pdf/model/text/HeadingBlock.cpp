/*
 * Builds a heading whose level, text, alignment and link are checked, in that order, before text,
 * link and style are stored. Whether justified text is allowed depends on the style, and the three
 * optional link strings are judged together because each limits the others. Runs and style are
 * copied, so what the caller later does to its own objects does not reach the heading.
 */
#include "pdf/model/text/HeadingBlock.h"

#include "core/Errors.h"
#include "core/text/UriReference.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::text::IsBlank;

// Justify is let through early only when the style asks for word justification spacing. In all
// other cases the alignment, once mapped, must lie between 0 and Right.
PdfAlign ValidateHeadingAlign(PdfAlign align, const PdfHeadingStylePtr& style) {
  if (align == PdfAlign::Justify && style && style->UseWordJustificationSpacing()) return align;
  const PdfAlign normalized = NormalizeAlign(align);
  const auto value = static_cast<std::int32_t>(normalized);
  if (value < 0 || value > static_cast<std::int32_t>(PdfAlign::Right)) {
    throw ArgumentError("Heading alignment must be Left, Center, Right, Start, or End.", "align");
  }
  return normalized;
}

void ValidateLink(const std::optional<std::u16string>& linkUri,
                  const std::optional<std::u16string>& linkDestinationName,
                  const std::optional<std::u16string>& linkContents) {
  // Presence counts here, not content: a blank URI given together with a bookmark is refused as a
  // second target, not as a blank value.
  if (linkUri && linkDestinationName) {
    throw ArgumentError("A heading link can target either a URI or a bookmark, not both.",
                        "linkDestinationName");
  }
  if (linkContents && !linkUri && !linkDestinationName) {
    throw ArgumentError("Heading link annotation contents require a link target.", "linkContents");
  }
  if (linkUri) {
    // Tested before the URI syntax, so that a blank target is reported as blank and not as
    // malformed.
    if (IsBlank(*linkUri)) PdfArgument::ThrowBlank("linkUri");
    if (PdfArgument::ContainsControl(*linkUri) || !core::text::IsUriReference(*linkUri)) {
      throw ArgumentError("Parameter 'linkUri' must be an absolute URI or a relative URI action target.",
                          "linkUri");
    }
  }
  if (linkDestinationName && IsBlank(*linkDestinationName)) PdfArgument::ThrowBlank("linkDestinationName");
  if (linkContents && IsBlank(*linkContents)) PdfArgument::ThrowBlank("linkContents");
}

}  // namespace

HeadingBlock::HeadingBlock(int level, const std::optional<std::u16string>& text, PdfAlign align,
                           std::optional<core::OfficeColor> color, std::optional<std::u16string> linkUri,
                           std::optional<std::u16string> linkDestinationName,
                           std::optional<std::u16string> linkContents, const PdfHeadingStylePtr& style,
                           const PdfRunList* runs, bool excludeFromOutline)
    : IPdfBlock(kKind), excludeFromOutline_(excludeFromOutline) {
  if (level < kMinimumLevel || level > kMaximumLevel) {
    throw core::ArgumentOutOfRangeError("level", "Heading level must be between 1 and 9.");
  }
  if (!text) PdfArgument::ThrowNull("text");
  if (IsBlank(*text)) PdfArgument::ThrowBlank("text");
  align_ = ValidateHeadingAlign(align, style);
  ValidateLink(linkUri, linkDestinationName, linkContents);

  level_ = level;
  text_ = *text;
  color_ = std::move(color);
  // text_ has to be set by now, as it stands in for missing contents: a linked heading "Results"
  // without contents gets "Results". Without a target linkContents_ stays unset, and ValidateLink
  // has already refused contents on their own.
  if (linkUri || linkDestinationName) linkContents_ = linkContents ? std::move(linkContents) : text_;
  linkUri_ = std::move(linkUri);
  linkDestinationName_ = std::move(linkDestinationName);
  // An empty list shows nothing: the heading then shows its text.
  if (runs != nullptr && !runs->empty()) runs_ = std::make_shared<const PdfRunList>(*runs);
  // The alignment was checked against the caller's style; with a clone, a later change to that
  // style cannot take away the word spacing a justified heading relies on.
  if (style) style_ = style->Clone();
}

}  // namespace marlune::pdf
