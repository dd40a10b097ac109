/*
 * Turns DrawingML colour markup into OfficeColor values and keeps plain theme references as roles,
 * so that they can be resolved later. ReadDrawingFill recognises roles through ReadRole and
 * otherwise resolves the colour at once. The Resolve overloads turn a role into a concrete colour
 * through the colour scheme first and the default theme second.
 */
#include "word/paragraphs/runs/WordRunColor.h"

#include <array>
#include <utility>

#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/office/themes/OfficeTheme.h"
#include "core/ooxml/Elements.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

namespace ox = core::ooxml;
using core::OfficeColorRole;

// Two spellings can share a role: dk1 and dark1 both give Text. Tokens outside the table, such as
// tx1 or hlink, give none, and ReadDrawingFill then resolves them against the scheme.
std::optional<core::OfficeColor> WordRunColor::ReadRole(std::optional<std::string_view> token) {
  static constexpr std::array<std::pair<std::string_view, OfficeColorRole>, 12> kRoles{{
      {"accent1", OfficeColorRole::Accent1},
      {"accent2", OfficeColorRole::Accent2},
      {"accent3", OfficeColorRole::Accent3},
      {"accent4", OfficeColorRole::Accent4},
      {"accent5", OfficeColorRole::Accent5},
      {"accent6", OfficeColorRole::Accent6},
      {"dk1", OfficeColorRole::Text},
      {"dark1", OfficeColorRole::Text},
      {"dk2", OfficeColorRole::TextMuted},
      {"dark2", OfficeColorRole::TextMuted},
      {"lt1", OfficeColorRole::Background},
      {"light1", OfficeColorRole::Background},
  }};
  if (!token) return std::nullopt;
  for (const auto& [name, role] : kRoles) {
    if (name == *token) return core::OfficeColor(role);
  }
  return std::nullopt;
}

std::optional<core::OfficeColor> WordRunColor::ReadDrawingFill(pugi::xml_node fill,
                                                               pugi::xml_node colorScheme) {
  const pugi::xml_node scheme = ox::FirstChild(fill, drawing_names::a::schemeClr);
  // A child of a:schemeClr is a transform such as a:lumMod. Returning the bare role would lose it,
  // so a colour with a child is resolved below.
  if (scheme && !ox::FirstElement(scheme)) {
    if (auto role = ReadRole(ox::Attribute(scheme, ox::QName{"val"}))) return role;
  }
  using Resolver = core::OfficeOpenXmlThemeColorResolver;
  const pugi::xml_node element = Resolver::FindColorElement(fill);
  if (!element) return std::nullopt;
  // The transforms read channels, which a role has only once resolved.
  if (ox::Is(element, drawing_names::a::prstClr)) {
    const std::optional<core::OfficeColor> preset = Resolver::ParsePreset(element);
    if (preset && preset->IsRoleColor()) {
      const core::OfficeColor role = Resolve(*preset, colorScheme);
      // A colour that is still a role here has no channels for the transforms to work on, so the
      // fill gives none.
      if (role.IsRoleColor()) return std::nullopt;
      return Resolver::ApplyTransforms(role, element);
    }
  }
  return Resolver::ResolveColorElement(element, colorScheme, {}, {});
}

core::OfficeColor WordRunColor::Resolve(const core::OfficeColor& color, WordDocument& document) {
  // The document's scheme is read only when the colour is a role.
  return color.IsRoleColor() ? Resolve(color, document.ReadColorScheme()) : color;
}

core::OfficeColor WordRunColor::Resolve(const core::OfficeColor& color, pugi::xml_node colorScheme) {
  if (!color.IsRoleColor()) return color;
  // A role without a theme slot, or with a slot the scheme can't resolve, goes on to the default
  // theme.
  if (const auto slot = color.ThemeSlot()) {
    if (auto resolved = core::OfficeOpenXmlThemeColorResolver::ResolveSchemeColor(colorScheme, *slot))
      return *resolved;
  }
  return color.Resolve(*core::OfficeTheme::Default());
}

}  // namespace marlune::word
