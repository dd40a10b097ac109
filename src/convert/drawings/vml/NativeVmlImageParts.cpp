/*
 * Finds the picture behind a VML shape and reads its bytes. The relationship id is read from the
 * shape's image data, resolved to a part by trying the candidate parts in turn, and the part's
 * bytes are then checked for size. A failed step gives an empty result, so the caller can go on
 * without the picture.
 */
#include "convert/drawings/vml/NativeVmlImageParts.h"

#include <string>
#include <vector>

#include "convert/drawings/NativeDrawingColors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;

// A picture part larger than this is left out of a drawing.
constexpr std::size_t kMaxPictureBytes = 32 * 1024 * 1024;

ox::Part* FindImagePart(ox::Part& owner, std::string_view id) {
  const ox::Relationship* relationship = owner.FindRelationship(id);
  // Only an internal relationship of the image type counts. An id that another kind of
  // relationship uses in this part gives null, and the caller tries the next part.
  if (relationship == nullptr || relationship->external || relationship->type != dn::kImageRelationship)
    return nullptr;
  return owner.TargetPart(*relationship);
}

std::optional<std::string> RelationshipId(pugi::xml_node imageData) {
  std::optional<std::string_view> id = ox::Attribute(imageData, dn::r::id);
  // The fallback depends on presence, not content: an r:id that is there but blank ends in no id,
  // without a look at other attributes.
  if (!id) id = GetNativeDrawingEnumAttributeValue(imageData, "id");
  if (!id || core::text::IsBlankUtf8(*id)) return std::nullopt;
  return std::string(*id);
}

}  // namespace

ox::Part* TryGetNativeVmlImagePart(word::WordDocument& document, pugi::xml_node element,
                                   std::string_view id) {
  // The id is the owning part's own first: another part may hold a
  // different picture under the same id, as ids are numbered part by part.
  std::vector<ox::Part*> parts;
  if (ox::Part* owner = word::WordPartOwnership::TryResolve(document, element)) parts.push_back(owner);
  ox::Part& main = document.MainDocumentPartRoot();
  parts.push_back(&main);
  for (std::string_view type : {ox::RelationshipTypes::kHeader, ox::RelationshipTypes::kFooter}) {
    for (ox::Part* story : main.PartsOfType(type)) parts.push_back(story);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The first part is the owner, when one was resolved, and turns up again in its usual place as
    // main part, header or footer. It has been searched already.
    if (i > 0 && parts[i] == parts[0]) continue;
    if (ox::Part* image = FindImagePart(*parts[i], id)) return image;
  }
  return nullptr;
}

std::optional<core::images::ImageBytes> TryGetNativeVmlImageBytes(
    word::WordDocument& document, pugi::xml_node shape, const core::CancellationToken& cancellation) {
  const std::optional<std::string> id = RelationshipId(ox::FirstChild(shape, dn::v::imagedata));
  if (!id) return std::nullopt;
  ox::Part* part = TryGetNativeVmlImagePart(document, shape, *id);
  if (part == nullptr) return std::nullopt;
  // Cancellation is checked just before the read, the step that may load up to a whole picture.
  cancellation.ThrowIfCancellationRequested();
  core::images::ImageBytes bytes = document.ReadImagePartBytes(*part);
  // The null test has to come first, as the others dereference the bytes. Exactly 32 MiB is still
  // accepted.
  if (!bytes || bytes->empty() || bytes->size() > kMaxPictureBytes) return std::nullopt;
  return bytes;
}

}  // namespace marlune::convert
