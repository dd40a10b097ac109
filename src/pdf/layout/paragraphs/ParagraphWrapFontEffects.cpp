#include "pdf/layout/paragraphs/ParagraphWrapFontEffects.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

namespace {

using Action = PdfOptionsFontLog::Action;
using core::fonts::GlyphUsageRecord;

bool RecordLess(const GlyphUsageRecord& a, const GlyphUsageRecord& b) {
  return std::tie(a.GlyphId, a.Scalar, a.Text) < std::tie(b.GlyphId, b.Scalar, b.Text);
}

bool RecordEqual(const GlyphUsageRecord& a, const GlyphUsageRecord& b) {
  return a.GlyphId == b.GlyphId && a.Scalar == b.Scalar && a.Text == b.Text;
}

PdfCreateOptions::TrueTypeProgramPtr Replay(const PdfOptionsFontLog::Event& event,
                                            PdfCreateOptions& options) {
  switch (event.What) {
    case Action::StandardProgram:
      return options.TryGetEmbeddedStandardFontProgram(event.Standard);
    case Action::StandardProgramForGeneration:
      return options.TryGetEmbeddedStandardFontProgramForGeneration(event.Standard);
    case Action::NamedProgram:
      return options.TryGetNamedFontProgram(*event.Named);
    case Action::NamedProgramForGeneration:
      return options.TryGetNamedFontProgramForGeneration(*event.Named);
    case Action::FallbackRun:
      options.ResolvePlannedNamedFallbackRuns(*event.Run);
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void ParagraphWrapFontEffects::ReplayInto(PdfCreateOptions& options) const {
  std::vector<PdfCreateOptions::TrueTypeProgramPtr> programs;
  programs.reserve(events_.size());
  for (const PdfOptionsFontLog::Event& event : events_) programs.push_back(Replay(event, options));
  for (const ProgramUsage& usage : usage_) {
    const PdfCreateOptions::TrueTypeProgramPtr& program = programs[usage.Lookup];
    if (!program) continue;
    for (const GlyphUsageRecord& record : usage.Records) {
      if (record.Text)
        program->RecordGlyphUsage(record.GlyphId, std::u16string_view(*record.Text));
      else
        program->RecordGlyphUsage(record.GlyphId, record.Scalar);
    }
  }
}

ParagraphWrapFontRecording::ParagraphWrapFontRecording(const PdfCreateOptions& options)
    : fontRevision_(options.FontConfigurationRevision()),
      measurementRevision_(options.MeasurementRevision()),
      lookups_(options) {}

std::shared_ptr<const ParagraphWrapFontEffects> ParagraphWrapFontRecording::Finish() const {
  auto effects = std::make_shared<ParagraphWrapFontEffects>();
  effects->fontRevision_ = fontRevision_;
  effects->measurementRevision_ = measurementRevision_;
  effects->events_ = lookups_.Events();
  // Each program's glyphs go with the first look-up that handed it out.
  std::map<const core::fonts::PdfTrueTypeFontProgram*, std::size_t> byProgram;
  for (std::size_t i = 0; i < effects->events_.size(); ++i) {
    const core::fonts::PdfTrueTypeFontProgram* program = effects->events_[i].Program;
    if (program == nullptr || byProgram.contains(program)) continue;
    byProgram.emplace(program, effects->usage_.size());
    effects->usage_.push_back({i, {}});
  }
  for (const core::fonts::GlyphUsageLog::Entry& entry : usage_.Entries()) {
    const auto found = byProgram.find(entry.Program);
    if (found == byProgram.end()) return nullptr;
    effects->usage_[found->second].Records.push_back(entry.Record);
  }
  // Usage is a set: the order it was taken in does not matter.
  for (ParagraphWrapFontEffects::ProgramUsage& usage : effects->usage_) {
    std::sort(usage.Records.begin(), usage.Records.end(), RecordLess);
    usage.Records.erase(std::unique(usage.Records.begin(), usage.Records.end(), RecordEqual),
                        usage.Records.end());
  }
  std::erase_if(effects->usage_, [](const auto& usage) { return usage.Records.empty(); });
  return effects;
}

}  // namespace marlune::pdf
