#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "word/WordElement.h"
#include "word/drawings/WordImageCapturedProperties.h"
#include "word/drawings/WordImageCharacteristics.h"
#include "word/drawings/WordWrapTextImage.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;
class WordParagraph;
class WordImageCandidates;

// One picture placed in a run: a DrawingML picture (a w:drawing whose
// wp:inline or wp:anchor holds pic:pic) or a VML picture (a v:shape with a
// v:imagedata). It reads the XML on every call; only the image part, an
// external link id, the title and the non-visual and effect properties are
// taken when it is made.
class WordImage final : public WordElement {
 public:
  // A DrawingML picture. A blip naming no relationship of its part leaves
  // the picture without image part (its raster candidate then fails), so
  // one dangling picture never stops the document.
  WordImage(WordDocument& document, pugi::xml_node drawing);
  // One picture (pic:pic) of a drawing canvas: its blip, crop, turn and
  // names are the picture's own; the drawing is the canvas's.
  static WordImage ForCanvasPicture(WordDocument& document, pugi::xml_node drawing, pugi::xml_node picture);
  // A VML picture over its shape.
  static WordImage FromVmlShape(WordDocument& document, pugi::xml_node shape);

  WordDocument& Document() const noexcept { return *document_; }
  // The w:drawing of a DrawingML picture; null for a VML picture.
  pugi::xml_node DrawingElement() const noexcept { return drawing_; }
  pugi::xml_node VmlShape() const noexcept { return vmlShape_; }
  pugi::xml_node ImageData() const noexcept { return imageData_; }
  // Where paragraph, run, hyperlink and part lookups start: the VML shape,
  // else the drawing. Also the element a picture is known by.
  pugi::xml_node AnchorElement() const noexcept { return vmlShape_ ? vmlShape_ : drawing_; }
  core::ooxml::Part* ImagePart() const noexcept { return imagePart_; }
  const std::optional<std::string>& ExternalLinkId() const noexcept { return externalLinkId_; }

  // The paragraph (with the picture's run); InvalidOperationError "The image
  // is not attached to a paragraph." without one.
  WordParagraph Paragraph() const;
  // The absolute URI of an enclosing w:hyperlink.
  std::optional<std::string> Hyperlink() const;

  // a:srcRect edges in thousandths of a percent; negative values are outsets.
  std::optional<std::int32_t> CropTopPercentage() const;
  std::optional<std::int32_t> CropBottomPercentage() const;
  std::optional<std::int32_t> CropLeftPercentage() const;
  std::optional<std::int32_t> CropRightPercentage() const;
  // The same as fractions of the source (25000 gives 0.25).
  std::optional<double> CropTopRatio() const;
  std::optional<double> CropBottomRatio() const;
  std::optional<double> CropLeftRatio() const;
  std::optional<double> CropRightRatio() const;

  // The image data's r:id, else the blip's r:embed.
  std::optional<std::string> RelationshipId() const;
  std::optional<std::u16string> AltText() const;
  const std::optional<std::u16string>& Title() const noexcept { return title_; }
  // The file name the picture was created with; empty over existing XML.
  const std::string& FileName() const noexcept { return fileName_; }
  const WordImageCapturedProperties& CapturedProperties() const noexcept { return captured_; }
  std::optional<bool> HorizontalFlip() const;
  std::optional<bool> VerticalFlip() const;
  // Whole degrees, the remainder dropped toward zero.
  std::optional<std::int32_t> Rotation() const;
  // The displayed width (or height) in EMU: the VML style's length, or the
  // DrawingML extent.
  std::optional<std::int64_t> ReadDisplayedLength(bool width) const;
  // A length of the VML style in pixels; none for a DrawingML picture.
  std::optional<double> ReadVmlDimension(std::string_view name) const;
  // The embed id of the first SVG extension of the blip.
  std::optional<std::string> GetSvgRelationshipId() const;

  // The payloads to try, best first: the blip's SVG extensions, then the
  // raster image. Read one at a time, when asked.
  WordImageCandidates GetRenderingImageCandidates(const core::CancellationToken& token) const;
  // The recorded image part, refreshed from the SVG id, else the
  // relationship id; none when no part is recorded.
  core::ooxml::Part* ResolveImagePart();
  // The image part's bytes; InvalidOperationError "Image is linked
  // externally and cannot be extracted." without one.
  core::images::ImageBytes OpenRead() const;

  // Editing (off the conversion road).
  // What a new picture is made of; sizes in pixels (one given: the other
  // follows the picture's proportions; none: its own size).
  struct NewPicture {
    std::string FileName = "image.png";
    std::vector<std::uint8_t> Bytes;
    WrapTextImage Wrap = WrapTextImage::InLineWithText;
    std::u16string Description;
    std::optional<std::u16string> Title;
    std::string Compression = "print";
    std::string PresetShape = "rect";
    std::optional<double> WidthPixels;
    std::optional<double> HeightPixels;
    // Written onto the new picture where set: the flags, locks and blip
    // effects (another picture's CapturedProperties, say), the crop and the
    // fill mode.
    WordImageCapturedProperties Properties;
    WordImageCrop Crop;
    WordImageFillMode Fill = WordImageFillMode::Stretch;
  };
  // A new picture for the paragraph: the image part is added to the part
  // owning it (WebP, AVIF and HEIC as PNG) and a w:drawing built, in line
  // or anchored by the wrap, not yet in any run (AttachTo puts it there).
  // The errors of the image intake.
  static WordImage Create(WordDocument& document, pugi::xml_node paragraph, NewPicture picture);
  // Moves a drawing made by Create to the end of the run.
  void AttachTo(pugi::xml_node run);
  // The image part for a paragraph's picture: added (as word/media/imageN)
  // to the part owning the paragraph with its relationship id.
  // The picture's part and relationship; for an SVG picture with a PNG
  // fallback, the fallback's (which readers without SVG show) and the SVG's
  // relationship beside it.
  struct AddedImagePart {
    core::ooxml::Part* Part = nullptr;
    std::string RelationshipId;
    std::optional<std::string> SvgRelationshipId;
    ImageCharacteristics Characteristics;
    std::string FileName;
  };
  static AddedImagePart AddImageToLocation(WordDocument& document, pugi::xml_node paragraph,
                                           std::vector<std::uint8_t> bytes, std::string fileName);
  // Builders of a new picture's XML, appended to parent.
  struct PictureXml {
    std::string Name;
    std::string FileName;
    std::string Description;
    std::string Title;
    std::int64_t Cx = 0;
    std::int64_t Cy = 0;
    std::uint32_t DocPrId = 0;
    std::uint32_t PictureId = 0;
    std::string RelationshipId;
    std::optional<std::string> SvgRelationshipId;
    std::string Compression;
    std::string PresetShape;
    WordImageCapturedProperties Properties;
    WordImageCrop Crop;
    WordImageFillMode Fill = WordImageFillMode::Stretch;
  };
  static pugi::xml_node GetInline(pugi::xml_node parent, const PictureXml& picture);
  static pugi::xml_node GetAnchor(pugi::xml_node parent, const PictureXml& picture, WrapTextImage wrap);
  static pugi::xml_node GetGraphic(pugi::xml_node parent, const PictureXml& picture);

  // The hyperlink around the picture: a URI sets the enclosing link's
  // target, or wraps the picture's own run (IsolateImageRun) in a new link;
  // none unwraps an enclosing link.
  void SetHyperlink(const std::optional<std::string>& uri);
  // The alternative text (VML alt, else wp:docPr descr); none or empty
  // clears the VML one.
  void SetAltText(const std::optional<std::u16string>& text);
  // wp:docPr and pic:cNvPr title; none or empty removes it.
  void SetTitle(const std::optional<std::u16string>& title);
  // ArgumentNullError "value" for none.
  void SetWidth(std::optional<std::int64_t> emu);
  void SetHeight(std::optional<std::int64_t> emu);
  // Narrows the picture to the width (height kept) when it is wider or its
  // width is unknown. ArgumentOutOfRangeError "width" below 1.
  WordImage& SetMaximumWidth(std::int64_t maximumWidth);
  // The VML style's length in pixels, or the DrawingML extents.
  void WriteDisplayedLength(bool width, std::int64_t emu);
  // Replaces (or appends) the style's declaration of the name with the
  // pixels in shortest invariant form. ArgumentOutOfRangeError "pixels"
  // for a NaN, infinite or negative value.
  void WriteVmlDimension(std::string_view name, double pixels);
  // A run holding only the picture (and the run's properties), split out of
  // the given run when that holds more. InvalidOperationError "The image
  // is not contained in its run." when the picture lies outside it.
  pugi::xml_node IsolateImageRun(pugi::xml_node run);
  // Takes the picture out of its run with the relationships only it named;
  // the facade then holds nothing. InvalidOperationError "The image
  // occurrence is no longer attached to the document." when detached.
  void Remove();

  // pic:pic of the inline, else of the anchor.
  pugi::xml_node GetPicture() const;
  pugi::xml_node GetBlip() const;
  pugi::xml_node GetDocProperties() const;
  // The same, after giving an inline picture without wp:docPr an empty one
  // (an anchor without one still gives null).
  pugi::xml_node GetWritableDocProperties();

 private:
  WordImage(WordDocument& document, pugi::xml_node drawing, pugi::xml_node shape);
  void ReadDrawingPicture();
  core::ooxml::Part& OwningPart() const;
  std::optional<std::int32_t> ReadCrop(const char* edge) const;
  std::optional<bool> ReadFlip(const char* name) const;

  WordDocument* document_;
  pugi::xml_node drawing_;
  pugi::xml_node vmlShape_;
  pugi::xml_node imageData_;
  pugi::xml_node canvasPicture_;
  core::ooxml::Part* imagePart_ = nullptr;
  std::optional<std::string> externalLinkId_;
  std::optional<std::u16string> title_;
  std::string fileName_;
  WordImageCapturedProperties captured_;
};

// The lazy sequence of a picture's payloads. Cancellation is tested before
// each SVG candidate; the raster candidate's failure is raised only when it
// is asked for.
class WordImageCandidates {
 public:
  explicit WordImageCandidates(const WordImage& image, const core::CancellationToken& token);
  // The next payload; none after the last.
  std::optional<core::images::ImageBytes> Next();

 private:
  WordImage image_;
  core::CancellationToken token_;
  std::vector<pugi::xml_node> svgBlips_;
  std::size_t next_ = 0;
  bool rasterTaken_ = false;
};

}  // namespace marlune::word
