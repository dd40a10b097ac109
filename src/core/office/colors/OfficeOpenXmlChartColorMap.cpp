// The colour map a chart part inherits from the parts that show it.
#include <string>
#include <string_view>

#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Package.h"
#include "core/xml/XmlPart.h"

namespace marlune::core {

namespace {

constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kPresentation = "http://schemas.openxmlformats.org/presentationml/2006/main";
// Ends in the dot, so what follows it in a content type is just the kind, such as slide+xml.
constexpr std::string_view kPresentationType =
    "application/vnd.openxmlformats-officedocument.presentationml.";
constexpr std::string_view kSlideLayoutRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
constexpr std::string_view kSlideMasterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
constexpr std::string_view kNotesMasterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesMaster";

// The kinds of part that decide a chart's colour map.
enum class ChartHost { WordDocument, Slide, SlideLayout, NotesSlide, Master, Other };

// Sorts a part by its content type. Other means that the part itself decides nothing and the
// search goes on.
ChartHost HostOf(const ooxml::Part& part) {
  if (ooxml::Package::IsWordMainDocument(part)) return ChartHost::WordDocument;
  std::string type = part.ContentType();
  // Folds a local copy to lower case, since the prefix and the kinds compared below are written in
  // lower case.
  for (char& c : type)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!std::string_view(type).starts_with(kPresentationType)) return ChartHost::Other;
  const std::string_view kind = std::string_view(type).substr(kPresentationType.size());
  if (kind == "slide+xml") return ChartHost::Slide;
  if (kind == "slidelayout+xml") return ChartHost::SlideLayout;
  if (kind == "notesslide+xml") return ChartHost::NotesSlide;
  if (kind == "slidemaster+xml" || kind == "notesmaster+xml") return ChartHost::Master;
  return ChartHost::Other;
}

// Follows the main document's settings relationship. A missing settings part or a different root
// element gives an empty node, which callers read as no colour map.
pugi::xml_node SettingsMapping(ooxml::Part& document) {
  ooxml::Part* settings = document.FirstPartOfType(ooxml::RelationshipTypes::kSettings);
  if (settings == nullptr) return {};
  const pugi::xml_node root = settings->Root();
  if (!xml::IsElement(root, kWord, "settings")) return {};
  return xml::FirstChild(root, kWord, "clrSchemeMapping");
}

pugi::xml_node OverrideMapping(ooxml::Part& part) {
  return xml::FirstChild(xml::FirstChild(part.Root(), kPresentation, "clrMapOvr"), kDrawing,
                         "overrideClrMapping");
}

pugi::xml_node MasterMapping(ooxml::Part* master) {
  return master != nullptr ? xml::FirstChild(master->Root(), kPresentation, "clrMap") : pugi::xml_node();
}

// Goes from the nearest source to the farthest: the part's own override, for a slide then its
// layout's override, and last the master's map.
pugi::xml_node PresentationMapping(ooxml::Part& part, ChartHost host) {
  // A master carries the map itself and has no override to look for.
  if (host == ChartHost::Master) return MasterMapping(&part);
  if (const pugi::xml_node own = OverrideMapping(part)) return own;
  switch (host) {
    case ChartHost::Slide: {
      ooxml::Part* layout = part.FirstPartOfType(kSlideLayoutRelationship);
      // The slide master is reached only through the layout, so without a layout there is nothing
      // left to ask.
      if (layout == nullptr) return {};
      if (const pugi::xml_node inherited = OverrideMapping(*layout)) return inherited;
      return MasterMapping(layout->FirstPartOfType(kSlideMasterRelationship));
    }
    case ChartHost::SlideLayout:
      return MasterMapping(part.FirstPartOfType(kSlideMasterRelationship));
    case ChartHost::NotesSlide:
      return MasterMapping(part.FirstPartOfType(kNotesMasterRelationship));
    default:
      return {};
  }
}

}  // namespace

// An override inside the chart wins over anything its parents say. The node returned belongs to
// the part it was found in and is usable only while that part's document stays loaded.
pugi::xml_node OfficeOpenXmlThemeColorResolver::ResolveChartColorMap(ooxml::Part& chartPart) {
  const pugi::xml_node root = chartPart.Root();
  if (xml::IsElement(root, kChart, "chartSpace"))
    if (const pugi::xml_node own = xml::FirstChild(root, kChart, "clrMapOvr")) return own;
  ooxml::Package& package = chartPart.OwningPackage();
  for (ooxml::Part* parent : package.SourcesOf(chartPart)) {
    const ChartHost host = HostOf(*parent);
    // The first parent of a known kind settles the answer, even when its mapping is empty; later
    // parents are not tried. Parents that show the chart under different maps therefore resolve by
    // the order of SourcesOf.
    if (host == ChartHost::WordDocument) return SettingsMapping(*parent);
    if (host != ChartHost::Other) return PresentationMapping(*parent, host);
    // A header, footer or note part shows the chart for its main document.
    for (ooxml::Part* owner : package.SourcesOf(*parent))
      if (ooxml::Package::IsWordMainDocument(*owner)) return SettingsMapping(*owner);
  }
  return {};
}

}  // namespace marlune::core
