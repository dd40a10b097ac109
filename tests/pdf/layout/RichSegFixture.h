#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pdf/layout/text/RichSeg.h"

namespace marlune::pdf::testing {

// A text segment of the given width; with a leading advance it is preceded
// by `spaces` justifiable word spaces of that total advance.
inline RichSeg TextSegment(std::u16string text, double width, double leading = 0, int spaces = 1) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.FontSize = 10;
  fields.Width = width;
  if (leading > 0) {
    fields.LeadingSpace = true;
    fields.LeadingAdvance = leading;
    fields.LeadingSpaceCount = spaces;
    fields.LeadingIsSpace = true;
    fields.LeadingSpaceJustifiable = true;
  }
  return RichSeg(std::move(fields));
}

// A text segment behind a tab of the given advance and alignment.
inline RichSeg TabSegment(std::u16string text, double width, double advance, PdfTabAlignment alignment) {
  return TextSegment(std::move(text), width)
      .WithTabPlacement(nullptr, advance, alignment, PdfTabLeaderStyle::None);
}

// The extras of a linked or a shaded segment.
inline std::shared_ptr<const RichSegExtras> LinkExtras(
    std::u16string uri, std::optional<std::u16string> contents = std::nullopt) {
  auto extras = std::make_shared<RichSegExtras>();
  extras->LinkUri = std::move(uri);
  extras->LinkContents = std::move(contents);
  return extras;
}

inline std::shared_ptr<const RichSegExtras> ShadingExtras(const core::OfficeColor& color) {
  auto extras = std::make_shared<RichSegExtras>();
  extras->BackgroundColor = color;
  return extras;
}

}  // namespace marlune::pdf::testing
