#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/PdfTextRunDefaults.h"

namespace marlune::pdf {

class PdfDocument;

using PdfRunList = std::vector<PdfTextRunPtr>;

// A paragraph under construction: its runs, the default run formatting and
// the helpers that create links. The block made from it shares its run list,
// so runs added later appear in the block.
class PdfParagraph {
 public:
  // The alignment is normalised and must be Left, Center, Right or Justify.
  PdfParagraph(PdfAlign alignment, PdfDocument* document, std::optional<core::OfficeColor> color);

  const std::shared_ptr<PdfRunList>& Runs() const noexcept { return runs_; }
  PdfDocument* Document() const noexcept { return document_; }
  PdfTextRunDefaults& Defaults() noexcept { return defaults_; }
  const PdfTextRunDefaults& Defaults() const noexcept { return defaults_; }
  PdfAlign Align() const noexcept { return align_; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  bool IsOutsideOrdinaryFlow() const noexcept { return isOutsideOrdinaryFlow_; }
  void MarkOutsideOrdinaryFlow() noexcept { isOutsideOrdinaryFlow_ = true; }

  // The parameters of a run with the defaults' formatting, for callers
  // that add what the defaults do not hold (a link).
  PdfTextRun::Parameters CreateRunParameters(std::u16string text) const;
  // A new run (not added) with the defaults' formatting.
  PdfTextRunPtr CreateRun(std::u16string text, PdfTabLeaderStyle leader = PdfTabLeaderStyle::None,
                          PdfTabAlignment alignment = PdfTabAlignment::Left) const;
  // Applies the defaults (feature settings, scaling, spacing), appends.
  PdfTextRunPtr AddRun(const PdfTextRunPtr& run);
  // Appends the runs unchanged, each note reference first through
  // ValidateFootnote.
  PdfParagraph& AddRuns(const std::vector<PdfTextRunPtr>* runs);
  PdfTextRunPtr CreateStyleTemplate() const;
  // Adds a run carrying the element: a rule measured like the style
  // template's text, a form widget styled by its source run, anything else
  // unstyled.
  PdfTextRunPtr AddInline(const std::shared_ptr<const PdfInlineElement>& element);
  // Adds a plain box (positive width and height, border width 0.5 pt unless
  // given, baseline offset 0 unless given).
  PdfTextRunPtr AddInlineBox(std::optional<std::u16string> altText, core::OfficeLength width,
                             core::OfficeLength height, std::optional<core::OfficeColor> fill = {},
                             std::optional<core::OfficeColor> borderColor = {},
                             std::optional<core::OfficeLength> borderWidth = {},
                             std::optional<core::OfficeLength> baselineOffset = {});
  // The note belongs to this paragraph's document (ArgumentError) and the
  // paragraph stands in ordinary flow (NotSupportedError).
  void ValidateFootnote(const PdfFootnoteDefinition& definition, const std::string& paramName) const;
  PdfTextRunPtr AddLink(std::u16string text, const std::optional<std::u16string>& uri,
                        const std::optional<core::OfficeColor>& color = {}, bool underline = true,
                        std::optional<std::u16string> linkContents = {});
  PdfTextRunPtr AddBookmarkLink(std::u16string text, const std::optional<std::u16string>& bookmarkName,
                                const std::optional<core::OfficeColor>& color = {}, bool underline = true,
                                std::optional<std::u16string> linkContents = {});

 private:
  PdfTextRun::Formatting LinkFormatting(const std::optional<core::OfficeColor>& color, bool underline) const;

  std::shared_ptr<PdfRunList> runs_ = std::make_shared<PdfRunList>();
  PdfDocument* document_;
  PdfTextRunDefaults defaults_;
  PdfAlign align_;
  std::optional<core::OfficeColor> color_;
  bool isOutsideOrdinaryFlow_ = false;
};

}  // namespace marlune::pdf
