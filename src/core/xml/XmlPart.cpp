#include "core/xml/XmlPart.h"

#include <algorithm>
#include <tuple>

#include "core/Errors.h"
#include "core/xml/NamespaceScope.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/SubtreeWalk.h"
#include "core/xml/XmlChecks.h"

namespace marlune::core::xml {
namespace {

// parse_fragment keeps text outside the root element, so that it can be
// refused rather than silently dropped, and lets a part without any element
// parse; parse_doctype makes a DOCTYPE visible, so that it can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_fragment;

// At most one colon, with a name on each side of it.
bool IsQualifiedName(std::string_view name) {
  const auto colon = name.find(':');
  if (colon == std::string_view::npos) return !name.empty();
  return colon > 0 && colon + 1 < name.size() && name.find(':', colon + 1) == std::string_view::npos;
}

[[noreturn]] void FailName(const char* name, std::string_view text, pugi::xml_node element) {
  Fail("The name '" + std::string(name) + "' is not a valid qualified name", text, element.offset_debug());
}

[[noreturn]] void FailUndeclared(std::string_view prefix, std::string_view text, pugi::xml_node element) {
  Fail("The namespace prefix '" + std::string(prefix) + "' is not declared", text, element.offset_debug());
}

struct AttributeKey {
  std::string_view uri;
  std::string_view local;
  pugi::xml_attribute attribute;
  bool operator<(const AttributeKey& other) const {
    return std::tie(uri, local) < std::tie(other.uri, other.local);
  }
  bool operator==(const AttributeKey& other) const { return uri == other.uri && local == other.local; }
};

// What pugixml lets through inside elements: malformed qualified names,
// undeclared prefixes and duplicate attributes (also two prefixes of one
// namespace with the same local name).
void CheckNamespaces(const pugi::xml_document& document, std::string_view text) {
  NamespaceScope scope;
  std::vector<AttributeKey> keys;
  const auto enter = [&](pugi::xml_node element) {
    if (element.type() != pugi::node_element) return;
    scope.Enter(element);
    if (!IsQualifiedName(element.name())) FailName(element.name(), text, element);
    const QualifiedName name = QualifiedName::Of(element.name());
    if (!scope.ElementNamespace(name.prefix)) FailUndeclared(name.prefix, text, element);
    keys.clear();
    for (pugi::xml_attribute attribute : element.attributes()) {
      if (!IsQualifiedName(attribute.name())) FailName(attribute.name(), text, element);
      const QualifiedName attributeName = QualifiedName::Of(attribute.name());
      if (IsNamespaceDeclaration(attributeName)) {
        keys.push_back({kXmlnsNamespace, DeclaredPrefix(attributeName), attribute});
      } else if (attributeName.prefix.empty()) {
        keys.push_back({{}, attributeName.local, attribute});
      } else {
        const auto uri = scope.Find(attributeName.prefix);
        if (!uri) FailUndeclared(attributeName.prefix, text, element);
        keys.push_back({*uri, attributeName.local, attribute});
      }
    }
    std::sort(keys.begin(), keys.end());
    const auto duplicate = std::adjacent_find(keys.begin(), keys.end());
    if (duplicate != keys.end()) {
      Fail("Duplicate attribute '" + std::string(std::next(duplicate)->attribute.name()) + "'", text,
           element.offset_debug());
    }
  };
  const auto leave = [&](pugi::xml_node element) {
    if (element.type() == pugi::node_element) scope.Leave();
  };
  WalkSubtree(document, enter, leave);
}

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, std::size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

}  // namespace

XmlPart::XmlPart() : document_(std::make_unique<pugi::xml_document>()) {}

XmlPart XmlPart::Parse(std::string_view text) {
  XmlPart part;
  part.sourceSize_ = text.size();
  const pugi::xml_parse_result result =
      part.document_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  // A part without any element (empty, or only a comment) parses and has no root.
  if (!result) Fail(result.description(), text, result.offset);
  CheckDocumentLevel(*part.document_, text);
  CheckNamespaces(*part.document_, text);

  // Serialize() writes its own declaration; only the standalone value is kept.
  const pugi::xml_node declaration = part.document_->first_child();
  if (declaration.type() == pugi::node_declaration) {
    const std::string_view standalone = declaration.attribute("standalone").value();
    if (standalone == "yes" || standalone == "no") part.standalone_ = standalone;
    part.document_->remove_child(declaration);
  }
  return part;
}

bool XmlPart::HasRoot() const {
  return static_cast<bool>(document_->document_element());
}

pugi::xml_node XmlPart::Root() const {
  return document_->document_element();
}

std::string XmlPart::Serialize() const {
  std::string out;
  out.reserve(sourceSize_ + sourceSize_ / 8 + 64);
  out += "<?xml version=\"1.0\" encoding=\"utf-8\"";
  if (!standalone_.empty()) out += " standalone=\"" + standalone_ + "\"";
  out += "?>";
  StringWriter writer(out);
  document_->save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

}  // namespace marlune::core::xml
