/*
 * Turns the tab stops and the w:jc value of a Word paragraph into their PDF counterparts. Stops
 * are gathered from the XML by rank into one map keyed by position, so the first source to name a
 * position keeps it; the resolving functions then shift them by the left indent and translate
 * alignment, leader and decimal separator. "clear" entries stay in the gathered list, so code that
 * walks the effective stops has to skip them itself. Justification is looked up on the paragraph
 * first and its styles second, then mapped for text and for objects.
 */
#include "convert/paragraphs/NativeTabStops.h"

#include <algorithm>
#include <map>
#include <string>

#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/paragraphs/NativeParagraphDirection.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// One limit for all sources of a paragraph together, not for each w:tabs. As the sources are read
// by rank, the lowest-ranked stops are the ones lost when it runs out.
constexpr int kMaxTabChildren = 1024;
constexpr double kBarWidthPoints = 0.14;

std::string_view Token(pugi::xml_node tab, ox::QName attribute, std::string_view absent) {
  const auto value = ox::Attribute(tab, attribute);
  return value ? *value : absent;
}

// A w:tab without w:val counts as a left stop, so it is neither dropped as "clear" nor taken for a
// bar.
std::string_view AlignmentToken(pugi::xml_node tab) {
  return Token(tab, w::val, "left");
}
std::string_view LeaderToken(pugi::xml_node tab) {
  return Token(tab, w::leader, "none");
}

// Twips are twentieths of a point: 720 gives 36. A position that can't be read gives 0, but
// TabGathering has already left such stops out.
double PositionPoints(pugi::xml_node tab) {
  const auto twips = ParseNativeTwips(ox::Attribute(tab, w::pos));
  return twips ? static_cast<double>(*twips) / 20.0 : 0;
}

// Sources must be added from the highest rank to the lowest, because a position once taken is
// never overwritten.
class TabGathering {
 public:
  explicit TabGathering(pugi::xml_node paragraph) : paragraph_(paragraph) {}

  void Add(pugi::xml_node properties) { AddTabs(ox::FirstChild(properties, w::tabs)); }

  void AddTabs(pugi::xml_node tabs) {
    for (pugi::xml_node tab : ox::ElementChildren(tabs, w::tab)) {
      // Counted before the position is read, so unreadable and duplicate stops use up the budget
      // too.
      if (budget_-- <= 0) return;
      const auto twips = ParseNativeTwips(ox::Attribute(tab, w::pos));
      if (!twips) continue;
      // Keeps the entry already there: a "clear" at 720 from the paragraph stays, and a left stop
      // at 720 from its style is ignored.
      stops_.try_emplace(*twips, tab);
    }
  }

  // The map's key order makes the result ascend by position. Each stop is paired with the
  // paragraph being resolved, even when its element comes from a style or a list.
  std::vector<word::WordTabStop> Result() const {
    std::vector<word::WordTabStop> result;
    result.reserve(stops_.size());
    for (const auto& [position, tab] : stops_) result.emplace_back(tab, paragraph_);
    return result;
  }

 private:
  pugi::xml_node paragraph_;
  std::map<std::int64_t, pugi::xml_node> stops_;
  int budget_ = kMaxTabChildren;
};

// A list named by the paragraph's own numbering (a list id of 1 or more, or
// failing that a level of 0 or more): its level's stops rank right below the
// paragraph's own. A list the paragraph takes from its style ranks below the
// style chain's stops.
bool NamesOwnList(pugi::xml_node paragraph) {
  const pugi::xml_node numbering = ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::numPr);
  if (!numbering) return false;
  const auto number = [&](ox::QName name) -> std::optional<std::int64_t> {
    const auto value = ox::Attribute(ox::FirstChild(numbering, name), w::val);
    return value ? core::text::ParseInt64(*value) : std::nullopt;
  };
  const std::optional<std::int64_t> id = number(w::numId);
  // An id of 0 doesn't settle the answer: w:numId 0 with w:ilvl 2 still returns true through the
  // level below.
  if (id && *id >= 1) return true;
  const std::optional<std::int64_t> level = number(w::ilvl);
  return level && *level >= 0;
}

// The w:pPr under w:docDefaults, or an empty node when there is no styles part or its root is not
// w:styles.
pugi::xml_node DefaultParagraphProperties(word::WordDocument& document) {
  ox::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
  if (styles == nullptr || !ox::Is(styles->Root(), w::styles)) return {};
  return ox::FirstChild(
      ox::FirstChild(ox::FirstChild(styles->Root(), w::docDefaults), ox::QName{"w:pPrDefault"}), w::pPr);
}

}  // namespace

// The order of the calls below is the ranking itself; moving one changes which source wins at a
// shared position.
std::vector<word::WordTabStop> GetNativeParagraphEffectiveTabStops(const word::WordParagraph& paragraph) {
  TabGathering gathering(paragraph.Paragraph());
  gathering.Add(ox::FirstChild(paragraph.Paragraph(), w::pPr));
  const auto list = word::WordDocumentTraversal::GetListInfo(paragraph);
  const bool ownList = NamesOwnList(paragraph.Paragraph());
  if (list && ownList) gathering.AddTabs(list->TabStops);
  const std::vector<pugi::xml_node>& chain =
      GetNativeParagraphStyleChain(paragraph.Document(), paragraph.StyleId());
  // Walked from the back so that the most derived style comes before the styles it is based on.
  for (auto style = chain.rbegin(); style != chain.rend(); ++style)
    gathering.Add(ox::FirstChild(*style, w::pPr));
  // The opposite condition to the one above, so the list's stops are added at one rank only.
  if (list && !ownList) gathering.AddTabs(list->TabStops);
  gathering.Add(DefaultParagraphProperties(paragraph.Document()));
  return gathering.Result();
}

std::vector<pdf::PdfTabStop> ResolveNativeParagraphTabStops(const word::WordParagraph& paragraph,
                                                            double firstLineIndent, double leftIndent) {
  return ResolveNativeParagraphTabStops(paragraph, GetNativeParagraphEffectiveTabStops(paragraph),
                                        firstLineIndent, leftIndent);
}

std::vector<pdf::PdfTabStop> ResolveNativeParagraphTabStops(const word::WordParagraph& paragraph,
                                                            const std::vector<word::WordTabStop>& stops,
                                                            double firstLineIndent, double leftIndent) {
  const core::OfficeLength point(core::OfficeLength::kEmuPerPoint);
  // The settings are read only for a paragraph that has stops to mark.
  const std::optional<char16_t> separator =
      stops.empty() ? std::nullopt : GetNativeDecimalTabSeparator(paragraph);
  std::vector<pdf::PdfTabStop> result;
  bool textStopAtZero = false;
  for (const word::WordTabStop& stop : stops) {
    const pugi::xml_node tab = stop.Element();
    // A "clear" stop has done its work once it has kept lower-ranked stops out of the map; it has
    // no PDF form.
    if (AlignmentToken(tab) == "clear") continue;
    // With a left indent of 36, a stop at 1440 twips becomes 72 - 36 = 36. A stop left of the
    // indent becomes negative and is kept.
    const double position = PositionPoints(tab) - leftIndent;
    pdf::PdfTabStop pdfStop(core::OfficeLength::Scale(point, position),
                            MapNativeTabAlignment(AlignmentToken(tab)), MapNativeTabLeader(LeaderToken(tab)));
    if (separator) pdfStop.SetDecimalSeparator(separator);
    pdfStop.SetBarWidth(core::OfficeLength::Scale(point, kBarWidthPoints));
    // A text stop exactly on the left indent, such as 720 twips with an indent of 36, already
    // serves as the hanging indent's stop. A bar there does not, since text doesn't advance to it.
    if (pdfStop.Alignment() != pdf::PdfTabAlignment::Bar && pdfStop.Position().Emu() == 0)
      textStopAtZero = true;
    result.push_back(std::move(pdfStop));
  }
  // In a hanging paragraph a tab on the first line has to reach the body's left edge, which is
  // position 0 here. The stop goes to the end of the list, so the result can't be taken as sorted
  // by position.
  if (firstLineIndent < 0 && !IgnoresNativeNumberingIndentStop(paragraph) && !textStopAtZero) {
    result.emplace_back(core::OfficeLength(), pdf::PdfTabAlignment::Left, pdf::PdfTabLeaderStyle::None);
  }
  return result;
}

// Works on the effective stops, so a style's bar hidden by a "clear" at the same position doesn't
// count.
bool HasNativeParagraphBarTabs(const word::WordParagraph& paragraph) {
  const std::vector<word::WordTabStop> stops = GetNativeParagraphEffectiveTabStops(paragraph);
  return std::any_of(stops.begin(), stops.end(),
                     [](const word::WordTabStop& stop) { return AlignmentToken(stop.Element()) == "bar"; });
}

std::vector<word::WordTabStop> GetNativeRenderableTabStops(const word::WordParagraph& paragraph) {
  return SelectNativeRenderableTabStops(GetNativeParagraphEffectiveTabStops(paragraph));
}

std::vector<word::WordTabStop> SelectNativeRenderableTabStops(std::vector<word::WordTabStop> stops) {
  std::erase_if(stops, [](const word::WordTabStop& stop) {
    return !IsNativeRenderableTextTabStop(AlignmentToken(stop.Element()));
  });
  return stops;
}

// Unknown values count as text stops, in step with MapNativeTabAlignment, which makes them left
// stops.
bool IsNativeRenderableTextTabStop(std::string_view alignment) {
  return alignment != "bar" && alignment != "clear";
}

pdf::PdfTabLeaderStyle MapNativeTabLeader(std::string_view leader) {
  if (leader == "dot" || leader == "middleDot" || leader == "heavy") return pdf::PdfTabLeaderStyle::Dots;
  if (leader == "hyphen") return pdf::PdfTabLeaderStyle::Hyphens;
  if (leader == "underscore") return pdf::PdfTabLeaderStyle::Underscores;
  return pdf::PdfTabLeaderStyle::None;
}

// Whatever is not named here falls to Left, "clear" included, so clear stops have to be filtered
// out before the call.
pdf::PdfTabAlignment MapNativeTabAlignment(std::string_view alignment) {
  if (alignment == "bar") return pdf::PdfTabAlignment::Bar;
  if (alignment == "center") return pdf::PdfTabAlignment::Center;
  if (alignment == "right") return pdf::PdfTabAlignment::Right;
  if (alignment == "decimal") return pdf::PdfTabAlignment::DecimalSeparator;
  return pdf::PdfTabAlignment::Left;
}

std::optional<char16_t> GetNativeDecimalTabSeparator(const word::WordParagraph& paragraph) {
  const pugi::xml_node settings = word::WordSettings::FindSettings(paragraph.Document());
  const auto value = ox::Attribute(ox::FirstChild(settings, w::decimalSymbol), w::val);
  if (!value) return std::nullopt;
  const std::u16string text = core::text::Utf8ToUtf16(*value);
  // Counts UTF-16 units: an empty value and a character that needs a surrogate pair are both
  // turned down.
  if (text.size() != 1) return std::nullopt;
  const char16_t c = text.front();
  // Shuts out U+0000 to U+001F and U+007F to U+009F; the no-break space U+00A0 passes.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

pdf::PdfAlign MapNativeParagraphAlign(bool allowJustify, std::optional<std::string_view> justification,
                                      bool rightToLeft) {
  // Word reads "left" and "right" of a right-to-left paragraph as its start
  // and end, like "start" and "end": they swap sides with the direction.
  const pdf::PdfAlign start = rightToLeft ? pdf::PdfAlign::Right : pdf::PdfAlign::Left;
  const pdf::PdfAlign end = rightToLeft ? pdf::PdfAlign::Left : pdf::PdfAlign::Right;
  // From here on only start and end are used: for a right-to-left paragraph "left" ends up as
  // Right and "right" as Left.
  if (!justification) return start;
  if (*justification == "center") return pdf::PdfAlign::Center;
  if (*justification == "right" || *justification == "end") return end;
  static constexpr std::string_view kJustified[] = {"both",       "distribute",    "highKashida",
                                                    "lowKashida", "mediumKashida", "thaiDistribute"};
  if (std::find(std::begin(kJustified), std::end(kJustified), *justification) != std::end(kJustified)) {
    return allowJustify ? pdf::PdfAlign::Justify : start;
  }
  // Reached by "left", "start" and unknown values alike.
  return start;
}

// A w:jc on the paragraph wins whatever its value: "left" over a style with "both" gives "left".
std::optional<std::string> ResolveNativeParagraphJustification(const word::WordParagraph& paragraph) {
  if (auto own =
          ox::Attribute(ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::jc), w::val)) {
    return std::string(*own);
  }
  return GetNativeParagraphStyleDefaults(paragraph).Alignment;
}

void ApplyNativeParagraphJustification(pdf::PdfParagraphStyle& style, const word::WordParagraph& paragraph,
                                       std::optional<std::string_view> justification) {
  // Holds the string that justification views after the look-up, so it has to live until the last
  // comparison.
  std::optional<std::string> own;
  if (!justification) {
    own = ResolveNativeParagraphJustification(paragraph);
    justification = own;
  }
  const bool distribute = justification == "distribute";
  // A justification that is still empty equals neither value and returns here too.
  if (!distribute && justification != "both") return;
  style.SetUseWordJustificationSpacing(true);
  const pugi::xml_node compat =
      ox::FirstChild(word::WordSettings::FindSettings(paragraph.Document()), w::compat);
  if (!ReadNativeOnOff(ox::FirstChild(compat, ox::QName{"w:doNotExpandShiftReturn"})).value_or(false))
    style.SetJustifyLinesEndingInLineBreak(true);
  if (!distribute) return;
  style.SetJustificationMode(pdf::PdfJustificationMode::Distribute);
  // Set again because "distribute" stretches these lines even when w:doNotExpandShiftReturn is on.
  style.SetJustifyLinesEndingInLineBreak(true);
  style.SetJustifyLastLine(true);
}

pdf::PdfAlign ResolveNativeParagraphAlign(const word::WordParagraph& paragraph, bool allowJustify) {
  const NativeParagraphAlignments alignments = ResolveNativeParagraphAlignments(paragraph);
  return allowJustify ? alignments.Text : alignments.Objects;
}

// For "both" in a right-to-left paragraph Text is Justify and Objects is Right. The values are
// filled by position, so their order must follow the struct's fields.
NativeParagraphAlignments ResolveNativeParagraphAlignments(const word::WordParagraph& paragraph) {
  const std::optional<std::string> justification = ResolveNativeParagraphJustification(paragraph);
  const bool rightToLeft = IsNativeParagraphRightToLeft(paragraph);
  return {MapNativeParagraphAlign(true, justification, rightToLeft),
          MapNativeParagraphAlign(false, justification, rightToLeft)};
}

}  // namespace marlune::convert
