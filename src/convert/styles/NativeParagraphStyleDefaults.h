#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeComplexScriptDefaults.h"
#include "core/office/OfficeRecordValues.h"
#include "core/ooxml/QName.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

// What a paragraph style chain says, folded root first: its run formatting
// and its paragraph formatting. Only the chain: direct formatting, the
// document defaults and fallbacks are applied by the readers of the record.
// Every member is empty when no style of the chain set it; the default value
// is the empty record of paragraphs without a usable style.
struct NativeParagraphStyleDefaults {
  std::optional<double> FontSize;  // points
  std::optional<std::string> FontFamily;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<pdf::PdfUnderlineStyle> UnderlineStyle;
  std::optional<pdf::PdfStrikeStyle> StrikeStyle;
  std::optional<bool> Hidden;
  std::optional<bool> AllCaps;
  std::optional<std::string> Baseline;  // w:vertAlign w:val
  std::optional<std::string> ColorHex;
  std::optional<std::string> Highlight;        // w:highlight w:val
  std::optional<double> LineHeight;            // a factor of the font size
  std::optional<double> LineSpacingPoints;     // exact or at-least height
  std::optional<std::string> LineSpacingRule;  // w:lineRule
  std::optional<double> SpacingBefore;         // points
  std::optional<double> SpacingAfter;          // points
  std::optional<double> LeftIndent;            // points
  std::optional<double> RightIndent;           // points
  std::optional<double> FirstLineIndent;       // points; negative for a hanging indent
  std::optional<std::string> Alignment;        // w:jc w:val
  std::optional<bool> RightToLeft;             // w:bidi
  std::optional<bool> PageBreakBefore;
  std::optional<bool> KeepTogether;
  std::optional<bool> KeepWithNext;
  std::optional<bool> WidowControl;
  std::optional<bool> ContextualSpacing;
  std::optional<std::string> ShadingFillColorHex;
  NativeParagraphBorders Borders;
  std::optional<bool> SmallCaps;
  NativeLatinFontFamilies FontFamilies;
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;
  NativeLineSpacing LineSpacing;
  NativeParagraphSpacing ParagraphSpacing;
  bool Framed = false;  // a style of the chain holds a w:framePr

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept {
    return std::tie(FontSize, FontFamily, Bold, Italic, UnderlineStyle, StrikeStyle, Hidden, AllCaps,
                    Baseline, ColorHex, Highlight, LineHeight, LineSpacingPoints, LineSpacingRule,
                    SpacingBefore, SpacingAfter, LeftIndent, RightIndent, FirstLineIndent, Alignment,
                    RightToLeft, PageBreakBefore, KeepTogether, KeepWithNext, WidowControl, ContextualSpacing,
                    ShadingFillColorHex, Borders, SmallCaps, FontFamilies, ComplexScript, TextSpacing,
                    LineSpacing, ParagraphSpacing, Framed);
  }

 public:
  friend bool operator==(const NativeParagraphStyleDefaults& a, const NativeParagraphStyleDefaults& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeParagraphStyleDefaults", Members());
  }
  // "NativeParagraphStyleDefaults { FontSize = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The keep and widow settings a table style or cell gives its paragraphs.
struct NativeParagraphPaginationDefaults {
  std::optional<bool> KeepTogether;
  std::optional<bool> KeepWithNext;
  std::optional<bool> WidowControl;

  // w:keepLines, w:keepNext and w:widowControl of the properties replace
  // the members they give; null properties change nothing.
  NativeParagraphPaginationDefaults Merge(pugi::xml_node paragraphProperties) const;
  NativeParagraphPaginationDefaults Inherit(const NativeParagraphPaginationDefaults& base) const;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(KeepTogether, KeepWithNext, WidowControl); }

 public:
  friend bool operator==(const NativeParagraphPaginationDefaults& a,
                         const NativeParagraphPaginationDefaults& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeParagraphPaginationDefaults", Members());
  }
  // "NativeParagraphPaginationDefaults { KeepTogether = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The w:basedOn chain of a paragraph style, root first. A missing or blank id
// stands for the default paragraph style; an undefined id gives no chain.
// The chain is kept in the document's style index (or is the shared empty
// chain) as long as the document lives.
const std::vector<pugi::xml_node>& GetNativeParagraphStyleChain(word::WordDocument& document,
                                                                const std::optional<std::string>& styleId);

// The folded style chain of the paragraph's style (or the default paragraph
// style), computed once per style id and document. The record lives in the
// document's style index (or is the shared empty record) as long as the
// document does.
const NativeParagraphStyleDefaults& GetNativeParagraphStyleDefaults(const word::WordParagraph& paragraph);

// While it lives, GetNativeParagraphStyleDefaults answers for the given w:p
// from the record it found first, without reading the w:pStyle again: a
// paragraph is asked for its style many times while it is drawn, and its
// style does not change meanwhile. Other paragraphs are looked up as usual;
// scopes nest (the previous one is back when a scope ends) and belong to the
// thread that made them.
class NativeParagraphStyleScope {
 public:
  explicit NativeParagraphStyleScope(pugi::xml_node paragraph) noexcept;
  ~NativeParagraphStyleScope();
  NativeParagraphStyleScope(const NativeParagraphStyleScope&) = delete;
  NativeParagraphStyleScope& operator=(const NativeParagraphStyleScope&) = delete;

 private:
  friend const NativeParagraphStyleDefaults& GetNativeParagraphStyleDefaults(const word::WordParagraph&);
  pugi::xml_node paragraph_;
  const NativeParagraphStyleDefaults* resolved_ = nullptr;
  NativeParagraphStyleScope* previous_;
};

// The direct w:pageBreakBefore, else the style chain's, else false.
bool HasNativePageBreakBefore(const word::WordParagraph& paragraph);

// The line height factor of a w:spacing with an automatic (multiple) rule:
// the single-line ratio of the candidate families times the multiple, at
// least 0.01; none for other rules and for a multiple that is not positive.
std::optional<double> GetNativeStyleParagraphLineHeight(
    pugi::xml_node spacing, const std::vector<std::optional<std::string>>& families);

// The exact or at-least height of a w:spacing in points; none for other rules.
std::optional<double> GetNativeStyleParagraphLineSpacingPoints(pugi::xml_node spacing);

// Whether the first child of the given kind in two sections' w:sectPr has the
// same outer XML (compared as text), or both sections have none.
bool NativeOpenXmlChildEquivalent(const word::WordSection& sectionA, const word::WordSection& sectionB,
                                  core::ooxml::QName kind);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeParagraphStyleDefaults> : marlune::core::GetHashCodeHasher {};

template <>
struct std::hash<marlune::convert::NativeParagraphPaginationDefaults> : marlune::core::GetHashCodeHasher {};
