/*
 * Folds a paragraph style and the styles it is based on into one record and caches that record by
 * style id. A lookup picks the id, falling back to the default paragraph style, fetches the cached
 * chain and applies each style from base to most derived, run properties before paragraph
 * properties. A scope object can pin the record of one paragraph on the current thread, so
 * repeated queries skip the lookup. The remaining functions merge pagination settings, read line
 * heights, compare section properties and write records as text.
 */
#include "convert/styles/NativeParagraphStyleDefaults.h"

#include <sstream>

#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "convert/styles/NativeStyleRunProperties.h"
#include "convert/styles/NativeStyleRunText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordLineSpacing.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Innermost live scope of this thread. The scopes form a stack through their previous_ links, and
// other threads never see it.
thread_local NativeParagraphStyleScope* currentStyleScope = nullptr;

// Declared ahead because GetNativeParagraphStyleDefaults calls it before its definition.
const NativeParagraphStyleDefaults& LookUpParagraphStyleDefaults(const word::WordParagraph& paragraph);

// Lays one style's w:pPr over what its base styles left in the record. A setting the style lacks
// generally leaves the inherited value alone, which is why the caller must go from base to
// derived.
void ApplyParagraphProperties(NativeParagraphStyleDefaults& record, pugi::xml_node properties,
                              const NativeDocumentDefaults& documentDefaults) {
  // Stands before the null test, so the merge also runs for a style without w:pPr.
  record.ParagraphSpacing = record.ParagraphSpacing.Merge(properties);
  if (!properties) return;
  // Sticky: once a style in the chain has a frame, no derived style can clear the flag.
  record.Framed = record.Framed || ox::FirstChild(properties, ox::QName{"w:framePr"});
  const pugi::xml_node spacing = ox::FirstChild(properties, w::spacing);
  // Read even without w:spacing, since w:textAlignment also feeds the record. What this style
  // leaves open is taken from the styles below it.
  record.LineSpacing = ReadNativeLineSpacing(spacing, ox::FirstChild(properties, w::textAlignment))
                           .Inherit(record.LineSpacing);
  if (spacing) {
    const std::optional<double> lineHeight =
        GetNativeStyleParagraphLineHeight(spacing, {record.FontFamily, documentDefaults.FontFamily});
    const std::optional<double> points = GetNativeStyleParagraphLineSpacingPoints(spacing);
    // A w:spacing that yields neither form, such as one that sets only paragraph distances, must
    // not wipe out the inherited line height.
    if (lineHeight || points) {
      // One unit: an exact height clears an inherited factor and vice versa.
      record.LineHeight = lineHeight;
      record.LineSpacingPoints = points;
      const auto rule = ox::Attribute(spacing, w::lineRule);
      record.LineSpacingRule = rule ? std::optional<std::string>(*rule) : std::nullopt;
    }
    // Spacing given in lines needs a height factor. An exact 18 points at a font size of 12 gives
    // 1.5, so 100 hundredths of a line become 100 / 100 × 12 × 1.5 = 18 points. The test for a
    // positive size guards the division; 1.15 remains when this element gives no height and no
    // factor is inherited.
    const double fontSize = record.FontSize.value_or(documentDefaults.FontSize);
    double multiple = 1.15;
    if (points && fontSize > 0) {
      multiple = *points / fontSize;
    } else if (lineHeight) {
      multiple = *lineHeight;
    } else if (record.LineHeight) {
      multiple = *record.LineHeight;
    }
    if (auto before = GetNativeSpacingBeforePoints(spacing, multiple, fontSize))
      record.SpacingBefore = before;
    if (auto after = GetNativeSpacingAfterPoints(spacing, multiple, fontSize)) record.SpacingAfter = after;
  }
  if (const pugi::xml_node indentation = ox::FirstChild(properties, w::ind)) {
    // Twips are twentieths of a point, so 720 becomes 36 points. A missing attribute gives none
    // and keeps the inherited indent.
    const auto points = [&](ox::QName name) {
      return ConvertNativeTwipsToPoints(ox::Attribute(indentation, name));
    };
    if (auto left = points(w::left)) record.LeftIndent = left;
    if (auto right = points(w::right)) record.RightIndent = right;
    // Hanging wins over first line when both are present and shares its field as a negative
    // number: 360 twips hanging is stored as -18 points.
    if (auto hanging = points(w::hanging)) {
      record.FirstLineIndent = -*hanging;
    } else if (auto firstLine = points(w::firstLine)) {
      record.FirstLineIndent = firstLine;
    }
  }
  if (auto alignment = ox::Attribute(ox::FirstChild(properties, w::jc), w::val)) {
    record.Alignment = std::string(*alignment);
  }
  // Writes an explicit off as well as an on, so a derived style can switch off what its base
  // switched on. Only a missing value leaves the member as it was.
  const auto onOff = [&](std::optional<bool>& member, ox::QName kind) {
    if (auto value = ReadNativeOnOff(ox::FirstChild(properties, kind))) member = value;
  };
  onOff(record.RightToLeft, ox::QName{"w:bidi"});
  onOff(record.PageBreakBefore, w::pageBreakBefore);
  onOff(record.KeepTogether, ox::QName{"w:keepLines"});
  onOff(record.KeepWithNext, w::keepNext);
  onOff(record.WidowControl, ox::QName{"w:widowControl"});
  onOff(record.ContextualSpacing, ox::QName{"w:contextualSpacing"});
  // Unlike the settings above, the result is assigned without a test: a w:shd element replaces the
  // inherited fill whatever the normalised value turns out to be.
  if (const pugi::xml_node shading = ox::FirstChild(properties, w::shd)) {
    record.ShadingFillColorHex = NormalizeNativeShadingFill(ox::Attribute(shading, w::fill));
  }
  record.Borders =
      MergeNativeParagraphBorders(ox::FirstChild(properties, ox::QName{"w:pBdr"}), record.Borders);
}

}  // namespace

// Lays a paragraph's own settings over a copy; this record stays unchanged. Starting from off,
// off, on, a w:keepNext that is on gives off, on, on. Null properties return the copy as it is.
NativeParagraphPaginationDefaults NativeParagraphPaginationDefaults::Merge(
    pugi::xml_node paragraphProperties) const {
  NativeParagraphPaginationDefaults result = *this;
  if (!paragraphProperties) return result;
  const auto onOff = [&](std::optional<bool>& member, ox::QName kind) {
    if (auto value = ReadNativeOnOff(ox::FirstChild(paragraphProperties, kind))) member = value;
  };
  onOff(result.KeepTogether, ox::QName{"w:keepLines"});
  onOff(result.KeepWithNext, w::keepNext);
  onOff(result.WidowControl, ox::QName{"w:widowControl"});
  return result;
}

// Fills the gaps of this record from the base. The conditions test whether a value is present, not
// whether it is true, so an explicit off here is kept over an on in the base.
NativeParagraphPaginationDefaults NativeParagraphPaginationDefaults::Inherit(
    const NativeParagraphPaginationDefaults& base) const {
  return {KeepTogether ? KeepTogether : base.KeepTogether, KeepWithNext ? KeepWithNext : base.KeepWithNext,
          WidowControl ? WidowControl : base.WidowControl};
}

// Returns a reference to the cached chain, or to a shared empty one when the document has no cache
// or no usable style id. Callers should not hold it longer than the cache.
const std::vector<pugi::xml_node>& GetNativeParagraphStyleChain(word::WordDocument& document,
                                                                const std::optional<std::string>& styleId) {
  static const std::vector<pugi::xml_node> kNoChain;
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&document);
  if (cache == nullptr) return kNoChain;
  // A blank id is treated like a missing one and falls back to the default paragraph style, which
  // may itself be missing or blank.
  const std::optional<std::string>& id =
      styleId && !core::text::IsBlankUtf8(*styleId) ? styleId : cache->DefaultParagraphStyleId;
  if (!id || core::text::IsBlankUtf8(*id)) return kNoChain;
  if (auto stored = cache->ParagraphStyleChains.find(*id); stored != cache->ParagraphStyleChains.end()) {
    return stored->second;
  }
  // An empty chain is stored too, so an id that leads nowhere is not walked again.
  std::vector<pugi::xml_node> chain = BuildNativeStyleChain(*cache, cache->ParagraphStyles, *id);
  return cache->ParagraphStyleChains.emplace(*id, std::move(chain)).first->second;
}

// Becomes the thread's current scope and remembers the one it covers, so scopes can nest. They
// have to end in reverse order on the thread that created them, or the destructor restores the
// wrong one.
NativeParagraphStyleScope::NativeParagraphStyleScope(pugi::xml_node paragraph) noexcept
    : paragraph_(paragraph), previous_(currentStyleScope) {
  currentStyleScope = this;
}

NativeParagraphStyleScope::~NativeParagraphStyleScope() {
  currentStyleScope = previous_;
}

// Inside a scope for this very paragraph, the first call looks the record up and later ones return
// the stored pointer. After that first call the style id is not read again, so changing the
// paragraph's style within the scope has no effect here. Other paragraphs take the normal lookup.
const NativeParagraphStyleDefaults& GetNativeParagraphStyleDefaults(const word::WordParagraph& paragraph) {
  NativeParagraphStyleScope* scope = currentStyleScope;
  // A scope made with a null node is ignored; otherwise it would match a paragraph whose own node
  // is null.
  if (scope == nullptr || !scope->paragraph_ || paragraph.Paragraph() != scope->paragraph_)
    return LookUpParagraphStyleDefaults(paragraph);
  if (scope->resolved_ == nullptr) scope->resolved_ = &LookUpParagraphStyleDefaults(paragraph);
  return *scope->resolved_;
}

namespace {

// Gives the cached record for the paragraph's style, building it on the first request. Paragraphs
// without a usable style share one static empty record, so the returned reference always has an
// object behind it.
const NativeParagraphStyleDefaults& LookUpParagraphStyleDefaults(const word::WordParagraph& paragraph) {
  static const NativeParagraphStyleDefaults kEmpty;
  word::WordDocument& document = paragraph.Document();
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&document);
  const std::optional<std::string_view> styleId = paragraph.StyleIdView();
  std::optional<std::string_view> key = styleId;
  // Same fallback as in GetNativeParagraphStyleChain. The two must agree, or a record would be
  // stored under an id other than the one its chain was built from.
  if (cache != nullptr && (!key || core::text::IsBlankUtf8(*key))) key = cache->DefaultParagraphStyleId;
  // Without a cache or any id (not even a default style) there is no chain.
  if (cache == nullptr || !key || core::text::IsBlankUtf8(*key)) return kEmpty;
  if (auto stored = cache->ParagraphStyleDefaults.find(*key); stored != cache->ParagraphStyleDefaults.end())
    return stored->second;
  const std::vector<pugi::xml_node>& chain =
      GetNativeParagraphStyleChain(document, styleId ? std::optional<std::string>(*styleId) : std::nullopt);
  if (chain.empty()) return kEmpty;
  // Reached only when the record is not cached yet, so the document defaults are read once for
  // each record built, not for each paragraph.
  const NativeDocumentDefaults documentDefaults = GetNativeDocumentDefaults(document);
  NativeParagraphStyleDefaults record;
  for (pugi::xml_node style : chain) {
    // Run properties go first: the paragraph properties of the same style use the record's font
    // family for the line height and its font size for spacing given in lines.
    ApplyNativeStyleRunProperties(record, document, ox::FirstChild(style, w::rPr));
    ApplyParagraphProperties(record, ox::FirstChild(style, w::pPr), documentDefaults);
  }
  // A chain exists only for a non-blank id of a cache, which is the key.
  return cache->ParagraphStyleDefaults.insert_or_assign(std::string(*key), std::move(record)).first->second;
}

}  // namespace

// An explicit off in the paragraph overrides a page break before that comes from its style.
bool HasNativePageBreakBefore(const word::WordParagraph& paragraph) {
  if (auto direct = ReadNativeDirectParagraphOnOff(paragraph, w::pageBreakBefore)) return *direct;
  return GetNativeParagraphStyleDefaults(paragraph).PageBreakBefore.value_or(false);
}

// No font map is passed on, so the result rests on the spacing element and the family names alone.
std::optional<double> GetNativeStyleParagraphLineHeight(
    pugi::xml_node spacing, const std::vector<std::optional<std::string>>& families) {
  return ResolveNativeAutomaticLineHeight(spacing, nullptr, families);
}

// Gives the spacing's fixed height in points; none when the element cannot be read or carries no
// height.
std::optional<double> GetNativeStyleParagraphLineSpacingPoints(pugi::xml_node spacing) {
  const std::optional<word::WordLineSpacing> lineSpacing = word::WordLineSpacing::Read(spacing);
  if (!lineSpacing) return std::nullopt;
  const std::optional<core::OfficeLength> height = lineSpacing->Height();
  if (!height) return std::nullopt;
  return height->ToPoints();
}

// Compares one child of two sections' properties by its serialised text. Missing in both counts as
// equal, missing in one as different. The test is textual, so the same attributes in another order
// make the children differ even if they mean the same.
bool NativeOpenXmlChildEquivalent(const word::WordSection& sectionA, const word::WordSection& sectionB,
                                  ox::QName kind) {
  const pugi::xml_node a = ox::FirstChild(sectionA.SectionProperties(), kind);
  const pugi::xml_node b = ox::FirstChild(sectionB.SectionProperties(), kind);
  if (!a || !b) return !a && !b;
  // Raw format adds no indentation or line breaks, so nesting depth cannot cause a difference.
  std::ostringstream textA;
  std::ostringstream textB;
  a.print(textA, "", pugi::format_raw);
  b.print(textB, "", pugi::format_raw);
  return textA.str() == textB.str();
}

// The run fields come first, then the paragraph fields in the order of the calls; nested records
// contribute their own text. A new field has to be added here by hand to show up.
std::string NativeParagraphStyleDefaults::ToString() const {
  core::text::RecordText text("NativeParagraphStyleDefaults");
  return AddNativeStyleRunText(text, *this)
      .Add("LineHeight", LineHeight)
      .Add("LineSpacingPoints", LineSpacingPoints)
      .Add("LineSpacingRule", LineSpacingRule)
      .Add("SpacingBefore", SpacingBefore)
      .Add("SpacingAfter", SpacingAfter)
      .Add("LeftIndent", LeftIndent)
      .Add("RightIndent", RightIndent)
      .Add("FirstLineIndent", FirstLineIndent)
      .Add("Alignment", Alignment)
      .Add("RightToLeft", RightToLeft)
      .Add("PageBreakBefore", PageBreakBefore)
      .Add("KeepTogether", KeepTogether)
      .Add("KeepWithNext", KeepWithNext)
      .Add("WidowControl", WidowControl)
      .Add("ContextualSpacing", ContextualSpacing)
      .Add("ShadingFillColorHex", ShadingFillColorHex)
      .Add("Borders", Borders.ToString())
      .Add("SmallCaps", SmallCaps)
      .Add("FontFamilies", FontFamilies.ToString())
      .Add("ComplexScript", ComplexScript.ToString())
      .Add("TextSpacing", TextSpacing.ToString())
      .Add("LineSpacing", LineSpacing.ToString())
      .Add("ParagraphSpacing", ParagraphSpacing.ToString())
      .Add("Framed", Framed)
      .Finish();
}

// Writes the three settings in declaration order under the type's name.
std::string NativeParagraphPaginationDefaults::ToString() const {
  return core::text::RecordText("NativeParagraphPaginationDefaults")
      .Add("KeepTogether", KeepTogether)
      .Add("KeepWithNext", KeepWithNext)
      .Add("WidowControl", WidowControl)
      .Finish();
}

}  // namespace marlune::convert
