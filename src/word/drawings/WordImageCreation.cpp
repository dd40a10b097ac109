// Making a new picture: its image part and its w:drawing.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageReader.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/NamespaceDeclarations.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordImageIntake.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"
#include "word/package/WordZipPackage.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;
using core::images::OfficeImageFormat;
using ox::QName;

// Together these make a pixel 914400 / 96 = 9525 EMU.
constexpr double kEmuPerInch = 914'400;
constexpr double kPixelsPerInch = 96;
constexpr const char* kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kLocalDpiExtension = "{28A0092B-C50C-407E-A947-70E740481C1C}";
constexpr const char* kSvgExtension = "{96DAC541-7B7A-43D3-8B79-37D633B846F1}";
constexpr const char* kDrawing2010Namespace = "http://schemas.microsoft.com/office/drawing/2010/main";
constexpr const char* kSvgNamespace = "http://schemas.microsoft.com/office/drawing/2016/SVG/main";

// The builders below rely on the order of these calls being the order of the children, which the
// DrawingML schema fixes.
pugi::xml_node Append(pugi::xml_node parent, const char* name) {
  return ox::AppendElement(parent, QName{name});
}

void Set(pugi::xml_node element, const char* name, std::string_view value) {
  ox::SetAttribute(element, QName{name}, value);
}

// A literal 0 picks this overload, because int to int64 is a standard conversion while string_view
// would need a user-defined one.
void Set(pugi::xml_node element, const char* name, std::int64_t value) {
  ox::SetAttribute(element, QName{name}, std::to_string(value));
}

// As Word writes them: the DrawingML elements declare their prefixes where
// they begin, whatever the part's root declares.
pugi::xml_node AppendDeclaring(pugi::xml_node parent, const char* name, ox::Ns ns) {
  const pugi::xml_node element = Append(parent, name);
  const std::string declaration = "xmlns:" + std::string(ox::CanonicalPrefix(ns));
  Set(element, declaration.c_str(), ox::NamespaceUri(ns));
  return element;
}

// The lower-case text after the last dot, without the dot: "pics/Photo.JPG" gives "jpg". A dot
// before the last slash belongs to a folder, so "my.pics/photo" gives an empty text, as does a
// name without a dot.
std::string Extension(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = fileName.substr(dot + 1);
  // Lowers ASCII letters by hand, so the process locale has no say in part names.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension;
}

// Cuts at the last slash of either kind, so a Windows path works on every platform.
std::string BaseName(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The part's extension by its format (the caller's when it agrees).
std::string PartExtension(OfficeImageFormat format, const std::string& fileName) {
  const std::string given = Extension(fileName);
  // The content decides: a "photo.png" that holds Jpeg data becomes "jpeg".
  if (!given.empty() && core::images::OfficeImageReader::FromExtension(given) == format) return given;
  switch (format) {
    case OfficeImageFormat::Jpeg:
      return "jpeg";
    case OfficeImageFormat::Gif:
      return "gif";
    case OfficeImageFormat::Bmp:
      return "bmp";
    case OfficeImageFormat::Tiff:
      return "tiff";
    case OfficeImageFormat::Svg:
      return "svg";
    case OfficeImageFormat::Emf:
      return "emf";
    case OfficeImageFormat::Wmf:
      return "wmf";
    case OfficeImageFormat::Jpeg2000:
      return "jp2";
    // Png has no case of its own and ends here.
    default:
      return "png";
  }
}

void SetFlag(pugi::xml_node element, const char* name, std::optional<bool> value) {
  // None writes nothing and leaves the reader's default in force; false is written out as "0".
  if (value) Set(element, name, *value ? "1" : "0");
}

void SetNumber(pugi::xml_node element, const char* name, std::optional<std::int64_t> value) {
  if (value) Set(element, name, *value);
}

// A whole percent or degree back in the thousandths or 60,000ths DrawingML
// counts in.
void SetScaled(pugi::xml_node element, const char* name, std::optional<std::int32_t> value,
               std::int64_t factor) {
  // The factor is 64 bits wide, so the product is too and no int32 value can overflow it: a hue of
  // 90 degrees becomes 5400000.
  if (value) Set(element, name, *value * factor);
}

void AppendColor(pugi::xml_node parent, const std::optional<std::string>& value) {
  if (value) Set(Append(parent, "a:srgbClr"), "val", *value);
}

void AppendDocProperties(pugi::xml_node parent, const WordImage::PictureXml& picture) {
  const pugi::xml_node properties = Append(parent, "wp:docPr");
  Set(properties, "id", picture.DocPrId);
  Set(properties, "name", picture.Name);
  Set(properties, "descr", picture.Description);
  // An empty title is left out, whereas descr is written even when empty.
  if (!picture.Title.empty()) Set(properties, "title", picture.Title);
  SetFlag(properties, "hidden", picture.Properties.Hidden);
  // The frame's own lock is set for every new picture and is independent of the captured
  // NoChangeAspect, which goes on a:picLocks. The a prefix is declared here because this element
  // is a sibling of a:graphic, outside the reach of the declaration made there.
  Set(AppendDeclaring(Append(parent, "wp:cNvGraphicFramePr"), "a:graphicFrameLocks", ox::Ns::A),
      "noChangeAspect", "1");
}

// Writes the displayed size and the room kept for effects around it. Only the bottom edge depends
// on the caller: 0 from GetInline, 1905 from GetAnchor.
void AppendExtent(pugi::xml_node parent, const WordImage::PictureXml& picture, std::int64_t bottom) {
  const pugi::xml_node extent = Append(parent, "wp:extent");
  Set(extent, "cx", picture.Cx);
  Set(extent, "cy", picture.Cy);
  const pugi::xml_node effect = Append(parent, "wp:effectExtent");
  Set(effect, "l", 0);
  Set(effect, "t", 0);
  Set(effect, "r", 0);
  Set(effect, "b", bottom);
}

void AppendPictureProperties(pugi::xml_node names, const WordImageCapturedProperties& captured) {
  const pugi::xml_node properties = Append(names, "pic:cNvPicPr");
  SetFlag(properties, "preferRelativeResize", captured.PreferRelativeResize);
  // The names and fields pair up as in WordImageCapturedProperties::Capture; a new lock needs an
  // entry in both places.
  const std::pair<const char*, std::optional<bool>> locks[] = {{"noChangeAspect", captured.NoChangeAspect},
                                                               {"noCrop", captured.NoCrop},
                                                               {"noMove", captured.NoMove},
                                                               {"noResize", captured.NoResize},
                                                               {"noRot", captured.NoRotation},
                                                               {"noSelect", captured.NoSelect}};
  // Tests whether a lock is present, not whether it is on: a single captured false still produces
  // a:picLocks with that flag as "0".
  if (std::none_of(std::begin(locks), std::end(locks),
                   [](const auto& lock) { return lock.second.has_value(); }))
    return;
  const pugi::xml_node element = Append(properties, "a:picLocks");
  for (const auto& [name, value] : locks) SetFlag(element, name, value);
}

// The counterpart of the blip half of Capture. An effect element is made only when one of its
// values is set, and inside it only the set attributes are written: a blur with just BlurGrow gets
// no rad. GetGraphic must call this before it appends a:extLst, which the schema wants last in the
// blip.
void AppendBlipEffects(pugi::xml_node blip, const WordImageCapturedProperties& captured) {
  if (captured.AlphaReplacement) SetScaled(Append(blip, "a:alphaRepl"), "a", captured.AlphaReplacement, 1000);
  if (captured.AlphaInverseColor) AppendColor(Append(blip, "a:alphaInv"), captured.AlphaInverseColor);
  if (captured.BiLevelThreshold)
    SetScaled(Append(blip, "a:biLevel"), "thresh", captured.BiLevelThreshold, 1000);
  if (captured.BlurRadius || captured.BlurGrow) {
    const pugi::xml_node blur = Append(blip, "a:blur");
    SetNumber(blur, "rad", captured.BlurRadius);
    SetFlag(blur, "grow", captured.BlurGrow);
  }
  if (captured.ColorChangeFrom || captured.ColorChangeTo) {
    const pugi::xml_node change = Append(blip, "a:clrChange");
    AppendColor(Append(change, "a:clrFrom"), captured.ColorChangeFrom);
    AppendColor(Append(change, "a:clrTo"), captured.ColorChangeTo);
  }
  if (captured.ColorReplacement) AppendColor(Append(blip, "a:clrRepl"), captured.ColorReplacement);
  if (captured.DuotoneFirst || captured.DuotoneSecond) {
    const pugi::xml_node duotone = Append(blip, "a:duotone");
    AppendColor(duotone, captured.DuotoneFirst);
    AppendColor(duotone, captured.DuotoneSecond);
  }
  if (captured.Grayscale) Append(blip, "a:grayscl");
  if (captured.Brightness || captured.Contrast) {
    const pugi::xml_node luminance = Append(blip, "a:lum");
    SetScaled(luminance, "bright", captured.Brightness, 1000);
    SetScaled(luminance, "contrast", captured.Contrast, 1000);
  }
  if (captured.TintAmount || captured.TintHue) {
    const pugi::xml_node tint = Append(blip, "a:tint");
    SetScaled(tint, "amt", captured.TintAmount, 1000);
    SetScaled(tint, "hue", captured.TintHue, 60000);
  }
}

void AppendFill(pugi::xml_node fill, const WordImageCrop& crop, WordImageFillMode mode) {
  // The source rectangle has to stand between the blip and the fill mode. Its edges are already
  // thousandths of a percent and are not scaled like the effects: 25000 cuts a quarter off that
  // side. An edge set to 0 is written, an unset one is not.
  if (crop.Left || crop.Top || crop.Right || crop.Bottom) {
    const pugi::xml_node source = Append(fill, "a:srcRect");
    SetNumber(source, "l", crop.Left);
    SetNumber(source, "t", crop.Top);
    SetNumber(source, "r", crop.Right);
    SetNumber(source, "b", crop.Bottom);
  }
  switch (mode) {
    case WordImageFillMode::Tile:
      Append(fill, "a:tile");
      break;
    case WordImageFillMode::StretchWithoutFillRectangle:
      Append(fill, "a:stretch");
      break;
    case WordImageFillMode::CenteredTile:
      Set(Append(fill, "a:tile"), "algn", "ctr");
      break;
    // Takes Stretch and any value outside the enum's names.
    default:
      Append(Append(fill, "a:stretch"), "a:fillRect");
      break;
  }
}

}  // namespace

// Builds the in-line form. The children must come as extent, effectExtent, docPr, frame properties
// and graphic, which is the order of the three calls below.
pugi::xml_node WordImage::GetInline(pugi::xml_node parent, const PictureXml& picture) {
  const pugi::xml_node inlined = Append(parent, "wp:inline");
  for (const char* side : {"distT", "distB", "distL", "distR"}) Set(inlined, side, 0);
  // Nothing here declares the wp14 prefix; AttachTo adds the declaration once the drawing stands
  // in its part.
  Set(inlined, "wp14:editId", "50D07946");
  AppendExtent(inlined, picture, 0);
  AppendDocProperties(inlined, picture);
  GetGraphic(inlined, picture);
  return inlined;
}

// Builds the floating form: simplePos, both positions, extents, wrap, document properties, graphic
// and last the relative sizes. The schema fixes this sequence, so the wrap element has to be
// appended between the extents and wp:docPr.
pugi::xml_node WordImage::GetAnchor(pugi::xml_node parent, const PictureXml& picture, WrapTextImage wrap) {
  const pugi::xml_node anchor = Append(parent, "wp:anchor");
  Set(anchor, "distT", 0);
  Set(anchor, "distB", 0);
  // 114300 EMU is an eighth of an inch (914400 / 8), kept free to the left and right of the
  // picture.
  Set(anchor, "distL", 114300);
  Set(anchor, "distR", 114300);
  // With 0 here the point in wp:simplePos is ignored and positionH and positionV place the
  // picture; the schema still requires that element.
  Set(anchor, "simplePos", 0);
  Set(anchor, "relativeHeight", 251658240);
  Set(anchor, "behindDoc", wrap == WrapTextImage::InFrontOfText ? 0 : 1);
  Set(anchor, "locked", 0);
  Set(anchor, "layoutInCell", 1);
  Set(anchor, "allowOverlap", 1);
  Set(anchor, "wp14:editId", "554B0A79");
  Set(anchor, "wp14:anchorId", "7FB8C9EF");
  const pugi::xml_node simple = Append(anchor, "wp:simplePos");
  Set(simple, "x", 0);
  Set(simple, "y", 0);
  const pugi::xml_node horizontal = Append(anchor, "wp:positionH");
  Set(horizontal, "relativeFrom", "column");
  // Both offsets are 0, so the picture starts at the left edge of the column and, below, at the
  // top of the paragraph.
  Append(horizontal, "wp:posOffset").append_child(pugi::node_pcdata).set_value("0");
  const pugi::xml_node vertical = Append(anchor, "wp:positionV");
  Set(vertical, "relativeFrom", "paragraph");
  Append(vertical, "wp:posOffset").append_child(pugi::node_pcdata).set_value("0");
  AppendExtent(anchor, picture, 1905);
  WordWrapTextImage::AppendWrapTextImage(anchor, wrap);
  AppendDocProperties(anchor, picture);
  GetGraphic(anchor, picture);
  const pugi::xml_node width = Append(anchor, "wp14:sizeRelH");
  Set(width, "relativeFrom", "page");
  Append(width, "wp14:pctWidth").append_child(pugi::node_pcdata).set_value("0");
  const pugi::xml_node height = Append(anchor, "wp14:sizeRelV");
  Set(height, "relativeFrom", "page");
  Append(height, "wp14:pctHeight").append_child(pugi::node_pcdata).set_value("0");
  return anchor;
}

// Builds the picture itself, shared by the in-line and the anchored form. The three parts of
// pic:pic follow in schema order: names and locks, the blip with its fill, then the shape with
// size and outline.
pugi::xml_node WordImage::GetGraphic(pugi::xml_node parent, const PictureXml& picture) {
  const pugi::xml_node graphic = AppendDeclaring(parent, "a:graphic", ox::Ns::A);
  const pugi::xml_node data = Append(graphic, "a:graphicData");
  Set(data, "uri", kPictureUri);
  const pugi::xml_node pic = AppendDeclaring(data, "pic:pic", ox::Ns::Pic);
  const pugi::xml_node names = Append(pic, "pic:nvPicPr");
  const pugi::xml_node properties = Append(names, "pic:cNvPr");
  Set(properties, "id", picture.PictureId);
  Set(properties, "name", picture.FileName);
  Set(properties, "descr", picture.Description);
  if (!picture.Title.empty()) Set(properties, "title", picture.Title);
  // Hidden goes here as well as on wp:docPr; Capture reads it back from this element.
  SetFlag(properties, "hidden", picture.Properties.Hidden);
  AppendPictureProperties(names, picture.Properties);
  const pugi::xml_node fill = Append(pic, "pic:blipFill");
  const pugi::xml_node blip = Append(fill, "a:blip");
  Set(blip, "cstate", picture.Compression);
  Set(blip, "r:embed", picture.RelationshipId);
  AppendBlipEffects(blip, picture.Properties);
  const pugi::xml_node extensions = Append(blip, "a:extLst");
  const pugi::xml_node dpi = Append(extensions, "a:ext");
  Set(dpi, "uri", kLocalDpiExtension);
  const pugi::xml_node localDpi = Append(dpi, "a14:useLocalDpi");
  Set(localDpi, "xmlns:a14", kDrawing2010Namespace);
  // The extension is written for every new picture, with "0" when nothing was captured, so reading
  // the XML back gives false where the source had none.
  Set(localDpi, "val", picture.Properties.UseLocalDpi.value_or(false) ? "1" : "0");
  std::optional<std::string> svg = picture.SvgRelationshipId;
  // Without a separate SVG relationship, a picture whose file name says SVG uses its one
  // relationship twice: as the blip's embed and in the SVG extension. With a PNG fallback the
  // embed names the PNG and the extension names the SVG.
  if (!svg && core::images::OfficeImageReader::FromExtension(picture.FileName) == OfficeImageFormat::Svg)
    svg = picture.RelationshipId;
  if (svg) {
    const pugi::xml_node extension = Append(extensions, "a:ext");
    Set(extension, "uri", kSvgExtension);
    const pugi::xml_node svgBlip = Append(extension, "asvg:svgBlip");
    Set(svgBlip, "xmlns:asvg", kSvgNamespace);
    Set(svgBlip, "r:embed", *svg);
  }
  AppendFill(fill, picture.Crop, picture.Fill);
  const pugi::xml_node shape = Append(pic, "pic:spPr");
  const pugi::xml_node transform = Append(shape, "a:xfrm");
  const pugi::xml_node offset = Append(transform, "a:off");
  Set(offset, "x", 0);
  Set(offset, "y", 0);
  const pugi::xml_node extent = Append(transform, "a:ext");
  // The same size as in wp:extent, so that the shape fills its frame exactly.
  Set(extent, "cx", picture.Cx);
  Set(extent, "cy", picture.Cy);
  const pugi::xml_node geometry = Append(shape, "a:prstGeom");
  Set(geometry, "prst", picture.PresetShape);
  // An empty list keeps the preset shape's default adjustments.
  Append(geometry, "a:avLst");
  return graphic;
}

// Brings the image into an embeddable form, then adds one part, or two for an SVG that could be
// rendered as PNG. The intake and the package check come first, so when either throws no part has
// been added.
WordImage::AddedImagePart WordImage::AddImageToLocation(WordDocument& document, pugi::xml_node paragraph,
                                                        std::vector<std::uint8_t> bytes,
                                                        std::string fileName) {
  WordImageIntake::EmbeddableImage image =
      WordImageIntake::WithEmbeddableImage(std::move(bytes), std::move(fileName));
  WordZipPackage* store = document.OwnPackage();
  if (store == nullptr) throw core::InvalidOperationError("The document's package cannot take new parts.");
  // A relationship id counts only within the part that holds it, so the ids returned are valid
  // just for XML in this owner.
  ox::Part& owner = WordPartOwnership::Resolve(document, paragraph);
  const auto addPart = [&](const std::vector<std::uint8_t>& bytes, OfficeImageFormat format,
                           const std::string& extension) -> ox::Part& {
    std::string name;
    // Takes the lowest number free for this extension, so a gap is filled again. The extension is
    // part of the test: an SVG with its fallback can become image1.png and image1.svg in an empty
    // package.
    for (int number = 1;; ++number) {
      name = "word/media/image" + std::to_string(number) + "." + extension;
      if (document.Package().FindPart(name) == nullptr) break;
    }
    ox::Part& part = document.Package().AddPart(&owner, dn::kImageRelationship, name,
                                                core::images::OfficeImageInfo::GetMimeType(format));
    // The bytes go into the store under the very name the part was registered with; that name is
    // what joins the two.
    store->OpenPartStream(name, WordZipPackage::StreamMode::Create, true)->Write(bytes);
    return part;
  };
  AddedImagePart added;
  // An SVG picture is shown from its PNG rendering where SVG is not read.
  std::optional<WordImageIntake::SvgPngFallback> fallback;
  // None when no PNG could be made; the SVG is then embedded directly, like any other format.
  if (image.Characteristics.Type == OfficeImageFormat::Svg)
    fallback = WordImageIntake::TryCreateSvgPngFallback(image.Bytes);
  if (fallback) {
    ox::Part& png = addPart(fallback->Png, OfficeImageFormat::Png, "png");
    added.RelationshipId = owner.RelationshipIdOf(png).value_or("");
  }
  ox::Part& part = addPart(image.Bytes, image.Characteristics.Type,
                           PartExtension(image.Characteristics.Type, image.FileName));
  if (fallback) {
    added.SvgRelationshipId = owner.RelationshipIdOf(part).value_or("");
  } else {
    added.RelationshipId = owner.RelationshipIdOf(part).value_or("");
  }
  // Points at the part with the picture's own bytes, so for an SVG with a fallback it is the SVG's
  // part although RelationshipId names the PNG. The characteristics below are the SVG's as well.
  added.Part = &part;
  added.Characteristics = image.Characteristics;
  added.FileName = std::move(image.FileName);
  return added;
}

// Adds the image part first, because the size the picture falls back on is found there, then
// settles the size, fills a PictureXml and builds the drawing in the document's scratch space. The
// file name is copied into the first call, not moved, since it is needed again at the end.
WordImage WordImage::Create(WordDocument& document, pugi::xml_node paragraph, NewPicture picture) {
  AddedImagePart added = AddImageToLocation(document, paragraph, std::move(picture.Bytes), picture.FileName);
  const double naturalWidth = added.Characteristics.Width;
  const double naturalHeight = added.Characteristics.Height;
  double width = picture.WidthPixels.value_or(naturalWidth);
  double height = picture.HeightPixels.value_or(naturalHeight);
  // One given side scales the other: a 400 x 200 image with a width of 100 gets 100 * 200 / 400 =
  // 50. With both given, the proportions are the caller's affair.
  if (picture.WidthPixels && !picture.HeightPixels) height = width * naturalHeight / naturalWidth;
  if (picture.HeightPixels && !picture.WidthPixels) width = height * naturalWidth / naturalHeight;
  // Also catches an image of unknown size, 0 x 0: a single given side then computes 0 / 0, a NaN,
  // and no given side leaves 0. Only with both sides given does such an image pass.
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
    throw core::ArgumentOutOfRangeError("width", "A picture's size must be positive.");

  PictureXml xml;
  xml.FileName = BaseName(added.FileName);
  xml.Name = xml.FileName;
  xml.Description = core::text::Utf16ToUtf8(picture.Description);
  if (picture.Title) xml.Title = core::text::Utf16ToUtf8(*picture.Title);
  // 100 pixels give 952500 EMU. The cast drops a fraction: 10.5 pixels are 100012.5 and become
  // 100012.
  xml.Cx = static_cast<std::int64_t>(width * kEmuPerInch / kPixelsPerInch);
  xml.Cy = static_cast<std::int64_t>(height * kEmuPerInch / kPixelsPerInch);
  // The frame (wp:docPr) and the picture (pic:cNvPr) each get an id of their own.
  xml.DocPrId = document.ReserveDrawingId();
  xml.PictureId = document.ReserveDrawingId();
  xml.RelationshipId = added.RelationshipId;
  xml.SvgRelationshipId = added.SvgRelationshipId;
  xml.Compression = picture.Compression;
  xml.PresetShape = picture.PresetShape;
  xml.Properties = picture.Properties;
  xml.Crop = picture.Crop;
  xml.Fill = picture.Fill;

  const pugi::xml_node drawing = ox::AppendElement(document.Scratch(), ox::names::w::drawing);
  if (picture.Wrap == WrapTextImage::InLineWithText)
    GetInline(drawing, xml);
  else
    GetAnchor(drawing, xml, picture.Wrap);
  WordImage image(document, drawing, {});
  // These are set from the request and not read back from the XML, so CapturedProperties equals
  // what was passed in, and FileName keeps the caller's full text while the XML holds just the
  // base name.
  image.imagePart_ = added.Part;
  image.title_ = picture.Title;
  image.fileName_ = picture.FileName;
  image.captured_ = picture.Properties;
  return image;
}

void WordImage::AttachTo(pugi::xml_node run) {
  if (!drawing_)
    throw core::InvalidOperationError("The image occurrence is no longer attached to the document.");
  // Copies before removing, as pugixml can move a node only within one document. The facade must
  // then be pointed at the copy; a node obtained earlier from DrawingElement refers to the removed
  // original and must not be used any more.
  const pugi::xml_node attached = ox::AppendCopy(run, drawing_);
  ox::RemoveElement(drawing_);
  drawing_ = attached;
  // wp, wp14 and r go on the part's root, as in the parts Word writes.
  ox::DeclareNamespacesInUse(drawing_);
}

}  // namespace marlune::word
