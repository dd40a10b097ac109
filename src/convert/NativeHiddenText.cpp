/*
 * Decides whether run text is hidden and whether an empty paragraph still gets a line of its own.
 * Both questions look for w:vanish from the most specific setting outwards and stop at the first
 * level that gives a value, so an explicit off on a run or paragraph mark beats an on in a style
 * or in the document defaults. They share the paragraph style and document default steps.
 */
#include "convert/NativeHiddenText.h"

#include "convert/NativeCharacterStyleDefaults.h"
#include "convert/NativeOnOff.h"
#include "convert/NativeParagraphStyleDefaults.h"
#include "convert/NativeTextRunFont.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Without a styles part, or when its root is not w:styles, the empty node returned stands for "no
// default".
pugi::xml_node DefaultRunProperties(word::WordDocument& document) {
  ox::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
  if (styles == nullptr) return {};
  const pugi::xml_node root = styles->Root();
  if (!ox::Is(root, w::styles)) return {};
  return ox::FirstChild(ox::FirstChild(ox::FirstChild(root, w::docDefaults), w::rPrDefault), w::rPr);
}

}  // namespace

bool IsNativeHiddenTextRun(const word::WordParagraph& run, const word::WordParagraph* paragraph) {
  const pugi::xml_node properties = GetNativeRunProperties(run);
  // A run with w:vanish w:val="0" returns false here, even when its character style hides text.
  if (auto own = ReadNativeOnOff(ox::FirstChild(properties, w::vanish))) return *own;
  if (properties) {
    if (auto style = GetNativeCharacterStyleDefaults(run.Document(), properties).Hidden) return *style;
  }
  return GetNativeParagraphHiddenDefault(paragraph != nullptr ? *paragraph : run);
}

bool GetNativeParagraphHiddenDefault(const word::WordParagraph& paragraph) {
  if (auto style = GetNativeParagraphStyleDefaults(paragraph).Hidden) return *style;
  return ReadNativeOnOff(ox::FirstChild(DefaultRunProperties(paragraph.Document()), w::vanish))
      .value_or(false);
}

bool ShouldRenderNativeEmptyParagraphLineBox(const word::WordParagraph& paragraph) {
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  if (auto hidden = ReadNativeOnOff(ox::FirstChild(mark, w::vanish))) return !*hidden;
  return !GetNativeParagraphHiddenDefault(paragraph);
}

}  // namespace marlune::convert
