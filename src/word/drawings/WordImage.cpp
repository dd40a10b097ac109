#include "word/drawings/WordImage.h"

#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordVmlImageGeometry.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;

constexpr std::string_view kSvgNamespace = "http://schemas.microsoft.com/office/drawing/2016/SVG/main";
constexpr std::string_view kDrawing2010Namespace = "http://schemas.microsoft.com/office/drawing/2010/main";
constexpr std::int64_t kEmuPerPixel = 9525;

std::optional<std::string> NonEmpty(std::optional<std::string_view> value) {
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

// An svgBlip of the SVG extension or of the DrawingML 2010 extension.
bool IsSvgBlip(pugi::xml_node element) {
  if (ox::LocalName(element) != "svgBlip") return false;
  const std::string_view name = element.name();
  const std::size_t colon = name.find(':');
  const std::string_view prefix =
      colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  const std::optional<std::string_view> uri = ox::LookupNamespaceUri(element, prefix);
  return uri && (*uri == kSvgNamespace || *uri == kDrawing2010Namespace);
}

std::vector<pugi::xml_node> SvgBlips(pugi::xml_node blip) {
  std::vector<pugi::xml_node> blips;
  ox::WalkDescendants(blip, [&](pugi::xml_node node) {
    if (IsSvgBlip(node)) blips.push_back(node);
    return true;
  });
  return blips;
}

// The internal part a relationship id of owner names, and whether an image
// relationship names it.
struct NamedPart {
  ox::Part* part = nullptr;
  bool image = false;
};

NamedPart FindNamedPart(ox::Part& owner, std::string_view id) {
  const ox::Relationship* relationship = owner.FindRelationship(id);
  if (relationship == nullptr) return {};
  ox::Part* target = owner.TargetPart(*relationship);
  return {target, target != nullptr && relationship->type == dn::kImageRelationship};
}

ox::Part* FindImagePart(ox::Part& owner, std::string_view id) {
  const NamedPart named = FindNamedPart(owner, id);
  return named.image ? named.part : nullptr;
}

pugi::xml_node Extent(pugi::xml_node drawing) {
  if (pugi::xml_node inlined = ox::FirstChild(drawing, dn::wp::inline_))
    return ox::FirstChild(inlined, dn::wp::extent);
  return ox::FirstChild(ox::FirstChild(drawing, dn::wp::anchor), dn::wp::extent);
}

}  // namespace

WordImage::WordImage(WordDocument& document, pugi::xml_node drawing, pugi::xml_node shape)
    : WordElement(WordElementKind::Image), document_(&document), drawing_(drawing), vmlShape_(shape) {}

WordImage::WordImage(WordDocument& document, pugi::xml_node drawing) : WordImage(document, drawing, {}) {
  ReadDrawingPicture();
}

WordImage WordImage::ForCanvasPicture(WordDocument& document, pugi::xml_node drawing, pugi::xml_node picture) {
  WordImage image(document, drawing, {});
  image.canvasPicture_ = picture;
  image.ReadDrawingPicture();
  return image;
}

void WordImage::ReadDrawingPicture() {
  if (pugi::xml_node blip = GetBlip()) {
    if (std::optional<std::string> link = NonEmpty(ox::Attribute(blip, dn::r::link))) {
      externalLinkId_ = std::move(link);
    } else if (std::optional<std::string> embed = NonEmpty(ox::Attribute(blip, dn::r::embed))) {
      ox::Part& owner = OwningPart();
      NamedPart named;
      if (const std::optional<std::string> svg = GetSvgRelationshipId()) named = FindNamedPart(owner, *svg);
      if (named.part == nullptr) named = FindNamedPart(owner, *embed);
      imagePart_ = named.image ? named.part : nullptr;
    }
  }
  const pugi::xml_node picture = GetPicture();
  if (pugi::xml_node properties = ox::FirstChild(ox::FirstChild(picture, dn::pic::nvPicPr), dn::pic::cNvPr)) {
    if (const auto title = ox::Attribute(properties, core::ooxml::QName{"title"}))
      title_ = core::text::Utf8ToUtf16(*title);
  }
  captured_ = WordImageCapturedProperties::Capture(picture, GetBlip());
}

WordImage WordImage::FromVmlShape(WordDocument& document, pugi::xml_node shape) {
  WordImage image(document, {}, shape);
  image.imageData_ = ox::FirstChild(shape, dn::v::imagedata);
  if (const std::optional<std::string> id = NonEmpty(ox::Attribute(image.imageData_, dn::r::id))) {
    ox::Part& owner = image.OwningPart();
    const NamedPart named = FindNamedPart(owner, *id);
    if (named.part != nullptr) {
      image.imagePart_ = named.image ? named.part : nullptr;
    } else if (const ox::Relationship* relationship = owner.FindRelationship(*id);
               relationship != nullptr && relationship->external) {
      image.externalLinkId_ = *id;
    }
  }
  return image;
}

ox::Part& WordImage::OwningPart() const {
  return WordPartOwnership::Resolve(*document_, AnchorElement());
}

WordParagraph WordImage::Paragraph() const {
  const pugi::xml_node paragraph = ox::NearestAncestor(AnchorElement(), ox::names::w::p);
  if (!paragraph) throw core::InvalidOperationError("The image is not attached to a paragraph.");
  if (pugi::xml_node run = ox::NearestAncestor(AnchorElement(), ox::names::w::r))
    return WordParagraph::ForRun(*document_, paragraph, run);
  return WordParagraph(*document_, paragraph);
}

std::optional<std::string> WordImage::Hyperlink() const {
  const pugi::xml_node hyperlink = ox::NearestAncestor(AnchorElement(), ox::names::w::hyperlink);
  if (!hyperlink) return std::nullopt;
  std::optional<std::string> uri = WordHyperLink(*document_, Paragraph().Paragraph(), hyperlink).Uri();
  if (!uri || !core::text::IsAbsoluteUri(core::text::Utf8ToUtf16(*uri))) return std::nullopt;
  return uri;
}

pugi::xml_node WordImage::GetPicture() const {
  if (canvasPicture_) return canvasPicture_;
  if (pugi::xml_node inlined = ox::FirstChild(drawing_, dn::wp::inline_)) {
    return ox::FirstChild(ox::FirstChild(ox::FirstChild(inlined, dn::a::graphic), dn::a::graphicData),
                          dn::pic::pic);
  }
  if (pugi::xml_node anchor = ox::FirstChild(drawing_, dn::wp::anchor)) {
    return ox::FirstChild(ox::FirstChild(ox::FirstChild(anchor, dn::a::graphic), dn::a::graphicData),
                          dn::pic::pic);
  }
  return {};
}

pugi::xml_node WordImage::GetBlip() const {
  return ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::blipFill), dn::a::blip);
}

pugi::xml_node WordImage::GetDocProperties() const {
  if (pugi::xml_node inlined = ox::FirstChild(drawing_, dn::wp::inline_))
    return ox::FirstChild(inlined, dn::wp::docPr);
  return ox::FirstChild(ox::FirstChild(drawing_, dn::wp::anchor), dn::wp::docPr);
}

std::optional<std::int32_t> WordImage::ReadCrop(const char* edge) const {
  const pugi::xml_node rectangle =
      ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::blipFill), dn::a::srcRect);
  return ox::ReadLenientInt32(rectangle, core::ooxml::QName{edge});
}

std::optional<std::int32_t> WordImage::CropTopPercentage() const {
  return ReadCrop("t");
}
std::optional<std::int32_t> WordImage::CropBottomPercentage() const {
  return ReadCrop("b");
}
std::optional<std::int32_t> WordImage::CropLeftPercentage() const {
  return ReadCrop("l");
}
std::optional<std::int32_t> WordImage::CropRightPercentage() const {
  return ReadCrop("r");
}

namespace {
std::optional<double> Ratio(std::optional<std::int32_t> percentage) {
  if (!percentage) return std::nullopt;
  return *percentage / 100000.0;
}
}  // namespace

std::optional<double> WordImage::CropTopRatio() const {
  return Ratio(CropTopPercentage());
}
std::optional<double> WordImage::CropBottomRatio() const {
  return Ratio(CropBottomPercentage());
}
std::optional<double> WordImage::CropLeftRatio() const {
  return Ratio(CropLeftPercentage());
}
std::optional<double> WordImage::CropRightRatio() const {
  return Ratio(CropRightPercentage());
}

std::optional<std::string> WordImage::RelationshipId() const {
  if (const auto id = ox::Attribute(imageData_, dn::r::id)) return std::string(*id);
  if (const auto embed = ox::Attribute(GetBlip(), dn::r::embed)) return std::string(*embed);
  return std::nullopt;
}

std::optional<std::u16string> WordImage::AltText() const {
  if (vmlShape_) {
    const auto alt = ox::AttributeByLocalName(vmlShape_, "alt");
    return alt ? std::optional<std::u16string>(core::text::Utf8ToUtf16(*alt)) : std::nullopt;
  }
  // A canvas's picture is described by its own properties, not the canvas's.
  const pugi::xml_node properties =
      canvasPicture_ ? ox::FirstChild(ox::FirstChild(canvasPicture_, dn::pic::nvPicPr), dn::pic::cNvPr)
                     : GetDocProperties();
  const auto description = ox::Attribute(properties, core::ooxml::QName{"descr"});
  return description ? std::optional<std::u16string>(core::text::Utf8ToUtf16(*description)) : std::nullopt;
}

std::optional<bool> WordImage::ReadFlip(const char* name) const {
  const pugi::xml_node transform = ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::spPr), dn::a::xfrm);
  const std::optional<std::string_view> value = ox::Attribute(transform, core::ooxml::QName{name});
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  return std::nullopt;
}

std::optional<bool> WordImage::HorizontalFlip() const {
  return ReadFlip("flipH");
}
std::optional<bool> WordImage::VerticalFlip() const {
  return ReadFlip("flipV");
}

std::optional<std::int32_t> WordImage::Rotation() const {
  const pugi::xml_node transform = ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::spPr), dn::a::xfrm);
  const std::optional<std::int32_t> rotation = ox::ReadLenientInt32(transform, core::ooxml::QName{"rot"});
  if (!rotation) return std::nullopt;
  return *rotation / 60000;
}

std::optional<std::int64_t> WordImage::ReadDisplayedLength(bool width) const {
  if (vmlShape_) {
    const std::optional<double> pixels = ReadVmlDimension(width ? "width" : "height");
    if (!pixels) return std::nullopt;
    return core::OfficeLength::Scale(core::OfficeLength(kEmuPerPixel), *pixels).Emu();
  }
  return ox::ReadLenientInteger(Extent(drawing_), core::ooxml::QName{width ? "cx" : "cy"});
}

std::optional<double> WordImage::ReadVmlDimension(std::string_view name) const {
  return WordVmlImageGeometry::ReadDimension(vmlShape_.attribute("style").value(), name);
}

std::optional<std::string> WordImage::GetSvgRelationshipId() const {
  for (pugi::xml_node svg : SvgBlips(GetBlip())) return NonEmpty(ox::Attribute(svg, dn::r::embed));
  return std::nullopt;
}

WordImageCandidates WordImage::GetRenderingImageCandidates(const core::CancellationToken& token) const {
  return WordImageCandidates(*this, token);
}

ox::Part* WordImage::ResolveImagePart() {
  if (imagePart_ == nullptr) return nullptr;
  std::optional<std::string> id = GetSvgRelationshipId();
  if (!id) id = RelationshipId();
  if (id) {
    const NamedPart named = FindNamedPart(OwningPart(), *id);
    if (named.part != nullptr) imagePart_ = named.image ? named.part : nullptr;
  }
  return imagePart_;
}

core::images::ImageBytes WordImage::OpenRead() const {
  if (imagePart_ == nullptr)
    throw core::InvalidOperationError("Image is linked externally and cannot be extracted.");
  return document_->ReadImagePartBytes(*imagePart_);
}

WordImageCandidates::WordImageCandidates(const WordImage& image, const core::CancellationToken& token)
    : image_(image), token_(token), svgBlips_(SvgBlips(image.GetBlip())) {}

std::optional<core::images::ImageBytes> WordImageCandidates::Next() {
  while (next_ < svgBlips_.size()) {
    token_.ThrowIfCancellationRequested();
    const std::optional<std::string> id = NonEmpty(ox::Attribute(svgBlips_[next_++], dn::r::embed));
    if (!id) continue;
    if (ox::Part* part =
            FindImagePart(WordPartOwnership::Resolve(image_.Document(), image_.AnchorElement()), *id))
      return image_.Document().ReadImagePartBytes(*part);
  }
  if (rasterTaken_) return std::nullopt;
  rasterTaken_ = true;
  token_.ThrowIfCancellationRequested();
  if (const std::optional<std::string> id = image_.RelationshipId()) {
    if (ox::Part* part =
            FindImagePart(WordPartOwnership::Resolve(image_.Document(), image_.AnchorElement()), *id))
      return image_.Document().ReadImagePartBytes(*part);
  }
  return image_.OpenRead();
}

}  // namespace marlune::word
