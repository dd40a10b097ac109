/*
 * Turns the page fields of header and footer paragraphs into tokens such as "{page}" and works out
 * the number style they ask for. TryBuildNativeHeaderFooterParagraphText first settles how the
 * paragraph stands to a field left open before it, then walks its runs, telling field code, stored
 * result and ordinary text apart by a few flags. An instruction yields its token by its first word
 * and its style by its \* switch; the styles of one walk merge into one, or into none when they
 * differ. Further functions put the section's numbering and the style agreed on by the texts on
 * the page options.
 */
#include "convert/headers/NativePageNumberFields.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeInlineNesting.h"
#include "convert/runs/NativeSymbolText.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/fields/WordField.h"
#include "word/fields/WordFieldType.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordPaperText.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using pdf::PdfPageNumberStyle;

constexpr ox::QName kPgNum{"w:pgNum"};
constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kFmt{"w:fmt"};
constexpr ox::QName kDeletedText{"w:delText"};
// Both limits bound the work on malformed or huge stories. The scan limit counts elements visited,
// the depth limit counts open fields including the outermost, and exactly reaching either is still
// allowed.
constexpr int kMaxFieldScan = 65536;
constexpr int kMaxFieldDepth = 256;

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0;
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string Upper(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& c : result) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  return result;
}

// The first word in upper case, or an empty string for a blank instruction. The whole word is
// compared later, so "PAGEREF x" gives "PAGEREF" and is not taken for PAGE.
std::u16string FieldName(std::u16string_view instruction) {
  const std::u16string_view trimmed = Trim(instruction);
  const auto end = std::find_if(trimmed.begin(), trimmed.end(), IsSpace);
  return Upper(trimmed.substr(0, static_cast<std::size_t>(end - trimmed.begin())));
}

bool NamesPageField(std::u16string_view instruction) {
  return TryGetNativeHeaderFooterFieldToken(instruction).has_value();
}

std::u16string AttributeText(pugi::xml_node element, ox::QName name) {
  const auto value = ox::Attribute(element, name);
  return value ? core::text::Utf8ToUtf16(*value) : std::u16string();
}

[[noreturn]] void ThrowNestingLimit() {
  throw core::InvalidDataError("Header or footer fields exceed the supported nesting limit.");
}

// The story a field's characters are searched in: the header, footer or
// text box holding it.
pugi::xml_node FieldStory(pugi::xml_node node) {
  if (pugi::xml_node story = ox::NearestAncestor(node, {w::hdr, w::ftr, w::txbxContent})) return story;
  pugi::xml_node outermost = node;
  while (ox::ParentElement(outermost)) outermost = ox::ParentElement(outermost);
  return outermost;
}

// Document order inside the story, never entering text boxes or deleted
// content.
pugi::xml_node NextFieldElement(pugi::xml_node node, pugi::xml_node story) {
  // A text box or deleted element is itself returned, but its children are passed over, so field
  // characters inside it cannot change the nesting depth of the field being followed.
  const bool enter = !ox::Is(node, w::txbxContent) && !ox::Is(node, w::del) && !ox::Is(node, w::moveFrom);
  if (enter) {
    if (pugi::xml_node child = ox::FirstElement(node)) return child;
  }
  // Without a child to enter, the walk takes the next sibling of the node or of its nearest
  // ancestor that has one. Stopping at the story keeps it from running on into whatever follows
  // the story.
  for (pugi::xml_node at = node; at && at != story; at = ox::ParentElement(at)) {
    if (pugi::xml_node next = ox::NextElement(at)) return next;
  }
  return {};
}

std::string_view FieldCharType(pugi::xml_node fieldChar) {
  return ox::Attribute(fieldChar, w::fldCharType).value_or("");
}

// Where a field opened before the paragraph stands at its start as this
// walk reads the story: its markers in insertions count, as the view shows
// them, though the paragraph start state passes over them (so a page field
// whose end alone stands in an insertion has ended before the next
// paragraph).
enum class OpenFieldPhase { Code, Result, Closed };

struct OpenFieldPrefix {
  // Its own w:instrText (not that of fields nested in it) up to its
  // separate or end character.
  std::u16string Instruction;
  OpenFieldPhase Phase = OpenFieldPhase::Code;
};

OpenFieldPrefix ReadFieldPrefix(pugi::xml_node begin, pugi::xml_node paragraph) {
  OpenFieldPrefix prefix;
  const pugi::xml_node story = FieldStory(begin);
  // The begin character itself has opened the field, so the count starts at one and an end
  // character met at depth one is the field's own.
  int depth = 1;
  int scanned = 0;
  // Reaching the paragraph ends the scan, so the phase describes the field just before the
  // paragraph's first child.
  for (pugi::xml_node at = NextFieldElement(begin, story); at && at != paragraph;
       at = NextFieldElement(at, story)) {
    if (++scanned > kMaxFieldScan) {
      // A stored result too long to look through is taken as still open.
      if (prefix.Phase == OpenFieldPhase::Result) break;
      throw core::InvalidDataError("Header or footer field instructions exceed the supported scan limit.");
    }
    if (ox::Is(at, w::fldChar)) {
      const std::string_view type = FieldCharType(at);
      if (type == "begin") {
        if (++depth > kMaxFieldDepth) ThrowNestingLimit();
      } else if (type == "end") {
        if (depth == 1) {
          prefix.Phase = OpenFieldPhase::Closed;
          break;
        }
        --depth;
      } else if (depth == 1 && type == "separate") {
        prefix.Phase = OpenFieldPhase::Result;
      }
    } else if (depth == 1 && prefix.Phase == OpenFieldPhase::Code && ox::Is(at, w::instrText)) {
      prefix.Instruction += word::WordParagraph::ReadWordprocessingText(at);
    }
  }
  return prefix;
}

// Holds the state of one paragraph's walk and is not reset, so each paragraph needs its own.
// StartInOpenField, when needed, must come before Walk, and the results are read after it. While
// inCode_ or inResult_ is set, run content other than field characters and instructions is
// dropped; found_ records that a page field took part, even if it wrote no token.
class ParagraphFieldWalk {
 public:
  ParagraphFieldWalk(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                     std::vector<NativeHeaderFooterTextPiece>* pieces)
      : paragraph_(paragraph), defaults_(defaults), pieces_(pieces) {}

  // The paragraph's runs in document order, also inside hyperlinks,
  // content controls, simple fields other than page fields and every
  // wrapper the visible-run walk enters (tracked changes as the view shows
  // them, custom XML, smart tags, direction wrappers); with an explicit
  // stack, nested as deep as the inline limit allows.
  void Walk(pugi::xml_node paragraph) {
    struct Frame {
      pugi::xml_node next;
      int depth;
      bool deleted;
    };
    std::vector<Frame> stack{{paragraph.first_child(), 0, false}};
    while (!stack.empty()) {
      const pugi::xml_node element = stack.back().next;
      const int depth = stack.back().depth;
      const bool deleted = stack.back().deleted;
      if (!element) {
        stack.pop_back();
        continue;
      }
      // The frame moves on before a child frame is pushed, so popping the child resumes after the
      // container. The values needed were copied first because push_back may reallocate the stack.
      stack.back().next = element.next_sibling();
      pugi::xml_node container;
      if (ox::Is(element, w::r)) {
        Run(element, deleted);
      } else if (ox::Is(element, w::hyperlink) || IsNativeEnteredInlineContainer(element)) {
        container = element;
      } else if (ox::Is(element, w::sdt)) {
        container = ox::FirstChild(element, w::sdtContent);
      } else if (ox::Is(element, w::fldSimple) && SimpleField(element)) {
        container = element;
      }
      if (!container) continue;
      EnsureNativeInlineContainerDepth(depth);
      // The deleted mark is inherited by everything nested in the container, so TextChild can
      // accept w:delText at any depth below a deletion.
      stack.push_back({container.first_child(), depth + 1,
                       deleted || ox::Is(element, w::del) || ox::Is(element, w::moveFrom)});
    }
  }

  // A field that began in an earlier paragraph: its instruction goes on
  // here, or its stored result is skipped when it is a page field's; one
  // that ended before this paragraph leaves it alone.
  void StartInOpenField(pugi::xml_node begin, bool resultVisible) {
    OpenFieldPrefix prefix = ReadFieldPrefix(begin, paragraph_.Paragraph());
    if (prefix.Phase == OpenFieldPhase::Closed) return;
    // Starting as if in code keeps run text out until the field's separate or end character. It
    // also lets an instruction split over paragraphs come together: "PA" from the earlier one and
    // "GE" from this one make "PAGE" in instruction_.
    if (prefix.Phase == OpenFieldPhase::Code || !resultVisible) {
      inCode_ = true;
      instruction_ = std::move(prefix.Instruction);
    } else if (NamesPageField(prefix.Instruction)) {
      // The token belongs where the separate character stands, so here the stored digits are only
      // skipped. Setting found_ makes the caller use this paragraph's text without them, even when
      // nothing is left.
      found_ = true;
      inResult_ = true;
    }
  }

  bool Found() const noexcept { return found_; }
  std::u16string& Text() noexcept { return text_; }
  const std::optional<PdfPageNumberStyle>& Style() const noexcept { return style_; }

 private:
  bool Hidden(pugi::xml_node run) const {
    const pugi::xml_node owner = ox::NearestAncestor(run, w::p);
    // VisibleResult looks ahead through the whole story and may pass a run of a later paragraph;
    // such a run is judged against its own paragraph, not the walked one.
    if (owner && owner != paragraph_.Paragraph()) {
      const word::WordParagraph other(paragraph_.Document(), owner);
      return IsNativeHiddenTextRun(word::WordParagraph::ForRun(paragraph_.Document(), owner, run), &other);
    }
    return IsNativeHiddenTextRun(
        word::WordParagraph::ForRun(paragraph_.Document(), paragraph_.Paragraph(), run), &paragraph_);
  }

  void AddPiece(pugi::xml_node run, std::u16string text, bool isToken = false,
                std::optional<PdfPageNumberStyle> style = std::nullopt) {
    // Pieces are optional, while text_ is built either way, so each writer has to feed both.
    if (pieces_ != nullptr) pieces_->push_back({run, std::move(text), isToken, style});
  }

  void WriteToken(std::u16string_view token, std::optional<PdfPageNumberStyle> style,
                  pugi::xml_node styleRun) {
    text_ += token;
    AddPiece(styleRun, std::u16string(token), true, style);
    // A token without a style leaves the merged one alone: a plain PAGE beside a lower Roman
    // NUMPAGES gives lower Roman.
    MergeNativeHeaderFooterPageNumberStyle(style_, conflict_, style);
  }

  void WriteFieldToken(std::u16string_view instruction, pugi::xml_node styleRun) {
    // The result is used unchecked, so callers must have tested the instruction with
    // NamesPageField.
    const auto token = TryGetNativeHeaderFooterFieldToken(instruction);
    WriteToken(token->Token, token->Style, styleRun);
  }

  // Whether the field's content is walked as the paragraph's: a field
  // other than a page field shows its stored result.
  bool SimpleField(pugi::xml_node field) {
    // Inside another field's code or a skipped page result, the simple field is dropped with that
    // content and writes no token.
    if (inCode_ || inResult_) return false;
    const std::u16string instruction = AttributeText(field, kInstr);
    if (!NamesPageField(instruction)) return true;
    found_ = true;
    std::vector<pugi::xml_node> runs;
    ox::WalkDescendants(field, [&](pugi::xml_node node) {
      if (ox::Is(node, w::r)) runs.push_back(node);
      return true;
    });
    // The first run with visible text lends the token its look. Runs at any depth count, since a
    // hyperlink or another wrapper may stand between the field and its runs.
    const auto withText = std::find_if(runs.begin(), runs.end(), [&](pugi::xml_node run) {
      return ox::FirstChild(run, w::t) && !Hidden(run);
    });
    if (withText != runs.end()) {
      WriteFieldToken(instruction, *withText);
      return false;
    }
    const bool anyText =
        std::any_of(runs.begin(), runs.end(), [](pugi::xml_node run) { return ox::FirstChild(run, w::t); });
    // A field with no stored text still shows its token, styled by its first run unless that run
    // is hidden, or by none when it has no runs. If it has text and all of it is hidden, nothing
    // is written.
    if (!anyText && (runs.empty() || !Hidden(runs.front())))
      WriteFieldToken(instruction, runs.empty() ? pugi::xml_node() : runs.front());
    return false;
  }

  // Whether the field whose separate character this is shows a visible
  // result: its first result text at the field's own level, else the run
  // holding its end (or separate) character; that run styles the token.
  bool VisibleResult(pugi::xml_node separate, pugi::xml_node& styleRun) {
    const pugi::xml_node story = FieldStory(separate);
    // The fallback for a result without text: the run of the separate character, replaced by that
    // of the field's own end character when one is found.
    pugi::xml_node candidate = ox::ParentElement(separate);
    bool hiddenSeen = false;
    int depth = 1;
    for (pugi::xml_node at = NextFieldElement(separate, story); at; at = NextFieldElement(at, story)) {
      // The count belongs to the walk, not to one field, so the results of all page fields in the
      // paragraph share the limit.
      if (++scanned_ > kMaxFieldScan) {
        throw core::InvalidDataError("Header or footer field results exceed the supported scan limit.");
      }
      if (ox::Is(at, w::fldChar)) {
        const std::string_view type = FieldCharType(at);
        if (type == "begin") {
          if (++depth > kMaxFieldDepth) ThrowNestingLimit();
        } else if (type == "end") {
          if (depth == 1) {
            candidate = ox::ParentElement(at);
            break;
          }
          --depth;
        }
      } else if (depth == 1 && ox::Is(at, w::t)) {
        const pugi::xml_node run = ox::ParentElement(at);
        if (!Hidden(run)) {
          styleRun = run;
          return true;
        }
        hiddenSeen = true;
      }
    }
    styleRun = candidate;
    // Hidden text at the field's own level with no visible text beside it means no token. A result
    // without such text is shown or not by the fallback run alone.
    return !hiddenSeen && !Hidden(candidate);
  }

  // Deleted text shows only where the view enters deletions.
  void TextChild(pugi::xml_node run, pugi::xml_node child, bool deleted) {
    if (ox::Is(child, w::t) || (deleted && ox::Is(child, kDeletedText))) {
      std::u16string read = word::WordParagraph::ReadWordprocessingText(child);
      std::u16string visible = word::WordPaperText::NormalizeIdentifierBreaksForLayout(read);
      const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(
          word::WordParagraph::ForRun(paragraph_.Document(), paragraph_.Paragraph(), run), &paragraph_,
          defaults_, nullptr);
      // Only text_ gets the capitals; the piece keeps the text as read, to be cased when its run
      // is drawn. "Page" in small caps thus becomes "PAGE" in text_ and stays "Page" in the piece.
      if (style.AllCaps || style.SmallCaps) visible = ToUpperNativeText(visible, style.Language);
      text_ += visible;
      AddPiece(run, std::move(read));
    } else if (ox::Is(child, w::tab) || ox::Is(child, w::ptab)) {
      text_ += u'\t';
      // Both kinds of tab become one tab character; the alignment a w:ptab carries is not kept
      // here.
      AddPiece(run, u"\t");
    } else if (ox::Is(child, w::br)) {
      // The break's type is not looked at, so page and column breaks also become a line break.
      text_ += u"\r\n";
      AddPiece(run, u"\r\n");
    } else if (ox::Is(child, w::drawing) || ox::Is(child, w::pict) ||
               ox::Is(child, ox::names::mc::AlternateContent)) {
      std::u16string visible = word::WordParagraph::ReadVisibleText(child);
      text_ += visible;
      AddPiece(run, std::move(visible));
    } else if (std::optional<std::u16string> symbol = ReadNativeSymbolText(child)) {
      text_ += *symbol;
      AddPiece(run, std::move(*symbol));
    }
  }

  void Run(pugi::xml_node run, bool deleted) {
    // Hidden runs are still walked, because their field characters have to move the state on; only
    // their text and tokens are held back.
    const bool hidden = Hidden(run);
    for (pugi::xml_node child : run.children()) {
      if (ox::Is(child, w::fldChar)) {
        const std::string_view type = FieldCharType(child);
        if (type == "begin") {
          inCode_ = true;
          inResult_ = false;
          instruction_.clear();
        } else if (type == "separate") {
          if (inCode_ && NamesPageField(instruction_)) {
            pugi::xml_node styleRun;
            // The token is written here, ahead of the result, once VisibleResult has looked
            // forward for the run to style it. With "7" stored for PAGE, text_ gets "{page}" and
            // the "7" is skipped up to the end character. A hidden result is skipped the same way,
            // without a token.
            if (VisibleResult(child, styleRun)) WriteFieldToken(instruction_, styleRun);
            found_ = true;
            inResult_ = true;
          }
          // For other fields inResult_ stays false, so the stored result that follows is read as
          // ordinary text.
          inCode_ = false;
        } else if (type == "end") {
          // Code still open at the end character means the field has no separate character and so
          // no stored result; the run holding the end character then styles the token.
          if (inCode_ && NamesPageField(instruction_)) {
            found_ = true;
            if (!hidden) WriteFieldToken(instruction_, run);
          }
          inCode_ = inResult_ = false;
          instruction_.clear();
        }
      } else if (ox::Is(child, w::instrText)) {
        if (inCode_) instruction_ += word::WordParagraph::ReadWordprocessingText(child);
      } else if (inCode_ || inResult_) {
        // Field characters and instructions are handled above this test; placed earlier, it would
        // keep the walk from ever leaving the field.
        continue;
      } else if (ox::Is(child, kPgNum)) {
        found_ = true;
        if (!hidden) WriteToken(u"{page}", std::nullopt, run);
      } else if (!hidden) {
        TextChild(run, child, deleted);
      }
    }
  }

  const word::WordParagraph& paragraph_;
  const NativeDocumentDefaults& defaults_;
  std::vector<NativeHeaderFooterTextPiece>* pieces_;
  std::u16string text_;
  std::u16string instruction_;
  std::optional<PdfPageNumberStyle> style_;
  bool conflict_ = false;
  bool found_ = false;
  bool inCode_ = false;
  bool inResult_ = false;
  int scanned_ = 0;
};

}  // namespace

// For " page \* roman " the first word gives "{page}" and the switch gives lower Roman. The style
// may be absent while the token is present.
std::optional<NativePageFieldToken> TryGetNativeHeaderFooterFieldToken(std::u16string_view instruction) {
  const std::u16string name = FieldName(instruction);
  std::u16string token;
  if (name == u"PAGE") {
    token = u"{page}";
  } else if (name == u"NUMPAGES") {
    token = u"{documentpages}";
  } else if (name == u"SECTIONPAGES") {
    token = u"{sectionpages}";
  } else {
    return std::nullopt;
  }
  return NativePageFieldToken{std::move(token), MapNativePageNumberFieldStyle(Trim(instruction))};
}

std::optional<NativePageFieldToken> TryGetNativeHeaderFooterFieldToken(const word::WordParagraph& paragraph) {
  const std::optional<word::WordField> field = paragraph.Field();
  if (!field) return std::nullopt;
  const std::optional<word::WordFieldType>& type = field->GetParsedField().FieldType();
  std::u16string token;
  if (type == word::WordFieldType::Page) {
    token = u"{page}";
  } else if (type == word::WordFieldType::NumPages) {
    token = u"{documentpages}";
  } else if (type == word::WordFieldType::SectionPages) {
    token = u"{sectionpages}";
  } else {
    return std::nullopt;
  }
  // The token comes from the parsed field type, but the style is read from the raw instruction,
  // converted to the UTF-16 the switch search works on.
  const std::u16string instruction = core::text::Utf8ToUtf16(field->Field());
  return NativePageFieldToken{std::move(token), MapNativePageNumberFieldStyle(Trim(instruction))};
}

std::optional<std::u16string> GetNativePageNumberFieldFormatSwitch(std::u16string_view instruction) {
  // In "PAGE \* MERGEFORMAT \* roman" the switch at 5 is passed over, the search goes on from 7,
  // finds the one at 20 and returns "roman". A switch followed by no word is passed over too.
  for (std::size_t at = instruction.find(u"\\*"); at != std::u16string_view::npos;
       at = instruction.find(u"\\*", at + 2)) {
    std::size_t i = at + 2;
    while (i < instruction.size() && IsSpace(instruction[i])) ++i;
    const std::size_t start = i;
    while (i < instruction.size() && (instruction[i] == u'_' || u_isalpha(instruction[i]))) ++i;
    const std::u16string word(instruction.substr(start, i - start));
    const std::u16string upper = Upper(word);
    // The word keeps its letter case, since MapNativePageNumberFieldStyle tells "roman" from
    // "ROMAN" by it.
    if (!word.empty() && upper != u"MERGEFORMAT" && upper != u"CHARFORMAT") return word;
  }
  return std::nullopt;
}

std::optional<PdfPageNumberStyle> MapNativePageNumberFieldStyle(std::u16string_view instruction) {
  const auto word = GetNativePageNumberFieldFormatSwitch(instruction);
  if (!word) return std::nullopt;
  // Letter case selects the style here, so spellings not listed give none, which the merging of
  // styles treats as no opinion.
  if (*word == u"roman") return PdfPageNumberStyle::LowerRoman;
  if (*word == u"Roman" || *word == u"ROMAN") return PdfPageNumberStyle::UpperRoman;
  // Word writes \* alphabetic and \* ALPHABETIC; the longer words are kept too.
  if (*word == u"Alphabetical" || *word == u"alphabetic") return PdfPageNumberStyle::LowerLetter;
  if (*word == u"ALPHABETICAL" || *word == u"ALPHABETIC") return PdfPageNumberStyle::UpperLetter;
  if (*word == u"Arabic") return PdfPageNumberStyle::Arabic;
  return std::nullopt;
}

bool TryBuildNativeHeaderFooterParagraphText(const word::WordParagraph& paragraph,
                                             const NativeDocumentDefaults& defaults, std::u16string& text,
                                             std::optional<PdfPageNumberStyle>& style,
                                             std::vector<NativeHeaderFooterTextPiece>* pieces) {
  // Cleared first so that a false return leaves neither text nor style behind. The pieces are not
  // cleared: the walk appends to them as it goes, so after false they may hold ordinary text and
  // are not to be used.
  text.clear();
  style.reset();
  if (!paragraph.Paragraph()) return false;
  ParagraphFieldWalk walk(paragraph, defaults, pieces);
  const auto state = word::WordComplexFieldRunVisibility::ForParagraph(paragraph.Paragraph());
  // An open field has to be set up before the walk, or the rest of its instruction would be
  // dropped and its stored digits read as text.
  if (const pugi::xml_node begin = state.OpenFieldBegin()) walk.StartInOpenField(begin, state.IsVisible());
  walk.Walk(paragraph.Paragraph());
  if (!walk.Found()) return false;
  text = std::move(walk.Text());
  style = walk.Style();
  return true;
}

word::WordParagraph CreateNativeHeaderFooterPieceRun(const word::WordParagraph& paragraph,
                                                     pugi::xml_node run) {
  // The owning paragraph and the hyperlink are both looked up from the run passed in, not from the
  // one the markup step returns.
  const pugi::xml_node owner = ox::NearestAncestor(run, w::p);
  word::WordParagraph view =
      word::WordParagraph::ForRun(paragraph.Document(), owner ? owner : paragraph.Paragraph(),
                                  ApplyNativeTrackedChangeMarkup(paragraph.Document(), run));
  view.SetHyperlink(ox::NearestAncestor(run, w::hyperlink));
  return view;
}

std::optional<PdfPageNumberStyle> MapNativePageNumberStyle(std::optional<std::string_view> format) {
  if (!format) return std::nullopt;
  if (*format == "lowerRoman") return PdfPageNumberStyle::LowerRoman;
  if (*format == "upperRoman") return PdfPageNumberStyle::UpperRoman;
  if (*format == "lowerLetter") return PdfPageNumberStyle::LowerLetter;
  if (*format == "upperLetter") return PdfPageNumberStyle::UpperLetter;
  // Zero-padded numbers map to plain Arabic as the nearest style; ConfigureNativePageNumbering
  // marks that format as unsupported.
  if (*format == "decimal" || *format == "decimalZero") return PdfPageNumberStyle::Arabic;
  return std::nullopt;
}

void ConfigureNativePageNumbering(pdf::PdfPageBuilder& page, const word::WordSection& section) {
  pdf::PdfCreateOptions& options = *page.Options();
  if (const auto start = section.GetEffectivePageNumberStart()) options.SetPageNumberStart(*start);
  const auto format = ox::Attribute(ox::FirstChild(section.SectionProperties(), w::pgNumType), kFmt);
  const auto style = MapNativePageNumberStyle(format);
  options.LayoutPageNumberStyle = style.value_or(PdfPageNumberStyle::Arabic);
  // "lowerRoman" is supported; "decimalZero" lays out as Arabic and is marked; a format with no
  // mapping also lays out as Arabic and is marked, but leaves PageNumberStyle as it was. No format
  // at all is plain Arabic and unmarked.
  options.LayoutPageNumberStyleUnsupported = format && (!style || *format == "decimalZero");
  if (style) options.PageNumberStyle = *style;
}

void ApplyNativeHeaderFooterPageNumberStyle(pdf::PdfCreateOptions& options,
                                            std::initializer_list<const NativeHeaderFooterText*> texts) {
  std::optional<PdfPageNumberStyle> agreed;
  for (const NativeHeaderFooterText* text : texts) {
    if (text == nullptr || !text->PageNumberStyle()) continue;
    // Two texts that disagree leave the option as it stands, so the section's style holds if
    // ConfigureNativePageNumbering ran before. Texts without a style, including those whose own
    // fields conflicted, have no say.
    if (agreed && *agreed != *text->PageNumberStyle()) return;
    agreed = text->PageNumberStyle();
  }
  if (agreed) options.PageNumberStyle = *agreed;
}

std::u16string GetNativePageNumberFormat(const WordPdfExportOptions* options) {
  if (options == nullptr || !options->PageNumberFormat ||
      IsNativeHeaderFooterBlank(*options->PageNumberFormat)) {
    return u"{page}/{pages}";
  }
  std::u16string format = *options->PageNumberFormat;
  auto replaceAll = [&](std::u16string_view from, std::u16string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    // "{current} of {total}" becomes "{page} of {pages}"; the match is case-sensitive, so
    // "{Current}" stays as written.
    for (std::size_t at = format.find(from); at != std::u16string::npos;
         at = format.find(from, at + to.size())) {
      format.replace(at, from.size(), to);
    }
  };
  replaceAll(u"{current}", u"{page}");
  replaceAll(u"{total}", u"{pages}");
  return format;
}

}  // namespace marlune::convert
