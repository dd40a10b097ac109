/*
 * Checks and copies the data behind a table of contents. Entries are validated on construction,
 * while most option fields are public and stay unchecked until Clone. The block clones the options
 * it receives, so bad levels or null entries surface there, and later changes by the caller do not
 * reach the block.
 */
#include "pdf/model/running/PdfTableOfContents.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfTableOfContentsEntry::PdfTableOfContentsEntry(const std::optional<std::u16string>& title,
                                                 const std::optional<std::u16string>& linkContents,
                                                 std::int32_t level,
                                                 const std::optional<std::u16string>& destinationName)
    : level_(level) {
  if (!title) PdfArgument::ThrowNull("title");
  if (core::text::IsBlank(*title)) PdfArgument::ThrowBlank("title");
  if (!destinationName) PdfArgument::ThrowNull("destinationName");
  if (core::text::IsBlank(*destinationName)) PdfArgument::ThrowBlank("destinationName");
  if (level < 1 || level > 9) throw core::ArgumentOutOfRangeError("level", PdfArgument::kOutOfRangeMessage);
  title_ = *title;
  // Only a missing value falls back to the title; an empty string is kept.
  linkContents_ = linkContents ? *linkContents : *title;
  destinationName_ = *destinationName;
}

void PdfTableOfContentsOptions::SetIndentPerLevel(core::OfficeLength value) {
  PdfArgument::NonNegative(value.ToPoints(), "value");
  indentPerLevel_ = value;
}

std::int32_t PdfTableOfContentsOptions::ValidateLevel(std::int32_t level, const std::string& parameterName) {
  if (level < 1 || level > 9)
    throw core::ArgumentOutOfRangeError(parameterName, "TOC level must be between 1 and 9.");
  return level;
}

std::shared_ptr<PdfTableOfContentsOptions> PdfTableOfContentsOptions::Clone() const {
  // Order is tested before range: levels 5 and 0 fail here, while 10 and 12 pass and are refused
  // by ValidateLevel below.
  if (MaxLevel < MinLevel) throw core::ArgumentError("TOC minimum level cannot exceed maximum level.");
  auto copy = std::make_shared<PdfTableOfContentsOptions>();
  copy->Title = Title;
  copy->MinLevel = ValidateLevel(MinLevel, "value");
  copy->MaxLevel = ValidateLevel(MaxLevel, "value");
  copy->SetIndentPerLevel(indentPerLevel_);
  copy->Leader = Leader;
  copy->Formatter = Formatter;
  if (Entries) {
    // All pointers are checked before the list is copied. The copy shares the entries, which are
    // const, and an empty list stays distinct from none.
    for (const PdfTableOfContentsEntryPtr& entry : *Entries)
      if (!entry) throw core::ArgumentError("TOC entries cannot contain null.", "Entries");
    copy->Entries = Entries;
  }
  return copy;
}

// Null options give the defaults, titled "Contents" with levels 1 to 3.
TableOfContentsBlock::TableOfContentsBlock(const PdfTableOfContentsOptions* options)
    : IPdfBlock(kKind),
      options_(options != nullptr ? options->Clone() : std::make_shared<PdfTableOfContentsOptions>()) {}

}  // namespace marlune::pdf
