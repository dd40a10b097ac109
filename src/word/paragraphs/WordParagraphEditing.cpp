/*
 * Edits paragraphs in place: replaces the text of an inline element, and appends runs, breaks,
 * paragraphs, tab stops and notes. SetText is the core. It picks the runs that hold the old text
 * and the one run that takes the new text, then either rewrites a plain run directly or goes
 * through ClearText, SplitSegments and TextWriter. That longer path keeps page and column breaks
 * by counting text units, so ClearText and TextWriter must count alike. The methods that add text
 * make their nodes first and then call SetText on a facade over them.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/math/WordMath.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/paragraphs/values/WordTabStop.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// The character ReadRunCharacter gives for a page or column break, so text read from a run and set
// again splits where its breaks stood.
constexpr char16_t kLineSeparator = u'\u2028';

// A page or column break of the old text, with the number of text units
// (text pieces, tabs, line breaks) that stood before it.
struct PreservedBreak {
  // Still attached to its old run while the text is cleared; TextWriter moves the node itself, so
  // its attributes survive.
  pugi::xml_node Break;
  std::size_t Index = 0;
};

struct Segment {
  std::u16string Text;
  bool LineBreakFollows = false;
};

// Text pieces between tabs (the non-empty ones) plus the tabs.
std::size_t CountTextUnits(std::u16string_view text) {
  // "a\t\tb" counts four: a, two tabs, b. The empty piece between the tabs counts nothing, just as
  // WritePieces writes nothing for it; an empty text counts zero.
  std::size_t units = 0;
  std::size_t start = 0;
  for (std::size_t tab = text.find(u'\t'); tab != std::u16string_view::npos; tab = text.find(u'\t', start)) {
    if (tab > start) ++units;
    ++units;
    start = tab + 1;
  }
  return units + (start < text.size() ? 1 : 0);
}

// Keeps empty pieces, so n separators give n + 1 pieces and the result is never empty: "a\n\nb"
// gives "a", "" and "b".
std::vector<std::u16string> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::u16string_view::npos;
       at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// Turns CR LF and a lone CR into one line feed each, so SplitSegments has a single line end to
// look for.
std::u16string NormaliseLineEnds(std::u16string_view value) {
  std::u16string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != u'\r') {
      text += value[i];
    } else {
      text += u'\n';
      if (i + 1 < value.size() && value[i + 1] == u'\n') ++i;
    }
  }
  return text;
}

std::vector<Segment> SplitSegments(std::u16string_view value) {
  std::vector<Segment> segments;
  // The separator itself leaves no mark in the segments: a break comes back through its recorded
  // index, not through this character. Only a line feed sets LineBreakFollows.
  for (const std::u16string& part : Split(NormaliseLineEnds(value), kLineSeparator)) {
    const std::vector<std::u16string> lines = Split(part, u'\n');
    for (std::size_t i = 0; i < lines.size(); ++i) segments.push_back({lines[i], i + 1 < lines.size()});
  }
  return segments;
}

// A preserved-space w:t of exactly the text.
void WriteText(pugi::xml_node t, std::u16string_view text) {
  t.remove_children();
  ox::SetAttribute(t, ox::names::xml::space, "preserve");
  // An empty text leaves the w:t without a text node.
  if (!text.empty()) t.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(text).c_str());
}

void AppendText(pugi::xml_node run, std::u16string_view text) {
  WriteText(ox::AppendElement(run, w::t), text);
}

// Takes the old text out of the runs: text, tabs and line breaks go, page
// and column breaks are remembered at their content index.
std::vector<PreservedBreak> ClearText(const std::vector<pugi::xml_node>& runs) {
  std::vector<PreservedBreak> breaks;
  // Runs on across all the runs, since their content is merged into one target run. "ab", a tab,
  // "cd" and then a page break record index 3, even when they stand in separate runs.
  std::size_t index = 0;
  for (const pugi::xml_node run : runs) {
    for (const pugi::xml_node child : ox::ChildElementList(run)) {
      if (ox::Is(child, w::t)) {
        index += CountTextUnits(WordParagraph::ReadWordprocessingText(child));
        ox::RemoveElement(child);
      } else if (ox::Is(child, w::tab) || ox::Is(child, w::ptab) ||
                 (ox::Is(child, w::br) && WordParagraph::IsTextWrappingBreak(child))) {
        ++index;
        ox::RemoveElement(child);
      } else if (ox::Is(child, w::br)) {
        // The break adds nothing to the index, so adjacent breaks share one and keep their order.
        // Children of other kinds, such as w:rPr, stay where they are.
        breaks.push_back({child, index});
      }
    }
  }
  return breaks;
}

// Writes the segments into the target, putting each preserved break back
// once the units before it are written.
class TextWriter {
 public:
  TextWriter(pugi::xml_node target, std::vector<PreservedBreak> breaks)
      : target_(target), breaks_(std::move(breaks)) {}

  void Write(const std::vector<Segment>& segments) {
    // Puts back breaks that stood before any text, at index 0.
    Flush();
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Segment& segment = segments[i];
      // An empty segment in the middle needs only its line break. The last one is written even
      // when empty, so "a\n" ends in an empty w:t after the w:br.
      if (!segment.Text.empty() || segments.size() == 1 || i + 1 == segments.size())
        WritePieces(segment.Text);
      if (segment.LineBreakFollows) {
        ox::AppendElement(target_, w::br);
        Advance();
      }
    }
    // Breaks whose index lies beyond the new, shorter text go to the end in their old order.
    for (; next_ < breaks_.size(); ++next_) ox::MoveToEnd(target_, breaks_[next_].Break);
  }

 private:
  void WritePieces(std::u16string_view text) {
    if (text.empty()) {
      AppendText(target_, text);
      Advance();
      return;
    }
    const std::vector<std::u16string> pieces = Split(text, u'\t');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        ox::AppendElement(target_, w::tab);
        Advance();
      }
      if (!pieces[i].empty()) {
        AppendText(target_, pieces[i]);
        Advance();
      }
    }
  }

  // Call once after each unit written. With a break at index 3, "x\ty\nz" reaches 3 after y, so
  // the break lands between y and the line break.
  void Advance() {
    ++index_;
    Flush();
  }

  void Flush() {
    // Equality is enough: the indices never decrease and index_ grows by one, with a flush at
    // every step, so no break is passed over.
    for (; next_ < breaks_.size() && breaks_[next_].Index == index_; ++next_)
      ox::MoveToEnd(target_, breaks_[next_].Break);
  }

  pugi::xml_node target_;
  std::vector<PreservedBreak> breaks_;
  std::size_t next_ = 0;
  std::size_t index_ = 0;
};

void AppendUnique(std::vector<pugi::xml_node>& nodes, pugi::xml_node node) {
  if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
}

}  // namespace

// Here source is the element whose old text goes and target the run that receives all the new
// text. They differ for a hyperlink, simple field or content control, whose other runs are emptied
// but kept. The run is tested first, so a facade over a run inside a hyperlink changes that run
// alone.
void WordParagraph::SetText(std::u16string_view value) {
  if (math_ || mathParagraph_) {
    WordMath::SetText(math_ ? math_ : mathParagraph_, value);
    return;
  }
  pugi::xml_node source;
  pugi::xml_node target;
  std::vector<pugi::xml_node> resultRuns;
  if (run_) {
    source = target = run_;
  } else if (inlineControl_ || hyperlink_ || simpleField_) {
    source = inlineControl_ ? ox::FirstChild(inlineControl_, w::sdtContent)
             : hyperlink_   ? hyperlink_
                            : simpleField_;
    // Only a content control can get here with a null source, as the other two choices were tested
    // for being set.
    if (!source) source = ox::AppendElement(inlineControl_, w::sdtContent);
    target = EnsureTextRun(source);
  } else if (fieldRuns_ && !fieldRuns_->empty()) {
    resultRuns = GetComplexFieldResultRuns(*fieldRuns_);
    source = target = resultRuns.front();
  } else {
    // Storing the run makes a second SetText replace this text instead of appending another run.
    run_ = ox::AppendElement(paragraph_, w::r);
    source = target = run_;
  }
  // The short cut is tried only when one run is both source and target and is not part of a
  // complex field. TrySetSimpleRunText edits the tree only if it returns true, so a refusal leaves
  // everything for the full path.
  if (!resultRuns.empty() || target != source || !TrySetSimpleRunText(target, value)) {
    std::vector<pugi::xml_node> runs = resultRuns;
    if (runs.empty()) {
      if (ox::Is(source, w::r)) runs.push_back(source);
      ox::WalkDescendants(source, [&](pugi::xml_node node) {
        // A run listed twice would have its page breaks recorded twice by ClearText.
        if (ox::Is(node, w::r)) AppendUnique(runs, node);
        return true;
      });
    }
    TextWriter(target, ClearText(runs)).Write(SplitSegments(value));
  }
  // The content view holds copies of the old children, so keeping it would make the facade go on
  // reading the old text.
  contentViewRun_ = pugi::xml_node();
  contentViewChildren_.reset();
  // Comes last because it depends on whether the new text is a number.
  ApplyDefaultTableNumberAlignment();
}

bool WordParagraph::TrySetSimpleRunText(pugi::xml_node run, std::u16string_view text) {
  if (text.find_first_of(u"\r\n\t\u2028") != std::u16string_view::npos) return false;
  // All tests come before the first change, since the caller relies on an untouched run after
  // false.
  for (const pugi::xml_node child : ox::ChildElementList(run)) {
    if (!ox::Is(child, w::rPr) && !ox::Is(child, w::t)) return false;
  }
  pugi::xml_node first = ox::FirstChild(run, w::t);
  if (!first) {
    AppendText(run, text);
    return true;
  }
  for (pugi::xml_node later = ox::NextElement(first); later;) {
    // Taken before the removal, after which the node no longer leads to its sibling.
    const pugi::xml_node next = ox::NextElement(later);
    if (ox::Is(later, w::t)) ox::RemoveElement(later);
    later = next;
  }
  WriteText(first, text);
  return true;
}

pugi::xml_node WordParagraph::EnsureTextRun(pugi::xml_node container) {
  // Reusing an existing run, at any depth, keeps its w:rPr, so the new text takes on that run's
  // formatting.
  if (const pugi::xml_node run = ox::FirstDescendant(container, w::r)) return run;
  return ox::AppendElement(container, w::r);
}

// Tracks nesting through w:fldChar: depth 1 is the outer field, and its result lies between its
// "separate" and its "end". A run counts when it has another child there at depth 1, so content of
// a field nested in the result does not make its run count. For begin, code, separate, "5", end,
// each a run with that one child, the result is the run with "5".
std::vector<pugi::xml_node> WordParagraph::GetComplexFieldResultRuns(
    const std::vector<pugi::xml_node>& runs) {
  std::vector<pugi::xml_node> result;
  int depth = 0;
  bool inResult = false;
  for (const pugi::xml_node run : runs) {
    bool holdsResult = false;
    for (const pugi::xml_node child : ox::ChildElementList(run)) {
      // Read before the child changes the depth, so the outer "end" still sees depth 1.
      const bool outer = depth == 1;
      if (!ox::Is(child, w::fldChar)) {
        if (inResult && outer) holdsResult = true;
        continue;
      }
      const std::string_view type = ox::Attribute(child, w::fldCharType).value_or("");
      if (type == "begin") {
        ++depth;
      } else if (type == "separate") {
        if (outer) inResult = true;
      } else if (type == "end" && depth > 0) {
        if (outer) inResult = false;
        --depth;
        // Leaves this run's remaining children unread; the loop over the runs goes on.
        if (outer) break;
      }
    }
    if (holdsResult) result.push_back(run);
  }
  // Falls back to all the runs, so the result is empty only for empty input, and SetText can take
  // its front.
  return result.empty() ? runs : result;
}

WordParagraph WordParagraph::ConvertToTextWithBreaks(std::u16string_view text) {
  const auto newRun = [&](std::u16string_view piece) {
    WordParagraph run = ForRun(*document_, paragraph_, ox::AppendElement(paragraph_, w::r));
    // Resolves the container once on this facade and shares it with the new one, which then needs
    // no lookup of its own.
    Parent();
    run.parent_ = parent_;
    run.parentResolved_ = true;
    run.SetText(piece);
    return run;
  };
  // Without a line feed the text becomes a single run; a lone CR in it is turned into a line break
  // by SetText.
  if (text.find(u'\n') == std::u16string_view::npos) return newRun(text);
  std::u16string normalised(text);
  for (std::size_t at = normalised.find(u"\r\n"); at != std::u16string::npos;
       at = normalised.find(u"\r\n", at))
    normalised.erase(at, 1);
  std::optional<WordParagraph> last;
  const std::vector<std::u16string> pieces = Split(normalised, u'\n');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A break goes before every piece but the first, and empty pieces get no run: "a\n\nb" makes
    // four runs (a, break, break, b), and "a\n" returns the facade of the break. With a line feed
    // present there are at least two pieces, so last is always set.
    if (i > 0) last = AddBreak();
    if (!pieces[i].empty()) last = newRun(pieces[i]);
  }
  return *last;
}

WordParagraph WordParagraph::AddBreak(std::optional<WordBreakType> type) {
  const pugi::xml_node run = ox::AppendElement(paragraph_, w::r);
  const pugi::xml_node br = ox::AppendElement(run, w::br);
  // Without w:type the break is a text-wrapping one, that is, a plain line break.
  if (type) ox::SetAttribute(br, w::type, WordValueTypeExtensions::ToOpenXml(*type));
  WordParagraph facade = ForRun(*document_, paragraph_, run);
  Parent();
  facade.parent_ = parent_;
  facade.parentResolved_ = true;
  return facade;
}

WordParagraph WordParagraph::AddParagraph(std::u16string_view text) {
  const pugi::xml_node paragraph = ox::InsertElementAfter(paragraph_, w::p);
  // Made before SetText appends its run, because w:pPr must come first in w:p.
  ox::AppendElement(paragraph, w::pPr);
  WordParagraph added(*document_, paragraph);
  added.SetText(text);
  added.Parent();
  return added;
}

WordTabStop WordParagraph::AddTabStop(core::OfficeLength position, WordTabAlignment alignment,
                                      WordTabLeader leader) {
  WordTabStop stop(*this);
  // The enum values become tokens here, while the position is passed on as a length.
  stop.AddTab(WordOpenXmlValueTypeExtensions::ToOpenXml(alignment),
              WordOpenXmlValueTypeExtensions::ToOpenXml(leader), position);
  return stop;
}

namespace {

// The note's paragraph, made in the scratch tree: the note addition moves
// it into the notes part.
WordParagraph NewNoteParagraph(WordDocument& document, std::u16string_view text) {
  const pugi::xml_node paragraph = ox::AppendElement(document.Scratch(), w::p);
  ox::AppendElement(paragraph, w::pPr);
  // The facade stands on this run, so SetText fills it instead of appending one.
  WordParagraph note = WordParagraph::ForRun(document, paragraph, ox::AppendElement(paragraph, w::r));
  note.SetText(text);
  return note;
}

}  // namespace

WordFootNote WordParagraph::AddFootNote(std::u16string_view text) {
  // The note's text is written in full before the note is added and cited.
  WordParagraph note = NewNoteParagraph(*document_, text);
  return WordFootNote::AddFootNote(*document_, *this, note);
}

WordEndNote WordParagraph::AddEndNote(std::u16string_view text) {
  WordParagraph note = NewNoteParagraph(*document_, text);
  return WordEndNote::AddEndNote(*document_, *this, note);
}

pugi::xml_node WordParagraph::Location() const {
  // Text box content is not among the roots sought, so a paragraph in a text box of a header
  // yields the w:hdr. Callers never get a null node.
  const pugi::xml_node story =
      ox::NearestAncestor(paragraph_, {w::hdr, w::ftr, w::document, w::footnotes, w::endnotes, w::comments});
  if (!story) throw core::InvalidOperationError("Unable to determine the paragraph's document story.");
  return story;
}

}  // namespace marlune::word
