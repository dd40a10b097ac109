/*
 * Counts the attributes of a fill or stroke element that are missing from a fixed list of names,
 * and throws when there are too many. The element's local name picks the list, and the limit check
 * is a thin wrapper over the count.
 */
#include "convert/drawings/vml/NativeVmlStyleAttributes.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"

namespace marlune::convert {
namespace {

// The comparison is strictly greater, so 256 unknown attributes pass and a 257th throws.
constexpr std::size_t kExtensionAttributeLimit = 256;

// As the tree writes them: the VML attributes bare, the Office and
// relationship ones with their canonical prefixes.
constexpr std::string_view kFillAttributes[] = {
    "id",        "type",          "on",      "color",      "opacity",
    "color2",    "src",           "size",    "origin",     "position",
    "aspect",    "colors",        "angle",   "alignshape", "focus",
    "focussize", "focusposition", "method",  "recolor",    "rotate",
    "o:href",    "o:althref",     "o:title", "o:opacity2", "o:detectmouseclick",
    "o:relid",   "r:id"};
constexpr std::string_view kStrokeAttributes[] = {"id",
                                                  "on",
                                                  "weight",
                                                  "color",
                                                  "opacity",
                                                  "linestyle",
                                                  "miterlimit",
                                                  "joinstyle",
                                                  "endcap",
                                                  "dashstyle",
                                                  "filltype",
                                                  "src",
                                                  "imageaspect",
                                                  "imagesize",
                                                  "imagealignshape",
                                                  "color2",
                                                  "startarrow",
                                                  "startarrowwidth",
                                                  "startarrowlength",
                                                  "endarrow",
                                                  "endarrowwidth",
                                                  "endarrowlength",
                                                  "insetpen",
                                                  "o:href",
                                                  "o:althref",
                                                  "o:title",
                                                  "o:forcedash",
                                                  "o:relid",
                                                  "r:id"};

// Takes the default declaration and prefixed ones such as "xmlns:v", but not a name that merely
// starts with the same letters, such as "xmlnsx".
bool IsNamespaceDeclaration(std::string_view name) {
  return name == "xmlns" || name.starts_with("xmlns:");
}

}  // namespace

std::size_t CountNativeVmlExtensionAttributes(pugi::xml_node fillOrStroke) {
  // Anything not called "fill" is measured against the stroke list, so the caller has to pass one
  // of these two elements.
  const bool fill = core::text::EqualsIgnoringAsciiCase(core::ooxml::LocalName(fillOrStroke), "fill");
  const auto defined = fill ? std::span<const std::string_view>(kFillAttributes)
                            : std::span<const std::string_view>(kStrokeAttributes);
  std::size_t count = 0;
  for (const pugi::xml_attribute attribute : fillOrStroke.attributes()) {
    const std::string_view name = attribute.name();
    // Declarations are left out before the lookup; otherwise each one on the element would use up
    // part of the limit.
    if (IsNamespaceDeclaration(name)) continue;
    // The whole qualified name is compared, prefix included: "O:HREF" matches "o:href", while a
    // bare "href" or one under another prefix counts as an extension.
    const bool known = std::ranges::any_of(
        defined, [&](std::string_view entry) { return core::text::EqualsIgnoringAsciiCase(entry, name); });
    if (!known) ++count;
  }
  return count;
}

void EnsureNativeVmlExtensionAttributeLimit(pugi::xml_node fillOrStroke) {
  // The null test comes first, so a shape type without a fill or stroke is never counted.
  if (fillOrStroke && CountNativeVmlExtensionAttributes(fillOrStroke) > kExtensionAttributeLimit)
    throw core::NotSupportedError("VML fill and stroke styles support at most 256 extension attributes.");
}

}  // namespace marlune::convert
