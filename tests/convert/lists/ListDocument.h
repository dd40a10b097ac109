/*
 * Builds small list documents for tests, draws their body into a flow and reads back where the
 * words landed. Load turns the XML pieces of a ListDocument into a document with fixed page
 * geometry. Two walkers then draw it: one dispatches the elements of each section itself, the
 * other hands the first section to the section walk of the converter. Both resolve the list
 * markers before they draw and keep them in force during the walk. ReadWords and FindWord work on
 * a finished PDF file instead.
 */
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/lists/NativeListBlocks.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"
#include "word/lists/ListFixture.h"
#include "word/lists/WordListScopes.h"
#include "word/sections/WordSection.h"

namespace marlune::convert::testing {

// A list document: US Letter with 72 pt margins, compatibility mode 15
// unless another is given.
struct ListDocument {
  std::string Numbering;
  std::string Body;
  // This and the later fields have defaults, so a test can give just the numbering and the body.
  std::string Styles = {};
  int Mode = 15;
  // Raw XML placed inside the compat element, ahead of the mode setting.
  std::string Compat = {};
  // More properties of the last section (its type, its columns).
  std::string LastSection = {};
};

// The strings are joined without escaping or checks, so each must be well formed where it is
// inserted.
inline std::unique_ptr<word::WordDocument> Load(const ListDocument& d) {
  const std::string& w = word::fixture::kW;
  const std::string settings =
      "<w:settings xmlns:w=\"" + w + "\"><w:compat>" + d.Compat +
      "<w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/"
      "office/word\" w:val=\"" +
      std::to_string(d.Mode) + "\"/></w:compat></w:settings>";
  // The page is 612 pt wide; less two margins of 72 pt that leaves 468 pt, the width both walkers
  // pass on. Changing the size or the margins here means changing that number there. The section
  // comes last, so the body must not end with its own.
  const std::string body =
      d.Body + "<w:sectPr>" + d.LastSection +
      "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" "
      "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" "
      "w:gutter=\"0\"/></w:sectPr>";
  return word::fixture::LoadList(d.Numbering, body, d.Styles,
                                 {{"word/settings.xml", settings, "settings", "rIdS"}});
}

// The body walked as the page composition walks it: list blocks first,
// then the element dispatch, under the conversion's markers.
inline void RenderListBody(word::WordDocument& document, INativePdfFlow& flow) {
  const auto stories = word::WordDocumentTraversal::EnumerateListStories(document);
  const auto markers = std::make_shared<const word::ResolvedListMarkers>(
      word::WordDocumentTraversal::BuildResolvedListMarkers(document, stories, {}));
  // The scope has to be a named variable that lives through the whole walk. As a temporary it
  // would end on this line, before anything is drawn.
  const word::ListInfoSnapshotScope scope =
      word::WordDocumentTraversal::UseResolvedListMarkers(document, markers);
  const NativeListMarkerLookup lookup(markers);
  NativeFontMap fontMap;
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  for (const auto& section : document.Sections()) {
    const NativeElementList elements = CollapseNativeParagraphElements(section->GetWordElements());
    // The cache belongs to the element list of this section, so it is made anew with that list.
    NativeListItemCache cache;
    WalkNativeElements(
        elements,
        [&](const word::WordElement& element, const word::WordElement* next) {
          RenderNativeElement(flow, element, *section, nullptr, 468.0, defaults, &fontMap, next, &lookup);
        },
        {},
        [&](std::size_t& k) {
          // The index k is taken by reference, so a list block that covers several elements can
          // move the walk past them.
          return TryRenderNativeList(flow, elements, k, lookup, defaults, &fontMap, cache);
        });
  }
}

// The body walked as a section's body is, joined paragraphs first, under
// the conversion's markers.
inline void WalkListSectionBody(word::WordDocument& document, INativePdfFlow& flow,
                                WordPdfExportOptions& options) {
  const auto stories = word::WordDocumentTraversal::EnumerateListStories(document);
  const auto markers = std::make_shared<const word::ResolvedListMarkers>(
      word::WordDocumentTraversal::BuildResolvedListMarkers(document, stories, {}));
  const word::ListInfoSnapshotScope scope =
      word::WordDocumentTraversal::UseResolvedListMarkers(document, markers);
  const NativeListMarkerLookup lookup(markers);
  NativeFontMap fontMap;
  // Just the first section is drawn, and there must be one; documents from Load have it through
  // their final section properties.
  const word::WordSection& section = *document.Sections().front();
  WalkNativeSectionBody(flow, section, CollapseNativeParagraphElements(section.GetWordElements()), &options,
                        468.0, GetNativeDocumentDefaults(document), &fontMap, &lookup);
}

// One word box of pdftotext -bbox, with its page (from 1).
struct PdfWord {
  // Counted from 1 for words that were read; 0 stays the mark of the empty word FindWord returns
  // on failure.
  int Page = 0;
  double X = 0;
  double XMax = 0;
  double Top = 0;
  std::string Text;
};

inline std::vector<PdfWord> ReadWords(const std::string& path) {
  const std::string xml = testsupport::RunTool("pdftotext -bbox '" + path + "' -").Output;
  // The first alternative has no groups, so a page tag leaves group 1 unmatched. The text is taken
  // as it stands in the XML, where an ampersand remains "&amp;".
  static const std::regex kToken(
      R"re(<page |<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="[^"]*">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  int page = 0;
  for (std::sregex_iterator it(xml.begin(), xml.end(), kToken), end; it != end; ++it) {
    // Tags come in document order, so counting the page tags gives the page of the words that
    // follow.
    if (!(*it)[1].matched) {
      ++page;
      continue;
    }
    // Group 3 is read before group 2 because the fields run X, XMax, Top while the tag gives xMin,
    // yMin, xMax.
    words.push_back({page, std::stod((*it)[1].str()), std::stod((*it)[3].str()), std::stod((*it)[2].str()),
                     (*it)[4].str()});
  }
  return words;
}

// The first word with the text (a failure and an empty word when none).
inline PdfWord FindWord(const std::vector<PdfWord>& words, const std::string& text, std::size_t nth = 0) {
  // nth counts from 0 and goes down just on words whose text matches. With nth 1 the first match
  // lowers it to 0 and the second is returned.
  for (const PdfWord& word : words)
    if (word.Text == text && nth-- == 0) return word;
  // The failure is recorded but does not stop the test, so the caller goes on with an empty word.
  ADD_FAILURE() << "no word " << text;
  return {};
}

}  // namespace marlune::convert::testing
