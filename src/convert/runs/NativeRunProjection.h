#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeRunStyleCache;
struct NativeTableStyleDefaults;

// Cuts text at tabs and line breaks: text(slice) for each piece between
// them, tab() for U+0009, and for a line break (U+000A, a lone U+000D, or
// U+000D U+000A as one) lineBreak() then lineEnd(). Empty pieces are not
// reported.
template <typename Text, typename LineEnd, typename Tab, typename Break>
void AddNativeTextSegments(std::u16string_view text, Text&& onText, LineEnd&& onLineEnd, Tab&& onTab,
                           Break&& onBreak) {
  std::size_t start = 0;
  const auto flush = [&](std::size_t end) {
    if (end > start) onText(text.substr(start, end - start));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Tabs and line ends all stand below U+000E: one compare passes the rest.
    if (c > u'\r') continue;
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      flush(i);
      start = i + 1;
    } else if (c == u'\n' || c == u'\r') {
      flush(i);
      start = i + 1;
      onBreak();
      onLineEnd();
    } else if (c == u'\t') {
      flush(i);
      start = i + 1;
      onTab();
    }
  }
  flush(text.size());
}

// Appends a "\t" run with the leader and alignment of the stop at index, or
// a plain left tab past the last stop.
pdf::PdfTextRunPtr AddNativeTab(pdf::PdfParagraph& target, const std::vector<word::WordTabStop>& tabStops,
                                int index);

// Appends text cut at tabs and line breaks: each piece as the run that
// createRun(piece) makes, line breaks as "\n" runs (which restart the tab
// count) and tabs as tab runs of the stop that the tab counter points at.
template <typename Paragraph, typename CreateRun>
void AddNativeTextRuns(Paragraph& target, std::u16string_view text,
                       const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                       CreateRun&& createRun) {
  int counter = tabCounter;
  AddNativeTextSegments(
      text, [&](std::u16string_view piece) { target.AddRun(createRun(std::u16string(piece))); },
      [&] { counter = 0; },
      [&] {
        AddNativeTab(target, tabStops, counter);
        ++counter;
      },
      [&] { target.AddRun(target.CreateRun(u"\n")); });
  tabCounter = counter;
}

// Appends text with the target's current run defaults, as AddNativeTextRuns.
void AddNativeRunText(pdf::PdfParagraph& target, std::u16string_view text,
                      const std::vector<word::WordTabStop>& tabStops, int& tabCounter);

// Appends one Word run: its text in its resolved formatting, with its
// positional tabs as relative tab runs. Hidden runs append nothing.
void AddNativeRun(pdf::PdfParagraph& target, const word::WordParagraph& run,
                  const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                  int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                  NativeRunStyleCache* styles = nullptr);

// The run's resolved formatting with the size its text takes: its own, else
// the font map's default, else the document's (none when unsized runs are
// left to their table).
NativeResolvedTextStyle ResolveNativeSizedRunStyle(const word::WordParagraph& run,
                                                   const word::WordParagraph& paragraph,
                                                   const NativeDocumentDefaults& defaults,
                                                   const NativeFontMap* fontMap, NativeRunStyleCache* styles);

// Appends the given text in the formatting of the run; nothing for an empty
// text or a hidden run. The run defaults are plain again afterwards.
void AddNativeRunText(pdf::PdfParagraph& target, std::u16string_view text, const word::WordParagraph& run,
                      const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                      int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                      NativeRunStyleCache* styles = nullptr);

// A relative tab run for a w:ptab of the paragraph: centred (fraction 0.5)
// or right-aligned (1) between the margins, measured from the paragraph's
// left indent, or centred on its indents when relative to them. The indents
// are the paragraph style's with a list level's applied, or in a cell (with
// the cell's table style defaults) the cell paragraph's.
pdf::PdfTextRunPtr CreateNativePositionalTab(pugi::xml_node positionalTab,
                                             const word::WordParagraph& paragraph,
                                             const NativeTableStyleDefaults* tableStyle,
                                             const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
