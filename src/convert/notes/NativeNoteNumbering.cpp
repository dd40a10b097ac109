/*
 * Gives notes their numbers and labels in the order they are added, with separate counters for
 * footnotes and endnotes. BeginSection reads the format, start and restart settings; Add then
 * takes the next number, formats it and files the label under an ordinal counted across both
 * kinds. Readers go from key to ordinal to label. Warnings also pass through here to the export
 * options, those sent by Warn at most once per flag. A snapshot numbers one section without moving
 * the original's counters.
 */
#include "convert/notes/NativeNoteNumbering.h"

#include <limits>
#include <utility>

#include "convert/NativeExportWarnings.h"
#include "core/Errors.h"
#include "core/office/OfficeNumberFormatter.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kNumFmt{"w:numFmt"};
constexpr ox::QName kNumStart{"w:numStart"};
constexpr ox::QName kNumRestart{"w:numRestart"};
constexpr const char* kLabelLimitMessage =
    "The document's note labels exceed the cumulative character limit.";

std::optional<std::string> ReadValue(pugi::xml_node properties, ox::QName name) {
  const std::optional<std::string_view> value = ox::Attribute(ox::FirstChild(properties, name), w::val);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The section's value, else the settings' value.
std::optional<std::string> ReadValue(pugi::xml_node section, pugi::xml_node settings, ox::QName name) {
  // The fallback works property by property: a section that sets just numFmt still takes
  // numRestart from the settings.
  if (std::optional<std::string> own = ReadValue(section, name)) return own;
  return ReadValue(settings, name);
}

// An unsigned 16-bit start; other text counts as absent.
std::optional<std::int32_t> ReadStart(pugi::xml_node properties) {
  const std::optional<std::int64_t> value =
      ox::ReadLenientInteger(ox::FirstChild(properties, kNumStart), w::val);
  // 65535 is kept; -1 and 65536 count as absent, so BeginSection goes on to the settings and then
  // to 1.
  if (!value || *value < 0 || *value > 65'535) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<core::OfficeNumberStyle> LabelStyle(const std::string& format) {
  using core::OfficeNumberStyle;
  if (format == "decimal") return OfficeNumberStyle::Decimal;
  if (format == "lowerRoman") return OfficeNumberStyle::LowerRoman;
  if (format == "upperRoman") return OfficeNumberStyle::UpperRoman;
  if (format == "lowerLetter") return OfficeNumberStyle::LowerRepeatedLetter;
  if (format == "upperLetter") return OfficeNumberStyle::UpperRepeatedLetter;
  return std::nullopt;
}

}  // namespace

NativeNoteNumbering::NativeNoteNumbering(word::WordDocument& document, WordPdfExportOptions* warnings)
    : settings_(word::WordSettings::FindSettings(document)),
      warnings_(warnings),
      endnotesAtDocumentEnd_(document.DocumentEndnotePosition() == "docEnd") {}

NativeNoteNumbering NativeNoteNumbering::CreateRunningReferenceSnapshot(
    const word::WordSection& section) const {
  // The copy keeps the notes numbered so far, so their labels can still be looked up. Clearing
  // kinds_ makes BeginSection read the section's start afresh instead of going on from the copied
  // count, and without warnings_ the snapshot reports nothing.
  NativeNoteNumbering snapshot(*this);
  snapshot.warnings_ = nullptr;
  snapshot.kinds_ = {};
  snapshot.pageRestartReported_ = false;
  snapshot.placementFallbackReported_ = false;
  snapshot.separatorMarkReported_ = false;
  snapshot.separatorDecorationReported_ = false;
  snapshot.BeginSection(section);
  return snapshot;
}

void NativeNoteNumbering::BeginSection(const word::WordSection& section) {
  const pugi::xml_node properties = section.SectionProperties();
  const std::array<ox::QName, 2> names{w::footnotePr, w::endnotePr};
  // Index 0 is footnotes and 1 is endnotes, matching the values of NativeNoteKind by which Add
  // picks its state.
  for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
    const pugi::xml_node own = ox::FirstChild(properties, names[kind]);
    const pugi::xml_node settings = ox::FirstChild(settings_, names[kind]);
    KindState& state = kinds_[kind];
    state.format = ReadValue(own, settings, kNumFmt).value_or(kind == 0 ? "decimal" : "lowerRoman");
    const std::optional<std::string> restart = ReadValue(own, settings, kNumRestart);
    // A start takes effect until the first note of its kind is numbered, and after that only with
    // eachSect. If footnotes 1 to 3 exist, a next section with numStart 10 goes on at 4, but
    // begins at 10 when it restarts.
    if (!state.numbered || restart == "eachSect") {
      std::optional<std::int32_t> start = ReadStart(own);
      if (!start) start = ReadStart(settings);
      state.next = start.value_or(1);
    }
    state.restartEachPage = restart == "eachPage";
  }
}

const std::u16string& NativeNoteNumbering::Add(NativeNoteKind kind, const NativeNoteKey& key) {
  if (ordinals_.contains(key)) throw core::InvalidOperationError("The note is numbered already.");
  KindState& state = kinds_[static_cast<std::size_t>(kind)];
  const std::int32_t number = state.next.value_or(1);
  // Tested before the increment below, which would overflow a signed 32-bit value.
  if (number == std::numeric_limits<std::int32_t>::max())
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  state.next = number + 1;
  state.numbered = true;

  std::optional<core::OfficeNumberStyle> style = LabelStyle(state.format);
  if (!style) {
    // This does not go through Warn, so each note with such a format adds the warning again.
    if (warnings_ != nullptr)
      AddNativeExportWarning(*warnings_, "native-note-number-format-unsupported",
                             kind == NativeNoteKind::Footnote ? "footnote" : "endnote",
                             "The note numbering format is outside the supported decimal, Roman and letter "
                             "formats; a decimal label was used.");
    style = core::OfficeNumberStyle::Decimal;
  }
  if (state.restartEachPage)
    Warn(pageRestartReported_, "native-note-page-restart-approximated", "notes",
         "Page-based note numbering restart is not applied; note labels continue through the section.");

  // Zero has no Roman numeral or letter: with lowerRoman the label is empty, with decimal it is
  // "0". An empty label is valid and is stored like others.
  std::u16string label = number == 0 ? (*style == core::OfficeNumberStyle::Decimal ? u"0" : u"")
                                     : core::OfficeNumberFormatter::Format(number, *style);
  // Tested before the maps and the total change, so labelCharacters_ stays within the limit and
  // the subtraction cannot go negative.
  if (label.size() > static_cast<std::size_t>(kLabelCharacterLimit - labelCharacters_))
    throw core::InvalidDataError(kLabelLimitMessage);
  // Ordinals run from 1 over both kinds: after two footnotes the first endnote has ordinal 3,
  // though its label may be "i".
  const auto ordinal = static_cast<std::int32_t>(ordinals_.size()) + 1;
  labelCharacters_ += static_cast<std::int32_t>(label.size());
  ordinals_.emplace(key, ordinal);
  return labels_.emplace(ordinal, std::move(label)).first->second;
}

std::optional<std::int32_t> NativeNoteNumbering::Ordinal(const NativeNoteKey& key) const {
  const auto it = ordinals_.find(key);
  return it == ordinals_.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
}

const std::u16string* NativeNoteNumbering::Label(std::int32_t ordinal) const {
  const auto it = labels_.find(ordinal);
  return it == labels_.end() ? nullptr : &it->second;
}

void NativeNoteNumbering::ReportSeparatorMarkOmission() {
  Warn(separatorMarkReported_, "native-footnote-separator-mark-omitted", "footnote separator",
       "The separator paragraph and its spacing are retained, but its rule mark is not painted because the "
       "selected font does not provide usable strike-band metrics.");
}

void NativeNoteNumbering::ReportSeparatorDecorationOmission(const std::string& detail) {
  // The flag does not depend on the detail, so a second omission with another detail is not sent.
  Warn(separatorDecorationReported_, "native-footnote-separator-decoration-omitted", "footnote separator",
       "The separator rule is retained, but an additional authored decoration is not painted. " + detail);
}

void NativeNoteNumbering::ReportPlacementFallback(const std::optional<std::string>& detail) {
  std::string message =
      "This footnote profile is placed in document flow after its section. Supported paragraph formatting is "
      "retained; page placement is approximated, and unsupported content is reported separately.";
  if (detail) message += " " + *detail;
  Warn(placementFallbackReported_, "native-footnote-placement-approximated", "footnotes", std::move(message));
}

void NativeNoteNumbering::Warn(bool& reported, const char* code, const char* source, std::string message) {
  // Each caller brings its own flag, so one warning does not silence another.
  if (warnings_ == nullptr || reported) return;
  reported = true;
  AddNativeExportWarning(*warnings_, code, source, std::move(message));
}

}  // namespace marlune::convert
