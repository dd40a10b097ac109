/*
 * Parses a part's bytes in place into a pugixml tree and rewrites its names to canonical prefixes.
 * Parse moves the bytes into the tree, loads them, checks the document level and then runs a
 * Canonicalizer over the root. That walk resolves each written prefix through the bindings in
 * scope; declarations are removed or added only once it is over. Each tree is registered with
 * ElementTreeRegistry from construction to destruction.
 */
#include "core/ooxml/XmlTree.h"

#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/ElementChanges.h"
#include "core/ooxml/ElementTreeRegistry.h"
#include "core/ooxml/Namespaces.h"
#include "core/xml/NamespaceScope.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/SubtreeWalk.h"
#include "core/xml/XmlChecks.h"

namespace marlune::core::ooxml {
namespace {

using core::xml::QualifiedName;

// parse_doctype and parse_fragment keep a DOCTYPE and top-level text in the tree, where they can
// be noticed after the load. Comments and processing instructions are dropped because their flags
// are not set.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                 pugi::parse_eol | pugi::parse_ws_pcdata_single | pugi::parse_doctype |
                                 pugi::parse_fragment;

std::string Qualified(std::string_view prefix, std::string_view local) {
  std::string name;
  name.reserve(prefix.size() + 1 + local.size());
  if (!prefix.empty()) {
    name.append(prefix);
    name.push_back(':');
  }
  name.append(local);
  return name;
}

// Renames every name of a tree to its canonical prefix in one walk, checking
// prefixes and attributes on the way.
class Canonicalizer {
 public:
  // The order matters: conflicting declarations go first, since DeclareOnRoot skips a prefix the
  // root already declares and would otherwise leave the wrong binding standing.
  void Run(pugi::xml_node root) {
    core::xml::WalkSubtree(
        root, [this](pugi::xml_node node) { Enter(node); },
        [this](pugi::xml_node node) {
          // Mirrors the test in Enter, so that scope_ and declares_ are popped exactly as often as
          // they were pushed.
          if (node.type() != pugi::node_element) return;
          scope_.Leave();
          // The bindings declared on this element end here, so prefixes resolved under them may
          // now mean something else.
          if (declares_.back()) memo_.clear();
          declares_.pop_back();
        });
    for (auto& [owner, attribute] : conflicts_) owner.remove_attribute(attribute);
    DeclareOnRoot(root);
  }

 private:
  struct Assigned {
    std::string uri;
    std::string prefix;
  };

  // Declarations are gathered before any name is resolved, because an element's own declarations
  // apply to its own name and to attributes written before them.
  void Enter(pugi::xml_node node) {
    if (node.type() != pugi::node_element) return;
    scope_.Enter(node);
    const pugi::xml_attribute first = node.first_attribute();
    bool declares = false;
    for (pugi::xml_attribute attribute = first; attribute; attribute = attribute.next_attribute()) {
      const char* text = attribute.name();
      if (text[0] != 'x') continue;  // every declaration is named xmlns or xmlns:...
      const QualifiedName attributeName = QualifiedName::Of(text);
      if (core::xml::IsNamespaceDeclaration(attributeName)) {
        NoteDeclaration(node, attribute, attributeName);
        declares = true;
      }
    }
    declares_.push_back(declares);
    // A new declaration may rebind a prefix that is already remembered.
    if (declares) memo_.clear();
    const QualifiedName name = QualifiedName::Of(node.name());
    RenameIfNeeded(node, name, Target(name.prefix, true));
    names_.clear();
    for (pugi::xml_attribute attribute = first; attribute; attribute = attribute.next_attribute()) {
      const QualifiedName attributeName = QualifiedName::Of(attribute.name());
      // An attribute without a prefix has no namespace, even under a default declaration, so it
      // keeps its name.
      if (!attributeName.prefix.empty() && !core::xml::IsNamespaceDeclaration(attributeName)) {
        RenameIfNeeded(attribute, attributeName, Target(attributeName.prefix, false));
      }
      names_.push_back(attribute.name());
    }
    // Names as renamed: two prefixes bound to one namespace name one attribute.
    for (std::size_t a = 0; a < names_.size(); ++a) {
      // With a and b bound to one URI, a:x and b:x have become the same text by now and raise.
      // Comparing all pairs is cheap for the few attributes an element usually has.
      for (std::size_t b = a + 1; b < names_.size(); ++b) {
        if (std::strcmp(names_[a], names_[b]) == 0) {
          throw XmlError("'" + std::string(names_[a]) + "' is a duplicate attribute name.");
        }
      }
    }
  }

  // The element flag is part of the key because elements and attributes are looked up by different
  // calls. The target is a view, so its text must outlive the memo.
  struct Memo {
    std::string written;  // a copy: renaming may overwrite the name in place
    bool element;
    std::optional<std::string_view> target;  // none: the name has no namespace
  };

  // The canonical prefix for a written prefix, remembered while the bindings
  // in scope stay the same (most parts declare everything on the root).
  std::optional<std::string_view> Target(std::string_view written, bool element) {
    for (const Memo& memo : memo_) {
      if (memo.element == element && memo.written == written) return memo.target;
    }
    const auto uri = element ? scope_.ElementNamespace(written) : scope_.Find(written);
    if (!uri) throw XmlError("'" + std::string(written) + "' is an undeclared prefix.");
    // PrefixFor also marks the namespace as used. A memo hit may skip that, as used_ and unknown_
    // never shrink during the walk.
    const std::optional<std::string_view> target =
        uri->empty() ? std::nullopt : std::optional<std::string_view>(PrefixFor(*uri, written));
    memo_.push_back({std::string(written), element, target});
    return target;
  }

  // Serves both nodes and attributes; a name that already has the right prefix is left untouched.
  template <typename Named>
  void RenameIfNeeded(Named named, const QualifiedName& name, std::optional<std::string_view> target) {
    if (!target) return;  // no namespace: stays unprefixed
    if (*target != name.prefix) named.set_name(Qualified(*target, name.local).c_str());
  }

  std::string_view PrefixFor(std::string_view uri, std::string_view written) {
    const Ns ns = NamespaceOfUri(uri);
    if (ns != Ns::Other) {
      used_[static_cast<std::size_t>(ns)] = true;
      return CanonicalPrefix(ns);
    }
    // One unknown namespace gets one prefix for the whole tree, whatever prefixes it is written
    // with.
    for (const Assigned& a : unknown_) {
      if (a.uri == uri) return a.prefix;
    }
    // The written prefix is kept if it is free. An unknown namespace written with "w" or as the
    // default gets "ns1", and the next such one "ns2", as the counter skips taken names.
    std::string prefix(written);
    int counter = 0;
    while (prefix.empty() || !IsFreePrefix(prefix)) prefix = "ns" + std::to_string(++counter);
    unknown_.push_back({std::string(uri), std::move(prefix)});
    return unknown_.back().prefix;
  }

  bool IsFreePrefix(std::string_view prefix) const {
    // Canonical prefixes are refused even when the part does not use them, so an unknown namespace
    // can never take one.
    if (prefix == "xml" || prefix == "xmlns" || NamespaceOfCanonicalPrefix(prefix)) return false;
    for (const Assigned& a : unknown_) {
      if (a.prefix == prefix) return false;
    }
    return true;
  }

  // A declaration that binds a canonical prefix to another namespace would
  // contradict the renamed names; it is dropped after the walk.
  void NoteDeclaration(pugi::xml_node owner, pugi::xml_attribute attribute, const QualifiedName& name) {
    const std::string_view prefix = core::xml::DeclaredPrefix(name);
    // A default declaration binds no prefix and so cannot take a canonical one.
    if (prefix.empty()) return;
    const auto canonical = NamespaceOfCanonicalPrefix(prefix);
    if (canonical && NamespaceOfUri(attribute.value()) != *canonical) {
      // Only noted here, because Enter is still iterating over the attributes of this element.
      conflicts_.emplace_back(owner, attribute);
    }
  }

  void DeclareOnRoot(pugi::xml_node root) {
    for (std::size_t i = 0; i < used_.size(); ++i) {
      const Ns ns = static_cast<Ns>(i);
      // The xml prefix is bound by the XML namespace rules themselves and needs no declaration.
      if (!used_[i] || ns == Ns::Xml) continue;
      const std::string name = Qualified("xmlns", CanonicalPrefix(ns));
      // set_value reads up to a null character, so the text behind NamespaceUri must be
      // null-terminated.
      if (!root.attribute(name.c_str()))
        root.append_attribute(name.c_str()).set_value(NamespaceUri(ns).data());
    }
    for (const Assigned& a : unknown_) {
      const std::string name = Qualified("xmlns", a.prefix);
      if (!root.attribute(name.c_str())) root.append_attribute(name.c_str()).set_value(a.uri.c_str());
    }
  }

  core::xml::NamespaceScope scope_;
  // Valid only for the bindings now in scope.
  std::vector<Memo> memo_;
  // One flag per open element, innermost last: whether it declares a namespace.
  std::vector<bool> declares_;
  std::vector<const char*> names_;  // the attribute names of the element entered last
  std::deque<Assigned> unknown_;    // stable addresses: memos point into it
  // The owner is kept too, because pugixml removes an attribute through its node.
  std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> conflicts_;
  // Indexed by Ns: the known namespaces met so far, to be declared on the root.
  std::array<bool, static_cast<std::size_t>(Ns::Count)> used_{};
};

}  // namespace

// Registered before any parsing, so a tree whose parse raises is forgotten again by its
// destructor.
XmlTree::XmlTree() {
  ElementTreeRegistry::Register(document_);
}

XmlTree::~XmlTree() {
  // Runs while document_ still exists. Members go afterwards in reverse order, the document before
  // the buffer its nodes point into.
  ElementTreeRegistry::Forget(document_);
}

std::unique_ptr<XmlTree> XmlTree::Parse(std::vector<std::uint8_t> bytes) {
  std::unique_ptr<XmlTree> tree(new XmlTree());
  // The bytes must belong to the tree before the load, which writes into them and leaves names and
  // values pointing there.
  tree->buffer_ = std::move(bytes);
  if (tree->buffer_.empty()) return tree;
  // Fragment parsing keeps text beside the root, which a document parse
  // would silently drop; the terminator keeps the last byte in play.
  const std::size_t size = tree->buffer_.size();
  // Exactly two more bytes: a part of tens of megabytes must not double.
  tree->buffer_.reserve(size + 2);
  // These two bytes are not counted in size. InflateRaw leaves room for them when the declared
  // size was right, so the buffer need not move.
  tree->buffer_.push_back(0);
  tree->buffer_.push_back(0);
  const pugi::xml_parse_result result =
      tree->document_.load_buffer_inplace(tree->buffer_.data(), size, kParseFlags, pugi::encoding_auto);
  const std::string_view text(reinterpret_cast<const char*>(tree->buffer_.data()), size);
  if (!result) core::xml::Fail(result.description(), text, result.offset);
  core::xml::CheckDocumentLevel(tree->document_, text);
  // Content without a root element can get this far; the reset drops any other nodes, so the tree
  // is like that of an empty part.
  if (!tree->Root()) {
    tree->document_.reset();
    return tree;
  }
  Canonicalizer().Run(tree->Root());
  return tree;
}

// The constructor is private, which rules out std::make_unique.
std::unique_ptr<XmlTree> XmlTree::Empty() {
  return std::unique_ptr<XmlTree>(new XmlTree());
}

pugi::xml_node XmlTree::CreateRoot(QName name) {
  // Listeners must hear of the change before the reset, while the old nodes can still be reached;
  // afterwards every handle to them is invalid.
  ElementChanges::NotifyElementsChanged(document_);
  document_.reset();
  pugi::xml_node root = document_.append_child(name.text);
  const QualifiedName qualified = QualifiedName::Of(name.text);
  // A name like "w:document" gets its xmlns:w here; a prefix that is not canonical is left
  // undeclared.
  if (const auto ns = NamespaceOfCanonicalPrefix(qualified.prefix)) {
    root.append_attribute(Qualified("xmlns", qualified.prefix).c_str()).set_value(NamespaceUri(*ns).data());
  }
  return root;
}

std::string OuterXml(pugi::xml_node node) {
  // pugixml hands over its output in pieces, which are joined here.
  struct Writer final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  // The move is spelled out because returning a member of a local object would copy it.
  return std::move(writer.text);
}

}  // namespace marlune::core::ooxml
