/*
 * Gathers a paragraph's pictures and divides them between its text lines and image blocks. They
 * are first collected by run and by picture control; eligible ones then become inline images in a
 * map keyed by anchor element, and the rest are rendered as blocks. The map is the link between
 * the last two steps: a picture in it is skipped as a block, and one left out falls to the block
 * path. The steps must run in this order, and the first two need the same list of runs.
 */
#include "convert/pictures/NativeParagraphPictures.h"

#include <algorithm>
#include <limits>

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeCoverPages.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/pictures/NativeImageStyle.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/fields/WordPictureControl.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace dn = word::drawing_names;

constexpr std::int32_t kDefaultImageLimit = 1000;

const char* const kInlineSource = "inline image";
const char* const kBlockSource = "body paragraph image";

pugi::xml_node NearestTextBoxContent(pugi::xml_node node) {
  return ox::NearestAncestor(node, w::txbxContent);
}

// Where the paragraph lives: the body (or a note), a header or footer, or
// a table cell, which has its own picture path. A text box's paragraph
// lives where its box does, unless it stands in a table of the box.
struct ParagraphPlace {
  // Set below a body, footnote or endnote; an inline picture there may overflow its frame.
  bool InBody = false;
  // Set below a header or footer, where inline VML pictures are accepted too. With both flags
  // false the paragraph gets no inline images.
  bool InStory = false;
};

ParagraphPlace PlaceOf(pugi::xml_node paragraph) {
  // Asking for both names at once stops at the nearer one. A paragraph in a text box inside a cell
  // finds the box and goes on; asking for the cell alone would turn it away.
  if (!paragraph || ox::Is(ox::NearestAncestor(paragraph, {w::tc, w::txbxContent}), w::tc)) return {};
  return {static_cast<bool>(ox::NearestAncestor(paragraph, {w::body, w::footnote, w::endnote})),
          static_cast<bool>(ox::NearestAncestor(paragraph, {w::hdr, w::ftr}))};
}

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

bool IsQuarterTurn(std::int32_t degrees) {
  // The remainder is taken twice because % keeps the sign: -90 gives -90, then 90 after adding
  // 180. 270 also gives 90, while 180 gives 0.
  return (degrees % 180 + 180) % 180 == 90;
}

// The inline image of one picture, or none when it cannot be prepared.
std::shared_ptr<const pdf::PdfInlineImage> TryCreateNativeFlowInlineImage(const word::WordImage& picture,
                                                                          WordPdfExportOptions* options,
                                                                          bool bodyPath, bool clipsToLine) {
  const NativeImageSize size = ResolveNativeImageSize(picture);
  // No warning here, because the block path checks the size again and reports it.
  if (size.Width <= 0 || size.Height <= 0) return nullptr;
  pdf::PreparedImage prepared;
  // Prepared without options, so a refusal is reported once, by the block
  // path the picture then takes.
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  std::optional<std::string> svgFallback;
  if (!TryPrepareNativeBodyImage(picture, nullptr, token, {}, prepared, kInlineSource, &svgFallback))
    return nullptr;
  const pdf::PdfImageStylePtr style = CreateNativeImageStyle(&picture, options, kInlineSource);
  // An inline picture keeps its size; the line makes room for it.
  style->SetShrinkToFit(false);
  // A picture turned a quarter covers its box exchanged, and that is the
  // box its line holds: it is laid out turned, the turn taken from its style.
  const std::int32_t rotation = picture.Rotation().value_or(0);
  const bool quarterTurn = IsQuarterTurn(rotation);
  // Cleared so that the turn is not applied twice, by the style and by the turned image built
  // below.
  if (quarterTurn) style->SetRotationAngle(0);
  pdf::PdfInlineImage::Switches switches;
  switches.AllowFrameOverflow = bodyPath;
  switches.ClipsToExactLineHeight = clipsToLine;
  // The image may refuse its values; the picture then counts as not inline and is left to the
  // block path.
  try {
    auto image =
        std::make_shared<const pdf::PdfInlineImage>(prepared, Points(size.Width), Points(size.Height), style,
                                                    core::OfficeLength(), std::nullopt, switches);
    // Reported only once the image is built. Reported earlier, a picture refused by the
    // constructor would be named again by the block path.
    if (svgFallback && options != nullptr) ReportNativeSvgFallback(*options, kInlineSource, *svgFallback);
    if (!quarterTurn) return image;
    // The turned image is derived from the plain one and takes Word's own degrees, not the
    // reversed angle of the style.
    return std::make_shared<const pdf::PdfInlineImage>(*image, rotation);
  } catch (const core::InvalidOperationError&) {
    return nullptr;
  }
}

}  // namespace

NativeParagraphPictures CollectNativeParagraphPictures(const word::WordParagraph& paragraph,
                                                       const std::vector<word::WordParagraph>& runs) {
  NativeParagraphPictures pictures;
  // One slot for each run, also for those skipped below, so that index i means the same run when
  // the inline images are made.
  pictures.ByRun.resize(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].HasGraphicCandidate()) continue;
    // Set before the hidden test, so it can be true where Any stays false: Any counts only
    // pictures that are kept.
    pictures.AnyGraphicCandidate = true;
    if (IsNativeHiddenTextRun(runs[i], &paragraph)) continue;
    std::vector<word::WordImage>& found = pictures.ByRun[i] = runs[i].EnumerateImages();
    // A cover page's canvas draws the picture where its position puts it;
    // its paragraph, kept for its text, does not draw it again.
    std::erase_if(found, [](const word::WordImage& picture) {
      return IsNativeCoverCanvasDrawing(picture.AnchorElement());
    });
    // Tested after the removal, so a run that held nothing but cover page pictures does not count.
    pictures.Any = pictures.Any || !found.empty();
  }
  for (pugi::xml_node control : GetNativePictureControls(paragraph)) {
    if (ox::NearestAncestor(control, {w::del, w::moveFrom})) continue;
    std::optional<word::WordImage> picture =
        word::WordPictureControl(paragraph.Document(), paragraph.Paragraph(), control).Image();
    if (!picture || IsNativeHiddenImageContent(*picture, paragraph)) continue;
    pictures.Controls.push_back(std::move(*picture));
    pictures.Any = true;
  }
  return pictures;
}

std::int32_t ResolveNativeImageLimit(const WordPdfExportOptions* options) {
  const std::int32_t limit = options != nullptr ? options->MaxImagesPerParagraph : kDefaultImageLimit;
  // Zero does not mean unlimited; it is refused like a negative value.
  if (limit <= 0)
    throw core::ArgumentOutOfRangeError("MaxImagesPerParagraph",
                                        "The picture limit of a paragraph must be positive.");
  return limit;
}

void ThrowNativeImageLimitExceeded() {
  throw core::InvalidDataError("Word paragraph image count exceeds the PDF export limit.");
}

// Pictures it passes over are not reported, only left out of the map. Those of picture controls
// are not looked at, since only ByRun is read.
NativeInlineImages CreateNativeFlowInlineImages(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs,
                                                const NativeParagraphPictures& pictures, bool enabled,
                                                WordPdfExportOptions* options) {
  NativeInlineImages images;
  if (!enabled || !pictures.Any) return images;
  const ParagraphPlace place = PlaceOf(paragraph.Paragraph());
  if (!place.InBody && !place.InStory) return images;
  const std::int32_t limit = ResolveNativeImageLimit(options);
  // Null outside a text box; compared below to leave out pictures that belong to the paragraph of
  // a box within the run.
  const pugi::xml_node context = NearestTextBoxContent(paragraph.Paragraph());
  std::int32_t count = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (const word::WordImage& picture : pictures.ByRun[i]) {
      if (options != nullptr) options->CancellationToken.ThrowIfCancellationRequested();
      // Counted before the filters, so floating pictures use up the limit too: with a limit of 2
      // the third picture throws, whatever its kind.
      if (++count > limit) ThrowNativeImageLimitExceeded();
      const bool vml = place.InStory && IsNativeInlineVmlPicture(picture.VmlShape());
      // An anchored drawing has no inline child and stops here, as does a VML picture in the body.
      if (!vml && !ox::FirstChild(picture.DrawingElement(), dn::wp::inline_)) continue;
      if (IsInsideNativePictureControl(picture.AnchorElement())) continue;
      if (NearestTextBoxContent(picture.AnchorElement()) != context) continue;
      // Clipping to an exact line height is asked for only in headers and footers, and not for
      // VML. A null result leaves the picture out of the map.
      if (auto image = TryCreateNativeFlowInlineImage(picture, options, place.InBody, place.InStory && !vml))
        images.emplace(picture.AnchorElement(), std::move(image));
    }
  }
  return images;
}

bool RenderNativeParagraphImages(INativePdfFlow& flow, const NativeParagraphPictures& pictures,
                                 pdf::PdfAlign alignment, WordPdfExportOptions* options,
                                 const NativeInlineImages& inlineImages,
                                 NativeObjectParagraphSpacing* collector,
                                 const word::WordSection* runningSection) {
  if (!pictures.Any) return false;
  const std::int32_t limit = ResolveNativeImageLimit(options);
  // Controls first, then the runs in order; group pictures are drawn with
  // their group.
  std::vector<const word::WordImage*> gathered;
  const auto add = [&](const word::WordImage& picture) {
    if (ox::NearestAncestor(picture.AnchorElement(), dn::v::group)) return;
    // Tested before adding, so exactly limit pictures pass and the next one throws. Pictures
    // already placed inline count as well, because they are skipped only later.
    if (static_cast<std::int32_t>(gathered.size()) >= limit) ThrowNativeImageLimitExceeded();
    // Points into the caller's pictures, which must not change while this function runs.
    gathered.push_back(&picture);
  };
  for (const word::WordImage& picture : pictures.Controls) add(picture);
  for (const std::vector<word::WordImage>& run : pictures.ByRun) {
    for (const word::WordImage& picture : run) add(picture);
  }
  // Controls and runs interleave in the paragraph: the pictures are written
  // in document order (ties keep the gathering order).
  if (!pictures.Controls.empty() && !gathered.empty()) {
    // The map orders its keys by node identity, which says nothing about document order, so the
    // position is stored as the value.
    std::map<pugi::xml_node, std::size_t> order;
    const pugi::xml_node paragraph = ox::NearestAncestor(gathered.front()->AnchorElement(), w::p);
    ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
      // The size is read before the insertion, so the nodes are numbered 0, 1, 2 as the walk meets
      // them.
      order.emplace(node, order.size());
      return true;
    });
    const auto key = [&](const word::WordImage* picture) {
      const auto found = order.find(picture->AnchorElement());
      // An anchor that is not below this paragraph goes to the end.
      return found == order.end() ? std::numeric_limits<std::size_t>::max() : found->second;
    };
    std::stable_sort(gathered.begin(), gathered.end(),
                     [&](const word::WordImage* a, const word::WordImage* b) { return key(a) < key(b); });
  }
  bool written = false;
  for (const word::WordImage* picture : gathered) {
    if (options != nullptr) options->CancellationToken.ThrowIfCancellationRequested();
    if (inlineImages.contains(picture->AnchorElement())) continue;
    // The call stands left of the || so that it runs for each picture; with written first, one
    // success would keep the later pictures from being drawn.
    written =
        RenderNativeImage(flow, *picture, kBlockSource, options, alignment, collector, runningSection) ||
        written;
  }
  // Pictures that went into text lines do not count here, so a paragraph with nothing but inline
  // images gives false.
  return written;
}

}  // namespace marlune::convert
