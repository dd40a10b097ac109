/*
 * Steps through an XML text one tag at a time, using a single offset, position_, that moves only
 * forward. Read first drops the bindings of an element the previous tag closed, then passes over
 * text and other markup until ReadStartTag or ReadEndTag fills the fields the accessors return.
 * Two stacks carry the context: open_ holds the open elements and bindings_ the namespace
 * declarations, with each open element remembering how tall bindings_ was before its own. Names
 * and raw values are views into text_, but namespace URIs are views into bindings_, so a URI must
 * be copied to outlast the next Read.
 */
#include "core/xml/XmlStreamReader.h"

#include <charconv>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/xml/XmlChecks.h"

namespace marlune::core::xml {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool IsWhiteSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Quotes, '<' and '&' end a name too, so a malformed tag stops at the offending character and the
// caller's next check refuses it.
bool EndsName(char c) noexcept {
  return IsWhiteSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' || c == '&';
}

struct SplitName {
  std::string_view prefix;
  std::string_view local;
};

// Cuts at the first colon only: "a:b:c" gives the local part "b:c", which ReadName relies on to
// refuse a second colon. ":a" gives an empty prefix just as "a" does, so ReadName has to look for
// the colon itself.
SplitName Split(std::string_view name) noexcept {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {{}, name};
  return {name.substr(0, colon), name.substr(colon + 1)};
}

// Expects a valid code point; Decode refuses surrogates and values above 0x10FFFF before calling.
// For example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsUtf16(std::span<const std::uint8_t> bytes) noexcept {
  return bytes.size() >= 2 &&
         ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

// UTF-16 code units of UTF-8 text: one per lead byte, two for a supplementary character.
std::int64_t Utf16Units(std::string_view utf8) noexcept {
  std::int64_t units = 0;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing. F0 9F 98 80 is one supplementary character: its
    // lead byte counts here and again below, giving 2.
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

// The text of UTF-16 input with a byte-order mark, as UTF-8; none for any other input.
std::optional<std::string> FromUtf16(std::span<const std::uint8_t> bytes) {
  if (!IsUtf16(bytes)) return std::nullopt;
  const bool little = bytes[0] == 0xFF;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Starts after the byte-order mark and drops an odd trailing byte, as the division in
  // CountCharacters does: 7 bytes give 2 units in both.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    units.push_back(little ? static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))
                           : static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  }
  return text::Utf16ToUtf8(units);
}

}  // namespace

std::int64_t CountCharacters(std::span<const std::uint8_t> bytes) {
  if (IsUtf16(bytes)) return static_cast<std::int64_t>((bytes.size() - 2) / 2);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Utf16Units(text);
}

XmlStreamReader::XmlStreamReader(std::span<const std::uint8_t> bytes, XmlStreamReaderSettings settings)
    : maxCharacters_(settings.MaxCharacters) {
  if (std::optional<std::string> utf8 = FromUtf16(bytes)) {
    converted_ = std::move(*utf8);
    text_ = converted_;
  } else {
    text_ = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Starting both offsets after the mark keeps it out of the character count and lets the
    // declaration test below see the first real character.
    if (text_.starts_with("\xEF\xBB\xBF")) position_ = counted_ = 3;
  }
  // These two entries lie below every element's mark, so they are never popped. The first makes
  // Lookup succeed for an unprefixed element with no default namespace in scope, giving it an
  // empty URI.
  bindings_.push_back({{}, std::string()});
  bindings_.push_back({"xml", std::string(kXmlNamespace)});
  // The white space after "<?xml" tells a declaration from an instruction such as <?xml-stylesheet
  // ...?>. Only a declaration at the very start is passed here; a later one, even after a single
  // space, reaches ReadMarkup and is refused.
  if (text_.substr(position_).starts_with("<?xml") && position_ + 5 < text_.size() &&
      IsWhiteSpace(text_[position_ + 5])) {
    position_ = Find("?>", position_ + 5, "The XML declaration is not closed.") + 2;
    Count(position_);
  }
}

void XmlStreamReader::Fail(const std::string& message, std::size_t at) const {
  core::xml::Fail(message, text_, static_cast<std::ptrdiff_t>(at));
}

// Adds only the stretch between counted_ and to, so repeated calls never count a character twice.
// With no cap nothing is counted at all. A total equal to the cap is still accepted.
void XmlStreamReader::Count(std::size_t to) {
  if (maxCharacters_ <= 0 || to <= counted_) return;
  characters_ += Utf16Units(text_.substr(counted_, to - counted_));
  counted_ = to;
  if (characters_ > maxCharacters_) {
    Fail("The part exceeds the configured maximum of " + std::to_string(maxCharacters_) + " characters.", to);
  }
}

// Returns where the match begins, so callers add its length to get past it. A missing terminator
// is reported at the end of the text.
std::size_t XmlStreamReader::Find(std::string_view what, std::size_t from, const char* unclosed) const {
  const std::size_t at = text_.find(what, from);
  if (at == std::string_view::npos) Fail(unclosed, text_.size());
  return at;
}

void XmlStreamReader::SkipWhiteSpace() {
  while (position_ < text_.size() && IsWhiteSpace(text_[position_])) ++position_;
}

std::string_view XmlStreamReader::ReadName() {
  const std::size_t start = position_;
  while (position_ < text_.size() && !EndsName(text_[position_])) ++position_;
  const std::string_view name = text_.substr(start, position_ - start);
  const SplitName split = Split(name);
  if (name.empty() || split.local.empty() || split.local.find(':') != std::string_view::npos ||
      (name.find(':') != std::string_view::npos && split.prefix.empty())) {
    Fail("A name is missing or malformed.", start);
  }
  return name;
}

std::optional<std::size_t> XmlStreamReader::Lookup(std::string_view prefix) const {
  // Searches from the newest binding down, so an inner declaration hides an outer one for the same
  // prefix.
  for (std::size_t i = bindings_.size(); i-- > 0;) {
    if (bindings_[i].prefix == prefix) return i;
  }
  return std::nullopt;
}

// Makes one pass and does not scan its output again, so "&amp;lt;" becomes "&lt;" and not "<". The
// at argument is the offset of raw in text_ and serves only to place errors.
std::string XmlStreamReader::Decode(std::string_view raw, std::size_t at, bool attribute) const {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // Only literal white space turns into a space, with a CR LF pair giving one. A line feed
    // written as "&#10;" goes through the reference branch and stays a line feed.
    if (attribute && IsWhiteSpace(c)) {
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      out.push_back(' ');
      continue;
    }
    if (c != '&') {
      out.push_back(c);
      continue;
    }
    const std::size_t end = raw.find(';', i);
    if (end == std::string_view::npos) Fail("An entity reference is not closed.", at + i);
    const std::string_view name = raw.substr(i + 1, end - i - 1);
    if (name == "lt") {
      out.push_back('<');
    } else if (name == "gt") {
      out.push_back('>');
    } else if (name == "amp") {
      out.push_back('&');
    } else if (name == "quot") {
      out.push_back('"');
    } else if (name == "apos") {
      out.push_back('\'');
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto [last, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // from_chars stops at the first character that is not a digit, so last must have reached the
      // end: "#x41" gives 65, while "#12a" is refused. A number too large for 32 bits is caught
      // through error.
      if (digits.empty() || error != std::errc() || last != digits.data() + digits.size() || code == 0 ||
          code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        Fail("A character reference is not a valid character.", at + i);
      }
      AppendUtf8(out, static_cast<char32_t>(code));
    } else {
      Fail("'" + std::string(name) + "' is an undefined entity.", at + i);
    }
    i = end;
  }
  return out;
}

std::string_view XmlStreamReader::NamespaceUri() const {
  return bindings_[namespaceIndex_].uri;
}

std::string XmlStreamReader::Value(const AttributeView& attribute) const {
  // RawValue points into text_, so the pointer difference gives back its offset for error
  // positions. The view must therefore come from this reader.
  const auto at = static_cast<std::size_t>(attribute.RawValue.data() - text_.data());
  return Decode(attribute.RawValue, at, true);
}

void XmlStreamReader::ReadText(std::size_t end) {
  const std::string_view text = text_.substr(position_, end - position_);
  if (open_.empty()) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsWhiteSpace(text[i])) Fail("Text is not allowed outside the root element.", position_ + i);
    }
  } else if (text.find('&') != std::string_view::npos) {
    Decode(text, position_, false);  // only to refuse a bad reference
  }
  position_ = end;
}

bool XmlStreamReader::Read() {
  if (popPending_) {
    // Done here and not when the tag was read, because NamespaceUri() still needs the closed
    // element's bindings until the caller moves on.
    bindings_.resize(open_.back().bindingMark);
    open_.pop_back();
    popPending_ = false;
  }
  attributes_.clear();
  while (true) {
    Count(position_);
    const std::size_t next = text_.find('<', position_);
    ReadText(next == std::string_view::npos ? text_.size() : next);
    Count(position_);
    if (position_ >= text_.size()) {
      if (!open_.empty())
        Fail("The element '" + std::string(open_.back().name) + "' is not closed.", position_);
      type_ = NodeType::None;
      return false;
    }
    // A '<' at the very end yields '\0' and goes to ReadStartTag, where the empty name is refused.
    const char after = position_ + 1 < text_.size() ? text_[position_ + 1] : '\0';
    if (after == '/') {
      ReadEndTag();
      return true;
    }
    if (after == '!' || after == '?') {
      ReadMarkup();
      continue;
    }
    ReadStartTag();
    return true;
  }
}

void XmlStreamReader::ReadMarkup() {
  const std::string_view rest = text_.substr(position_);
  if (rest.starts_with("<!--")) {
    // The search begins after the four opening characters, so the dashes of "<!-->" cannot also
    // serve as its end.
    position_ = Find("-->", position_ + 4, "A comment is not closed.") + 3;
  } else if (rest.starts_with("<![CDATA[")) {
    if (open_.empty()) Fail("CDATA is not allowed outside the root element.", position_);
    position_ = Find("]]>", position_ + 9, "A CDATA section is not closed.") + 3;
  } else if (rest.starts_with("<!DOCTYPE")) {
    Fail("A document type definition is not allowed.", position_);
  } else if (rest.starts_with("<?")) {
    if (rest.starts_with("<?xml") && rest.size() > 5 && IsWhiteSpace(rest[5])) {
      Fail("The XML declaration must come first.", position_);
    }
    position_ = Find("?>", position_ + 2, "A processing instruction is not closed.") + 2;
  } else {
    Fail("Markup is malformed.", position_);
  }
}

void XmlStreamReader::ReadEndTag() {
  const std::size_t start = position_;
  position_ += 2;
  const std::string_view name = ReadName();
  SkipWhiteSpace();
  if (position_ >= text_.size() || text_[position_] != '>') Fail("An end tag is malformed.", start);
  ++position_;
  // Names are compared as written: <a:x> is not closed by </b:x>, even when both prefixes name the
  // same namespace.
  if (open_.empty() || open_.back().name != name) {
    Fail("The end tag '" + std::string(name) + "' does not match an open element.", start);
  }
  type_ = NodeType::EndElement;
  empty_ = false;
  depth_ = static_cast<int>(open_.size()) - 1;
  // Taken from the open element, so the end tag reports the same namespace as its start tag
  // without another lookup.
  namespaceIndex_ = open_.back().namespaceIndex;
  localName_ = Split(name).local;
  popPending_ = true;
}

void XmlStreamReader::ReadStartTag() {
  const std::size_t start = position_;
  if (open_.empty() && rootSeen_) Fail("A document has one root element only.", start);
  ++position_;
  const std::string_view name = ReadName();
  std::vector<Written>& written = written_;
  written.clear();
  bool empty = false;
  while (true) {
    const std::size_t before = position_;
    SkipWhiteSpace();
    if (position_ >= text_.size()) Fail("A start tag is not closed.", start);
    const char c = text_[position_];
    if (c == '>') {
      ++position_;
      break;
    }
    if (c == '/') {
      if (position_ + 1 >= text_.size() || text_[position_ + 1] != '>')
        Fail("A start tag is malformed.", start);
      position_ += 2;
      empty = true;
      break;
    }
    // Tested after '>' and '/', which need no space before them. It refuses input such as
    // a="1"b="2".
    if (position_ == before) Fail("Attributes must be separated by white space.", position_);
    const std::string_view attributeName = ReadName();
    SkipWhiteSpace();
    if (position_ >= text_.size() || text_[position_] != '=') Fail("An attribute has no value.", position_);
    ++position_;
    SkipWhiteSpace();
    const char quote = position_ < text_.size() ? text_[position_] : '\0';
    if (quote != '"' && quote != '\'') Fail("An attribute value is not quoted.", position_);
    const std::size_t valueStart = position_ + 1;
    const std::size_t valueEnd =
        Find(std::string_view(&quote, 1), valueStart, "An attribute value is not closed.");
    const std::string_view value = text_.substr(valueStart, valueEnd - valueStart);
    // Checked on the raw value, so a '<' written as "&lt;" is accepted.
    if (const std::size_t lt = value.find('<'); lt != std::string_view::npos) {
      Fail("An attribute value cannot hold '<'.", valueStart + lt);
    }
    if (value.find('&') != std::string_view::npos) Decode(value, valueStart, true);
    for (const Written& other : written) {
      if (other.name == attributeName) {
        Fail("'" + std::string(attributeName) + "' is a duplicate attribute name.", position_);
      }
    }
    written.push_back({attributeName, value});
    position_ = valueEnd + 1;
  }
  Count(position_);

  // All declarations are bound before any name is resolved, since one may follow its use, as in
  // <p:a xmlns:p="u">. It also means bindings_ no longer grows once attributes_ holds views of its
  // URIs.
  const std::size_t mark = bindings_.size();
  for (const Written& attribute : written) {
    const SplitName split = Split(attribute.name);
    if (attribute.name == "xmlns") {
      // Offset 0 is enough here: the loop above already decoded any value with a reference, so
      // this call cannot fail. An empty value is kept and takes the default namespace away from
      // the subtree.
      bindings_.push_back({{}, Decode(attribute.value, 0, true)});
    } else if (split.prefix == "xmlns") {
      std::string uri = Decode(attribute.value, 0, true);
      if (uri.empty()) Fail("The prefix '" + std::string(split.local) + "' cannot be undeclared.", start);
      bindings_.push_back({split.local, std::move(uri)});
    }
  }
  const SplitName element = Split(name);
  if (element.prefix == "xmlns") Fail("An element cannot use the prefix 'xmlns'.", start);
  const std::optional<std::size_t> elementNamespace = Lookup(element.prefix);
  if (!elementNamespace) Fail("'" + std::string(element.prefix) + "' is an undeclared prefix.", start);
  for (const Written& attribute : written) {
    const SplitName split = Split(attribute.name);
    if (attribute.name == "xmlns" || split.prefix == "xmlns") continue;
    // Stays empty for an unprefixed attribute, as the default namespace does not apply to
    // attributes.
    std::string_view uri;
    if (!split.prefix.empty()) {
      const std::optional<std::size_t> binding = Lookup(split.prefix);
      if (!binding) Fail("'" + std::string(split.prefix) + "' is an undeclared prefix.", start);
      uri = bindings_[*binding].uri;
    }
    // Catches what the comparison of written names cannot: p:x and q:x clash when both prefixes
    // are bound to the same URI.
    for (const AttributeView& other : attributes_) {
      if (other.NamespaceUri == uri && other.LocalName == split.local) {
        Fail("'" + std::string(attribute.name) + "' is a duplicate attribute name.", start);
      }
    }
    attributes_.push_back({uri, split.local, attribute.value});
  }

  rootSeen_ = true;
  open_.push_back({name, mark, *elementNamespace});
  type_ = NodeType::StartElement;
  empty_ = empty;
  depth_ = static_cast<int>(open_.size()) - 1;
  namespaceIndex_ = *elementNamespace;
  localName_ = element.local;
  // An empty element has no end tag to close it, so it stays on open_ for this stop and the next
  // Read removes it.
  popPending_ = empty;
}

void XmlStreamReader::Skip() {
  if (type_ != NodeType::StartElement || empty_) return;
  const int depth = depth_;
  while (Read()) {
    // Nested end tags have a greater depth, so the first one at the starting depth belongs to this
    // element.
    if (type_ == NodeType::EndElement && depth_ == depth) return;
  }
}

}  // namespace marlune::core::xml
