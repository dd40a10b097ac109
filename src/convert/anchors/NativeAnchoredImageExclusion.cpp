/*
 * Turns the wrapping declared on a picture's anchor into a rectangular text exclusion, or gives a
 * reason why it cannot. TryReadNativeAnchoredImageExclusion accepts one wrap child, takes the kind
 * and side from it and the text distances from the anchor itself. Anything missing or outside that
 * profile is refused rather than replaced by a default. The attribute readers keep absent apart
 * from zero, which these refusals depend on.
 */
#include "convert/anchors/NativeAnchoredImageExclusion.h"

#include <cstdint>

#include "convert/NativeUnits.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"
#include "word/drawings/WordDrawingNames.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;

// An inch has 914400 EMU and 72 points, and 914400 / 72 = 12700.
constexpr double kEmuPerPoint = 12700;

// Tight and through wrapping are recognised here although they are refused later, so that they
// count as wrap children and get their own reason.
bool IsWrapElement(pugi::xml_node node) {
  return ox::Is(node, dn::wp::wrapNone) || ox::Is(node, dn::wp::wrapSquare) ||
         ox::Is(node, dn::wp::wrapTight) || ox::Is(node, dn::wp::wrapThrough) ||
         ox::Is(node, dn::wp::wrapTopAndBottom);
}

// An absent attribute equals none of the literals and ends as no side, just like an unknown or
// differently cased word.
std::optional<pdf::PdfImageTextWrapSide> SquareSide(std::optional<std::string_view> text) {
  if (text == "bothSides") return pdf::PdfImageTextWrapSide::BothSides;
  if (text == "left") return pdf::PdfImageTextWrapSide::Left;
  if (text == "right") return pdf::PdfImageTextWrapSide::Right;
  if (text == "largest") return pdf::PdfImageTextWrapSide::Largest;
  return std::nullopt;
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& reason, const char* text) {
  reason = text;
  return false;
}

}  // namespace

// The view points into the tree's own text and is valid only while that attribute lives unchanged.
// An attribute with an empty value gives an empty view, not none.
std::optional<std::string_view> ReadNativeImageWrapAttribute(pugi::xml_node element, std::string_view name) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view written = attribute.name();
    // Trees keep unprefixed attributes unprefixed, so no colon means no
    // namespace.
    if (written == name) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

std::optional<double> TryReadNativeImageWrapDistance(pugi::xml_node element, std::string_view name) {
  const auto text = ReadNativeImageWrapAttribute(element, name);
  if (!text) return std::nullopt;
  const auto emu = core::text::ParseInt64(*text);
  // Zero is a valid distance, while a negative one or one above 4294967295 is not. An accepted
  // 114300 becomes 114300 / 12700 = 9 points.
  if (!emu || *emu < 0 || *emu > UINT32_MAX) return std::nullopt;
  return static_cast<double>(*emu) / kEmuPerPoint;
}

bool HasZeroNativeImageWrapEffectExtents(pugi::xml_node anchor) {
  return ox::WalkDescendantsUntil(anchor, [](pugi::xml_node node) {
    if (!ox::Is(node, dn::wp::effectExtent)) return ox::WalkStep::Descend;
    for (const char* side : {"l", "t", "r", "b"}) {
      const auto text = ReadNativeImageWrapAttribute(node, side);
      // A side that is not written is treated like a nonzero one and ends the walk.
      if (!text || ParseNativeEmus(text) != 0) return ox::WalkStep::Stop;
    }
    return ox::WalkStep::Descend;
  });
}

// True has two forms: with an exclusion, or without one for wrapNone, where text ignores the
// picture. The reason is written only on false.
bool TryReadNativeAnchoredImageExclusion(pugi::xml_node anchor,
                                         std::optional<pdf::PdfImageTextExclusion>& exclusion,
                                         std::string& reason) {
  // Cleared first so that a refusal or wrapNone cannot leave the value of an earlier call behind.
  exclusion.reset();
  pugi::xml_node wrap;
  int count = 0;
  for (pugi::xml_node child : ox::ElementChildren(anchor)) {
    if (!IsWrapElement(child)) continue;
    wrap = child;
    ++count;
  }
  if (count != 1) return Fail(reason, "The picture must declare exactly one wrapping primitive.");
  if (ox::Is(wrap, dn::wp::wrapNone)) return true;
  // These defaults stand for top-and-bottom wrapping, whose wrapText is not read; the square
  // branch replaces both.
  auto kind = pdf::PdfImageTextWrapKind::TopAndBottom;
  auto side = pdf::PdfImageTextWrapSide::BothSides;
  if (ox::Is(wrap, dn::wp::wrapSquare)) {
    const auto read = SquareSide(ReadNativeImageWrapAttribute(wrap, "wrapText"));
    if (!read) return Fail(reason, "The square wrapping side is missing or invalid.");
    kind = pdf::PdfImageTextWrapKind::Square;
    side = *read;
  } else if (!ox::Is(wrap, dn::wp::wrapTopAndBottom)) {
    return Fail(reason, "The picture wrapping primitive is outside the rectangular source profile.");
  }
  for (const char* name : {"distT", "distB", "distL", "distR"}) {
    // Presence alone refuses the picture, even with a value of "0".
    if (ReadNativeImageWrapAttribute(wrap, name))
      return Fail(
          reason,
          "Wrap-child text distances are not qualified; their precedence over anchor distances is not "
          "inferred.");
  }
  const auto top = TryReadNativeImageWrapDistance(anchor, "distT");
  const auto bottom = TryReadNativeImageWrapDistance(anchor, "distB");
  if (!top || !bottom) return Fail(reason, "The anchor omits or has invalid top or bottom text distances.");
  // For top-and-bottom wrapping the sides stay 0 and the anchor's distL and distR are not looked
  // at, so a bad value there does no harm.
  std::optional<double> left = 0.0, right = 0.0;
  if (kind == pdf::PdfImageTextWrapKind::Square) {
    left = TryReadNativeImageWrapDistance(anchor, "distL");
    right = TryReadNativeImageWrapDistance(anchor, "distR");
    if (!left || !right) return Fail(reason, "The anchor omits or has invalid left or right text distances.");
  }
  // The distances go in as left, top, right, bottom. A square wrap with distL and distR 114300 and
  // distT and distB 0 gives 9, 0, 9, 0.
  exclusion.emplace(kind, side, *left, *top, *right, *bottom);
  return true;
}

}  // namespace marlune::convert
