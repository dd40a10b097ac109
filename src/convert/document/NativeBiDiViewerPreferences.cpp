/*
 * Looks for a right-to-left paragraph in a Word document and, if there is one, sets the reading
 * direction in the PDF's viewer preferences. The search narrows from the document to a header or
 * footer story to a single element, and stops at the first match.
 */
#include "convert/document/NativeBiDiViewerPreferences.h"

#include <vector>

#include "convert/NativeOnOff.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr ooxml::QName kBidi{"w:bidi"};

bool IsBiDiParagraph(pugi::xml_node paragraph) {
  const pugi::xml_node properties = ooxml::FirstChild(paragraph, w::pPr);
  // Only the paragraph's own properties are read, not its style's. A missing w:bidi gives no value
  // and counts as off.
  return ReadNativeOnOff(ooxml::FirstChild(properties, kBidi)).value_or(false);
}

}  // namespace

bool HasNativeBiDiParagraph(pugi::xml_node element) {
  // Tables nest without bound in outside input: walk them with a stack.
  std::vector<pugi::xml_node> pending{element};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    if (ooxml::Is(node, w::p)) {
      if (IsBiDiParagraph(node)) return true;
    } else if (ooxml::Is(node, w::tbl)) {
      for (pugi::xml_node row : ooxml::ElementChildren(node, w::tr)) {
        for (pugi::xml_node cell : ooxml::ElementChildren(row, w::tc)) {
          // A nested table goes back on the stack and is unpacked by the same loop. The stack
          // changes the visiting order, which does not matter for a yes or no answer.
          for (pugi::xml_node child : ooxml::ElementChildren(cell)) pending.push_back(child);
        }
      }
    }
  }
  return false;
}

bool HasNativeBiDiParagraph(const word::WordHeaderFooter* story) {
  // A section without a story of the asked type arrives here as null and counts as having no such
  // paragraph.
  if (story == nullptr) return false;
  const auto children = story->ChildElements();
  if (!children) return false;
  for (pugi::xml_node child : *children) {
    if (HasNativeBiDiParagraph(child)) return true;
  }
  return false;
}

bool HasNativeBiDiParagraph(word::WordDocument& document) {
  for (const auto& section : document.Sections()) {
    for (pugi::xml_node element : section->BodyElements()) {
      // A paragraph that only carries a section break must not turn the viewer's direction by its
      // own w:bidi.
      if (word::WordSection::IsPureSectionBreakParagraph(element)) continue;
      if (HasNativeBiDiParagraph(element)) return true;
    }
    // The three types are tried whether or not the section's settings put first or even pages to
    // use.
    for (const char* type : {"default", "first", "even"}) {
      if (HasNativeBiDiParagraph(section->ResolveHeader(type))) return true;
      if (HasNativeBiDiParagraph(section->ResolveFooter(type))) return true;
    }
  }
  return false;
}

void ApplyNativeBiDiViewerPreferences(word::WordDocument& document, pdf::PdfCreateOptions& options) {
  if (!HasNativeBiDiParagraph(document)) return;
  options.ConfigureViewerPreferences([](pdf::PdfViewerPreferencesOptions& preferences) {
    if (!preferences.Direction()) preferences.SetDirection(pdf::PdfViewerDirection::RightToLeft);
  });
}

}  // namespace marlune::convert
