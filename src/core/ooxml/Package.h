#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ooxml/OpenXmlOpenSettings.h"
#include "core/ooxml/PartStore.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::core::ooxml {

class Package;

// One relationship as the .rels part wrote it; the type has Strict names
// already turned into their transitional form.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;
  bool external = false;
};

// Relationship types, by the last segment of their transitional URI.
namespace RelationshipTypes {
inline constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kHeader =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view kFooter =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr std::string_view kStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view kTheme =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view kNumbering =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view kFootnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
inline constexpr std::string_view kEndnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes";
inline constexpr std::string_view kComments =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
inline constexpr std::string_view kAltChunk =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk";
inline constexpr std::string_view kChart =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";
inline constexpr std::string_view kCustomXml =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/customXml";
inline constexpr std::string_view kHyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr std::string_view kCustomProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
inline constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
}  // namespace RelationshipTypes

// One part of an opened package: its bytes, its element tree (parsed once,
// on first use) and its relationships (read once, on first use).
class Part {
 public:
  Part(Package& package, std::string name, std::string contentType);
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;

  Package& OwningPackage() const noexcept { return package_; }
  const std::string& Name() const noexcept { return name_; }
  const std::string& ContentType() const noexcept { return contentType_; }

  // The raw bytes, read from the store each time (the tree is not touched).
  std::vector<std::uint8_t> ReadBytes();
  // At most the first maxBytes of them, inflating no more than that.
  std::vector<std::uint8_t> ReadBytes(std::size_t maxBytes);
  bool IsTreeLoaded() const noexcept { return tree_ != nullptr; }
  XmlTree& Tree();
  // The root element (parsing the part when needed); null for an empty part.
  pugi::xml_node Root() { return Tree().Root(); }
  // The root, created with that name when the part has none.
  pugi::xml_node EnsureRoot(QName name);

  const std::vector<Relationship>& Relationships();
  // Tolerant lookup: none for an unknown id.
  const Relationship* FindRelationship(std::string_view id);
  // The internal part a relationship points at; none for external or
  // dangling targets. Found once for a relationship of this part's own list.
  Part* TargetPart(const Relationship& relationship);
  // The parts reached through relationships of one type, in relationship order.
  std::vector<Part*> PartsOfType(std::string_view relationshipType);
  Part* FirstPartOfType(std::string_view relationshipType);
  // The id of the first relationship from this part to target; none when absent.
  std::optional<std::string> RelationshipIdOf(const Part& target);
  // Adds a relationship to target and returns its new id.
  std::string AddRelationship(std::string_view type, const Part& target);
  // Adds an external relationship to the target text and returns its new id.
  std::string AddExternalRelationship(std::string_view type, std::string_view target);
  // Deletes the first relationship with the id; false when there is none.
  // The part it reached stays in the package (facades may hold it) but is
  // no longer reached through this part.
  bool DeleteRelationship(std::string_view id);

 private:
  friend class Package;
  std::string NextRelationshipId();
  Package& package_;
  std::string name_;
  std::string contentType_;
  std::unique_ptr<XmlTree> tree_;
  std::optional<std::vector<Relationship>> relationships_;
  // The target found for each relationship, by its index (null: none found
  // yet). Parts are never removed or renamed, so a target found stays the
  // target; the style and settings parts are asked for every paragraph.
  std::vector<Part*> targets_;
};

// An opened OPC package over a part store.
class Package {
 public:
  explicit Package(std::unique_ptr<PartStore> store);
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  PartStore& Store() noexcept { return *store_; }
  // The settings the package was opened with (the defaults unless the load
  // set others).
  const OpenXmlOpenSettings& OpenSettings() const noexcept { return openSettings_; }
  void SetOpenSettings(const OpenXmlOpenSettings& settings) noexcept { openSettings_ = settings; }
  const std::vector<std::unique_ptr<Part>>& Parts() const noexcept { return parts_; }
  // Lookup by name without regard to ASCII case; a leading "/" is ignored.
  Part* FindPart(std::string_view name) const;

  const std::vector<Relationship>& Relationships();
  Part* FirstPackagePartOfType(std::string_view relationshipType);
  // The officeDocument target when its content type is a Word main document
  // (document, template, or their macro-enabled forms); else none. Resolved
  // once and again after a part is added (asked for many paragraphs).
  Part* MainDocumentPart();
  // Whether the part's content type is that of a Word main document.
  static bool IsWordMainDocument(const Part& part);

  // Adds an empty part and a relationship from source (the package itself
  // when source is none) to it.
  Part& AddPart(Part* source, std::string_view relationshipType, std::string_view name,
                std::string_view contentType);

  // The part whose tree holds node; none for nodes of other documents.
  Part* OwnerOf(pugi::xml_node node) const;
  // The parts holding a relationship to target, each once, in part order.
  // The index behind it reads every part's relationships once, on the first
  // call, and is rebuilt after a part or relationship is added.
  const std::vector<Part*>& SourcesOf(const Part& target);

  // Resolves an internal target against the part that names it ("" for the package).
  static std::string ResolveTarget(std::string_view sourcePartName, std::string_view target);

 private:
  friend class Part;
  std::vector<Relationship> ReadRelationships(std::string_view sourcePartName);
  void RegisterTree(Part& part);

  std::unique_ptr<PartStore> store_;
  OpenXmlOpenSettings openSettings_;
  std::vector<std::unique_ptr<Part>> parts_;
  std::unordered_map<std::string, Part*> byName_;  // ASCII-lower-cased names
  std::optional<std::vector<Relationship>> relationships_;
  std::unordered_map<const void*, Part*> byDocument_;
  std::optional<std::unordered_map<const Part*, std::vector<Part*>>> sources_;
  std::optional<Part*> mainDocument_;
};

}  // namespace marlune::core::ooxml
