/*
 * Reads a SmartArt diagram through the parts its drawing points to: the family from the layout
 * part, node texts from the data part and finished shapes from the persisted drawing part. A
 * relationship id goes to ResolvePart, which checks the content type, and then to ParsePart, which
 * returns a tree for the caller to own. The object keeps no tree, so calls that are not handed one
 * read the part again; the family alone is stored, by the constructor. Loading the data part
 * throws when something is missing, while detection and the persisted shapes turn a core::Error
 * into an empty result.
 */
#include "word/drawings/smartart/WordSmartArt.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace xml = core::xml;

constexpr std::string_view kDgm = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
constexpr std::string_view kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kDsp = "http://schemas.microsoft.com/office/drawing/2008/diagram";
constexpr std::string_view kDataContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.diagramData+xml";
constexpr std::string_view kLayoutContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.diagramLayout+xml";
constexpr std::string_view kDrawingContentType = "application/vnd.ms-office.drawingml.diagramDrawing+xml";
// An offset of 914400 EMU is 72 points.
constexpr double kEmuPerPoint = 12700;
// A rot of 5400000 is 90 degrees.
constexpr double kRotationUnitsPerDegree = 60000;

// Suffixes of the layout definitions' uniqueId, in the order they are tried.
constexpr std::pair<std::string_view, WordSmartArtType> kLayoutSuffixes[] = {
    {"/layout/cycle2", WordSmartArtType::Cycle},
    {"/layout/default", WordSmartArtType::BasicBlockList},
    {"/layout/hierarchy1", WordSmartArtType::Hierarchy},
    {"/layout/pictureorgchart", WordSmartArtType::PictureOrgChart},
    {"/layout/process6", WordSmartArtType::Process},
    {"/layout/continuousblockprocess", WordSmartArtType::Process},
};

// "dgm:pt" gives "pt"; a name without a prefix is returned whole.
std::string_view LocalPart(std::string_view name) noexcept {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An attribute by local name, whatever its namespace.
std::optional<std::string_view> AttributeOf(pugi::xml_node element, std::string_view localName) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    // Without this, a namespace declaration such as xmlns:type would be taken for an attribute
    // named type.
    if (name.starts_with("xmlns")) continue;
    // The view points into the tree, so it holds only while the document lives and the attribute
    // is unchanged.
    if (LocalPart(name) == localName) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

bool Is(pugi::xml_node node, std::string_view ns, std::string_view localName) {
  return node.type() == pugi::node_element && xml::LocalName(node) == localName &&
         xml::NamespaceUri(node) == ns;
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view ns, std::string_view localName) {
  return xml::FirstChild(parent, ns, localName);
}

std::u16string Utf16(std::string_view text) {
  return core::text::Utf8ToUtf16(text);
}

// The concatenated values of the a:t descendants.
std::u16string AllText(pugi::xml_node element) {
  std::u16string text;
  // Nothing is put between runs or paragraphs: "One" and "Two" give "OneTwo".
  for (pugi::xml_node t : xml::Descendants(element, kA, "t")) text += Utf16(t.text().get());
  return text;
}

// The drawing's diagram relationship of that kind (r:dm, r:lo); none when
// missing or empty.
std::optional<std::string> RelationshipId(pugi::xml_node drawing, std::string_view kind) {
  const pugi::xml_node relIds = ox::FirstDescendant(drawing, ox::QName{"dgm:relIds"});
  const std::optional<std::string_view> id = ox::AttributeByLocalName(relIds, kind);
  if (!id || id->empty()) return std::nullopt;
  return std::string(*id);
}

// The part the owner's relationship names when it has that content type.
ox::Part* ResolvePart(WordDocument& document, pugi::xml_node drawing, std::string_view id,
                      std::string_view contentType) {
  // A relationship id has meaning only in the part that holds the drawing, which need not be the
  // main part.
  ox::Part& owner = WordPartOwnership::Resolve(document, drawing);
  const ox::Relationship* relationship = owner.FindRelationship(id);
  // An external relationship names a target outside the package, so there is no part to read.
  if (relationship == nullptr || relationship->external) return nullptr;
  ox::Part* target = owner.TargetPart(*relationship);
  return target != nullptr && target->ContentType() == contentType ? target : nullptr;
}

// A part without bytes or without a root element gives none, whereas a part that does not parse
// throws and leaves the handling to the caller.
std::optional<xml::XmlPart> ParsePart(ox::Part& part) {
  const std::vector<std::uint8_t> bytes = part.ReadBytes();
  if (bytes.empty()) return std::nullopt;
  xml::XmlPart parsed =
      xml::XmlPart::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!parsed.HasRoot()) return std::nullopt;
  return parsed;
}

// The whole text must be the number: "1 " and "+1" give none, and so does a value beyond 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes the optional straight from AttributeOf, so a missing attribute and an unreadable one both
// end as none.
std::optional<double> ParseDouble(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// Keys compared ignoring ASCII case.
std::string Folded(std::string_view key) {
  std::string folded(key);
  std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
  });
  return folded;
}

// Maps the folded model id of each node point to its text, for ReadPersistedShape to look up.
std::unordered_map<std::string, std::u16string> GetNodeTextByModelId(pugi::xml_node data) {
  std::unordered_map<std::string, std::u16string> texts;
  for (pugi::xml_node point : xml::Descendants(data, kDgm, "pt")) {
    const std::optional<std::string_view> modelId = AttributeOf(point, "modelId");
    if (!modelId || modelId->empty()) continue;
    const std::optional<std::string_view> type = AttributeOf(point, "type");
    // A point with no type, or an empty one, counts as a node.
    if (type && !type->empty() && !core::text::EqualsIgnoringAsciiCase(*type, "node")) continue;
    pugi::xml_node body = Child(point, kDgm, "t");
    // The text body can stand under either name; t is preferred.
    if (!body) body = Child(point, kDgm, "txBody");
    std::u16string text = AllText(body);
    // An empty text is not stored, so that a shape with this id can still fall back to its
    // presentation source. When an id occurs twice, the later text that is not empty wins.
    if (!text.empty()) texts[Folded(*modelId)] = std::move(text);
  }
  return texts;
}

// Maps the point a presOf connection leads to back to the point it starts from. This ties a
// presentation point, whose id a shape may carry, to the node that holds the text.
std::unordered_map<std::string, std::string> GetPresentationSourceByDestinationId(pugi::xml_node data) {
  std::unordered_map<std::string, std::string> sources;
  for (pugi::xml_node connection : xml::Descendants(data, kDgm, "cxn")) {
    const std::optional<std::string_view> type = AttributeOf(connection, "type");
    if (!type || !core::text::EqualsIgnoringAsciiCase(*type, "presOf")) continue;
    const std::optional<std::string_view> source = AttributeOf(connection, "srcId");
    const std::optional<std::string_view> destination = AttributeOf(connection, "destId");
    if (!source || source->empty() || !destination || destination->empty()) continue;
    // The source keeps its case because the reader folds it at the lookup. A later connection to
    // the same destination replaces the earlier one.
    sources[Folded(*destination)] = std::string(*source);
  }
  return sources;
}

// Builds one shape from its transform and preset geometry, or gives none when it lacks what is
// needed to draw it.
std::optional<WordSmartArtPersistedShape> ReadPersistedShape(
    pugi::xml_node shape, const std::unordered_map<std::string, std::u16string>& texts,
    const std::unordered_map<std::string, std::string>& sources) {
  const std::optional<std::string_view> modelId = AttributeOf(shape, "modelId");
  if (!modelId || modelId->empty()) return std::nullopt;
  const pugi::xml_node properties = Child(shape, kDsp, "spPr");
  const pugi::xml_node transform = Child(properties, kA, "xfrm");
  const pugi::xml_node offset = Child(transform, kA, "off");
  const pugi::xml_node extent = Child(transform, kA, "ext");
  const std::optional<double> x = ParseDouble(AttributeOf(offset, "x"));
  const std::optional<double> y = ParseDouble(AttributeOf(offset, "y"));
  const std::optional<double> cx = ParseDouble(AttributeOf(extent, "cx"));
  const std::optional<double> cy = ParseDouble(AttributeOf(extent, "cy"));
  const std::optional<std::string_view> preset = AttributeOf(Child(properties, kA, "prstGeom"), "prst");
  // Position, size and preset are all required. Writing !(cx > 0) instead of cx <= 0 also turns
  // away a NaN, for which both comparisons are false.
  if (!x || !y || !cx || !cy || !(*cx > 0) || !(*cy > 0) || !preset || preset->empty()) return std::nullopt;
  WordSmartArtPersistedShape persisted;
  persisted.X = *x / kEmuPerPoint;
  persisted.Y = *y / kEmuPerPoint;
  persisted.Width = *cx / kEmuPerPoint;
  persisted.Height = *cy / kEmuPerPoint;
  // Rotation is optional and stays 0 without a readable rot.
  if (const std::optional<double> rotation = ParseDouble(AttributeOf(transform, "rot")))
    persisted.Rotation = *rotation / kRotationUnitsPerDegree;
  persisted.ModelId = std::string(*modelId);
  persisted.Preset = std::string(*preset);
  // The shape's own id is tried first, then one step back through its source: a shape with id P1
  // and a presOf connection from N1 to P1 gets the text of N1. When neither leads to a text, the
  // shape is still returned, with Text empty.
  if (const auto text = texts.find(Folded(*modelId)); text != texts.end()) {
    persisted.Text = text->second;
  } else if (const auto source = sources.find(Folded(*modelId)); source != sources.end()) {
    if (const auto sourceText = texts.find(Folded(source->second)); sourceText != texts.end())
      persisted.Text = sourceText->second;
  }
  return persisted;
}

}  // namespace

WordSmartArt::WordSmartArt(pugi::xml_node drawing, WordDocument& document, WordParagraph paragraph)
    : document_(&document), drawing_(drawing), paragraph_(std::move(paragraph)) {
  // Detection reads document_ and drawing_, so it runs once both are set.
  type_ = TryDetectType();
}

std::optional<WordSmartArtType> WordSmartArt::TryDetectType() const {
  try {
    const std::optional<std::string> id = RelationshipId(drawing_, "lo");
    if (!id) return std::nullopt;
    ox::Part* part = ResolvePart(*document_, drawing_, *id, kLayoutContentType);
    if (part == nullptr) return std::nullopt;
    const std::optional<xml::XmlPart> layout = ParsePart(*part);
    if (!layout) return std::nullopt;
    const std::optional<std::string_view> uniqueId = AttributeOf(layout->Root(), "uniqueId");
    if (!uniqueId) return std::nullopt;
    // Only the end of the id is compared, with case, so whatever stands before "/layout/process6"
    // does not matter. An id that ends in none of the suffixes leaves the type empty.
    for (const auto& [suffix, type] : kLayoutSuffixes) {
      if (uniqueId->ends_with(suffix)) return type;
    }
  } catch (const core::Error&) {
    // An unreadable layout only leaves the family unknown.
  }
  return std::nullopt;
}

// Unlike TryDetectType, this reports each missing link by an exception, since the node texts
// cannot be had without the data.
xml::XmlPart WordSmartArt::LoadDiagramXDocument() const {
  const std::optional<std::string> id = RelationshipId(drawing_, "dm");
  if (!id) throw core::InvalidOperationError("SmartArt data relationship not found.");
  ox::Part* part = ResolvePart(*document_, drawing_, *id, kDataContentType);
  if (part == nullptr) throw core::InvalidOperationError("DiagramDataPart not found for SmartArt.");
  std::optional<xml::XmlPart> data = ParsePart(*part);
  if (!data) throw core::InvalidOperationError("SmartArt data part is empty.");
  return std::move(*data);
}

// Collects, in document order, the points that can hold text: those without a type or with exactly
// "node" as type, and with a body element, even an empty one.
std::vector<pugi::xml_node> WordSmartArt::GetEditableNodePoints(pugi::xml_node data) {
  std::vector<pugi::xml_node> points;
  for (pugi::xml_node point : xml::Descendants(data, kDgm, "pt")) {
    const std::optional<std::string_view> type = AttributeOf(point, "type");
    if (type && *type != "node") continue;
    if (Child(point, kDgm, "t") || Child(point, kDgm, "txBody")) points.push_back(point);
  }
  return points;
}

// Sorts the editable points by their connections from the document point. The result holds the
// same points in either case: when the connections do not cover them all, the document order is
// returned.
std::vector<pugi::xml_node> WordSmartArt::GetOrderedEditableNodePoints(pugi::xml_node data) {
  std::vector<pugi::xml_node> points = GetEditableNodePoints(data);
  std::optional<std::string_view> documentId;
  for (pugi::xml_node point : xml::Descendants(data, kDgm, "pt")) {
    // A point without a type compares unequal to "doc", so it needs no test of its own.
    if (AttributeOf(point, "type") == "doc") {
      documentId = AttributeOf(point, "modelId");
      break;
    }
  }
  if (!documentId || documentId->empty()) return points;
  std::unordered_map<std::string_view, pugi::xml_node> byId;
  for (pugi::xml_node point : points) {
    const std::optional<std::string_view> id = AttributeOf(point, "modelId");
    // A missing, empty or repeated id would make the match with the connections ambiguous, so the
    // document order stands.
    if (!id || id->empty() || !byId.emplace(*id, point).second) return points;
  }
  struct Link {
    std::optional<std::int32_t> Order;
    std::optional<std::string_view> Destination;
  };
  std::vector<Link> links;
  for (pugi::xml_node connection : xml::Descendants(data, kDgm, "cxn")) {
    // Only direct children of the document point are linked here. The connection's type is not
    // looked at; destinations that are no editable points drop out at the lookup in byId.
    if (AttributeOf(connection, "srcId") != documentId) continue;
    const std::optional<std::string_view> order = AttributeOf(connection, "srcOrd");
    // An order that does not read as a number counts as none.
    links.push_back({order ? ParseInt32(*order) : std::nullopt, AttributeOf(connection, "destId")});
  }
  // Links with an order come first, ascending, and those without one last: 2, none, 0 becomes 0,
  // 2, none. The stable sort keeps equal ones in document order.
  std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
    if (!a.Order || !b.Order) return a.Order.has_value() && !b.Order.has_value();
    return *a.Order < *b.Order;
  });
  std::vector<pugi::xml_node> ordered;
  std::unordered_set<std::string_view> seen;
  for (const Link& link : links) {
    // A destination counts once. Otherwise, with points A and B and two links to A, the list would
    // hold A twice, pass the size test below and lose B.
    if (!link.Destination || !seen.insert(*link.Destination).second) continue;
    if (const auto point = byId.find(*link.Destination); point != byId.end())
      ordered.push_back(point->second);
  }
  // With three points of which one hangs below another, only two are linked to the document point;
  // 2 is not 3, so the document order is returned and no node is lost.
  return ordered.size() == points.size() ? ordered : points;
}

WordSmartArtNodeParagraphs WordSmartArt::LoadNodeParagraphs() const {
  // The paragraphs collected below are handles into Data, so the tree is stored first and must
  // live as long as they are used.
  WordSmartArtNodeParagraphs nodes{LoadDiagramXDocument(), {}};
  for (pugi::xml_node point : GetOrderedEditableNodePoints(nodes.Data.Root())) {
    pugi::xml_node body = Child(point, kDgm, "t");
    if (!body) body = Child(point, kDgm, "txBody");
    // A point without a paragraph is skipped, so an index counts paragraphs, not points: if the
    // second of three points has none, index 1 is the third point.
    if (const pugi::xml_node paragraph = Child(body, kA, "p")) nodes.Paragraphs.push_back(paragraph);
  }
  return nodes;
}

// Loads and parses the data part at each call. To read several nodes, load the paragraphs once and
// use the static overload.
std::u16string WordSmartArt::GetNodeText(std::int32_t index) const {
  return GetNodeText(LoadNodeParagraphs(), index);
}

std::u16string WordSmartArt::GetNodeText(const WordSmartArtNodeParagraphs& nodes, std::int32_t index) {
  // The sign is tested before the cast, which would turn a negative index into a huge unsigned
  // one.
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.Paragraphs.size())
    throw core::ArgumentOutOfRangeError(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  std::u16string text;
  for (pugi::xml_node run : nodes.Paragraphs[static_cast<std::size_t>(index)].children()) {
    // Only runs directly in the paragraph count; line breaks and fields are passed over.
    if (!Is(run, kA, "r")) continue;
    for (pugi::xml_node t : run.children()) {
      if (Is(t, kA, "t")) text += Utf16(t.text().get());
    }
  }
  return text;
}

std::optional<std::string> WordSmartArt::GetPersistedLayoutRelationshipId(pugi::xml_node data) {
  std::optional<std::string> found;
  // The walk covers descendants, so it starts at the parent to include data's own attributes. The
  // first relId met ends it, even an empty one.
  ox::WalkDescendantsUntil(data.parent(), [&](pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (!name.starts_with("xmlns") && core::text::EqualsIgnoringAsciiCase(LocalPart(name), "relId")) {
        found = attribute.value();
        return ox::WalkStep::Stop;
      }
    }
    return ox::WalkStep::Descend;
  });
  return found;
}

std::vector<WordSmartArtPersistedShape> WordSmartArt::GetPersistedLayoutShapes() const {
  // This guards the loading of the data part; the overload deals with errors in the persisted
  // drawing itself.
  try {
    return GetPersistedLayoutShapes(LoadDiagramXDocument());
  } catch (const core::Error&) {
    return {};
  }
}

// data must be the tree of this same diagram, because the relationship id and the node texts come
// from it while the part is resolved through drawing_.
std::vector<WordSmartArtPersistedShape> WordSmartArt::GetPersistedLayoutShapes(
    const xml::XmlPart& data) const {
  std::vector<WordSmartArtPersistedShape> shapes;
  // An error part way also drops the shapes read so far, so a caller does not get a diagram cut
  // short by it.
  try {
    const std::optional<std::string> id = GetPersistedLayoutRelationshipId(data.Root());
    if (!id) return shapes;
    ox::Part* part = ResolvePart(*document_, drawing_, *id, kDrawingContentType);
    if (part == nullptr) return shapes;
    const std::optional<xml::XmlPart> persisted = ParsePart(*part);
    // The content type alone does not settle it; the root must be a dsp:drawing as well.
    if (!persisted || !Is(persisted->Root(), kDsp, "drawing")) return shapes;
    // Both maps are built once, before the loop, and serve every shape.
    const auto texts = GetNodeTextByModelId(data.Root());
    const auto sources = GetPresentationSourceByDestinationId(data.Root());
    for (pugi::xml_node shape : xml::Descendants(persisted->Root(), kDsp, "sp")) {
      // A shape that cannot be drawn is left out by itself and the rest keep their document order.
      if (auto read = ReadPersistedShape(shape, texts, sources)) shapes.push_back(std::move(*read));
    }
  } catch (const core::Error&) {
    // An unreadable persisted drawing is as good as none.
    shapes.clear();
  }
  return shapes;
}

}  // namespace marlune::word
