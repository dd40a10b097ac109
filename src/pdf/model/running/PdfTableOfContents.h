#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

// One line of a table of contents: the title shown, linked to the named
// destination of its heading, with the link's contents (the title when
// none is given) and a level of 1 to 9.
class PdfTableOfContentsEntry {
 public:
  PdfTableOfContentsEntry(const std::optional<std::u16string>& title,
                          const std::optional<std::u16string>& linkContents, std::int32_t level,
                          const std::optional<std::u16string>& destinationName);

  const std::u16string& Title() const noexcept { return title_; }
  const std::u16string& LinkContents() const noexcept { return linkContents_; }
  std::int32_t Level() const noexcept { return level_; }
  const std::u16string& DestinationName() const noexcept { return destinationName_; }

 private:
  std::u16string title_;
  std::u16string linkContents_;
  std::int32_t level_;
  std::u16string destinationName_;
};

using PdfTableOfContentsEntryPtr = std::shared_ptr<const PdfTableOfContentsEntry>;

// What a table of contents shows; the layout writes its lines with the page
// numbers of the previous pass.
class PdfTableOfContentsOptions {
 public:
  using PageNumberFormatter = std::function<std::optional<std::u16string>(std::int32_t)>;

  std::optional<std::u16string> Title = u"Contents";
  std::int32_t MinLevel = 1;
  std::int32_t MaxLevel = 3;
  PdfTabLeaderStyle Leader = PdfTabLeaderStyle::Dots;
  PageNumberFormatter Formatter;
  // None: the entries come from the document's headings.
  std::optional<std::vector<PdfTableOfContentsEntryPtr>> Entries;

  core::OfficeLength IndentPerLevel() const noexcept { return indentPerLevel_; }
  // Finite and not negative.
  void SetIndentPerLevel(core::OfficeLength value);

  // The level itself when it lies in 1 to 9.
  static std::int32_t ValidateLevel(std::int32_t level, const std::string& parameterName);
  // A checked copy: levels in order and in range, no null entry.
  std::shared_ptr<PdfTableOfContentsOptions> Clone() const;

 private:
  core::OfficeLength indentPerLevel_ = core::OfficeLength(14 * core::OfficeLength::kEmuPerPoint);
};

using PdfTableOfContentsOptionsPtr = std::shared_ptr<PdfTableOfContentsOptions>;

// A block whose lines the layout generates, over a private copy of its
// options.
class TableOfContentsBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::TableOfContents;
  explicit TableOfContentsBlock(const PdfTableOfContentsOptions* options);
  const PdfTableOfContentsOptions& Options() const noexcept { return *options_; }

 private:
  std::shared_ptr<const PdfTableOfContentsOptions> options_;
};

}  // namespace marlune::pdf
