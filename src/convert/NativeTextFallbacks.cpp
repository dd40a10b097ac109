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

std::u16string InnerText(pugi::xml_node root) {
  std::string text;
  for (pugi::xml_node node = root.first_child(); node;) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return core::text::Utf8ToUtf16(text);
}

}  // namespace

std::vector<std::u16string> EnumerateNativeDocumentFallbackText(word::WordDocument& document) {
  std::vector<std::u16string> texts;
  if (const pugi::xml_node body = document.TryGetBodyRoot()) texts.push_back(InnerText(body));
  constexpr std::array<std::string_view, 3> kTypes = {"default", "first", "even"};
  for (const auto& section : document.Sections()) {
    for (const bool header : {true, false}) {
      for (const std::string_view type : kTypes) {
        const word::WordHeaderFooter* story =
            header ? section->ResolveHeader(type) : section->ResolveFooter(type);
        if (story && story->Root()) texts.push_back(InnerText(story->Root()));
      }
    }
  }
  return texts;
}

void ApplyNativeTextFallbacks(word::WordDocument& document, const WordPdfExportOptions& options,
                              bool installedFontsAllowed,
                              const pdf::PdfCreateOptions::FontSlotSet& takenSlots,
                              pdf::PdfCreateOptions& pdfOptions) {
  std::uint32_t features = options.TextFallbackFeatures;
  if (!installedFontsAllowed || features == 0) return;
  const std::vector<std::u16string> texts = EnumerateNativeDocumentFallbackText(document);
  // The installed families that stand in for the standard fonts may lack
  // characters WinAnsi has (Carlito has no U+00A0), so any text beyond ASCII
  // may need a fallback, not only text WinAnsi cannot encode.
  const auto beyondAscii = [](const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0x7E; });
  };
  if (std::none_of(texts.begin(), texts.end(), beyondAscii)) return;
  // Fonts the caller chose keep the Latin text; fallbacks serve the rest.
  const bool explicitFonts =
      options.HasExplicitPdfFontConfiguration() ||
      (options.DefaultFontFamily && !core::text::IsBlankUtf8(*options.DefaultFontFamily));
  if (explicitFonts) features &= ~static_cast<std::uint32_t>(pdf::PdfTextFallbackFeatures::LatinFonts);
  if (features == 0) return;
  std::u16string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += texts[i];
  }
  pdfOptions.UseTextFallbacks(static_cast<pdf::PdfTextFallbackFeatures>(features), joined, explicitFonts,
                              installedFontsAllowed, &takenSlots);
}

}  // namespace marlune::convert
