/*
 * Finds a table's horizontal alignment by asking its floating position, then its own w:jc, then
 * its style defaults, and maps the resulting word to a number.
 */
#include "convert/tables/layout/NativeTableAlignment.h"

#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/tables/WordTableAlignmentResolver.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::optional<std::string> ResolveNativeTablePositionAlignment(pugi::xml_node position) {
  const auto spec = ox::Attribute(position, ox::QName{"w:tblpXSpec"});
  if (!spec) return std::nullopt;
  // "inside" and "outside" become left and right whatever the page. An unknown value gives none,
  // so the next source is asked.
  if (*spec == "center") return "center";
  if (*spec == "right" || *spec == "outside") return "right";
  if (*spec == "left" || *spec == "inside") return "left";
  return std::nullopt;
}

std::optional<std::string> ResolveNativeTableAlignment(pugi::xml_node table,
                                                       const NativeTableStyleDefaults& defaults) {
  const pugi::xml_node properties = ox::FirstChild(table, w::tblPr);
  // A floating table with "right" stays right even if its w:jc says center.
  if (auto position = ResolveNativeTablePositionAlignment(ox::FirstChild(properties, w::tblpPr))) {
    return position;
  }
  // The direction used to read the table's own w:jc comes from the defaults.
  if (auto own =
          word::WordTableAlignmentResolver::Read(ox::FirstChild(properties, w::jc), defaults.RightToLeft)) {
    return own;
  }
  return defaults.Alignment;
}

std::int32_t MapNativeTableAlignment(const std::optional<std::string>& alignment) {
  // An empty optional equals no string, so a missing alignment ends at 0, like "left".
  if (alignment == "center") return 1;
  if (alignment == "right") return 2;
  return 0;
}

}  // namespace marlune::convert
