/*
 * Splits a text element into chunks, each with a start position, a style and its characters. The
 * reader walks the nested spans in document order with its own stack: Place opens or moves a chunk
 * for each displayed element, Append adds the characters of each text node to the open chunk, and
 * Finish trims a chunk and drops it if empty. Whatever would need the width of drawn text, or a
 * second style within a chunk, stops the walk with a refusal.
 */
#include "core/drawing/svg/SvgTextChunks.h"

#include <optional>
#include <string_view>

#include "core/text/Utf.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::drawing::svg {
namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

// Elements without a namespace count as SVG, so a picture that declares none is still read.
bool IsSvgElement(pugi::xml_node node) {
  if (node.type() != pugi::node_element) return false;
  const std::string_view ns = xml::NamespaceUri(node);
  return ns.empty() || ns == kSvgNamespace;
}

// The fields that change how the characters of one line are drawn.
bool SameTextStyle(const SvgComputedStyle& a, const SvgComputedStyle& b) {
  const auto paint = [](const SvgPaint& p, const SvgPaint& q) {
    return p.Type == q.Type && p.Color == q.Color && p.ReferenceId == q.ReferenceId;
  };
  // A style field that affects drawing has to be compared here, or a line that mixes its values
  // would be accepted and take the style of its first visible character.
  return a.FontFamily == b.FontFamily && a.FontSize == b.FontSize && a.Bold == b.Bold &&
         a.Italic == b.Italic && a.Underline == b.Underline && a.LineThrough == b.LineThrough &&
         a.Visible == b.Visible && a.Opacity == b.Opacity && a.FillOpacity == b.FillOpacity &&
         paint(a.Fill, b.Fill) && paint(a.Stroke, b.Stroke) && a.Color == b.Color &&
         a.StrokeWidth == b.StrokeWidth && a.LetterSpaced == b.LetterSpaced &&
         a.VerticalWritingMode == b.VerticalWritingMode;
}

// One open element of the walk: the child to visit next, and the style and space handling its own
// text nodes use.
struct Level {
  pugi::xml_node Node;
  pugi::xml_node Next;
  SvgComputedStyle Style;
  bool Preserve = false;
};

class ChunkReader {
 public:
  ChunkReader(const SvgViewport& viewport, const SvgElementStyle& elementStyle,
              std::vector<SvgTextChunk>& chunks)
      : viewport_(viewport), elementStyle_(elementStyle), chunks_(chunks) {}

  bool Read(pugi::xml_node text, const SvgComputedStyle& style, std::string& refusal) {
    std::vector<Level> stack;
    const bool preserve = std::string_view(text.attribute("xml:space").value()) == "preserve";
    // Placing the text element first opens a chunk even when it has no position, at (0, 0) then.
    // Append relies on this, as it writes to the last chunk unchecked.
    if (!Place(text, style, refusal)) return false;
    stack.push_back({text, text.first_child(), style, preserve});
    while (!stack.empty()) {
      Level& level = stack.back();
      const pugi::xml_node child = level.Next;
      if (!child) {
        stack.pop_back();
        continue;
      }
      // The step to the sibling comes before the push below, which may move the stack's storage
      // and leave this reference dangling.
      level.Next = child.next_sibling();
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        if (!Append(child.value(), level.Style, level.Preserve, refusal)) return false;
        continue;
      }
      // Comments and elements of other namespaces are passed over along with everything inside
      // them.
      if (!IsSvgElement(child)) continue;
      const std::string_view name = xml::LocalName(child);
      if (name == "title" || name == "desc" || name == "metadata") continue;
      if (name != "tspan" && name != "a") {
        refusal = "the <" + std::string(name) + "> element in text";
        return false;
      }
      SvgComputedStyle childStyle = elementStyle_(level.Style, child);
      // A hidden span is left out before it is placed, so its position attributes move nothing.
      if (!childStyle.Displayed) continue;
      // Opacity does not inherit but composes: a span carries its text's.
      childStyle.Opacity *= level.Style.Opacity;
      if (!Place(child, childStyle, refusal)) return false;
      const std::string_view space = child.attribute("xml:space").value();
      // The nearest explicit setting wins: "default" turns preservation off inside a preserving
      // parent, and a missing attribute inherits.
      const bool childPreserve = space == "preserve" || (space != "default" && level.Preserve);
      stack.push_back({child, child.first_child(), std::move(childStyle), childPreserve});
    }
    Finish();
    return true;
  }

 private:
  // One length of a position attribute, em and ex against the element's
  // font size; false for a list of several.
  bool Single(pugi::xml_node element, const char* name, SvgAxis axis, double fontSize,
              std::optional<double>& value) {
    std::string_view text = TrimSvg(element.attribute(name).value());
    // An absent attribute leaves the value unset and is no failure; so does a length that cannot
    // be parsed.
    if (text.empty()) return true;
    if (text.find_first_of(", \t\r\n") != std::string_view::npos) return false;
    double length = 0;
    // At a font size of 10, "2em" gives 20 and "2ex" gives 10.
    const double relative = text.ends_with("em") ? fontSize : text.ends_with("ex") ? fontSize / 2 : 0;
    if (relative > 0) {
      text.remove_suffix(2);
      SvgNumberReader reader(text);
      if (reader.ReadNumber(length) && reader.AtEnd()) value = length * relative;
    } else if (ParseSvgUserLength(text, axis, viewport_, length)) {
      value = length;
    }
    return true;
  }

  // The element's own position: a new chunk at its x, or a move of the
  // current one while it has no text yet.
  bool Place(pugi::xml_node element, const SvgComputedStyle& style, std::string& refusal) {
    if (element.attribute("rotate")) {
      refusal = "per-character rotation of text";
      return false;
    }
    if (element.attribute("textLength")) {
      refusal = "the textLength attribute";
      return false;
    }
    std::optional<double> x, y, dx, dy;
    const double size = style.FontSize;
    if (!Single(element, "x", SvgAxis::X, size, x) || !Single(element, "y", SvgAxis::Y, size, y) ||
        !Single(element, "dx", SvgAxis::X, size, dx) || !Single(element, "dy", SvgAxis::Y, size, dy)) {
      refusal = "per-character text positions";
      return false;
    }
    const bool first = !started_;
    // A span without a position continues the current chunk, as in a plain run of text.
    if (!x && !y && !dx && !dy && !first) return true;
    if (first || x) {
      Finish();
      SvgTextChunk chunk;
      // Missing coordinates come from the start of the previous chunk, not from its end. After a
      // line at (10, 20), a span with x 10 and dy 15 starts at (10, 35).
      chunk.X = x.value_or(x_) + dx.value_or(0);
      chunk.Y = y.value_or(y_) + dy.value_or(0);
      chunk.Style = style;
      x_ = chunk.X;
      y_ = chunk.Y;
      chunks_.push_back(std::move(chunk));
      started_ = true;
      styled_ = false;
      return true;
    }
    SvgTextChunk& chunk = chunks_.back();
    // Without an x, the new place depends on where the earlier characters end, which is not known
    // here. Line breaks before the first span do no harm, because Append drops leading spaces
    // unless they are preserved.
    if (!chunk.Text.empty()) {
      refusal = "text placed after other text of an unknown width";
      return false;
    }
    // The stored start moves along with the chunk, so later lines count their offsets from the
    // moved position.
    chunk.X = x_ += dx.value_or(0);
    chunk.Y = y_ = y.value_or(y_) + dy.value_or(0);
    return true;
  }

  bool Append(std::string_view utf8, const SvgComputedStyle& style, bool preserve, std::string& refusal) {
    SvgTextChunk& chunk = chunks_.back();
    for (char16_t c : text::Utf8ToUtf16(utf8)) {
      const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
      // The test looks at the chunk and not at the text node, so spaces also collapse across
      // spans: "a " followed by " b" gives "a b".
      if (space && !preserve) {
        // A run of spaces is one space, and none at the start of a line.
        if (chunk.Text.empty() || chunk.Text.back() == u' ') continue;
      }
      // Spaces neither set nor check the style, so the indentation between spans cannot cause a
      // refusal. The first other character replaces the style given by Place.
      if (!space) {
        if (!styled_) {
          chunk.Style = style;
          styled_ = true;
        } else if (!SameTextStyle(chunk.Style, style)) {
          refusal = "one line of text in more than one style";
          return false;
        }
      }
      chunk.Text.push_back(space ? u' ' : c);
    }
    return true;
  }

  // The last chunk ends: its trailing space goes, and a chunk without
  // characters is dropped.
  void Finish() {
    if (!started_) return;
    SvgTextChunk& chunk = chunks_.back();
    while (!chunk.Text.empty() && chunk.Text.back() == u' ') chunk.Text.pop_back();
    // A text element holding only spaces before its first positioned span loses its own chunk
    // here, but the start stays stored, so that span's dy still counts from the text's y.
    if (chunk.Text.empty() || !styled_) chunks_.pop_back();
    started_ = false;
  }

  const SvgViewport& viewport_;
  const SvgElementStyle& elementStyle_;
  std::vector<SvgTextChunk>& chunks_;
  bool started_ = false;  // the last chunk is open
  bool styled_ = false;   // it has a character that set its style
  double x_ = 0;          // where it starts
  double y_ = 0;
};

}  // namespace

// Earlier contents of the list are discarded. After a false it may hold the chunks read up to the
// refusal, which are not a complete result.
bool CollectSvgTextChunks(pugi::xml_node text, const SvgComputedStyle& style, const SvgViewport& viewport,
                          const SvgElementStyle& elementStyle, std::vector<SvgTextChunk>& chunks,
                          std::string& refusal) {
  chunks.clear();
  ChunkReader reader(viewport, elementStyle, chunks);
  return reader.Read(text, style, refusal);
}

}  // namespace marlune::core::drawing::svg
