#include "convert/NativeTextFallbacks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "convert/WordPdfExportOptions.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Calls visit with the value of every text node below root, in document
// order, until it returns false.
template <typename Visit>
void VisitInnerText(pugi::xml_node root, Visit&& visit) {
  for (pugi::xml_node node = root.first_child(); node;) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      if (!visit(std::string_view(node.value()))) return;
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

// Calls visit with the root of the body and of every header and footer the
// sections resolve, in that order, until it returns false.
template <typename Visit>
void VisitFallbackStories(word::WordDocument& document, Visit&& visit) {
  if (const pugi::xml_node body = document.TryGetBodyRoot()) {
    if (!visit(body)) return;
  }
  constexpr std::array<std::string_view, 3> kTypes = {"default", "first", "even"};
  for (const auto& section : document.Sections()) {
    for (const bool header : {true, false}) {
      for (const std::string_view type : kTypes) {
        const word::WordHeaderFooter* story =
            header ? section->ResolveHeader(type) : section->ResolveFooter(type);
        if (story && story->Root() && !visit(story->Root())) return;
      }
    }
  }
}

std::u16string InnerText(pugi::xml_node root) {
  std::string text;
  VisitInnerText(root, [&](std::string_view value) {
    text += value;
    return true;
  });
  return core::text::Utf8ToUtf16(text);
}

// Whether any story holds a character above U+007E. Every UTF-8 byte of such
// a character is above 0x7E, and every other character is one byte below it.
bool HasTextBeyondAscii(word::WordDocument& document) {
  bool found = false;
  VisitFallbackStories(document, [&](pugi::xml_node root) {
    VisitInnerText(root, [&](std::string_view value) {
      found = std::ranges::any_of(value, [](char c) { return static_cast<unsigned char>(c) > 0x7E; });
      return !found;
    });
    return !found;
  });
  return found;
}

}  // namespace

std::vector<std::u16string> EnumerateNativeDocumentFallbackText(word::WordDocument& document) {
  std::vector<std::u16string> texts;
  VisitFallbackStories(document, [&](pugi::xml_node root) {
    texts.push_back(InnerText(root));
    return true;
  });
  return texts;
}

void ApplyNativeTextFallbacks(word::WordDocument& document, const WordPdfExportOptions& options,
                              bool installedFontsAllowed,
                              const pdf::PdfCreateOptions::FontSlotSet& takenSlots,
                              pdf::PdfCreateOptions& pdfOptions) {
  std::uint32_t features = options.TextFallbackFeatures;
  // Fallbacks already chosen stay as they are, so the document's text is
  // not gathered for them.
  if (!installedFontsAllowed || features == 0 || pdfOptions.EmbeddedFontFallbacks() != nullptr) return;
  // The installed families that stand in for the standard fonts may lack
  // characters WinAnsi has (Carlito has no U+00A0), so any text beyond ASCII
  // may need a fallback, not only text WinAnsi cannot encode. It is looked
  // for in the XML's own bytes before the text is gathered.
  if (!HasTextBeyondAscii(document)) return;
  // Fonts the caller chose keep the Latin text; fallbacks serve the rest.
  const bool explicitFonts =
      options.HasExplicitPdfFontConfiguration() ||
      (options.DefaultFontFamily && !core::text::IsBlankUtf8(*options.DefaultFontFamily));
  if (explicitFonts) features &= ~static_cast<std::uint32_t>(pdf::PdfTextFallbackFeatures::LatinFonts);
  if (features == 0) return;
  const std::vector<std::u16string> texts = EnumerateNativeDocumentFallbackText(document);
  std::u16string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += texts[i];
  }
  pdfOptions.UseTextFallbacks(static_cast<pdf::PdfTextFallbackFeatures>(features), joined, explicitFonts,
                              installedFontsAllowed, &takenSlots);
}

}  // namespace marlune::convert
