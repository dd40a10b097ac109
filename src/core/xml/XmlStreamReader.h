#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::xml {

// What a streaming read accepts. A DOCTYPE is always refused, nothing
// outside the input (entities, schemas) is ever resolved, and the reader
// never owns or closes the bytes it reads.
struct XmlStreamReaderSettings {
  // The most characters (UTF-16 code units of the decoded text) the read
  // takes in; 0 for no cap. Reading past it raises XmlError.
  std::int64_t MaxCharacters = 0;
};

// The characters (UTF-16 code units) of an XML document's bytes, counted as
// the reader counts them: UTF-16 input with a byte-order mark by its units,
// any other input as UTF-8 without its byte-order mark.
std::int64_t CountCharacters(std::span<const std::uint8_t> bytes);

// A forward-only reader over one XML document held in memory (UTF-8, or
// UTF-16 with a byte-order mark), for readers that keep a few values of a
// large part without building its element tree. It stops at every start and
// end tag and passes over text, CDATA, comments, processing instructions and
// the XML declaration, checking as it goes what the tree parser refuses too:
// mismatched or unclosed tags, a DOCTYPE, a second root element, text beside
// the root, a declaration that does not come first, undefined entity
// references, duplicate attributes and undeclared prefixes (XmlError, with
// line and position).
class XmlStreamReader {
 public:
  enum class NodeType { None, StartElement, EndElement };

  struct AttributeView {
    std::string_view NamespaceUri;  // "" for an unprefixed attribute
    std::string_view LocalName;
    std::string_view RawValue;  // as written, references not yet replaced
  };

  // The bytes must outlive the reader.
  XmlStreamReader(std::span<const std::uint8_t> bytes, XmlStreamReaderSettings settings);

  // Moves to the next start or end tag. False at the end of the input, once
  // the root element (if any) has been closed.
  bool Read();
  NodeType Type() const noexcept { return type_; }
  // 0 for the root element's start and end tags, 1 for its children's, ...
  int Depth() const noexcept { return depth_; }
  // An element written <a/>: no end tag follows its start.
  bool IsEmptyElement() const noexcept { return empty_; }
  // Of the current tag; "" when the element has no namespace.
  std::string_view NamespaceUri() const;
  std::string_view LocalName() const noexcept { return localName_; }
  // The attributes of the current start tag, namespace declarations left out.
  const std::vector<AttributeView>& Attributes() const noexcept { return attributes_; }
  // An attribute's value with its references replaced and its white space
  // normalised, as a tree parse gives it.
  std::string Value(const AttributeView& attribute) const;
  // On a start tag, reads through its subtree and stops at its end tag
  // (stays put on an empty element); the next Read goes on after it.
  void Skip();

 private:
  struct Binding {
    std::string_view prefix;
    std::string uri;
  };
  struct Written {
    std::string_view name;
    std::string_view value;
  };
  struct OpenElement {
    std::string_view name;  // as written, prefix included
    std::size_t bindingMark;
    std::size_t namespaceIndex;
  };

  [[noreturn]] void Fail(const std::string& message, std::size_t at) const;
  void Count(std::size_t to);
  std::size_t Find(std::string_view what, std::size_t from, const char* unclosed) const;
  void SkipWhiteSpace();
  std::string_view ReadName();
  void ReadText(std::size_t end);
  void ReadStartTag();
  void ReadEndTag();
  void ReadMarkup();
  // The index of the binding for prefix; none when undeclared.
  std::optional<std::size_t> Lookup(std::string_view prefix) const;
  std::string Decode(std::string_view raw, std::size_t at, bool attribute) const;

  std::string converted_;  // the UTF-8 text of UTF-16 input
  std::string_view text_;
  std::size_t position_ = 0;
  std::int64_t maxCharacters_ = 0;
  std::size_t counted_ = 0;
  std::int64_t characters_ = 0;

  std::vector<Binding> bindings_;
  std::vector<OpenElement> open_;
  bool rootSeen_ = false;
  bool popPending_ = false;  // the last tag closed an element: drop its bindings on the next Read

  NodeType type_ = NodeType::None;
  int depth_ = 0;
  bool empty_ = false;
  std::size_t namespaceIndex_ = 0;
  std::string_view localName_;
  std::vector<AttributeView> attributes_;
  std::vector<Written> written_;  // the current start tag's attributes as written, kept for its capacity
};

}  // namespace marlune::core::xml
