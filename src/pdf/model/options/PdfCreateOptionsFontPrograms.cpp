/*
 * Parses the font bytes of standard slots and named families into programs on first use and keeps
 * them in this options object. Both kinds of face have two look-ups. The plain one remembers a
 * failed parse and answers null until something changes; the one for generation tries again and
 * lets the exception through. Parse failures pass through AddFontDiagnostics, which checks a set
 * of keys before it adds to the report, and a standard face's keys are cleared when its font is
 * replaced or finally parses.
 */
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfOptionsFontLog.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// The parsed programs of registered faces, one per face and options object,
// and the report of programs that fail to parse.

namespace marlune::pdf {
namespace {

// Regular is 0, italic 1, bold 2 and bold italic 3. MergeFontProgramUsageFrom turns the index back
// into a style with the same bits, while RegisterFontFamily numbers its arrays the other way round
// (bold 1, italic 2), so an index must not be carried from one to the other.
std::size_t StyleIndex(const core::fonts::PdfNamedFontFace& face) {
  return (face.Bold() ? 2 : 0) + (face.Italic() ? 1 : 0);
}

}  // namespace

// Looks at the four-byte tag that opens an OpenType file with CFF outlines. Shorter data is
// rejected first, and the rest of the file is not examined.
bool PdfCreateOptions::IsOpenTypeCffFontData(const std::string& data) noexcept {
  return data.size() > 3 && data.compare(0, 4, "OTTO") == 0;
}

void PdfCreateOptions::AddFontDiagnostics(PdfStandardFont face,
                                          const std::vector<PdfFontEmbeddingDiagnostic>& diagnostics) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  // Leaving before the set is touched matters: a failure met while no report is in effect is not
  // marked as reported and can still be added later.
  if (!report || diagnostics.empty()) return;
  if (!reportedFontDiagnostics_)
    reportedFontDiagnostics_ = std::make_shared<std::unordered_set<std::string>>();
  for (const auto& diagnostic : diagnostics) {
    // The face comes right after "font|" because ClearReportedEmbeddedFontProgramFailure finds a
    // face's keys by that prefix. Diagnostics for one face that agree in code, font name and
    // format share a key, whatever else differs.
    const std::string key = "font|" + PdfStandardFontMemberName(face) + "|" + diagnostic.Code + "|" +
                            diagnostic.FontName + "|" + diagnostic.Format;
    if (PdfOutputDiagnosticScope::Admit(key, *reportedFontDiagnostics_)) {
      report->Add(diagnostic.ToConversionWarning(diagnosticsSource_));
    }
  }
}

void PdfCreateOptions::ReportFontEmbedding(const std::string& location, const std::string& fontName,
                                           const std::string& format, std::int32_t fontFileObjectId,
                                           std::int64_t originalFontBytes, std::int64_t embeddedFontFileBytes,
                                           std::int64_t embeddedStreamBytes, bool compressed,
                                           const std::string& embeddingMode) {
  // Goes straight to diagnosticsReport_ and keeps no key, so every call adds an entry. With 90000
  // source bytes cut down to 20000 and compressed to 12000, the text reads "embeds 12000
  // font-stream bytes (20000 before compression; 90000 source bytes)".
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
  // The closing bar ends the face name, so a face whose name merely begins with this one keeps its
  // keys.
  const std::string prefix = "font|" + PdfStandardFontMemberName(face) + "|";
  std::erase_if(*reportedFontDiagnostics_,
                [&prefix](const std::string& key) { return key.starts_with(prefix); });
}

void PdfCreateOptions::ReportEmbeddedFontProgramFailure(PdfStandardFont face, const std::exception& error,
                                                        const PdfEmbeddedFont& registration) {
  AddFontDiagnostics(face, PdfFontDiagnostics::AnalyzeEmbeddedFontFailure(
                               registration.Data(), "embedded-font:" + PdfStandardFontMemberName(face),
                               &error, registration.FontName().value_or("")));
}

void PdfCreateOptions::AddNamedFontFailure(const PdfEmbeddedFont::Bytes& data, const std::exception& error,
                                           const std::optional<std::string>& fontName,
                                           const core::fonts::PdfNamedFontFace& face) {
  // A named face has no standard slot, so Helvetica fills the face part of the key and the face
  // key goes into the source label instead.
  AddFontDiagnostics(PdfStandardFont::Helvetica,
                     PdfFontDiagnostics::AnalyzeEmbeddedFontFailure(data, "named-font:" + face.FaceKey(),
                                                                    &error, fontName.value_or("")));
}

// Every measurement and text show asks for its face's program. A program is
// kept once parsed and dropped when the face is registered again, so a kept
// one answers without the registration look-up, unless that look-up would
// first resolve a default family for the face's slot.
const PdfCreateOptions::TrueTypeProgramPtr* PdfCreateOptions::KeptEmbeddedStandardFontProgram(
    PdfStandardFont face) const {
  const auto kept = embeddedTrueTypePrograms_.find(face);
  if (kept == embeddedTrueTypePrograms_.end()) return nullptr;
  if (!pendingDefaultFontFamilies_.empty() &&
      pendingDefaultFontFamilies_.contains(PdfStandardFontMapper::GetFontFamily(face)))
    return nullptr;
  // Points into the map, so it is good only until the entry is erased; both callers copy the
  // shared pointer at once.
  return &kept->second;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetEmbeddedStandardFontProgram(
    PdfStandardFont face) {
  TrueTypeProgramPtr handedOut = [&]() -> TrueTypeProgramPtr {
    if (const TrueTypeProgramPtr* kept = KeptEmbeddedStandardFontProgram(face)) return *kept;
    const auto registration = TryGetEmbeddedStandardFont(face);
    if (!registration) return nullptr;
    // The registration look-up may just have resolved a default family. RegisterEmbeddedFont
    // erases the program when the face's font changes, so one still present here belongs to the
    // current registration.
    if (const auto cached = embeddedTrueTypePrograms_.find(face); cached != embeddedTrueTypePrograms_.end()) {
      return cached->second;
    }
    // A failed face is not parsed again here until its font is replaced or the generation look-up
    // succeeds with it.
    if (failedEmbeddedFontPrograms_.contains(face)) return nullptr;
    try {
      auto program = TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetProgram(
          registration->Data(), registration->FontName().value_or("")));
      embeddedTrueTypePrograms_[face] = program;
      return program;
    } catch (const std::exception& error) {
      // Exceptions of other kinds leave without a failure mark, a diagnostic or a log call.
      if (!PdfFontDiagnostics::IsFontProgramException(error)) throw;
      failedEmbeddedFontPrograms_.insert(face);
      ReportEmbeddedFontProgramFailure(face, error, *registration);
      return nullptr;
    }
  }();
  // Reached for null results too, but not when an exception leaves the lambda.
  PdfOptionsFontLog::ReportStandardProgram(*this, face, false, handedOut.get());
  return handedOut;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetEmbeddedStandardFontProgramForGeneration(
    PdfStandardFont face) {
  TrueTypeProgramPtr handedOut = [&]() -> TrueTypeProgramPtr {
    if (const TrueTypeProgramPtr* kept = KeptEmbeddedStandardFontProgram(face)) return *kept;
    const auto registration = TryGetEmbeddedStandardFont(face);
    if (!registration) return nullptr;
    if (const auto cached = embeddedTrueTypePrograms_.find(face); cached != embeddedTrueTypePrograms_.end()) {
      return cached->second;
    }
    // failedEmbeddedFontPrograms_ is not consulted here, so an earlier failure does not hide the
    // reason from the caller: the font is parsed again and the exception is passed on.
    try {
      auto program = TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetProgram(
          registration->Data(), registration->FontName().value_or("")));
      embeddedTrueTypePrograms_[face] = program;
      // Success undoes what the plain look-up may have noted, so a later failure of this face can
      // be reported afresh.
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
  }();
  PdfOptionsFontLog::ReportStandardProgram(*this, face, true, handedOut.get());
  return handedOut;
}

bool PdfCreateOptions::TryGetNamedFontData(const core::fonts::PdfNamedFontFace& face,
                                           PdfEmbeddedFont::Bytes& data,
                                           std::optional<std::string>& fontName) const {
  data.reset();
  fontName.reset();
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held) return false;
  const auto& family = **held;
  const auto first = [](std::initializer_list<const PdfEmbeddedFont::Bytes*> order) {
    for (const auto* bytes : order) {
      if (*bytes) return *bytes;
    }
    return PdfEmbeddedFont::Bytes{};
  };
  const char* faceName = "Regular";
  // A missing style falls back to the nearest one held, and a bold italic face takes bold before
  // italic. NeedsSyntheticBold and NeedsSyntheticOblique for named faces assume this order, so the
  // three change together. The name follows the face asked for, not the bytes chosen: "Sample"
  // with only regular and bold gives the bold bytes under "Sample-BoldItalic".
  if (face.Bold() && face.Italic()) {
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
  if (!family.UsesProgramFontNames()) fontName = family.Name() + "-" + faceName;
  return true;
}

PdfCreateOptions::NamedFontProgramSlot* PdfCreateOptions::FindNamedFontProgramSlot(
    const core::fonts::PdfNamedFontFace& face) {
  // One entry holds the slots of all styles, so a found slot may be empty because another style
  // created the entry. Callers have to look at program and failed.
  const auto it = namedTrueTypePrograms_.find(face.FamilyKey());
  if (it == namedTrueTypePrograms_.end()) return nullptr;
  return &it->second[StyleIndex(face)];
}

// A slot holds a program or a failure only while its family's registration
// stands (registering the family again empties its slots), so a filled slot
// answers without looking at the registration.

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetNamedFontProgram(
    const core::fonts::PdfNamedFontFace& face) {
  TrueTypeProgramPtr handedOut = [&]() -> TrueTypeProgramPtr {
    if (const auto* slot = FindNamedFontProgramSlot(face)) {
      if (slot->program) return slot->program;
      if (slot->failed) return nullptr;
    }
    PdfEmbeddedFont::Bytes data;
    std::optional<std::string> fontName;
    if (!TryGetNamedFontData(face, data, fontName)) return nullptr;
    // The slot is created only after the family was found, so asking for an unknown family leaves
    // no trace and works once the family is registered.
    auto& slot = namedTrueTypePrograms_[face.FamilyKey()][StyleIndex(face)];
    try {
      slot.program =
          TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetProgram(data, fontName.value_or("")));
      return slot.program;
    } catch (const std::exception& error) {
      if (!PdfFontDiagnostics::IsFontProgramException(error)) throw;
      slot.failed = true;
      AddNamedFontFailure(data, error, fontName, face);
      return nullptr;
    }
  }();
  PdfOptionsFontLog::ReportNamedProgram(*this, face, false, handedOut.get());
  return handedOut;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetNamedFontProgramForGeneration(
    const core::fonts::PdfNamedFontFace& face) {
  TrueTypeProgramPtr handedOut = [&]() -> TrueTypeProgramPtr {
    // Only a program counts here; a slot marked failed is tried again.
    if (const auto* slot = FindNamedFontProgramSlot(face); slot && slot->program) return slot->program;
    PdfEmbeddedFont::Bytes data;
    std::optional<std::string> fontName;
    if (!TryGetNamedFontData(face, data, fontName)) return nullptr;
    auto& slot = namedTrueTypePrograms_[face.FamilyKey()][StyleIndex(face)];
    try {
      slot.program =
          TrueTypeProgramPtr(core::fonts::PdfFontProgramCache::GetProgram(data, fontName.value_or("")));
      slot.failed = false;
      return slot.program;
    } catch (const std::exception& error) {
      if (PdfFontDiagnostics::IsFontProgramException(error)) AddNamedFontFailure(data, error, fontName, face);
      throw;
    }
  }();
  PdfOptionsFontLog::ReportNamedProgram(*this, face, true, handedOut.get());
  return handedOut;
}

}  // namespace marlune::pdf
