/*
 * Picks the font that writes each text run and, where that font lacks characters, replaces the run
 * with pieces in fallback fonts. NormalizeFallbackRuns is the outer pass: it settles bold and
 * italic, counts layout controls, then asks ResolveRunFallbackExpansion about the runs in order.
 * That step tests coverage through SelectFont and CanWriteWith, then either cuts the run where
 * coverage changes or plans its whole text over a fallback set. The options object is the shared
 * state: planning registers fonts and marks slots in it, so the slots open to a later run depend
 * on the runs before it.
 */
#include "pdf/layout/text/FontSelection.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/OfficeTextLigatures.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr const char* kCoverageSource = "PDF text fallback";

bool IsHighSurrogate(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// A face counts as bold when the bold mapping returns it unchanged, and likewise for italic; a
// face that the bold-italic mapping returns unchanged sets both. Both outputs are overwritten
// whatever they held, which ApplyInheritedRunFontStyle relies on when it passes in the default
// face's flags.
bool StandardFlags(PdfStandardFont face, bool& bold, bool& italic) {
  bold = face == PdfWriter::ChooseBold(face) || face == PdfWriter::ChooseBoldItalic(face);
  italic = face == PdfWriter::ChooseItalic(face) || face == PdfWriter::ChooseBoldItalic(face);
  return bold || italic;
}

// Whether one of the four text units from `units` is at or below '\r', the
// highest layout control: one test passes four ordinary characters. The
// borrow test is exact for whether any unit is below 14.
bool HasControlCandidate(const char16_t* units) noexcept {
  // Multiplying this by a 16-bit value copies that value into all four lanes, and shifting it left
  // by 15 selects the top bit of each lane.
  constexpr std::uint64_t kLanes = 0x0001000100010001ULL;
  std::uint64_t word;
  // The copy avoids an unaligned or aliasing read. Byte order does not matter, since the four
  // lanes are tested alike.
  std::memcpy(&word, units, sizeof word);
  // A tab lane gives 0x0009 - 0x000E, which borrows and sets its top bit; 'A' gives 0x0041 -
  // 0x000E = 0x0033 and does not. Units from 0x8000 up may keep their top bit after the
  // subtraction, so ~word masks them out. A borrow can spill into the lane above, but only when a
  // lower lane already held a hit, so the combined answer stays right.
  return ((word - kLanes * (u'\r' + 1)) & ~word & (kLanes << 15)) != 0;
}

core::text::PdfTextShapingMode ShapingModeOf(const PdfCreateOptions* options) {
  return options ? options->TextShapingMode() : core::text::PdfTextShapingMode::ScalarMapping;
}

}  // namespace

std::optional<core::fonts::PdfNamedFontFace> NamedFaceForRun(const PdfTextRun& run,
                                                             PdfCreateOptions* options) {
  if (!options || !run.FontFamily()) return std::nullopt;
  // The run names a family list ("\"Carlito\"", "A, B"): the face is the
  // registered family it resolves to.
  return options->TryResolveNamedFontFace(*run.FontFamily(), run.Bold(), run.Italic());
}

PdfStandardFont ResolveFontForRun(const PdfTextRun& run, PdfStandardFont defaultFace) {
  // Only the run's own face is reduced to its family, so its weight and slant come from the run's
  // flags alone. The default face is used as given: a bold default stays bold for a run without
  // flags.
  const PdfStandardFont base =
      run.StandardFont() ? PdfWriter::ChooseNormal(*run.StandardFont()) : defaultFace;
  if (run.Bold() && run.Italic()) return PdfWriter::ChooseBoldItalic(base);
  if (run.Bold()) return PdfWriter::ChooseBold(base);
  if (run.Italic()) return PdfWriter::ChooseItalic(base);
  return base;
}

bool IsLayoutControlRun(const PdfTextRun& run) {
  // The whole text is compared, so two tabs, a lone carriage return or a CR LF pair do not count.
  return run.Text() == u"\t" || run.Text() == u"\n";
}

std::optional<FontCoverage> CreateSelectedManagedCoverageOptions(PdfCreateOptions& options,
                                                                 const PdfTextRun& run, bool enabled) {
  if (!enabled) return std::nullopt;
  // The result holds references to the run and the options, so it must not outlive either of them.
  return FontCoverage{run, options};
}

// Tries whole-text shaping first when the settings ask for it, and otherwise walks the text scalar
// by scalar until one has no glyph. Empty text, or text of zero-width spaces alone, counts as
// written.
bool CanWriteWithEmbeddedFont(std::u16string_view text, core::fonts::PdfTrueTypeFontProgram& program,
                              core::text::PdfTextShapingMode shapingMode, const FontCoverage* coverage) {
  // Declared out here because the stripped view may point into it and is read until the method
  // returns.
  std::u16string storage;
  const std::u16string_view stripped = WithoutZeroWidthSpaces(text, storage);
  // A base letter and its marks may be one precomposed glyph of the font:
  // only shaping the text whole tells. The settings are built only for
  // text that holds such characters.
  if (coverage != nullptr && shapingMode == core::text::PdfTextShapingMode::OpenTypeShaping &&
      core::fonts::PdfExternalTextShaper::RequiresCompleteDefaultLatinShaping(stripped)) {
    const core::fonts::PdfTextShapingOptions shaping = PdfTextDiagnostics::ForEncodingDiagnostics(
        coverage->Options, &coverage->Run, kCoverageSource, program.FontName());
    // An empty analysis means shaping reported nothing, so the text can be written. When there is
    // no analysis at all, the scalar walk below decides instead.
    if (const auto analysis = PdfTextDiagnostics::AnalyzeCompleteRun(stripped, program, shaping, true,
                                                                     std::nullopt, kCoverageSource))
      return analysis->empty();
  }
  const bool ligatures = shapingMode == core::text::PdfTextShapingMode::ScalarMappingWithLatinLigatures;
  for (std::size_t i = 0; i < stripped.size();) {
    if (ligatures) {
      // Ligatures are tried before single letters, so a font holding the joined form passes even
      // if it lacks a letter of it. A match of length 3 at index 1 moves the scan to index 4; a
      // length of 0 falls through to the scalar test.
      if (const std::size_t length = core::text::CoveredLatinLigatureLength(
              stripped, i, [&program](char32_t form) { return program.CoveringGlyph(form) > 0; })) {
        i += length;
        continue;
      }
    }
    char32_t scalar = stripped[i];
    std::size_t length = 1;
    if (IsHighSurrogate(stripped[i]) && i + 1 < stripped.size() && IsLowSurrogate(stripped[i + 1])) {
      // For the pair D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired
      // surrogate keeps its own value and a length of 1, and is looked up like any other scalar.
      scalar = 0x10000 + ((scalar - 0xD800) << 10) + (stripped[i + 1] - 0xDC00);
      length = 2;
    }
    i += length;
    // This has to come before the range test below, which would otherwise refuse all three.
    if (scalar == u'\t' || scalar == u'\n' || scalar == u'\r') continue;
    if (scalar < 0x20 || scalar == 0x7F) return false;
    // Glyph 0 is the missing-glyph shape in TrueType fonts, so it counts as not covered.
    if (program.CoveringGlyph(scalar) <= 0) return false;
  }
  return true;
}

PdfTextRunPtr CreateStyledTextRun(const std::u16string& text, const PdfTextRun& source,
                                  const std::optional<std::u16string>& family,
                                  std::optional<PdfStandardFont> face) {
  PdfTextRun::Parameters p;
  p.text = text;
  p.bold = source.Bold();
  p.italic = source.Italic();
  p.underlineStyle = source.UnderlineStyle();
  p.strikeStyle = source.StrikeStyle();
  p.color = source.Color();
  p.backgroundColor = source.BackgroundColor();
  p.decorationColor = source.DecorationColor();
  p.fontSize = source.FontSize();
  p.baseline = source.Baseline();
  p.fontFamily = source.FontFamily() ? source.FontFamily() : family;
  p.standardFont = face;
  // The link contents travel only together with a target: a source that has contents but neither a
  // URI nor a destination name passes none of them on.
  if (!core::text::IsBlank(text) && (source.LinkUri() || source.LinkDestinationName())) {
    p.linkUri = source.LinkUri();
    p.linkDestinationName = source.LinkDestinationName();
    p.linkContents = source.LinkContents();
  }
  return PdfTextRun::Create(std::move(p))
      ->WithHorizontalTextScaling(source.HorizontalTextScaling())
      ->WithCharacterSpacing(source.CharacterSpacing())
      ->WithPaintedGlyphPreservation(source.PreservePaintedGlyphs())
      ->WithLineBoxFlags(source.ContributesLineBoxDescent(), source.IsLineBoxStrut())
      ->WithFeatureSettings(source.FeatureSettings())
      ->WithHorizontalOffset(source.HorizontalOffset())
      ->WithTextDirection(source.TextDirection());
}

bool CanWriteTextWithSelectedFont(std::u16string_view text, PdfStandardFont face, const PdfTextRun& run,
                                  PdfCreateOptions* options) {
  if (options)
    if (const auto program = options->TryGetEmbeddedStandardFontProgram(face)) {
      // Coverage settings exist only when the caller owns the face's family. For other embedded
      // programs the null pointer turns off whole-text shaping, and scalars are checked one at a
      // time.
      const auto coverage = CreateSelectedManagedCoverageOptions(
          *options, run, options->HasCallerOwnedEmbeddedFontFamily(face));
      return CanWriteWithEmbeddedFont(text, *program, ShapingModeOf(options),
                                      coverage ? &*coverage : nullptr);
    }
  std::u16string storage;
  return core::text::PdfWinAnsiEncoding::CanEncode(WithoutZeroWidthSpaces(text, storage),
                                                   core::CancellationToken());
}

namespace {

// The font a run is written in: its named family's program when the options
// hold one, else its standard face.
struct SelectedFont {
  PdfCreateOptions::TrueTypeProgramPtr Program;
  // Read only when Program is null. Beside a program, SelectFont stores the plain default face
  // here, without the run's bold or italic.
  PdfStandardFont Face;
};

SelectedFont SelectFont(const PdfTextRun& run, PdfStandardFont defaultFace, PdfCreateOptions* options) {
  // Two lookups must succeed: the family has to resolve to a face, and the options have to hold a
  // program for it. If either fails, the run drops to its standard face.
  if (const auto face = NamedFaceForRun(run, options))
    if (auto program = options->TryGetNamedFontProgram(*face)) return {std::move(program), defaultFace};
  return {nullptr, ResolveFontForRun(run, defaultFace)};
}

// A named family the options resolve a run to is always the caller's own
// choice (no rendering profile owns one), so its coverage is shaped.
bool CanWriteWith(std::u16string_view text, const SelectedFont& font, const PdfTextRun& run,
                  PdfCreateOptions* options) {
  if (font.Program) {
    // Both dereferences rest on SelectFont: a program is set only when options are present, and
    // passing true makes the coverage settings exist.
    const auto coverage = CreateSelectedManagedCoverageOptions(*options, run, true);
    return CanWriteWithEmbeddedFont(text, *font.Program, ShapingModeOf(options), &*coverage);
  }
  return CanWriteTextWithSelectedFont(text, font.Face, run, options);
}

// Reports whether the font writes the element at the index and stores how many units it spans. The
// index must lie inside the text. The length is at least 1 on each path, which is what lets the
// scanning loop in TryPlanFallbackRunsPreservingSelectedFont advance and end.
bool CoveredLength(std::u16string_view text, std::size_t index, const SelectedFont& font,
                   const PdfTextRun& run, PdfCreateOptions* options, std::size_t& length) {
  if (text[index] == kZeroWidthSpace) {
    length = 1;
    return true;
  }
  // Whole elements are tested rather than single scalars, so a base letter and its combining marks
  // are not divided between two fonts.
  std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, index);
  // Falls back to one code unit, since a length of 0 would stall a caller that steps by it.
  if (element.empty()) element = text.substr(index, 1);
  length = element.size();
  return CanWriteWith(element, font, run, options);
}

}  // namespace

bool CanWriteRunWithSelectedFont(const PdfTextRun& run, PdfStandardFont defaultFace,
                                 PdfCreateOptions* options) {
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(run.Text(), storage);
  // Text of zero-width spaces alone is empty here and needs no glyph. A lone tab or line feed is
  // settled now because the WinAnsi path would otherwise be asked to encode the control itself.
  if (text.empty() || IsLayoutControlRun(run)) return true;
  return CanWriteWith(text, SelectFont(run, defaultFace, options), run, options);
}

bool TryGetSelectedFontCoveredFallbackTextLength(std::u16string_view text, std::size_t index,
                                                 PdfCreateOptions* options, PdfStandardFont defaultFace,
                                                 const PdfTextRun& run, std::size_t& length) {
  // Selects the font anew on each call. A loop over one run does better to select once and call
  // CoveredLength, as TryPlanFallbackRunsPreservingSelectedFont does.
  return CoveredLength(text, index, SelectFont(run, defaultFace, options), run, options, length);
}

namespace {

// The families of the default, header and footer fonts: the document's own.
PdfCreateOptions::FontSlotSet CreateReservedDocumentFontSlots(PdfCreateOptions* options) {
  if (!options) return {};
  // Slots are compared by each family's normal face, so these must be reduced as well: a bold
  // default font then reserves its whole family.
  return {PdfWriter::ChooseNormal(options->DefaultFont()), PdfWriter::ChooseNormal(options->HeaderFont()),
          PdfWriter::ChooseNormal(options->FooterFont())};
}

bool FontFamilySlotIsEmptyOrCandidate(PdfStandardFont slot, const PdfEmbeddedFontFallbackCandidate& candidate,
                                      PdfCreateOptions* options) {
  if (!options) return true;
  // Checked before the fallback slots, so a family the caller owns is refused even to a candidate
  // registered in it.
  if (options->HasCallerOwnedEmbeddedFontFamily(slot)) return false;
  // Any other font in the family is a fallback's, since the caller owns
  // the rest; only this candidate's own registration may stay.
  return !options->FallbackFontSlots().contains(PdfWriter::ChooseNormal(slot)) ||
         options->IsRegisteredFallbackFontFamily(slot, candidate);
}

}  // namespace

// Only reads the options; registering fonts in the chosen slots is left to the caller. For
// example, with Helvetica selected, the other families free and two used candidates that both
// prefer TimesRoman, the first gets TimesRoman and the second Courier. A third candidate would
// find nothing, and the whole result would be none.
std::optional<std::map<std::size_t, PdfStandardFont>> TryResolveFallbackFontSlots(
    const PdfEmbeddedFontFallbackSet& fallbacks, const PdfTextFallbackPlan& plan, PdfCreateOptions* options,
    PdfStandardFont selectedFace) {
  const PdfStandardFont selected = PdfWriter::ChooseNormal(selectedFace);
  const PdfCreateOptions::FontSlotSet reserved = CreateReservedDocumentFontSlots(options);
  // The ordered set drops repeated candidates and yields ascending indices, so the lower candidate
  // index chooses its slot first.
  std::set<std::size_t> used;
  // Segments whose index lies past the candidate list ask for no slot and are passed over.
  for (const PdfTextFallbackSegment& segment : plan.Segments())
    if (segment.CandidateIndex < fallbacks.Candidates().size()) used.insert(segment.CandidateIndex);
  std::map<std::size_t, PdfStandardFont> slots;
  PdfCreateOptions::FontSlotSet taken;
  for (const std::size_t index : used) {
    const PdfEmbeddedFontFallbackCandidate& candidate = *fallbacks.Candidates()[index];
    // Slots and candidates are parallel lists: one index addresses both.
    const auto preferred = static_cast<PdfStandardFont>(fallbacks.FontSlots()[index]);
    std::optional<PdfStandardFont> chosen;
    for (const PdfStandardFont slot :
         {preferred, PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman, PdfStandardFont::Courier}) {
      if (slot != selected && !taken.contains(slot) && !reserved.contains(slot) &&
          FontFamilySlotIsEmptyOrCandidate(slot, candidate, options)) {
        chosen = slot;
        break;
      }
    }
    // One candidate without a slot fails the whole plan, because its part of the text would have
    // no font.
    if (!chosen) return std::nullopt;
    slots.emplace(index, *chosen);
    taken.insert(*chosen);
  }
  return slots;
}

// Gives all or nothing: either the whole text comes back as runs, or the list is empty and the
// result is false. Whatever the list held before is dropped.
bool TryPlanFallbackTextRuns(const PdfEmbeddedFontFallbackSet& fallbacks, std::u16string_view text,
                             PdfStandardFont selectedFace, const PdfTextRun& source,
                             PdfCreateOptions& options, std::vector<PdfTextRunPtr>& runs) {
  runs.clear();
  const PdfTextFallbackPlan plan = PlanEmbeddedFontFallbackText(
      text, fallbacks.Candidates(), options.TextShapingMode(), "PDF text fallback");
  if (!plan.IsComplete()) return false;
  if (fallbacks.IsNamed()) {
    for (const PdfTextRunPtr& planned : plan.ToNamedFallbackTextRuns(source)) {
      // One planned run may resolve to several, so the results are appended as a range.
      std::vector<PdfTextRunPtr> resolved = options.ResolvePlannedNamedFallbackRuns(*planned);
      runs.insert(runs.end(), resolved.begin(), resolved.end());
    }
    return true;
  }
  const auto slots = TryResolveFallbackFontSlots(fallbacks, plan, &options, selectedFace);
  if (!slots) return false;
  // Registration waits until each used candidate has a slot, so a plan that fails for want of one
  // registers nothing.
  fallbacks.RegisterFonts(options, *slots);
  for (const auto& entry : *slots) options.MarkEmbeddedFallbackFontFamilySlotUsed(entry.second);
  for (const PdfTextRunPtr& planned : plan.ToTextRuns(*slots, source)) {
    runs.push_back(options.ResolvePlannedNamedFallbackRun(*planned));
    // A piece for a regular-face companion that could not be registered.
    if (runs.back()->FallbackCandidate()) {
      // Drops the pieces already added, so the caller does not receive the front part of a text
      // whose rest has no font.
      runs.clear();
      return false;
    }
  }
  return true;
}

// Walks the text once and cuts it into stretches of equal coverage. With two letters the face
// writes, two ideographs it lacks and one more letter, the cuts fall at 0-2, 2-4 and 4-5; the
// middle piece goes to the fallbacks and the others stay in the run's face.
bool TryPlanFallbackRunsPreservingSelectedFont(const PdfTextRun& run, PdfStandardFont defaultFace,
                                               const PdfEmbeddedFontFallbackSet& fallbacks,
                                               PdfCreateOptions& options, std::vector<PdfTextRunPtr>& runs) {
  runs.clear();
  const std::u16string& text = run.Text();
  const SelectedFont font = SelectFont(run, defaultFace, &options);
  // Slot planning needs a standard face to keep fallbacks out of, even when the run is written in
  // a named family, so this is resolved apart from the font used for the coverage test.
  const PdfStandardFont face = ResolveFontForRun(run, defaultFace);
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c == u'\t') {
      runs.push_back(PdfTextRun::Tab(run.TabLeader(), run.TabAlignment()));
      ++i;
      continue;
    }
    if (c == u'\n' || c == u'\r') {
      runs.push_back(PdfTextRun::LineBreak());
      // CR LF moves on by two and gives one break, while LF CR gives two, since only a feed
      // directly after a return is absorbed.
      i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
      continue;
    }
    std::size_t length = 0;
    const bool covered = CoveredLength(text, i, font, run, &options, length);
    std::size_t end = i + length;
    while (end < text.size() && text[end] != u'\t' && text[end] != u'\n' && text[end] != u'\r') {
      std::size_t next = 0;
      // A zero-width space counts as covered, so it ends an unwritten piece and starts a covered
      // one.
      if (CoveredLength(text, end, font, run, &options, next) != covered) break;
      end += next;
    }
    const std::u16string piece = text.substr(i, end - i);
    if (covered) {
      runs.push_back(run.WithText(piece));
    } else {
      std::vector<PdfTextRunPtr> planned;
      // Pieces are planned one after another against the same options, so slots registered for one
      // piece are already in place when the next is planned.
      if (!TryPlanFallbackTextRuns(fallbacks, piece, face, run, options, planned)) {
        runs.clear();
        return false;
      }
      runs.insert(runs.end(), planned.begin(), planned.end());
    }
    i = end;
  }
  KeepHorizontalOffsetOnFirstGeneratedRun(runs);
  return true;
}

// Tries the sources in a fixed order: a candidate planned earlier, the caller's preferred family,
// the profile set for the run's family, then the declared or embedded fallbacks. None means that
// the caller keeps the run as it is.
std::optional<std::vector<PdfTextRunPtr>> ResolveRunFallbackExpansion(const PdfTextRun& run,
                                                                      PdfStandardFont defaultFace,
                                                                      PdfCreateOptions* options) {
  if (run.InlineElement() || !options) return std::nullopt;
  // A run planned for a fallback candidate is written in the candidate's
  // family, whatever the selected font could write.
  if (run.FallbackCandidate()) {
    std::vector<PdfTextRunPtr> planned = options->ResolvePlannedNamedFallbackRuns(run);
    // A single result that is the very same object means the options had nothing to replace, so
    // the run goes on through the ordinary checks. The test compares identity, not text.
    if (planned.size() != 1 || planned.front().get() != &run) return planned;
  }
  const std::string family = run.FontFamily() ? core::text::Utf16ToUtf8(*run.FontFamily()) : std::string();
  const bool preferSelected = !family.empty() && options->ShouldPreferSelectedCallerFamily(family);
  std::optional<bool> writable;
  // The check may shape the whole text and is needed at two points below, so it runs on first use
  // and its answer is kept for the rest of the call.
  const auto canWrite = [&] {
    if (!writable) writable = CanWriteRunWithSelectedFont(run, defaultFace, options);
    return *writable;
  };
  // Only a preferred family can end the search here. For any other family with profile fallbacks,
  // the profile is tried first even if the run's font could write the text.
  if (preferSelected && canWrite()) return std::nullopt;
  std::vector<PdfTextRunPtr> runs;
  if (!family.empty()) {
    if (const auto profile =
            options->TryGetEffectiveRenderingProfileFallbacks(family, run.Bold(), run.Italic())) {
      if (preferSelected &&
          TryPlanFallbackRunsPreservingSelectedFont(run, defaultFace, *profile, *options, runs))
        return runs;
      // Here the whole text goes to the profile, including parts the run's face could write. The
      // runs list can be reused because a failed attempt leaves it empty.
      if (TryPlanFallbackTextRuns(*profile, run.Text(), ResolveFontForRun(run, defaultFace), run, *options,
                                  runs))
        return runs;
    }
  }
  // Without fallbacks the run stays whatever it holds, so its text is not
  // walked at all.
  const std::optional<PdfEmbeddedFontFallbackSet> declared =
      options->GetEffectiveRenderingProfileDeclaredFallbacks(run.Bold(), run.Italic());
  // Declared fallbacks win over the embedded set. The pointer may refer to the local optional
  // above, so it must not leave this method.
  const PdfEmbeddedFontFallbackSet* fallbacks = declared ? &*declared : options->EmbeddedFontFallbacks();
  if (!fallbacks) return std::nullopt;
  if (canWrite()) return std::nullopt;
  // The first attempt keeps the run's face where it can write. If one piece cannot be planned, the
  // second hands the entire text to the fallbacks.
  if (TryPlanFallbackRunsPreservingSelectedFont(run, defaultFace, *fallbacks, *options, runs)) return runs;
  if (TryPlanFallbackTextRuns(*fallbacks, run.Text(), ResolveFontForRun(run, defaultFace), run, *options,
                              runs))
    return runs;
  // Nothing installed writes it: the text encoding refuses what it cannot carry.
  return std::nullopt;
}

// Must run before fonts are resolved: ResolveFontForRun reduces a run's own face to its family, so
// a run in a bold standard face without the bold flag would lose its weight. The caller's list is
// left alone, as only the copied pointers are replaced.
std::vector<PdfTextRunPtr> ApplyInheritedRunFontStyle(const std::vector<PdfTextRunPtr>& runs,
                                                      PdfStandardFont defaultFace) {
  bool defaultBold = false;
  bool defaultItalic = false;
  StandardFlags(defaultFace, defaultBold, defaultItalic);
  std::vector<PdfTextRunPtr> result = runs;
  for (PdfTextRunPtr& run : result) {
    bool bold = defaultBold;
    bool italic = defaultItalic;
    // A run's own face overrides both flags together: a regular face under a bold default inherits
    // neither bold nor italic.
    if (run->StandardFont()) StandardFlags(*run->StandardFont(), bold, italic);
    run = run->WithInheritedFontStyle(bold, italic);
  }
  return result;
}

std::vector<PdfTextRunPtr> NormalizeFallbackRuns(const std::vector<PdfTextRunPtr>& runs,
                                                 PdfStandardFont defaultFace, PdfCreateOptions* options) {
  // All runs are checked up front because the steps below dereference them without a test.
  for (const PdfTextRunPtr& run : runs)
    if (!run) throw core::ArgumentNullError("runs", "Parameter 'runs' cannot be null.");
  std::vector<PdfTextRunPtr> styled = ApplyInheritedRunFontStyle(runs, defaultFace);

  // The count covers all runs together and finishes before any fallback is planned, so text over
  // the limit is refused before fonts are registered for it.
  int controls = 0;
  for (const PdfTextRunPtr& run : styled) {
    // An inline element is laid out as one box: the text it keeps from
    // its source run is never broken at its controls.
    if (run->InlineElement()) continue;
    const std::u16string& text = run->Text();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
      // Almost every character is above the controls: four pass at a time.
      while (i + 4 <= size && !HasControlCandidate(text.data() + i)) i += 4;
      // Skipping by fours can land exactly on the end, where reading text[i] below would be wrong.
      if (i == size) break;
      const char16_t c = text[i];
      if (c > u'\r') continue;
      // The group test also stops at other low characters, such as a vertical tab, which do not
      // count as layout controls.
      if (c != u'\t' && c != u'\n' && c != u'\r') continue;
      // The pair was counted at its CR, so "\r\n\n" counts as 2. The look back stays within one
      // run: a CR ending one run and an LF starting the next count separately.
      if (c == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
      // Tested before the increment, so exactly 100,000 controls pass and the next one throws.
      if (controls == kMaxLayoutControls)
        throw core::InvalidDataError("PDF text exceeds the 100,000-layout-control limit.");
      ++controls;
    }
  }
  // Stays empty until a run is first replaced, so a list that needs no fallback is returned
  // without building a second one.
  std::optional<std::vector<PdfTextRunPtr>> expanded;
  for (std::size_t i = 0; i < styled.size(); ++i) {
    const PdfTextRunPtr& run = styled[i];
    if (auto expansion = ResolveRunFallbackExpansion(*run, defaultFace, options)) {
      // Copies the runs already passed over: if the first replacement is at index 2, runs 0 and 1
      // go in first and the order is kept.
      if (!expanded) expanded.emplace(styled.begin(), styled.begin() + static_cast<std::ptrdiff_t>(i));
      expanded->insert(expanded->end(), expansion->begin(), expansion->end());
      continue;
    }
    // A named family's face must be valid before its run is laid out; text
    // in a standard face claims that face's fallback slot for the document.
    if (options && !run->InlineElement() && !run->Text().empty() && !NamedFaceForRun(*run, options))
      options->MarkEmbeddedFallbackFontFamilySlotUsed(ResolveFontForRun(*run, defaultFace));
    if (expanded) expanded->push_back(run);
  }
  // The vector sits inside the optional, so it needs an explicit move to avoid a copy; the plain
  // local below is moved without one.
  if (expanded) return std::move(*expanded);
  return styled;
}

}  // namespace marlune::pdf
