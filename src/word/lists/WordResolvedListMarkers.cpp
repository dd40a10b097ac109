/*
 * Turns the counters of each list paragraph into its final marker text. VisitListCounters drives
 * the work and calls back per paragraph; the callback composes the raw text, normalises it for the
 * marker font and stores it under the w:p element. The map is local until the visit ends, so an
 * exception discards everything built so far.
 */
#include "word/lists/WordResolvedListMarkers.h"

#include "core/Errors.h"
#include "core/fonts/OfficeTextListMarkerNormalizer.h"
#include "word/lists/WordListCounters.h"

namespace marlune::word::WordDocumentTraversal {
namespace {

constexpr char16_t kBullet = u'\u2022';

std::u16string RawMarker(const ListInfo& info, std::int32_t number, const ListLevelFormats& formats,
                         const ListLevelCounters& counters) {
  if (!info.HasMarker) return {};
  // Tested before Numbered, so a level with a picture bullet gets the plain bullet even if it is
  // numbered.
  if (info.PictureBulletId) return std::u16string(1, kBullet);
  if (info.Numbered)
    return BuildMarker(info.Level, number, info.LegalNumbering, info.LevelText, formats, counters);
  // Level text that is present but empty is returned as it is; only absent text becomes a bullet.
  return info.LevelText ? *info.LevelText : std::u16string(1, kBullet);
}

}  // namespace

ResolvedListMarkers BuildResolvedListMarkers(WordDocument& document,
                                             const std::vector<WordListStory>& stories,
                                             const core::CancellationToken& token) {
  ResolvedListMarkers markers;
  std::size_t budget = 0;
  VisitListCounters(
      document,
      [&](pugi::xml_node paragraph, const ListLevelFormats& formats, const ListLevelCounters& counters,
          std::int32_t number, const ListInfo& info) {
        const std::u16string raw = RawMarker(info, number, formats, counters);
        // Measured on the raw text, before normalisation, whereas the total below counts
        // normalised text. Both count UTF-16 units.
        if (raw.size() > kMaxListMarkerLength) throw core::InvalidDataError(kListMarkerLengthMessage);
        const std::optional<std::string_view> family =
            info.MarkerFontFamily ? std::optional<std::string_view>(*info.MarkerFontFamily) : std::nullopt;
        core::fonts::OfficeNormalizedListMarker normalized =
            core::fonts::OfficeTextListMarkerNormalizer::Normalize(raw, family);
        // Subtracting from the limit cannot wrap, since budget never exceeds it. With 4,194,300
        // used, a text of 4 units still fits and one of 5 throws.
        if (normalized.Text.size() > kMaxListMarkerBudget - budget) {
          throw core::InvalidDataError(
              "Word generated list markers exceed the supported document character budget.");
        }
        // Has to come before the insertion, which moves the text away.
        budget += normalized.Text.size();
        markers.insert_or_assign(paragraph, ResolvedListMarker{std::move(normalized.Text), info.Level, number,
                                                               normalized.Changed, info});
      },
      &stories, token);
  return markers;
}

}  // namespace marlune::word::WordDocumentTraversal
