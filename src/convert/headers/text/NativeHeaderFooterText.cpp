/*
 * Builds up header and footer zones line by line, holding each zone both as one plain string and
 * as a list of segments. Append drives the work: it normalises the line, chooses a separator from
 * what the zone already holds, then feeds the same separator, marker and line to both forms so
 * that they stay in step. The segment side cuts the line at its styled pieces first and looks for
 * page tokens in the stretches between them. Lines must arrive in reading order, since the
 * separator depends on the line before and nothing is reordered later.
 */
#include "convert/headers/text/NativeHeaderFooterText.h"

#include <algorithm>

#include "convert/headers/text/NativeHeaderFooterStyledRuns.h"
#include "convert/runs/NativeDirectText.h"

namespace marlune::convert {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// Folds ASCII letters only, 'P' (0x50) becoming 'p' (0x70), which is enough because the tokens are
// plain ASCII.
char16_t FoldCase(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view token) {
  const auto found = std::search(text.begin(), text.end(), token.begin(), token.end(),
                                 [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
  return found != text.end();
}

bool HasPageToken(std::u16string_view text) {
  for (std::u16string_view token : {u"{page}", u"{pages}", u"{sectionpages}", u"{documentpages}"}) {
    if (ContainsIgnoringCase(text, token)) return true;
  }
  return false;
}

using pdf::PdfFooterSegment;
using pdf::PdfFooterSegmentKind;

struct PageToken {
  std::u16string_view Text;
  PdfFooterSegmentKind Kind;
};
// The closing brace is part of each token, so "{page}" cannot match inside "{pages}" and the order
// of the entries does not matter.
constexpr std::array<PageToken, 3> kSegmentTokens{
    {{u"{page}", PdfFooterSegmentKind::PageNumber},
     {u"{pages}", PdfFooterSegmentKind::TotalPages},
     {u"{documentpages}", PdfFooterSegmentKind::DocumentPages}}};

// The style run is copied with empty text: it lends its look, while the kind says which number is
// shown. Without a style the segment carries no run.
pdf::PdfFooterSegmentPtr PageSegment(PdfFooterSegmentKind kind, const pdf::PdfTextRunPtr& style) {
  if (!style) return std::make_shared<const PdfFooterSegment>(kind, std::nullopt);
  return std::make_shared<const PdfFooterSegment>(kind, std::nullopt,
                                                  CloneNativeHeaderFooterTextRun(*style, u""));
}

void AddText(pdf::PdfFooterSegmentList& segments, std::u16string_view text,
             const pdf::PdfTextRunPtr& baseRun) {
  if (text.empty()) return;
  if (baseRun) {
    segments.push_back(PdfFooterSegment::RichText(CloneNativeHeaderFooterTextRun(*baseRun, text)));
  } else {
    segments.push_back(
        std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::Text, std::u16string(text)));
  }
}

// Indents apply at line starts only: a piece elsewhere takes the run
// without its offset.
struct PieceRuns {
  // A reference to the caller's pointer, which must outlive this object.
  const pdf::PdfTextRunPtr& AtLineStart;
  pdf::PdfTextRunPtr InLine;

  // Takes the whole line rather than a stretch of it, because the character before the position
  // decides. The position may equal the line's length but not exceed it.
  const pdf::PdfTextRunPtr& At(std::u16string_view line, std::size_t position) const {
    const bool lineStart = position == 0 || line[position - 1] == u'\r' || line[position - 1] == u'\n';
    return lineStart ? AtLineStart : InLine;
  }
};

// Text and page-number segments of line[from, to); tokens in any letter
// case.
void Tokenize(pdf::PdfFooterSegmentList& segments, std::u16string_view line, std::size_t from, std::size_t to,
              const PieceRuns& runs) {
  // Cut at the end but not at the start, so positions found here are also positions in the line,
  // and a token reaching past the end is not matched.
  const std::u16string_view text = line.substr(0, to);
  const auto fold = [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); };
  std::size_t at = from;
  // Each pass takes the nearest token of any kind. With "a {PAGE} of {pages}" the first hit is at
  // 2, giving the text "a " and a page number; the search resumes at 8, finds the next token at
  // 12, adds " of " and a total, and ends at 19.
  while (at < text.size()) {
    std::size_t earliest = text.size();
    const PageToken* found = nullptr;
    for (const PageToken& token : kSegmentTokens) {
      const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                   token.Text.begin(), token.Text.end(), fold);
      const auto position = static_cast<std::size_t>(hit - text.begin());
      if (hit != text.end() && position < earliest) {
        earliest = position;
        found = &token;
      }
    }
    if (found == nullptr) break;
    AddText(segments, text.substr(at, earliest - at), runs.At(line, at));
    segments.push_back(PageSegment(found->Kind, runs.At(line, earliest)));
    at = earliest + found->Text.size();
  }
  if (at < text.size()) AddText(segments, text.substr(at), runs.At(line, at));
}

}  // namespace

void AppendNativeHeaderFooterSegments(pdf::PdfFooterSegmentList& segments, std::u16string_view text,
                                      const pdf::PdfTextRunPtr& baseRun,
                                      const NativeHeaderFooterReplacements* replacements) {
  const PieceRuns runs{
      baseRun, baseRun && baseRun->HorizontalOffset() != 0 ? baseRun->WithHorizontalOffset(0) : baseRun};
  std::size_t cursor = 0;
  if (replacements != nullptr) {
    for (const NativeHeaderFooterStyledReplacement& replacement : *replacements) {
      // The line was normalised before the call, so the piece must be too: a piece "\n" would
      // otherwise not be matched as the whole "\r\n".
      const std::u16string piece = NormalizeNativeHeaderFooterText(replacement.Text);
      if (piece.empty() || !replacement.Run) continue;
      const std::size_t found = text.find(piece, cursor);
      // A piece that is not found leaves the cursor alone, so its text is still written later in
      // the base style instead of being lost.
      if (found == std::u16string_view::npos) continue;
      Tokenize(segments, text, cursor, found, runs);
      // Indents apply at line starts only.
      const bool lineStart = found == 0 || text[found - 1] == u'\r' || text[found - 1] == u'\n';
      const pdf::PdfTextRunPtr run = lineStart ? replacement.Run : replacement.Run->WithHorizontalOffset(0);
      const auto token = std::find_if(kSegmentTokens.begin(), kSegmentTokens.end(),
                                      [&](const PageToken& t) { return replacement.Text == t.Text; });
      // The token's spelling must match the table exactly here; a piece marked as a token but not
      // in the table is drawn as styled text.
      if (replacement.IsToken && token != kSegmentTokens.end()) {
        segments.push_back(PageSegment(token->Kind, run));
      } else {
        segments.push_back(PdfFooterSegment::RichText(CloneNativeHeaderFooterTextRun(*run, piece)));
      }
      cursor = found + piece.size();
    }
  }
  Tokenize(segments, text, cursor, text.size(), runs);
}

bool IsNativeHeaderFooterBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0xA0 ||
           c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000 || c == 0x85 ||
           c == 0x1680 || c == 0x202F || c == 0x205F;
  });
}

// Breaks are handled here and the stretches between them are normalised one at a time, so the
// direct-text step is never given a CR or LF. "a\r\n\nb" becomes "a\r\n\r\nb": the pair counts as
// one break, the lone LF as another.
std::u16string NormalizeNativeHeaderFooterText(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  std::u16string piece;
  auto flush = [&] {
    result += NormalizeNativeDirectText(piece);
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      flush();
      result += kLineBreak;
    } else {
      piece += c;
    }
  }
  flush();
  return result;
}

// An absent style neither sets nor disturbs the held one. The flag is needed because an empty held
// style looks the same before the first style and after a conflict: for styles A, B, A the last A
// is ignored.
void MergeNativeHeaderFooterPageNumberStyle(std::optional<pdf::PdfPageNumberStyle>& held, bool& conflict,
                                            std::optional<pdf::PdfPageNumberStyle> style) {
  if (!style || conflict) return;
  if (held && *held != *style) {
    held.reset();
    conflict = true;
    return;
  }
  held = style;
}

void NativeHeaderFooterText::RecordPageNumberStyle(std::optional<pdf::PdfPageNumberStyle> style) {
  MergeNativeHeaderFooterPageNumberStyle(style_, styleConflict_, style);
}

NativeHeaderFooterText::ZoneCallback NativeHeaderFooterText::CreateZone(NativeHeaderFooterZone zone) const {
  const pdf::PdfFooterSegmentList& segments = Segments(zone);
  if (segments.empty()) return nullptr;
  // Captures a copy of the list, so the callback stays valid after this object is gone and does
  // not see lines appended later.
  return [segments](pdf::PdfHeaderFooterTextBuilder& builder) {
    for (const pdf::PdfFooterSegmentPtr& segment : segments) builder.Segment(segment);
  };
}

bool NativeHeaderFooterText::HasContent() const {
  return std::any_of(zones_.begin(), zones_.end(),
                     [](const Zone& zone) { return zone.Text && !IsNativeHeaderFooterBlank(*zone.Text); });
}

void NativeHeaderFooterText::Append(NativeHeaderFooterZone zone, std::u16string_view text,
                                    std::optional<pdf::PdfPageNumberStyle> style,
                                    const pdf::PdfTextRunPtr& markerRun, const pdf::PdfTextRunPtr& baseRun,
                                    const NativeHeaderFooterReplacements* replacements) {
  Zone& target = zones_[Index(zone)];
  const std::u16string normalized = NormalizeNativeHeaderFooterText(text);
  // The marker's text counts towards the plain text and the blank test, so a list item with no
  // text of its own is not a blank line.
  const std::u16string line = markerRun ? markerRun->Text() + normalized : normalized;
  const bool blank = IsNativeHeaderFooterBlank(line);
  if (HasPageToken(normalized)) hasPageNumber_ = true;
  RecordPageNumberStyle(style);
  // A blank line after a blank line keeps both apart.
  const std::u16string separator = blank && target.LastLineBlank
                                       ? std::u16string(kLineBreak) + std::u16string(kLineBreak)
                                       : std::u16string(kLineBreak);
  // Counts lines instead of testing the text for emptiness, so a blank first line is still
  // separated from the second.
  if (target.Lines > 0) {
    target.Segments.push_back(
        std::make_shared<const pdf::PdfFooterSegment>(pdf::PdfFooterSegmentKind::Text, separator));
  }
  if (markerRun) {
    target.Segments.push_back(pdf::PdfFooterSegment::RichText(markerRun));
    hasRichContent_ = true;
  }
  AppendNativeHeaderFooterSegments(target.Segments, normalized, baseRun, replacements);
  if (baseRun || (replacements != nullptr && !replacements->empty())) hasRichContent_ = true;
  // Even a blank first line sets the text, which tells a zone with an empty line from one never
  // written to.
  if (target.Lines == 0) {
    target.Text = line;
  } else {
    target.Text = target.Text.value_or(u"") + separator + line;
  }
  ++target.Lines;
  // Updated last, since the separator above needs the previous line's state.
  target.LastLineBlank = blank;
}

}  // namespace marlune::convert
