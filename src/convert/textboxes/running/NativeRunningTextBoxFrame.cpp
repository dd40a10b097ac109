/*
 * Decides whether a header or footer text box is simple enough to draw as a canvas text box, and
 * works out its page frame and its style. The frame routine reads the drawing's layout, applies
 * any relative sizes, then resolves the position, since an aligned box needs its final size first.
 * The paint predicates look for features the canvas cannot show, in the box's direct properties,
 * its styles and the document defaults. The style routine calls two of them itself; the check on
 * run effects stands alone, so a caller has to ask for it separately. Refusal is reported as an
 * empty optional, a null pointer or a bool, and the routines keep no state between calls.
 */
#include "convert/textboxes/running/NativeRunningTextBoxFrame.h"

#include <charconv>
#include <cmath>
#include <string>

#include "convert/NativeOnOff.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/drawings/NativeGroupAxis.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapeStyle.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/drawing/OfficeShape.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordShape.h"
#include "word/drawings/WordTextBox.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using core::OfficeLength;

// There are 914400 EMU to the inch and 72 points to the inch, so 914400 / 72 = 12700.
constexpr double kEmuPerPoint = 12700;
constexpr ox::QName kAnchor{"wp:anchor"};
constexpr ox::QName kSizeRelH{"wp14:sizeRelH"};
constexpr ox::QName kSizeRelV{"wp14:sizeRelV"};
constexpr ox::QName kPctWidth{"wp14:pctWidth"};
constexpr ox::QName kPctHeight{"wp14:pctHeight"};
constexpr ox::QName kSpPr{"wps:spPr"};
constexpr ox::QName kStyle{"wps:style"};
constexpr ox::QName kBodyPr{"wps:bodyPr"};
constexpr ox::QName kCustGeom{"a:custGeom"};
constexpr ox::QName kPrstGeom{"a:prstGeom"};
constexpr ox::QName kXfrm{"a:xfrm"};
constexpr ox::QName kEffectLst{"a:effectLst"};
constexpr ox::QName kEffectDag{"a:effectDag"};
constexpr ox::QName kScene3d{"a:scene3d"};
constexpr ox::QName kSp3d{"a:sp3d"};
constexpr ox::QName kEffectRef{"a:effectRef"};
constexpr ox::QName kFillRef{"a:fillRef"};
constexpr ox::QName kLnRef{"a:lnRef"};
constexpr ox::QName kNoFill{"a:noFill"};
constexpr ox::QName kSolidFill{"a:solidFill"};
constexpr ox::QName kGradFill{"a:gradFill"};
constexpr ox::QName kBlipFill{"a:blipFill"};
constexpr ox::QName kPattFill{"a:pattFill"};
constexpr ox::QName kGrpFill{"a:grpFill"};
constexpr ox::QName kLn{"a:ln"};
constexpr ox::QName kCustDash{"a:custDash"};
constexpr ox::QName kPrstDash{"a:prstDash"};
constexpr ox::QName kRound{"a:round"};
constexpr ox::QName kBevel{"a:bevel"};
constexpr ox::QName kMiter{"a:miter"};
constexpr ox::QName kHeadEnd{"a:headEnd"};
constexpr ox::QName kTailEnd{"a:tailEnd"};
constexpr ox::QName kPBdr{"w:pBdr"};
constexpr ox::QName kPPrDefault{"w:pPrDefault"};
constexpr ox::QName kRPrDefault{"w:rPrDefault"};
constexpr ox::QName kDocDefaults{"w:docDefaults"};
constexpr ox::QName kStyles{"w:styles"};
// The on/off run properties that are looked up by the same precedence: the run itself, then
// styles, then document defaults.
constexpr ox::QName kEffects[] = {ox::QName{"w:shadow"}, ox::QName{"w:outline"}, ox::QName{"w:emboss"},
                                  ox::QName{"w:imprint"}};

// An attribute that is there and differs from the value given.
bool Differs(pugi::xml_node node, const char* name, std::string_view value) {
  // A missing attribute, or a missing node, gives false, so callers treat absence as the harmless
  // default. The comparison is by text, not by number.
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && std::string_view(attribute.value()) != value;
}

// Lets an empty effect list count as no effect at all.
bool HasChildren(pugi::xml_node node) {
  return static_cast<bool>(ox::FirstElement(node));
}

// A style reference whose index is there and not 0.
bool UsesStyleReference(pugi::xml_node style, ox::QName reference) {
  return Differs(ox::FirstChild(style, reference), "idx", "0");
}

// Case-sensitive; a missing attribute reads as empty text and so counts as false.
bool IsTrue(pugi::xml_node node, const char* name) {
  const std::string_view value = node.attribute(name).value();
  return value == "1" || value == "true" || value == "on";
}

// Keeps a missing element apart from an empty one: a missing percentage leaves the extent alone,
// while an empty one fails to parse and refuses the box. The view points into the XML document's
// memory, so it must not outlive the node.
std::optional<std::string_view> TextOf(pugi::xml_node node) {
  if (!node) return std::nullopt;
  return std::string_view(node.text().get());
}

std::optional<std::string_view> AttributeOf(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

// Invariant floating-point text: blanks around it, a sign, a point and an
// exponent; nothing else.
std::optional<double> ParseInvariant(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed before it
  // runs.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "50000" reads as a number, but "50%" stops at the percent
  // sign and gives none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Gives a null node when there is no styles part or its root is not w:styles. Callers chain
// further lookups on the result without testing it.
pugi::xml_node DocumentDefaults(word::WordDocument& document) {
  ox::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
  if (styles == nullptr || !ox::Is(styles->Root(), kStyles)) return {};
  return ox::FirstChild(styles->Root(), kDocDefaults);
}

// One style in the chain with the effect on is enough; a nearer style that turns it off does not
// cancel it. This errs towards refusing a box, never towards dropping an effect found in a style.
bool HasNativeEnabledRunningTextBoxStyleEffect(const std::vector<pugi::xml_node>& chain, ox::QName effect) {
  for (pugi::xml_node style : chain) {
    if (ReadNativeOnOff(ox::FirstChild(ox::FirstChild(style, w::rPr), effect)).value_or(false)) return true;
  }
  return false;
}

bool NativeRunningTextBoxRunMayHaveEffect(pugi::xml_node runProperties,
                                          const std::vector<pugi::xml_node>& paragraphChain,
                                          const std::vector<pugi::xml_node>& characterChain,
                                          pugi::xml_node defaultRunProperties, ox::QName effect) {
  // A setting on the run itself is final, even when it says off: a run with its shadow off passes
  // although its paragraph style turns shadow on.
  if (const auto own = ReadNativeOnOff(ox::FirstChild(runProperties, effect))) return *own;
  if (HasNativeEnabledRunningTextBoxStyleEffect(paragraphChain, effect) ||
      HasNativeEnabledRunningTextBoxStyleEffect(characterChain, effect))
    return true;
  // The document defaults are reached only when neither the run nor a style has turned the effect
  // on.
  return ReadNativeOnOff(ox::FirstChild(defaultRunProperties, effect)).value_or(false);
}

// The reference is fixed to the page because the frame routine has already refused layouts
// relative to anything else.
std::optional<double> Axis(const std::optional<std::string>& alignment, std::optional<double> offset,
                           double extent, double size, bool vertical) {
  return TryGetNativeGroupAxis(std::string("page"), alignment, offset, extent, 0, 0, size, vertical);
}

}  // namespace

bool TryGetNativeRunningRelativeExtent(std::optional<std::string_view> percentage,
                                       std::optional<std::string_view> relativeFrom, double pageExtent,
                                       double nearMargin, double farMargin, double& extent) {
  if (!percentage) return true;
  const std::optional<double> value = ParseInvariant(*percentage);
  // from_chars also reads "inf" and "nan", so the finite test is needed as well as the sign test.
  if (!value || !std::isfinite(*value) || *value < 0) return false;
  // Zero returns before relativeFrom is looked at, so a zero percentage keeps the extent whatever
  // it is relative to.
  if (*value == 0) return true;
  double basis = 0;
  if (relativeFrom == "page") {
    basis = pageExtent;
  } else if (relativeFrom == "margin") {
    basis = pageExtent - nearMargin - farMargin;
  } else {
    return false;
  }
  // On a 612 pt page with 72 pt margins, 50000 relative to the margins gives (612 - 72 - 72) *
  // 50000 / 100000 = 234 pt. The extent is written only after the result proves finite.
  const double result = basis * *value / 100000;
  if (!std::isfinite(result)) return false;
  extent = result;
  return true;
}

// Width is settled before height, so width may already have changed when the height fails. After
// false, both values must be thrown away.
bool TryApplyNativeRelativeExtents(pugi::xml_node anchor, double pageWidth, double pageHeight,
                                   const pdf::PdfPageMargins& margins, double& width, double& height) {
  if (const pugi::xml_node relative = ox::FirstChild(anchor, kSizeRelH)) {
    if (!TryGetNativeRunningRelativeExtent(TextOf(ox::FirstChild(relative, kPctWidth)),
                                           AttributeOf(relative, "relativeFrom"), pageWidth,
                                           margins.Left().ToPoints(), margins.Right().ToPoints(), width))
      return false;
  }
  if (const pugi::xml_node relative = ox::FirstChild(anchor, kSizeRelV)) {
    if (!TryGetNativeRunningRelativeExtent(TextOf(ox::FirstChild(relative, kPctHeight)),
                                           AttributeOf(relative, "relativeFrom"), pageHeight,
                                           margins.Top().ToPoints(), margins.Bottom().ToPoints(), height))
      return false;
  }
  return true;
}

std::optional<NativeRunningTextBoxFrame> TryGetNativeRunningTextBoxFrame(const word::WordTextBox& box,
                                                                         const word::WordSection& section,
                                                                         const WordPdfExportOptions& options,
                                                                         double pageWidth,
                                                                         double pageHeight) {
  const pugi::xml_node shape = box.WordprocessingShape();
  const pugi::xml_node properties = ox::FirstChild(shape, kSpPr);
  if (!properties || ox::FirstChild(properties, kCustGeom)) return std::nullopt;
  // A shape with no preset geometry reads as empty text here and is refused too.
  if (std::string_view(ox::FirstChild(properties, kPrstGeom).attribute("prst").value()) != "rect")
    return std::nullopt;
  const pugi::xml_node drawing = box.Drawing();
  const std::optional<word::WordDrawingLayoutInfo> layout = word::WordDrawingLayoutReader::TryRead(drawing);
  if (!layout || layout->PlacementKind != word::WordDrawingPlacementKind::Anchor ||
      layout->WrapKind != word::WordDrawingWrapKind::Square || layout->HorizontalRelativeFrom != "page" ||
      layout->VerticalRelativeFrom != "page")
    return std::nullopt;
  const pugi::xml_node transform = ox::FirstChild(properties, kXfrm);
  // A missing transform passes, since missing attributes mean no turn and no flip.
  if (Differs(transform, "rot", "0") || IsTrue(transform, "flipH") || IsTrue(transform, "flipV"))
    return std::nullopt;
  NativeRunningTextBoxFrame frame;
  frame.BehindDocument = layout->BehindDocument;
  const pdf::PdfPageMargins margins = GetNativeMargins(section, options, 0, 0);
  frame.Width = layout->WidthEmu / kEmuPerPoint;
  frame.Height = layout->HeightEmu / kEmuPerPoint;
  // Must come before the axes are resolved: the position takes the final width and height as
  // input, and a size changed afterwards would leave an aligned box in the wrong place.
  if (!TryApplyNativeRelativeExtents(ox::FirstChild(drawing, kAnchor), pageWidth, pageHeight, margins,
                                     frame.Width, frame.Height))
    return std::nullopt;
  const auto x =
      Axis(layout->HorizontalAlignment, layout->HorizontalOffsetPoints(), pageWidth, frame.Width, false);
  const auto y =
      Axis(layout->VerticalAlignment, layout->VerticalOffsetPoints(), pageHeight, frame.Height, true);
  if (!x || !y) return std::nullopt;
  frame.X = *x;
  frame.Y = *y;
  // Written as a negated comparison so that NaN sizes are refused along with zero and negative
  // ones. The tolerance covers rounding at the far edges only: on a 612 pt page a right edge at
  // 612.0005 passes and one at 612.002 does not, while X and Y may not be below 0 at all.
  if (!(frame.Width > 0) || !(frame.Height > 0) || frame.X < 0 || frame.Y < 0 ||
      frame.X + frame.Width > pageWidth + 0.001 || frame.Y + frame.Height > pageHeight + 0.001)
    return std::nullopt;
  return frame;
}

bool HasNativeUnsupportedRunningTextBoxPaint(pugi::xml_node properties) {
  if (!properties) return false;
  // Effect lists count only when they hold something, but a 3-D scene or shape element counts by
  // its mere presence.
  if (HasChildren(ox::FirstChild(properties, kEffectLst)) ||
      HasChildren(ox::FirstChild(properties, kEffectDag)) || ox::FirstChild(properties, kScene3d) ||
      ox::FirstChild(properties, kSp3d))
    return true;
  // The style element is a sibling of the shape properties, hence the step up to the parent.
  const pugi::xml_node style = ox::FirstChild(ox::ParentElement(properties), kStyle);
  if (UsesStyleReference(style, kEffectRef)) return true;
  // A direct empty or solid fill overrides the style's fill, so the reference matters only without
  // one. Direct gradient, picture and pattern fills are tested by the style routine, not here.
  if (!ox::FirstChild(properties, kNoFill) && !ox::FirstChild(properties, kSolidFill) &&
      UsesStyleReference(style, kFillRef))
    return true;
  const pugi::xml_node outline = ox::FirstChild(properties, kLn);
  // Everything below concerns the outline, so an outline switched off ends the check. It has to
  // come before the style reference, which would otherwise refuse a box that draws no line.
  if (ox::FirstChild(outline, kNoFill)) return false;
  if (UsesStyleReference(style, kLnRef)) return true;
  if (!outline) return false;
  if (ox::FirstChild(outline, kGradFill) || ox::FirstChild(outline, kPattFill) ||
      ox::FirstChild(outline, kCustDash))
    return true;
  // From here on, absent elements and attributes pass; only a value that departs from a plain line
  // refuses the box.
  if (Differs(ox::FirstChild(outline, kPrstDash), "val", "solid")) return true;
  if (Differs(outline, "cmpd", "sng") || Differs(outline, "algn", "ctr") || Differs(outline, "cap", "flat"))
    return true;
  if (ox::FirstChild(outline, kRound) || ox::FirstChild(outline, kBevel)) return true;
  // A mitre join is accepted as long as it sets no limit of its own.
  if (ox::FirstChild(outline, kMiter).attribute("lim")) return true;
  return Differs(ox::FirstChild(outline, kHeadEnd), "type", "none") ||
         Differs(ox::FirstChild(outline, kTailEnd), "type", "none");
}

bool HasNativeUnsupportedRunningTextBoxParagraphPaint(const word::WordParagraph& paragraph) {
  if (HasNativeParagraphBorder(GetNativeEffectiveParagraphBorders(paragraph))) return true;
  // Shading counts by presence, whatever its pattern or colour, here as well as in the styles and
  // defaults below.
  if (ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::shd)) return true;
  for (pugi::xml_node style : GetNativeParagraphStyleChain(paragraph.Document(), paragraph.StyleId())) {
    if (ox::FirstChild(ox::FirstChild(style, w::pPr), w::shd)) return true;
  }
  const pugi::xml_node defaults =
      ox::FirstChild(ox::FirstChild(DocumentDefaults(paragraph.Document()), kPPrDefault), w::pPr);
  return ox::FirstChild(defaults, w::shd) || ox::FirstChild(defaults, kPBdr);
}

bool HasNativeUnsupportedRunningTextBoxRunPaint(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs) {
  word::WordDocument& document = paragraph.Document();
  // Paragraph styles and defaults are the same for the whole paragraph, so they are read once; the
  // character style chain is read per run, inside the loop.
  const std::vector<pugi::xml_node>& paragraphChain =
      GetNativeParagraphStyleChain(document, paragraph.StyleId());
  const pugi::xml_node defaultRun =
      ox::FirstChild(ox::FirstChild(DocumentDefaults(document), kRPrDefault), w::rPr);
  for (const word::WordParagraph& run : runs) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    // Only non-blank w:t text counts, so a run of spaces, tabs or breaks may carry an outline or
    // shadow without refusing the box.
    bool text = false;
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      if (!ox::Is(element, w::t)) continue;
      const std::string_view value = element.text().get();
      text = text || value.find_first_not_of(" \t\r\n") != std::string_view::npos;
    }
    if (!text) continue;
    const pugi::xml_node properties = GetNativeRunProperties(run);
    const std::string_view characterStyle = ox::FirstChild(properties, w::rStyle).attribute("w:val").value();
    const std::vector<pugi::xml_node> characterChain = GetNativeCharacterStyleChain(document, characterStyle);
    for (const ox::QName effect : kEffects) {
      if (NativeRunningTextBoxRunMayHaveEffect(properties, paragraphChain, characterChain, defaultRun,
                                               effect))
        return true;
    }
  }
  return false;
}

pdf::PdfCanvasTextBoxStylePtr TryCreateNativeRunningTextBoxStyle(const word::WordTextBox& box,
                                                                 const word::WordParagraph& paragraph,
                                                                 const NativeDocumentDefaults& defaults,
                                                                 const NativeFontMap* fontMap) {
  const pugi::xml_node shape = box.WordprocessingShape();
  const pugi::xml_node body = ox::FirstChild(shape, kBodyPr);
  const auto paragraphStyle = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap).Style;
  // Indents are compared in whole EMU, so even a tiny or negative one refuses the box.
  if (paragraphStyle->SpacingBefore().ToPoints() > 0 || paragraphStyle->LeftIndent().Emu() != 0 ||
      paragraphStyle->RightIndent().Emu() != 0 || paragraphStyle->FirstLineIndent().Emu() != 0)
    return nullptr;
  if (HasNativeUnsupportedRunningTextBoxParagraphPaint(paragraph)) return nullptr;
  // Insets are stored in EMU, while the fallback is already in points: 91440 / 12700 = 7.2 at the
  // sides and 45720 / 12700 = 3.6 at top and bottom. An inset of 0 that is written out stays 0 and
  // does not take the fallback.
  const auto inset = [&](const char* name, double fallback) {
    const pugi::xml_attribute attribute = body.attribute(name);
    return attribute ? attribute.as_llong() / kEmuPerPoint : fallback;
  };
  const double left = inset("lIns", 7.2), right = inset("rIns", 7.2);
  const double top = inset("tIns", 3.6), bottom = inset("bIns", 3.6);
  auto style = std::make_shared<pdf::PdfCanvasTextBoxStyle>();
  // Fill and border are cleared first, so the box paints only what the shape itself supplies
  // further down.
  style->SetBackgroundColor(std::nullopt);
  style->SetBorderColor(std::nullopt);
  style->SetBorderWidth(OfficeLength());
  style->SetAlign(ResolveNativeParagraphAlign(paragraph, false));
  style->SetFontSize(paragraphStyle->FontSize());
  // The paragraph's line height is a multiple of its font size, but the canvas style takes a
  // length: 1.2 at 10 pt becomes 12 pt. Without both values the line height is left unset.
  if (paragraphStyle->LineHeight() && paragraphStyle->FontSize())
    style->SetLineHeight(
        OfficeLength::FromPoints(*paragraphStyle->LineHeight() * paragraphStyle->FontSize()->ToPoints()));
  style->SetLineSpacing(paragraphStyle->LineSpacing());
  style->SetVerticalAlign(pdf::PdfVerticalAlign::Top);
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return nullptr;
  style->SetPaddingLeft(OfficeLength::FromPoints(left));
  style->SetPaddingRight(OfficeLength::FromPoints(right));
  style->SetPaddingTop(OfficeLength::FromPoints(top));
  style->SetPaddingBottom(OfficeLength::FromPoints(bottom));
  const pugi::xml_node properties = ox::FirstChild(shape, kSpPr);
  if (ox::FirstChild(properties, kGradFill) || ox::FirstChild(properties, kBlipFill) ||
      ox::FirstChild(properties, kPattFill) || ox::FirstChild(properties, kGrpFill) ||
      HasNativeUnsupportedRunningTextBoxPaint(properties))
    return nullptr;
  const pugi::xml_node drawing = box.Drawing();
  // The shape wrapper built below needs the drawing with its run and host paragraph, so a drawing
  // outside either one gives no style.
  const pugi::xml_node run = ox::NearestAncestor(drawing, w::r);
  const pugi::xml_node host = ox::NearestAncestor(run, w::p);
  if (!drawing || !run || !host) return nullptr;
  word::WordDocument& document = box.Document();
  const word::WordShape source(document, pugi::xml_node(), drawing, run, host);
  // The unit rectangle only carries paint: the shape's fill and stroke are resolved onto it and
  // copied to the style, and its size is never used.
  core::drawing::OfficeShape rectangle = core::drawing::OfficeShape::Rectangle(1, 1);
  // Clearing the paint first makes a colour found afterwards one that the shape supplied.
  rectangle.FillColor.reset();
  rectangle.StrokeColor.reset();
  rectangle.StrokeWidth = 0;
  NativeDrawingThemeColorCache local;
  ApplyNativeShapeStyle(rectangle, source, ResolveNativeDrawingThemeColors(defaults, document, local));
  if (rectangle.FillColor) {
    // A fill without an opacity is fully opaque. The negated range test also refuses NaN.
    const double opacity = rectangle.FillOpacity.value_or(1);
    if (!(opacity >= 0 && opacity <= 1)) return nullptr;
    style->SetBackgroundColor(rectangle.FillColor);
    style->SetBackgroundOpacity(opacity);
  }
  style->SetBorderColor(rectangle.StrokeColor);
  style->SetBorderWidth(OfficeLength::FromPoints(rectangle.StrokeWidth));
  style->SetBorderDashStyle(rectangle.StrokeDashStyle);
  style->SetBorderLineCap(rectangle.StrokeLineCap);
  style->SetBorderLineJoin(rectangle.StrokeLineJoin);
  // No border opacity is passed to the style, so an outline at 0.5, say, would lose its
  // transparency; the box is refused instead.
  if (rectangle.StrokeOpacity && *rectangle.StrokeOpacity != 1) return nullptr;
  return style;
}

}  // namespace marlune::convert
