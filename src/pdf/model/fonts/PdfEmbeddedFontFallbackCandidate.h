#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/OfficeFontUnicodeRangeSet.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

class PdfCreateOptions;

class PdfEmbeddedFontFallbackCandidate;
using PdfEmbeddedFontFallbackCandidatePtr = std::shared_ptr<const PdfEmbeddedFontFallbackCandidate>;
// Candidates in the order they are tried.
using PdfEmbeddedFontFallbackCandidates = std::vector<PdfEmbeddedFontFallbackCandidatePtr>;

// A stretch of a text in one face of a candidate: its styled face, or the
// regular face where the styled face lacks a character the regular has.
struct PdfStyledFacePiece {
  std::u16string_view Text;
  bool NeedsRegularFace = false;
};

// The face that writes one style, and the styles it must simulate.
struct PdfFallbackSlotFace {
  core::fonts::PdfEmbeddedFontFamily::Bytes Face;
  bool SynthesizeBold = false;
  bool SynthesizeItalic = false;
};

// An installed or caller-given family that writes the characters a run's
// own face lacks. It is registered as a named family under FontName, and
// the runs planned onto it name that family.
class PdfEmbeddedFontFallbackCandidate {
 public:
  using FamilyPtr = std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>;
  using Bytes = core::fonts::PdfEmbeddedFontFamily::Bytes;
  using RangeSet = core::fonts::OfficeFontUnicodeRangeSet;
  // Style bits given at construction.
  static constexpr std::uint8_t kBold = 1;
  static constexpr std::uint8_t kItalic = 2;

  // One TrueType or OpenType font as the family's regular face, named
  // fontName. Checked in this order: missing bytes ArgumentNullError
  // ("trueTypeFont"), missing ranges ("unicodeRanges"), a blank name
  // ArgumentError ("fontName"), empty bytes ArgumentError ("trueTypeFont").
  PdfEmbeddedFontFallbackCandidate(const std::string& fontName, const std::string& sourceFamilyName,
                                   std::uint8_t style, const std::optional<RangeSet>& unicodeRanges,
                                   Bytes trueTypeFont);
  // A family's faces less the styled ones whose programs do not parse;
  // absent ranges serve all of Unicode. A null family is an
  // ArgumentNullError ("fontFamily").
  explicit PdfEmbeddedFontFallbackCandidate(FamilyPtr fontFamily, const std::string& sourceFamilyName = {},
                                            std::uint8_t style = 0,
                                            std::optional<RangeSet> unicodeRanges = std::nullopt);
  // The same candidate under another family name: its source name, ranges,
  // style, identity, companion and coverage tests are the source's.
  PdfEmbeddedFontFallbackCandidate(const PdfEmbeddedFontFallbackCandidate& source,
                                   const std::string& fontName);
  // The same candidate written with a family held already that has the
  // same faces (HasSameFaces), so the fonts are embedded once.
  PdfEmbeddedFontFallbackCandidate(const PdfEmbeddedFontFallbackCandidate& source, FamilyPtr sameFaces);

  const FamilyPtr& Family() const noexcept { return family_; }
  const std::string& FontName() const noexcept { return family_->Name(); }
  // The family the candidate was made for (the font name when none was
  // given), kept by copies under other names.
  const std::string& SourceFamilyName() const noexcept { return sourceFamilyName_; }
  // Absent: all of Unicode.
  const std::optional<RangeSet>& UnicodeRanges() const noexcept { return unicodeRanges_; }
  std::uint8_t Style() const noexcept { return style_; }
  // Made with the candidate and shared by its copies under other names, so
  // that registrations can tell one candidate from another by identity.
  std::shared_ptr<const void> IdentityToken() const noexcept { return shared_; }
  bool IsRegularFaceCompanion() const noexcept { return isCompanion_; }

  // The regular face maps the scalar to a glyph above 0, whatever the ranges.
  bool HasGlyph(char32_t scalar) const { return program_->CoveringGlyph(scalar) > 0; }
  // The scalar lies in the ranges and the regular face has a glyph for it.
  bool Covers(char32_t scalar) const {
    return (!unicodeRanges_ || unicodeRanges_->Contains(scalar)) && HasGlyph(scalar);
  }

  // Bold italic falls back to the bold face, then the italic one; any style
  // falls back to the regular face; what the face is not is simulated.
  PdfFallbackSlotFace GetSlotFace(bool bold, bool italic) const;
  // The text element by element in the style's face, the elements that face
  // lacks in pieces of their own marked as needing the regular face; none
  // when nothing is to split (a companion, no style, a style written with the
  // regular face, a text the styled face has whole).
  std::optional<std::vector<PdfStyledFacePiece>> SplitByStyledFaceCoverage(std::u16string_view text,
                                                                           bool bold, bool italic) const;
  // The regular face alone as a family named "<name> Regular Face", which
  // writes what a styled face lacks with synthetic styles; made once, on
  // first use; null for a family without styled faces and for a companion.
  const PdfEmbeddedFontFallbackCandidatePtr& RegularFaceCompanion() const;

  // Each of the four faces is the same bytes in both, or absent in both.
  bool HasSameFaces(const PdfEmbeddedFontFallbackCandidate& other) const;
  bool HasSameFaces(const core::fonts::PdfEmbeddedFontFamily& family) const;
  // One buffer, or equal contents; two absent faces are the same.
  static bool SameFace(const Bytes& a, const Bytes& b);

 private:
  struct Shared;
  static FamilyPtr SingleFaceFamily(const std::string& fontName, const std::optional<RangeSet>& unicodeRanges,
                                    Bytes trueTypeFont);
  using CoverageTest = core::fonts::PdfEmbeddedFontFamily::CoverageTest;
  const std::optional<CoverageTest>& StyledCoverageTest(bool bold, bool italic) const;

  FamilyPtr family_;
  std::string sourceFamilyName_;
  std::optional<RangeSet> unicodeRanges_;
  std::uint8_t style_ = 0;
  bool isCompanion_ = false;
  std::shared_ptr<const core::fonts::PdfTrueTypeFontProgram> program_;
  std::shared_ptr<Shared> shared_;
};

// The candidates of a fallback set, tried in order: named, each registered
// under its own family name, or bound to standard slots, each written in
// the faces of one standard family. Immutable; copies share the candidates.
class PdfEmbeddedFontFallbackSet {
 public:
  // A missing or empty list, a null entry and two names that differ only in
  // case or surrounding white space are ArgumentErrors.
  explicit PdfEmbeddedFontFallbackSet(PdfEmbeddedFontFallbackCandidates candidates);
  // The slot form: candidate i takes the standard family of fontSlots[i].
  // Besides the candidate checks, a slot above 11 is an
  // ArgumentOutOfRangeError ("font"); a count that differs from the
  // candidates' and two slots of one family are ArgumentErrors ("fontSlots").
  PdfEmbeddedFontFallbackSet(PdfEmbeddedFontFallbackCandidates candidates, const std::vector<int>& fontSlots);

  const PdfEmbeddedFontFallbackCandidates& Candidates() const noexcept { return candidates_; }
  bool IsNamed() const noexcept { return fontSlots_.empty(); }
  // Named form: each candidate's font name trimmed, in candidate order.
  const std::vector<std::string>& FontNames() const noexcept { return fontNames_; }
  // Slot form: each candidate's standard family (0, 4 or 8), in candidate order.
  const std::vector<int>& FontSlots() const noexcept { return fontSlots_; }

  // A set of the same form over the same (shared) candidates and slots.
  PdfEmbeddedFontFallbackSet Clone() const { return *this; }
  // Named form: each candidate's family registered as a named family with
  // its fallback plan; slot form: each candidate as the fallback family of
  // its slot's family.
  void RegisterFonts(PdfCreateOptions& options) const;
  // Slot form only (else an InvalidOperationError): as RegisterFonts, but a
  // slot family the options already embed a font in keeps it.
  void RegisterUnoccupiedFontSlots(PdfCreateOptions& options) const;
  // Candidate i as the fallback family of the family of slots[i], for each
  // entry; an index outside the candidates is an ArgumentError
  // ("fontSlots"), a slot above 11 an ArgumentOutOfRangeError ("font").
  void RegisterFonts(PdfCreateOptions& options, const std::map<std::size_t, PdfStandardFont>& slots) const;

 private:
  PdfEmbeddedFontFallbackCandidates candidates_;
  std::vector<std::string> fontNames_;
  std::vector<int> fontSlots_;
};

}  // namespace marlune::pdf
