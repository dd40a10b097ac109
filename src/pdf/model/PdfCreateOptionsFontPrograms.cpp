/*
 * Finds the font data for a standard or named face, parses it as TrueType and keeps the program
 * for later calls. Each kind of face has two entry points. The plain one remembers a failed parse
 * and returns null from then on; the ForGeneration one tries again and lets the error through.
 * Both report parse failures through AddFontDiagnostics, which needs a diagnostics report to be
 * set and filters by a set of keys shared by all faces.
 */
#include "core/fonts/PdfFontProgramCache.h"
#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfOutputDiagnosticScope.h"
#include "pdf/model/PdfStandardFontMemberName.h"

// The parsed programs of registered faces, one per face and options object,
// and the report of programs that fail to parse.

namespace marlune::pdf {

// "OTTO" is the tag that opens an OpenType file with CFF outlines. Data shorter than four bytes is
// simply not CFF.
bool PdfCreateOptions::IsOpenTypeCffFontData(const std::string& data) noexcept {
  return data.size() > 3 && data.compare(0, 4, "OTTO") == 0;
}

void PdfCreateOptions::AddFontDiagnostics(PdfStandardFont face,
                                          const std::vector<PdfFontEmbeddingDiagnostic>& diagnostics) {
  // Without a report no key is recorded either, so a report set later can still receive these
  // diagnostics.
  if (!diagnosticsReport_ || diagnostics.empty()) return;
  if (!reportedFontDiagnostics_)
    reportedFontDiagnostics_ = std::make_shared<std::unordered_set<std::string>>();
  for (const auto& diagnostic : diagnostics) {
    // The key has the form font|face|code|font name|format.
    // ClearReportedEmbeddedFontProgramFailure matches its first two parts, so both places must
    // change together.
    const std::string key = "font|" + PdfStandardFontMemberName(face) + "|" + diagnostic.Code + "|" +
                            diagnostic.FontName + "|" + diagnostic.Format;
    if (PdfOutputDiagnosticScope::Admit(key, *reportedFontDiagnostics_)) {
      diagnosticsReport_->Add(diagnostic.ToConversionWarning(diagnosticsSource_));
    }
  }
}

// Adds one entry per call, with no key to filter repeats. The kind None and the severity
// Information keep it from counting as a loss in HasLoss.
void PdfCreateOptions::ReportFontEmbedding(const std::string& location, const std::string& fontName,
                                           const std::string& format, std::int32_t fontFileObjectId,
                                           std::int64_t originalFontBytes, std::int64_t embeddedFontFileBytes,
                                           std::int64_t embeddedStreamBytes, bool compressed,
                                           const std::string& embeddingMode) {
  if (!diagnosticsReport_) return;
  const PdfWarningDetails details{{"fontName", fontName},
                                  {"format", format},
                                  {"fontFileObjectId", std::to_string(fontFileObjectId)},
                                  {"originalFontBytes", std::to_string(originalFontBytes)},
                                  {"embeddedFontFileBytes", std::to_string(embeddedFontFileBytes)},
                                  {"embeddedStreamBytes", std::to_string(embeddedStreamBytes)},
                                  {"compressed", compressed ? "true" : "false"},
                                  {"embeddingMode", embeddingMode},
                                  {"byteScope", "font-program-stream-only"}};
  // Sizes of 20000 source, 9000 embedded and 4000 stream bytes read as "embeds 4000 font-stream
  // bytes (9000 before compression; 20000 source bytes)".
  diagnosticsReport_->Add(PdfConversionWarning(
      diagnosticsSource_, details, std::nullopt, core::OfficeConversionLossKind::None,
      PdfConversionWarningSeverity::Information,
      "Font '" + fontName + "' embeds " + std::to_string(embeddedStreamBytes) + " font-stream bytes (" +
          std::to_string(embeddedFontFileBytes) + " before compression; " +
          std::to_string(originalFontBytes) + " source bytes).",
      location, "font-embedding-cost"));
}

void PdfCreateOptions::ClearReportedEmbeddedFontProgramFailure(PdfStandardFont face) {
  if (!reportedFontDiagnostics_) return;
  // The closing bar keeps one face from matching another whose name merely begins the same way.
  const std::string prefix = "font|" + PdfStandardFontMemberName(face) + "|";
  // Forgets only the keys, so a later failure of this face can be reported again; warnings already
  // in the report stay.
  std::erase_if(*reportedFontDiagnostics_,
                [&prefix](const std::string& key) { return key.starts_with(prefix); });
}

void PdfCreateOptions::ReportEmbeddedFontProgramFailure(PdfStandardFont face, const std::exception& error,
                                                        const PdfEmbeddedFont& registration) {
  AddFontDiagnostics(face, PdfFontDiagnostics::AnalyzeEmbeddedFontFailure(
                               registration.Data(), "embedded-font:" + PdfStandardFontMemberName(face),
                               &error, registration.FontName().value_or("")));
}

// A named face has no PdfStandardFont value of its own here, so its diagnostics are keyed under
// Helvetica, and the face key is handed to the analysis as "named-font:" plus the key.
void PdfCreateOptions::AddNamedFontFailure(const PdfEmbeddedFont::Bytes& data, const std::exception& error,
                                           const std::optional<std::string>& fontName,
                                           const core::fonts::PdfNamedFontFace& face) {
  AddFontDiagnostics(PdfStandardFont::Helvetica,
                     PdfFontDiagnostics::AnalyzeEmbeddedFontFailure(data, "named-font:" + face.FaceKey(),
                                                                    &error, fontName.value_or("")));
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetEmbeddedStandardFontProgram(
    PdfStandardFont face) {
  const auto registration = TryGetEmbeddedStandardFont(face);
  // CFF data gives null without being marked as failed or reported, since only TrueType programs
  // are parsed here.
  if (!registration || IsOpenTypeCffFontData(*registration->Data())) return nullptr;
  if (const auto cached = embeddedTrueTypePrograms_.find(face); cached != embeddedTrueTypePrograms_.end()) {
    return cached->second;
  }
  // A face that failed once is neither parsed nor reported again by this method; only a program
  // stored by the ForGeneration variant makes it succeed later.
  if (failedEmbeddedFontPrograms_.contains(face)) return nullptr;
  try {
    auto program = TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetTrueType(
        registration->Data(), registration->FontName().value_or("")));
    embeddedTrueTypePrograms_[face] = program;
    return program;
  } catch (const std::exception& error) {
    // Other errors, such as running out of memory, say nothing about the font: they pass on and
    // the face is not marked, so the next call parses again.
    if (!PdfFontDiagnostics::IsFontProgramException(error)) throw;
    failedEmbeddedFontPrograms_.insert(face);
    ReportEmbeddedFontProgramFailure(face, error, *registration);
    return nullptr;
  }
}

// Skips the set of failed faces on purpose of retrying: an earlier null from
// TryGetEmbeddedStandardFontProgram does not block a new parse here.
PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetEmbeddedStandardFontProgramForGeneration(
    PdfStandardFont face) {
  const auto registration = TryGetEmbeddedStandardFont(face);
  if (!registration || IsOpenTypeCffFontData(*registration->Data())) return nullptr;
  if (const auto cached = embeddedTrueTypePrograms_.find(face); cached != embeddedTrueTypePrograms_.end()) {
    return cached->second;
  }
  try {
    auto program = TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetTrueType(
        registration->Data(), registration->FontName().value_or("")));
    embeddedTrueTypePrograms_[face] = program;
    // The face now has a program, so both its failure mark and its reported keys are dropped.
    failedEmbeddedFontPrograms_.erase(face);
    ClearReportedEmbeddedFontProgramFailure(face);
    return program;
  } catch (const std::exception& error) {
    // A bound font that cannot be parsed stops the write rather than
    // silently changing the output.
    if (PdfFontDiagnostics::IsFontProgramException(error))
      ReportEmbeddedFontProgramFailure(face, error, *registration);
    throw;
  }
}

bool PdfCreateOptions::TryGetNamedFontData(const core::fonts::PdfNamedFontFace& face,
                                           PdfEmbeddedFont::Bytes& data,
                                           std::optional<std::string>& fontName) const {
  // Cleared first, so a false return leaves both outputs empty.
  data.reset();
  fontName.reset();
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held) return false;
  const auto& family = **held;
  // Returns the first face that has data, or an empty handle when none has.
  const auto first = [](std::initializer_list<const PdfEmbeddedFont::Bytes*> order) {
    for (const auto* bytes : order) {
      if (*bytes) return *bytes;
    }
    return PdfEmbeddedFont::Bytes{};
  };
  std::string faceName = "Regular";
  if (face.Bold() && face.Italic()) {
    // Bold is preferred to Italic when the family has no bold italic face.
    data = first({&family.BoldItalic(), &family.Bold(), &family.Italic(), &family.Regular()});
    faceName = "BoldItalic";
  } else if (face.Bold()) {
    data = first({&family.Bold(), &family.Regular()});
    faceName = "Bold";
  } else if (face.Italic()) {
    data = first({&family.Italic(), &family.Regular()});
    faceName = "Italic";
  } else {
    data = family.Regular();
  }
  // The name follows the face asked for, not the one found: bold italic in a family "X" with only
  // a regular face gives the regular data under the name "X-BoldItalic". When the family uses the
  // names in its programs, fontName stays empty and callers pass an empty text to the parser.
  if (!family.UsesProgramFontNames()) fontName = family.Name() + "-" + faceName;
  return true;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetNamedFontProgram(
    const core::fonts::PdfNamedFontFace& face) {
  PdfEmbeddedFont::Bytes data;
  std::optional<std::string> fontName;
  if (!TryGetNamedFontData(face, data, fontName) || IsOpenTypeCffFontData(*data)) return nullptr;
  // The key stands for the requested face, so two faces that fall back to the same data still get
  // separate entries.
  const std::string key = face.FaceKey();
  if (const auto cached = namedTrueTypePrograms_.find(key); cached != namedTrueTypePrograms_.end()) {
    return cached->second;
  }
  if (failedNamedFontFaces_.contains(key)) return nullptr;
  try {
    auto program =
        TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetTrueType(data, fontName.value_or("")));
    namedTrueTypePrograms_[key] = program;
    return program;
  } catch (const std::exception& error) {
    if (!PdfFontDiagnostics::IsFontProgramException(error)) throw;
    // Marked before reporting, so later calls return null at the check above without another
    // parse.
    failedNamedFontFaces_.insert(key);
    AddNamedFontFailure(data, error, fontName, face);
    return nullptr;
  }
}

// Like the variant for standard faces, this one ignores earlier failures and rethrows every error,
// so null means only an unknown family or CFF data.
PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetNamedFontProgramForGeneration(
    const core::fonts::PdfNamedFontFace& face) {
  PdfEmbeddedFont::Bytes data;
  std::optional<std::string> fontName;
  if (!TryGetNamedFontData(face, data, fontName) || IsOpenTypeCffFontData(*data)) return nullptr;
  const std::string key = face.FaceKey();
  if (const auto cached = namedTrueTypePrograms_.find(key); cached != namedTrueTypePrograms_.end()) {
    return cached->second;
  }
  try {
    auto program =
        TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetTrueType(data, fontName.value_or("")));
    namedTrueTypePrograms_[key] = program;
    failedNamedFontFaces_.erase(key);
    return program;
  } catch (const std::exception& error) {
    // Only errors about the font program are reported; the throw below passes on every kind.
    if (PdfFontDiagnostics::IsFontProgramException(error)) AddNamedFontFailure(data, error, fontName, face);
    throw;
  }
}

}  // namespace marlune::pdf
