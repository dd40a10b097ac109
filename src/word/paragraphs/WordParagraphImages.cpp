// Adding pictures to a paragraph.
#include <charconv>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/crypto/RandomGuid.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/NamespaceDeclarations.h"
#include "core/text/Utf.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordImageOptions.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr std::int64_t kMaximumImageBytes = 134'217'728;
constexpr double kPointsPerPixel = 72.0 / 96.0;

std::vector<std::uint8_t> ReadAll(core::Stream& stream) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const std::size_t read = stream.Read(buffer);
    if (read == 0) break;
    if (static_cast<std::int64_t>(bytes.size() + read) > kMaximumImageBytes)
      throw core::SizeLimitExceededError("The image stream exceeds the supported encoded byte limit.",
                                         kMaximumImageBytes);
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
  return bytes;
}

// Invariant shortest form: a host in a Turkish locale must not write "12,5pt".
std::string Points(double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string BaseName(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::optional<double> Pixels(std::optional<core::OfficeLength> length) {
  if (!length) return std::nullopt;
  return static_cast<double>(length->Emu()) / core::OfficeLength::kEmuPerPixel;
}

}  // namespace

WordImage WordParagraph::AddImage(core::Stream* stream, const WordImageOptions* options,
                                  std::optional<core::OfficeLength> width,
                                  std::optional<core::OfficeLength> height) {
  if (stream == nullptr) throw core::ArgumentNullError("stream");
  const WordImageOptions defaults;
  const WordImageOptions& settings = options != nullptr ? *options : defaults;
  if (settings.Vml) {
    const auto points = [](std::optional<core::OfficeLength> length) -> std::optional<double> {
      if (!length) return std::nullopt;
      return static_cast<double>(length->Emu()) / core::OfficeLength::kEmuPerPoint;
    };
    WordImage image =
        InsertImageVml(stream, settings.Description, points(width), points(height), settings.FileName);
    return settings.Apply(image);
  }
  WordImage::NewPicture picture;
  picture.FileName = settings.FileName;
  picture.Bytes = ReadAll(*stream);
  picture.Wrap = settings.Wrap;
  picture.Description = settings.Description;
  picture.WidthPixels = Pixels(width);
  picture.HeightPixels = Pixels(height);
  WordImage image = WordImage::Create(*document_, paragraph_, std::move(picture));
  AttachImage(image, settings);
  return image;
}

void WordParagraph::AttachImage(WordImage& image, const WordImageOptions& options) {
  if (!run_) run_ = ox::AppendElement(paragraph_, w::r);
  image.AttachTo(run_);
  options.Apply(image);
}

WordImage WordParagraph::InsertImageVml(core::Stream* stream, std::u16string_view description,
                                        std::optional<double> widthPoints, std::optional<double> heightPoints,
                                        const std::string& fileName) {
  if (stream == nullptr) throw core::ArgumentNullError("stream");
  if (!run_) run_ = ox::AppendElement(paragraph_, w::r);
  const WordImage::AddedImagePart added =
      WordImage::AddImageToLocation(*document_, paragraph_, ReadAll(*stream), fileName);
  const double naturalWidth = added.Characteristics.Width * kPointsPerPixel;
  const double naturalHeight = added.Characteristics.Height * kPointsPerPixel;
  double widthPt = widthPoints.value_or(naturalWidth);
  double heightPt = heightPoints.value_or(naturalHeight);
  if (widthPoints && !heightPoints) heightPt = widthPt * naturalHeight / naturalWidth;
  if (heightPoints && !widthPoints) widthPt = heightPt * naturalWidth / naturalHeight;
  const std::optional<std::string> guid = core::crypto::TryNewGuidHex();
  if (!guid) throw core::InvalidOperationError("The system's random source failed.");
  const pugi::xml_node pict = ox::AppendElement(run_, w::pict);
  const pugi::xml_node shape = ox::AppendElement(pict, ox::QName{"v:shape"});
  ox::SetAttribute(shape, ox::QName{"id"}, "Image" + *guid);
  ox::SetAttribute(shape, ox::QName{"type"}, "#_x0000_t75");
  ox::SetAttribute(shape, ox::QName{"style"},
                   "height:" + Points(heightPt) + "pt;width:" + Points(widthPt) + "pt;mso-wrap-style:square");
  const pugi::xml_node data = ox::AppendElement(shape, ox::QName{"v:imagedata"});
  ox::SetAttribute(data, ox::names::r::id, added.RelationshipId);
  ox::SetAttribute(data, ox::QName{"o:title"}, BaseName(added.FileName));
  ox::DeclareNamespacesInUse(pict);
  WordImage image = WordImage::FromVmlShape(*document_, shape);
  image.SetAltText(std::u16string(description));
  return image;
}

}  // namespace marlune::word
