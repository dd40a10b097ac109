/*
 * Builds measured word segments and wrapped lines by hand, has WriteRichParagraph paint lines into
 * a content string, and reads such a string back as positions. On the way in, WrapWords breaks
 * words that WordSegment has measured, and PaintWrappedLines hands a wrap result to the painter.
 * On the way out, ReadShownText runs over the output of Tokens and replays the text state to find
 * where each baseline ends. Measuring depends on the options passed in, so a test that compares
 * measured widths with painted ends should use the same options for both.
 */
#pragma once

// Hand-built wrapped lines and a small reader of the text operators the
// painter writes, for the painting tests.
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace painttest {

using namespace marlune;
using namespace marlune::pdf;

struct Word {
  std::u16string Text;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double Size = 11;
};

// A word segment measured as the writer will set it; after the first word
// of a line it carries the justifiable space before it.
inline RichSeg WordSegment(const std::u16string& text, PdfCreateOptions* options, bool leadingSpace,
                           double size = 11, PdfStandardFont font = PdfStandardFont::Helvetica) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(text);
  fields.Font = font;
  fields.FontSize = size;
  fields.Width = EstimateSimpleTextWidthForOptions(text, font, nullptr, size, options, nullptr);
  if (leadingSpace) {
    fields.LeadingSpace = true;
    fields.LeadingSpaceJustifiable = true;
    fields.LeadingIsSpace = true;
    fields.LeadingSpaceCount = 1;
    // The space is measured apart from the word, so Width stays the word alone and the room a
    // segment takes is the sum of the two.
    fields.LeadingAdvance = EstimateSimpleTextWidthForOptions(u" ", font, nullptr, size, options, nullptr);
  }
  return RichSeg(fields);
}

// Edits a copy of the fields and builds a new segment from it, leaving the caller's segment as it
// was. Nothing is measured again here, so an edit that changes the text, font or size has to set
// the widths too.
inline RichSeg Styled(RichSeg segment, const std::function<void(RichSegFields&)>& edit) {
  RichSegFields fields = segment.Fields();
  edit(fields);
  return RichSeg(fields);
}

// Words split greedily into lines of at most the width.
inline std::vector<RichLine> WrapWords(const std::vector<std::u16string>& words, double width,
                                       PdfCreateOptions* options, double size = 11) {
  // Starting with one empty line keeps back() valid, and an empty word list returns that single
  // line without segments.
  std::vector<RichLine> lines(1);
  double used = 0;
  for (const std::u16string& word : words) {
    RichSeg candidate = WordSegment(word, options, !lines.back().Segments.empty(), size);
    const double advance = candidate.LeadingAdvance() + candidate.Width();
    // A word wider than the whole width still goes on an empty line, so no line is left blank.
    // With width 100, 80 used, a space of 3 and a word of 20, the sum 103 breaks the line and the
    // next one starts with 20 used.
    if (!lines.back().Segments.empty() && used + advance > width) {
      lines.emplace_back();
      // Built again because the first candidate carries a leading space, which a line must not
      // start with.
      candidate = WordSegment(word, options, false, size);
      used = 0;
    }
    used += candidate.LeadingAdvance() + candidate.Width();
    lines.back().Segments.push_back(candidate);
  }
  return lines;
}

// Splits content at spaces and newlines, with brackets as tokens of their own and strings kept
// whole with their delimiters. For example, "[<41> -20] TJ" gives "[", "<41>", "-20", "]" and
// "TJ".
inline std::vector<std::string> Tokens(const std::string& content) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c == ' ' || c == '\n') {
      ++i;
    } else if (c == '[' || c == ']') {
      tokens.emplace_back(1, c);
      ++i;
    } else if (c == '<' && i + 1 < content.size() && content[i + 1] == '<') {
      // Tested before the hex string branch, which would otherwise take a dictionary's opening for
      // a string and swallow everything up to the first closing mark.
      tokens.emplace_back("<<");
      i += 2;
    } else if (c == '<') {
      const std::size_t end = content.find('>', i);
      tokens.push_back(content.substr(i, end + 1 - i));
      i = end + 1;
    } else if (c == '(') {
      const std::size_t end = content.find(')', i);
      tokens.push_back(content.substr(i, end + 1 - i));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < content.size() && content[end] != ' ' && content[end] != '\n' && content[end] != '[' &&
             content[end] != ']' && content[end] != '<')
        ++end;
      tokens.push_back(content.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

// Where each text show ends, read from Tm, Tf, Tw, Tc, Tz and the shows:
// baseline y → the largest x reached on it.
struct ShownText {
  std::map<double, double> LineEnds;
  std::vector<double> WordSpacings;
};

// Codes are WinAnsi bytes in the standard face, or two-byte glyph ids of the
// program when one is given.
inline ShownText ReadShownText(const std::string& content, PdfStandardFont face,
                               const core::fonts::PdfTrueTypeFontProgram* program) {
  ShownText shown;
  std::vector<std::string> operands;
  // This state carries over from one show to the next until an operator changes it. tz is held as
  // a factor, so 1 stands for 100 percent.
  double size = 0, tw = 0, tc = 0, tz = 1, x = 0, y = 0;
  auto showHex = [&](const std::string& token) {
    const std::string hex = token.substr(1, token.size() - 2);
    const std::size_t width = program ? 4 : 2;
    for (std::size_t i = 0; i + width <= hex.size(); i += width) {
      const int code = std::stoi(hex.substr(i, width), nullptr, 16);
      double advance = 0;
      if (program) {
        advance = program->GetGlyphWidth1000(code) * size / 1000;
      } else {
        const char16_t ch = core::text::PdfWinAnsiEncoding::Decode(static_cast<unsigned char>(code));
        advance = PdfWriter::StandardGlyphWidthEmFor(face, ch) * size;
      }
      advance += tc;
      // In PDF, word spacing applies to the single-byte code 32 only, so with two-byte glyph ids
      // Tw moves nothing.
      if (!program && code == 0x20) advance += tw;
      // Scaling comes last and covers the spacing as well: a glyph of 500 units at size 10 with tc
      // 0.1 and tz 0.9 advances (5 + 0.1) * 0.9 = 4.59.
      x += advance * tz;
    }
  };
  const std::vector<std::string> tokens = Tokens(content);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "[") {
      for (++i; tokens[i] != "]"; ++i) {
        if (tokens[i][0] == '<') {
          showHex(tokens[i]);
        } else {
          // Numbers in a TJ array are thousandths of the font size and are subtracted, so -200 at
          // size 11 moves x to the right by 2.2.
          x -= std::stod(tokens[i]) / 1000 * size * tz;
        }
      }
      continue;
    }
    if (t[0] == '<' || t[0] == '/' || std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' ||
        t[0] == '.') {
      operands.push_back(t);
      continue;
    }
    // Counts back from the last operand, so for Tm number(2) and number(1) are the translation.
    // The other four matrix values are not applied.
    auto number = [&](std::size_t k) { return std::stod(operands[operands.size() - k]); };
    if (t == "Tf") size = number(1);
    if (t == "Tw") {
      tw = number(1);
      shown.WordSpacings.push_back(tw);
    }
    if (t == "Tc") tc = number(1);
    if (t == "Tz") tz = number(1) / 100;
    if (t == "Tm") {
      x = number(2);
      y = number(1);
    }
    if (t == "Td") {
      x += number(2);
      y += number(1);
    }
    if (t == "Tj") showHex(operands.back());
    if (t == "Tj" || t == "TJ") {
      // Several shows on one baseline keep the farthest end. The key is the exact y, so shows
      // share an entry only when their baselines are equal to the last bit.
      auto& end = shown.LineEnds[y];
      end = std::max(end, x);
    }
    // Cleared after operators this reader ignores as well, so their operands never reach the next
    // one.
    operands.clear();
  }
  return shown;
}

// Overlapping matches count, since the search resumes one character further on: "aa" is found
// twice in "aaa".
inline int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Paints wrapped 11 pt lines (13.2 pt apart) into a 300 pt frame at the left
// margin, the first baseline where given.
inline void PaintWrappedLines(std::string& content, const RichWrapResult& wrapped, PdfCreateOptions& options,
                              double firstBaseline, const RichParagraphBlock* block = nullptr) {
  RichParagraphPaintRequest request;
  request.Content = &content;
  request.Block = block;
  request.Lines = &wrapped.Lines;
  request.Heights = &wrapped.Heights;
  request.Options = &options;
  request.FirstBaseline = firstBaseline;
  request.FontSize = 11;
  request.DefaultLineHeight = 13.2;
  request.X = 72;
  request.Width = 300;
  WriteRichParagraph(request);
}

}  // namespace painttest
