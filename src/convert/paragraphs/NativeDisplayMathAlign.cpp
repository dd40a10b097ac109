/*
 * Decides whether a w:p holds just a display equation and, if so, which way it is set. It reads
 * the paragraph's XML alone and keeps no state.
 */
#include "convert/paragraphs/NativeDisplayMathAlign.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kMathParaProperties{"m:oMathParaPr"};
constexpr ox::QName kMathJustification{"m:jc"};
constexpr ox::QName kMathValue{"m:val"};

}  // namespace

std::optional<pdf::PdfAlign> ResolveNativeDisplayMathAlign(const word::WordParagraph& paragraph) {
  const pugi::xml_node p = paragraph.Paragraph();
  const pugi::xml_node math = ox::FirstChild(p, ox::names::m::oMathPara);
  if (!math) return std::nullopt;
  // Looks at the w:t of the paragraph's direct runs. Blank text does not count, so an equation
  // followed by a run of spaces still gets an alignment.
  for (const pugi::xml_node run : ox::ElementChildren(p, w::r)) {
    for (const pugi::xml_node t : ox::ElementChildren(run, w::t)) {
      if (!core::text::IsBlankUtf8(t.text().get())) return std::nullopt;
    }
  }
  const auto value = ox::Attribute(
      ox::FirstChild(ox::FirstChild(math, kMathParaProperties), kMathJustification), kMathValue);
  if (value == "left") return pdf::PdfAlign::Left;
  if (value == "right") return pdf::PdfAlign::Right;
  // A missing m:jc lands here too, as does any value other than left or right.
  return pdf::PdfAlign::Center;
}

}  // namespace marlune::convert
