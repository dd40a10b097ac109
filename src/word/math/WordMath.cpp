/*
 * Projects an Office Math tree to one line of text, so that a over b reads (a)/(b). AppendText and
 * AppendMath call each other down the tree: the first handles text leaves and foreign elements,
 * the second picks the notation for each math structure. All output goes through one
 * BoundedStringBuilder, which enforces the character limit at each write. Where brackets depend on
 * whether a part has any text, the code notes the builder's length, appends the part and compares.
 * The recursion has no depth limit of its own, so EnsureMaximumProjectionDepth has to run before
 * GetTextValidated.
 */
#include "word/math/WordMath.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/Utf.h"
#include "word/math/WordMathMlOutputLimitExceededException.h"

namespace marlune::word::WordMath {
namespace {

using core::ooxml::Ns;

bool IsMath(pugi::xml_node node) noexcept {
  return core::ooxml::NamespaceOf(node) == Ns::M;
}

bool IsMathNamed(pugi::xml_node node, std::string_view localName) noexcept {
  return IsMath(node) && core::ooxml::LocalName(node) == localName;
}

// Looks at direct children only and takes the first match, so a same-named part of a nested
// structure is not picked up by mistake.
pugi::xml_node FirstMathChild(pugi::xml_node element, std::string_view localName) noexcept {
  for (pugi::xml_node child : core::ooxml::ElementChildren(element)) {
    if (IsMathNamed(child, localName)) return child;
  }
  return {};
}

// The value of a character property (m:dPr/m:begChr/@m:val and the like):
// none when the property or the child is missing, "" when the child has no val.
std::optional<std::u16string> ReadCharacter(pugi::xml_node element, std::string_view name) {
  // The property element is recognised by its "Pr" ending, so one reader serves dPr, fPr, naryPr
  // and the rest without a list of names.
  pugi::xml_node properties;
  for (pugi::xml_node child : core::ooxml::ElementChildren(element)) {
    std::string_view local = core::ooxml::LocalName(child);
    if (IsMath(child) && local.size() > 1 && local.ends_with("Pr")) {
      properties = child;
      break;
    }
  }
  if (!properties) return std::nullopt;
  pugi::xml_node property = FirstMathChild(properties, name);
  if (!property) return std::nullopt;
  for (pugi::xml_attribute attribute : property.attributes()) {
    std::string_view attributeName = attribute.name();
    // Accepts the attribute with or without the prefix; the first of the two in attribute order
    // wins.
    if (attributeName == "m:val" || attributeName == "val") return core::text::Utf8ToUtf16(attribute.value());
  }
  return std::u16string();
}

// The fallback applies only when the property is missing. A begChr present with an empty value
// stays empty, so a delimiter can have no opening character, whereas one without begChr gets "(".
std::u16string CharacterOr(pugi::xml_node element, std::string_view name, std::u16string_view fallback) {
  std::optional<std::u16string> value = ReadCharacter(element, name);
  return value ? std::move(*value) : std::u16string(fallback);
}

void AppendFirst(BoundedStringBuilder& builder, pugi::xml_node element, std::string_view localName) {
  if (pugi::xml_node child = FirstMathChild(element, localName)) AppendText(builder, child);
}

// Separators depend on the children, not on their text: parts "a", empty and "b" joined with ";"
// give "a;;b", which keeps the columns of a matrix row in place.
void AppendJoinedChildText(BoundedStringBuilder& builder, pugi::xml_node element,
                           std::u16string_view separator, std::string_view localName) {
  bool first = true;
  for (pugi::xml_node child : core::ooxml::ElementChildren(element)) {
    if (!IsMathNamed(child, localName)) continue;
    if (!first) builder.Append(separator);
    first = false;
    AppendText(builder, child);
  }
}

// prefix + "(" + script + ")", or nothing when the script projects to nothing.
void AppendScriptText(BoundedStringBuilder& builder, std::u16string_view prefix, std::string_view localName,
                      pugi::xml_node element) {
  // Whether the script has any text is known only after projecting it, so the opening part is
  // inserted afterwards at the remembered position. Prefix "_" with subscript i gives "_(i)".
  std::size_t start = builder.Length();
  AppendFirst(builder, element, localName);
  if (builder.Length() == start) return;
  builder.Insert(start, std::u16string(prefix) + u"(");
  builder.Append(u")");
}

// Unlike a script, the brackets are written even when the operand is missing or empty, as in
// "bar()".
void AppendFunctionText(BoundedStringBuilder& builder, std::u16string_view name, pugi::xml_node element) {
  builder.Append(name);
  builder.Append(u"(");
  AppendFirst(builder, element, "e");
  builder.Append(u")");
}

// The numbers are private to the switch in AppendMath: 1 for lin, 2 for noBar, 3 for skw, and 0
// for a missing or other value, which prints as an ordinary bar fraction.
int ReadFractionType(pugi::xml_node fraction) {
  std::optional<std::u16string> type = ReadCharacter(fraction, "type");
  if (!type) return 0;
  if (*type == u"lin") return 1;
  if (*type == u"noBar") return 2;
  if (*type == u"skw") return 3;
  return 0;
}

// An m:int element is an integral whatever its properties say. An operator character without a
// name here is returned as it stands.
std::u16string ReadNaryOperatorText(pugi::xml_node element) {
  if (core::ooxml::LocalName(element) == "int") return u"int";
  std::optional<std::u16string> value = ReadCharacter(element, "chr");
  if (!value || *value == u"\u2211") return u"sum";
  if (*value == u"\u220F") return u"prod";
  if (*value == u"\u222B") return u"int";
  return *value;
}

void AppendAccent(BoundedStringBuilder& builder, pugi::xml_node element) {
  // A missing character means a hat. Each test below accepts both the plain and the combining form
  // of the accent; others keep their character, as in "accent(c,x)" for a character c over x.
  std::u16string value = CharacterOr(element, "chr", u"\u0302");
  if (value == u"." || value == u"\u0307") return AppendFunctionText(builder, u"dot", element);
  if (value == u"^" || value == u"\u0302") return AppendFunctionText(builder, u"hat", element);
  if (value == u"~" || value == u"\u0303") return AppendFunctionText(builder, u"tilde", element);
  if (value == u"\u00A8" || value == u"\u0308") return AppendFunctionText(builder, u"ddot", element);
  builder.Append(u"accent(");
  builder.Append(value);
  builder.Append(u",");
  AppendFirst(builder, element, "e");
  builder.Append(u")");
}

void AppendGroupCharacter(BoundedStringBuilder& builder, pugi::xml_node element) {
  // A missing character means the bottom brace, hence "underbrace"; characters not listed below
  // print as "group".
  std::u16string value = CharacterOr(element, "chr", u"\u23DF");
  std::u16string_view name = u"group";
  if (value == u"\u23DE") name = u"overbrace";
  if (value == u"\u23DF") name = u"underbrace";
  if (value == u"\u23B4") name = u"overbracket";
  if (value == u"\u23B5") name = u"underbracket";
  AppendFunctionText(builder, name, element);
}

void AppendChildren(BoundedStringBuilder& builder, pugi::xml_node element) {
  for (pugi::xml_node child : core::ooxml::ElementChildren(element)) AppendText(builder, child);
}

// Picks the notation by local name. Parts are fetched by name, so their order in the XML does not
// matter, and missing parts are skipped while the fixed signs around them stay.
void AppendMath(BoundedStringBuilder& builder, pugi::xml_node element, std::string_view name) {
  if (name == "d") {
    // With "[" and "]" as the outer characters, "|" as separator and the parts x and y, this gives
    // "[x|y]".
    builder.Append(CharacterOr(element, "begChr", u"("));
    AppendJoinedChildText(builder, element, CharacterOr(element, "sepChr", u"\u2502"), "e");
    builder.Append(CharacterOr(element, "endChr", u")"));
  } else if (name == "f") {
    pugi::xml_node numerator = FirstMathChild(element, "num");
    pugi::xml_node denominator = FirstMathChild(element, "den");
    auto part = [&](pugi::xml_node node) {
      if (node) AppendText(builder, node);
    };
    // For a over b the cases give a/b, stack(a,b), a and b around the fraction slash U+2044, and
    // (a)/(b). Only the last brackets its parts.
    switch (ReadFractionType(element)) {
      case 1:
        part(numerator), builder.Append(u"/"), part(denominator);
        break;
      case 2:
        builder.Append(u"stack("), part(numerator), builder.Append(u","), part(denominator),
            builder.Append(u")");
        break;
      case 3:
        part(numerator), builder.Append(u"\u2044"), part(denominator);
        break;
      default:
        builder.Append(u"("), part(numerator), builder.Append(u")/("), part(denominator),
            builder.Append(u")");
    }
  } else if (name == "m") {
    // Commas separate the cells and semicolons the rows, so a two by two matrix reads
    // "matrix(a,b;c,d)".
    builder.Append(u"matrix(");
    bool first = true;
    for (pugi::xml_node row : core::ooxml::ElementChildren(element)) {
      if (!IsMathNamed(row, "mr")) continue;
      if (!first) builder.Append(u";");
      first = false;
      AppendJoinedChildText(builder, row, u",", "e");
    }
    builder.Append(u")");
  } else if (name == "acc") {
    AppendAccent(builder, element);
  } else if (name == "bar") {
    AppendFunctionText(builder, u"bar", element);
  } else if (name == "rad") {
    std::size_t start = builder.Length();
    AppendFirst(builder, element, "deg");
    // An absent degree and an empty one are treated alike: x alone gives "sqrt(x)", while degree 3
    // gives "root(3,x)".
    if (builder.Length() == start) {
      builder.Append(u"sqrt(");
    } else {
      builder.Insert(start, u"root(");
      builder.Append(u",");
    }
    AppendFirst(builder, element, "e");
    builder.Append(u")");
  } else if (name == "nary" || name == "int") {
    // A sum from i=1 to n over i reads "sum_(i=1)^(n)(i)". Each limit disappears when empty, and
    // so do the brackets around the operand.
    builder.Append(ReadNaryOperatorText(element));
    AppendScriptText(builder, u"_", "sub", element);
    AppendScriptText(builder, u"^", "sup", element);
    std::size_t start = builder.Length();
    AppendFirst(builder, element, "e");
    if (builder.Length() != start) {
      builder.Insert(start, u"(");
      builder.Append(u")");
    }
  } else if (name == "sSub") {
    AppendFirst(builder, element, "e");
    AppendScriptText(builder, u"_", "sub", element);
  } else if (name == "sSup") {
    AppendFirst(builder, element, "e");
    AppendScriptText(builder, u"^", "sup", element);
  } else if (name == "sSubSup") {
    AppendFirst(builder, element, "e");
    AppendScriptText(builder, u"_", "sub", element);
    AppendScriptText(builder, u"^", "sup", element);
  } else if (name == "sPre") {
    // The scripts stand before the base here, upper one first: "^(2)_(1)X".
    AppendScriptText(builder, u"^", "sup", element);
    AppendScriptText(builder, u"_", "sub", element);
    AppendFirst(builder, element, "e");
  } else if (name == "limLow") {
    AppendFirst(builder, element, "e");
    AppendScriptText(builder, u"_", "lim", element);
  } else if (name == "limUpp") {
    AppendFirst(builder, element, "e");
    AppendScriptText(builder, u"^", "lim", element);
  } else if (name == "func") {
    std::size_t start = builder.Length();
    AppendFirst(builder, element, "fName");
    // Without a function name the operand stands bare; with one it is bracketed, as in "sin(x)".
    if (builder.Length() == start) {
      AppendFirst(builder, element, "e");
    } else {
      builder.Append(u"(");
      AppendFirst(builder, element, "e");
      builder.Append(u")");
    }
  } else if (name == "eqArr") {
    builder.Append(u"eqarray(");
    AppendJoinedChildText(builder, element, u";", "e");
    builder.Append(u")");
  } else if (name == "groupChr") {
    AppendGroupCharacter(builder, element);
  } else {
    // Containers such as oMath, r, num or e have no notation of their own and just pass their
    // children on; names unknown to this function are treated the same way.
    AppendChildren(builder, element);
  }
}

}  // namespace

// Zero is allowed and lets only empty text through.
BoundedStringBuilder::BoundedStringBuilder(std::int64_t maxCharacters) : maxCharacters_(maxCharacters) {
  if (maxCharacters < 0) {
    throw core::ArgumentOutOfRangeError("maxCharacters", "The character bound must not be negative.");
  }
  text_.reserve(16);
}

void BoundedStringBuilder::EnsureCapacity(std::int64_t additional) const {
  std::int64_t length = static_cast<std::int64_t>(text_.size());
  // Subtracting from the limit, rather than adding to the length, keeps a very large limit from
  // overflowing. With a limit of 10 and 8 characters held, adding 3 fails as 3 > 2 and reports 11.
  if (additional > maxCharacters_ - length) {
    throw WordMathMlOutputLimitExceededException(maxCharacters_, length + additional);
  }
}

// The check comes before the write, so a failed append leaves the text as it was. Length is
// counted in UTF-16 units, so a character outside the basic plane counts as two.
void BoundedStringBuilder::Append(std::u16string_view text) {
  if (text.empty()) return;
  EnsureCapacity(static_cast<std::int64_t>(text.size()));
  text_.append(text);
}

// The index must not lie beyond the current length. Callers here pass an earlier Length(), which
// stays valid because the text only grows.
void BoundedStringBuilder::Insert(std::size_t index, std::u16string_view text) {
  EnsureCapacity(static_cast<std::int64_t>(text.size()));
  text_.insert(index, text);
}

// Uses its own stack instead of recursion, since it runs on trees whose depth is not yet known.
// The root counts as level 1, so a limit of 2 accepts the root and its children and fails on a
// grandchild. All elements count, not only math ones, and a null element passes.
void EnsureMaximumProjectionDepth(pugi::xml_node element, int maxDepth) {
  if (maxDepth <= 0) throw core::ArgumentOutOfRangeError("maxDepth", "The depth limit must be positive.");
  std::vector<std::pair<pugi::xml_node, int>> stack;
  if (element) stack.emplace_back(element, 1);
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > maxDepth) {
      throw core::InvalidDataError("OMML equation nesting exceeds the configured " +
                                   std::to_string(maxDepth) + "-level projection limit.");
    }
    // Only the deepest chain matters for the verdict, so visiting order is free.
    for (pugi::xml_node child : core::ooxml::ElementChildren(node)) stack.emplace_back(child, depth + 1);
  }
}

// Trusts the caller to have checked the depth. When the limit is passed, the exception leaves from
// the middle of the walk and no partial text is returned; a null element gives an empty string.
std::u16string GetTextValidated(pugi::xml_node element, std::int64_t maxCharacters) {
  BoundedStringBuilder builder(maxCharacters);
  AppendText(builder, element);
  return builder.ToString();
}

void AppendText(BoundedStringBuilder& builder, pugi::xml_node element) {
  if (!element) return;
  // Text leaves are the one place where document text enters the output; the rest is notation
  // added around it.
  if (IsMathNamed(element, "t")) {
    builder.Append(core::text::Utf8ToUtf16(core::ooxml::Text(element)));
    return;
  }
  // Foreign elements are only passed through to reach math inside them, so text in a w:t is not
  // included.
  if (!IsMath(element)) {
    AppendChildren(builder, element);
    return;
  }
  AppendMath(builder, element, core::ooxml::LocalName(element));
}

}  // namespace marlune::word::WordMath
