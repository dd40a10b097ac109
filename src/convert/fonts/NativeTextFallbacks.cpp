#include "convert/fonts/NativeTextFallbacks.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "convert/runs/NativeSymbolText.h"
#include "convert/watermarks/NativeWatermarks.h"
#include "core/Errors.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/QName.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Calls visit with the value of every text node below root, and with the
// character of every run element that stands for one without text of its
// own (a non-breaking or soft hyphen, a tab, a break), in document order,
// until it returns false: the characters the run projection makes.
template <typename Visit>
void VisitInnerText(pugi::xml_node root, Visit&& visit) {
  // Whether the node's parent is a run: only a run's children stand for
  // characters.
  bool inRun = false;
  for (pugi::xml_node node = root.first_child(); node;) {
    const pugi::xml_node_type type = node.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) {
      if (!visit(std::string_view(node.value()))) return;
    } else if (inRun) {
      if (const std::optional<char16_t> character = word::WordParagraph::ReadRunCharacter(node)) {
        if (!visit(core::text::Utf16ToUtf8(std::u16string_view(&*character, 1)))) return;
      } else if (const std::optional<std::u16string> symbol = ReadNativeSymbolText(node)) {
        if (!visit(core::text::Utf16ToUtf8(*symbol))) return;
      }
    }
    if (const pugi::xml_node child = node.first_child()) {
      inRun = core::ooxml::Is(node, core::ooxml::names::w::r);
      node = child;
      continue;
    }
    bool ascended = false;
    while (node && node != root && !node.next_sibling()) {
      node = node.parent();
      ascended = true;
    }
    if (!node || node == root) break;
    node = node.next_sibling();
    if (ascended) inRun = core::ooxml::Is(node.parent(), core::ooxml::names::w::r);
  }
}

// The root of a notes part of the main part (footnotes, endnotes); null
// without one.
pugi::xml_node FallbackNotesRoot(word::WordDocument& document, std::string_view type) {
  core::ooxml::Part* main = document.Package().MainDocumentPart();
  core::ooxml::Part* part = main != nullptr ? main->FirstPartOfType(type) : nullptr;
  return part != nullptr ? part->Root() : pugi::xml_node();
}

std::u16string InnerText(pugi::xml_node root) {
  std::string text;
  VisitInnerText(root, [&](std::string_view value) {
    text += value;
    return true;
  });
  return core::text::Utf8ToUtf16(text);
}

bool EndsWithSegment(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A part of the main story or of its headers, footers and notes cites a
// chart or a diagram: their text is known only when they are drawn.
bool HoldsNativeChartOrDiagram(word::WordDocument& document) {
  namespace types = core::ooxml::RelationshipTypes;
  core::ooxml::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr) return false;
  std::vector<core::ooxml::Part*> parts{main};
  for (const std::string_view type : {types::kHeader, types::kFooter, types::kFootnotes, types::kEndnotes}) {
    for (core::ooxml::Part* part : main->PartsOfType(type)) parts.push_back(part);
  }
  // By the last segment of the type, which Strict and transitional share.
  return std::ranges::any_of(parts, [](core::ooxml::Part* part) {
    return std::ranges::any_of(part->Relationships(), [](const core::ooxml::Relationship& relationship) {
      return EndsWithSegment(relationship.type, "/chart") ||
             EndsWithSegment(relationship.type, "/diagramData");
    });
  });
}

}  // namespace

namespace {

// The body's text, the notes' and the distinct list markers.
std::vector<std::u16string> ReadMainTexts(word::WordDocument& document) {
  std::vector<std::u16string> texts;
  if (const pugi::xml_node body = document.TryGetBodyRoot()) texts.push_back(InnerText(body));
  for (const std::string_view type :
       {core::ooxml::RelationshipTypes::kFootnotes, core::ooxml::RelationshipTypes::kEndnotes}) {
    if (const pugi::xml_node notes = FallbackNotesRoot(document, type)) texts.push_back(InnerText(notes));
  }
  // In a fixed order: the markers are kept by paragraph node.
  if (const word::ResolvedListMarkers* markers =
          word::WordDocumentTraversal::GetActiveResolvedListMarkers(document)) {
    std::set<std::u16string> distinct;
    for (const auto& [paragraph, marker] : *markers) distinct.insert(marker.Text);
    texts.insert(texts.end(), distinct.begin(), distinct.end());
  }
  return texts;
}

// Per section, the texts of its headers and footers as it inherits them,
// each story once, and of its headers' watermarks: a story's zone texts
// when its sources are given, else the inner text of its part (which holds
// every character the zones can show).
void AppendStoryTexts(std::vector<std::u16string>& texts, word::WordDocument& document,
                      const NativeHeaderFooterTextSources* zones, const core::CancellationToken& token) {
  constexpr std::array<std::string_view, 3> kTypes = {"default", "first", "even"};
  std::set<pugi::xml_node> read;
  for (const auto& section : document.Sections()) {
    for (const bool header : {true, false}) {
      for (const std::string_view type : kTypes) {
        const word::WordHeaderFooter* story =
            header ? section->ResolveHeader(type) : section->ResolveFooter(type);
        if (story == nullptr || !story->Root() || !read.insert(story->Root()).second) continue;
        if (zones == nullptr) {
          texts.push_back(InnerText(story->Root()));
          continue;
        }
        if (const std::optional<NativeHeaderFooterText> text =
                GetNativeHeaderFooterText(story, *zones, token)) {
          for (const NativeHeaderFooterZone zone :
               {NativeHeaderFooterZone::Left, NativeHeaderFooterZone::Center,
                NativeHeaderFooterZone::Right}) {
            if (const std::optional<std::u16string>& zoneText = text->ZoneText(zone))
              texts.push_back(*zoneText);
          }
        }
      }
    }
    for (const std::string_view type : kTypes) {
      if (const auto watermark = FindNativeWatermark(section->ResolveHeader(type)))
        texts.push_back(core::text::Utf8ToUtf16(watermark->Text()));
    }
  }
}

}  // namespace

std::vector<std::u16string> EnumerateNativeDocumentFallbackText(word::WordDocument& document,
                                                                const NativeHeaderFooterTextSources& stories,
                                                                const core::CancellationToken& token) {
  std::vector<std::u16string> texts = ReadMainTexts(document);
  AppendStoryTexts(texts, document, &stories, token);
  return texts;
}

namespace {

// The slots the fallback families hold are no longer free for others.
void TakeFallbackSlots(const pdf::PdfCreateOptions& pdfOptions,
                       pdf::PdfCreateOptions::FontSlotSet* takenSlots) {
  if (takenSlots == nullptr)
    throw core::ArgumentNullError("registeredFontSlots", "Parameter 'registeredFontSlots' cannot be null.");
  for (const pdf::PdfStandardFont slot : pdfOptions.FallbackFontSlots())
    pdf::PdfCreateOptions::AddRegisteredFontFamilySlot(takenSlots, slot);
}

// The texts one to a line, in one buffer of the joined size, each text let
// go once it is copied: the body's text may be most of a document's
// memory, and a growing buffer would hold twice it.
std::u16string JoinLines(std::vector<std::u16string>&& texts) {
  std::size_t size = texts.empty() ? 0 : texts.size() - 1;
  for (const std::u16string& text : texts) size += text.size();
  std::u16string joined;
  joined.reserve(size);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += texts[i];
    std::u16string().swap(texts[i]);
  }
  return joined;
}

}  // namespace

void ApplyNativeTextFallbacks(word::WordDocument& document, const WordPdfExportOptions& options,
                              const NativeHeaderFooterTextSources& stories, bool installedFontsAllowed,
                              pdf::PdfCreateOptions::FontSlotSet* takenSlots,
                              pdf::PdfCreateOptions& pdfOptions) {
  std::uint32_t features = options.TextFallbackFeatures;
  if (!installedFontsAllowed || features == 0) return;
  // Fallbacks already chosen stay as they are, so the document's text is
  // not gathered for them.
  if (pdfOptions.EmbeddedFontFallbacks() != nullptr) {
    TakeFallbackSlots(pdfOptions, takenSlots);
    return;
  }
  const core::CancellationToken& token = options.CancellationToken;
  std::vector<std::u16string> texts = ReadMainTexts(document);
  const std::size_t mainTexts = texts.size();
  // Charts and diagrams keep every feature: their text is known only when
  // they are drawn. Otherwise the texts decide, the headers' and footers'
  // as their zones show them; their parts' inner text, which holds every
  // character a zone can show, spares reading the zones when no text at
  // all needs a fallback, the common case.
  const bool charted = HoldsNativeChartOrDiagram(document);
  if (!charted) {
    AppendStoryTexts(texts, document, nullptr, token);
    features = pdf::PdfTextDiagnostics::ResolveRequiredFallbackFeatures(features, texts);
    texts.resize(mainTexts);
  }
  if (features != 0) {
    AppendStoryTexts(texts, document, &stories, token);
    if (!charted) features = pdf::PdfTextDiagnostics::ResolveRequiredFallbackFeatures(features, texts);
  }
  // Fonts the caller chose keep the Latin text; fallbacks serve the rest.
  const bool explicitFonts =
      options.HasExplicitPdfFontConfiguration() ||
      (options.DefaultFontFamily && !core::text::IsBlankUtf8(*options.DefaultFontFamily));
  if (explicitFonts) features &= ~static_cast<std::uint32_t>(pdf::PdfTextFallbackFeatures::LatinFonts);
  if (features != 0) {
    const std::u16string joined = JoinLines(std::move(texts));
    pdfOptions.UseTextFallbacks(static_cast<pdf::PdfTextFallbackFeatures>(features), joined, explicitFonts,
                                installedFontsAllowed, takenSlots);
  }
  TakeFallbackSlots(pdfOptions, takenSlots);
}

}  // namespace marlune::convert
