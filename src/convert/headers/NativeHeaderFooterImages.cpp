#include "convert/headers/NativeHeaderFooterImages.h"

#include <optional>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/pictures/NativeImageStyle.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/office/OfficeLength.h"
#include "word/drawings/WordImage.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

class ImageCollector {
 public:
  ImageCollector(WordPdfExportOptions* options, const std::string& label)
      : options_(options), label_(label), limit_(ResolveNativeImageLimit(options)) {}

  void Paragraph(const word::WordParagraph& paragraph, std::optional<pdf::PdfAlign> fixed) {
    const NativeParagraphPictures pictures =
        CollectNativeParagraphPictures(paragraph, GetNativeRuns(paragraph, false));
    if (!pictures.Any) return;
    const pdf::PdfAlign alignment = fixed.value_or(ResolveNativeParagraphAlign(paragraph, false));
    std::int32_t count = 0;
    auto add = [&](const word::WordImage& picture) {
      if (options_ != nullptr) options_->CancellationToken.ThrowIfCancellationRequested();
      if (++count > limit_) ThrowNativeImageLimitExceeded();
      Add(picture, alignment);
    };
    for (const auto& run : pictures.ByRun) {
      for (const word::WordImage& picture : run) add(picture);
    }
    for (const word::WordImage& picture : pictures.Controls) add(picture);
  }

  NativeHeaderFooterImages Take() { return std::move(images_); }

 private:
  void Add(const word::WordImage& picture, pdf::PdfAlign alignment) {
    pdf::PreparedImage prepared;
    if (!TryPrepareNativeBodyImage(picture, options_, {}, "NativeHeaderFooterImageUnsupported", prepared,
                                   label_)) {
      return;
    }
    const NativeImageSize size = ResolveNativeImageSize(picture);
    images_.push_back(std::make_shared<const pdf::PdfHeaderFooterImage>(
        prepared, core::OfficeLength::FromPoints(size.Width), core::OfficeLength::FromPoints(size.Height),
        alignment, CreateNativeImageStyle(&picture, options_, label_)));
  }

  WordPdfExportOptions* options_;
  const std::string& label_;
  std::int32_t limit_;
  NativeHeaderFooterImages images_;
};

}  // namespace

NativeHeaderFooterImages GetNativeHeaderFooterImages(const word::WordHeaderFooter* story,
                                                     WordPdfExportOptions* options,
                                                     const std::string& label) {
  if (story == nullptr) return {};
  ImageCollector collector(options, label);
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  for (const NativeHeaderFooterBlock& block : GetNativeHeaderFooterBlocks(story, token)) {
    if (block.Paragraph) {
      collector.Paragraph(*block.Paragraph, std::nullopt);
      continue;
    }
    for (const auto& cells : GetNativeHeaderFooterTableRows(block.Table)) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::optional<pdf::PdfAlign> fixed;
        if (cells.size() > 1)
          fixed = static_cast<pdf::PdfAlign>(GetNativeHeaderFooterCellZone(i, cells.size()));
        for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cells[i])) {
          collector.Paragraph(word::WordParagraph(story->Document(), element), fixed);
        }
      }
    }
  }
  return collector.Take();
}

}  // namespace marlune::convert
