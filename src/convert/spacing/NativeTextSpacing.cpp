/*
 * Reads character width, extra spacing, kerning threshold and ligature choice from run properties,
 * folds them layer by layer and puts the outcome on PDF text runs. Each layer goes through Merge,
 * which returns a new record and leaves the old one as it was; Resolve then fills in width and
 * spacing. ApplyTo writes the record to a run and turns threshold and ligature text into five
 * feature switches. Call Resolve before ApplyTo where OpenType features may be off, because
 * ApplyTo does not know of that setting. List markers take a shorter path that overlays the
 * numbering level and resolves at once.
 */
#include "convert/spacing/NativeTextSpacing.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Measures.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/ParseInteger.h"
#include "core/text/RecordText.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

constexpr ox::QName kLigatures{"w14:ligatures"};
constexpr ox::QName kLigatureValue{"w14:val"};
// The features a run's spacing and ligature settings switch, in the order
// they are set.
constexpr std::array<std::string_view, 5> kFeatureTags = {"kern", "liga", "clig", "dlig", "hlig"};

core::InvalidOperationError CharacterScaleError() {
  return core::InvalidOperationError("Word character width must be between 1 and 600 percent.");
}

// The element's w:val measure in the unit, within [min, max].
std::optional<std::int64_t> ReadMeasureValue(pugi::xml_node element, ox::MeasureUnit unit, std::int64_t min,
                                             std::int64_t max) {
  const auto text = ox::Attribute(element, ox::names::w::val);
  if (!text) return std::nullopt;
  // The last argument is true only for a range that reaches below zero: here that is w:spacing,
  // not w:kern.
  const auto value = ox::ParseMeasure(*text, unit, min < 0);
  // A value out of range counts as absent and is not clamped, so the layer below keeps its own.
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

// Ordinal containment ignoring ASCII case.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  // An unset ligature setting arrives as empty text and ends here, so it contains none of the
  // feature words.
  if (word.size() > text.size()) return false;
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (core::text::StartsWithIgnoringAsciiCase(text.substr(start), word)) return true;
  }
  return false;
}

}  // namespace

NativeTextSpacing NativeTextSpacing::Merge(pugi::xml_node runProperties) const {
  NativeTextSpacing result = *this;
  if (!runProperties) return result;
  if (auto width = ReadNativeCharacterScale(ox::FirstChild(runProperties, ox::QName{"w:w"}))) {
    result.WidthPercentage = width;
  }
  if (auto twips = ReadMeasureValue(ox::FirstChild(runProperties, ox::names::w::spacing),
                                    ox::MeasureUnit::Twips, INT32_MIN, INT32_MAX)) {
    // Twips are twentieths of a point: 30 becomes 1.5 points and -10 becomes -0.5.
    result.CharacterSpacing = static_cast<double>(*twips) / 20.0;
  }
  if (auto halfPoints = ReadMeasureValue(ox::FirstChild(runProperties, ox::names::w::kern),
                                         ox::MeasureUnit::HalfPoints, 0, UINT32_MAX)) {
    // 28 half-points become 14 points. A 0 is stored as well, which replaces an inherited
    // threshold and so turns kerning off.
    result.KerningMinimumFontSize = static_cast<double>(*halfPoints) * 0.5;
  }
  if (auto ligatures = ReadNativeLigatureSetting(runProperties))
    result.LigatureSetting = std::move(ligatures);
  return result;
}

NativeTextSpacing NativeTextSpacing::Merge(const NativeTextSpacing& other) const {
  NativeTextSpacing result = *this;
  if (other.WidthPercentage) result.WidthPercentage = other.WidthPercentage;
  if (other.CharacterSpacing) result.CharacterSpacing = other.CharacterSpacing;
  // Presence decides, not the value, so a threshold of 0 replaces an inherited one. The list
  // markers below depend on this.
  if (other.KerningMinimumFontSize) result.KerningMinimumFontSize = other.KerningMinimumFontSize;
  if (other.LigatureSetting) result.LigatureSetting = other.LigatureSetting;
  return result;
}

NativeTextSpacing NativeTextSpacing::Resolve(bool openTypeFeaturesEnabled) const {
  NativeTextSpacing result = *this;
  // Only a present setting needs replacing, as an absent one switches no ligatures on. The text
  // "none" has the same effect because it holds none of the words that ResolveFeatureSettings
  // looks for.
  if (!openTypeFeaturesEnabled && result.LigatureSetting) result.LigatureSetting = "none";
  // The kerning threshold gets no default here: left unset, it means no kerning.
  result.WidthPercentage = WidthPercentage.value_or(100.0);
  result.CharacterSpacing = CharacterSpacing.value_or(0.0);
  return result;
}

std::shared_ptr<const core::text::OfficeTextFeatureSettings> NativeTextSpacing::ResolveFeatureSettings(
    double fontSize) const {
  const std::string_view setting = LigatureSetting ? std::string_view(*LigatureSetting) : std::string_view();
  // "all" has to match exactly, while the single words below are found anywhere and in either
  // case.
  const bool all = setting == "all";
  // With a threshold of 14, a 14-point run is kerned and a 13.5-point run is not. An unset or zero
  // threshold never kerns.
  const bool kern =
      KerningMinimumFontSize && *KerningMinimumFontSize > 0 && fontSize >= *KerningMinimumFontSize;
  // The order must be that of kFeatureTags, since the position in this array becomes the bit
  // number of the tag. "standardContextual" holds two of the words and so turns on liga and clig.
  const std::array<bool, 5> on = {kern, all || ContainsIgnoringCase(setting, "standard"),
                                  all || ContainsIgnoringCase(setting, "contextual"),
                                  all || ContainsIgnoringCase(setting, "discretional"),
                                  all || ContainsIgnoringCase(setting, "historical")};
  // The set depends on these five switches only: each of the 32 sets is made
  // once and shared, so that runs with equal settings hold one object.
  static const auto sets = [] {
    std::array<std::shared_ptr<const core::text::OfficeTextFeatureSettings>, 32> made;
    // Bit i of the index stands for kFeatureTags[i]. Set 5, binary 00101, has kern and clig at 1
    // and the other three at 0.
    for (std::size_t bits = 0; bits < made.size(); ++bits) {
      auto settings = core::text::OfficeTextFeatureSettings::Default();
      for (std::size_t i = 0; i < kFeatureTags.size(); ++i)
        settings = settings->With(kFeatureTags[i], (bits >> i) & 1 ? 1 : 0);
      made[bits] = std::move(settings);
    }
    return made;
  }();
  std::size_t bits = 0;
  // Builds the index in the same bit order as the table: kern, liga and clig together give 1 + 2 +
  // 4 = 7.
  for (std::size_t i = 0; i < on.size(); ++i) bits |= on[i] ? std::size_t{1} << i : 0;
  return sets[bits];
}

std::shared_ptr<pdf::PdfTextRun> NativeTextSpacing::ApplyTo(const std::shared_ptr<pdf::PdfTextRun>& run,
                                                            double fontSize) const {
  std::shared_ptr<pdf::PdfTextRun> result = run;
  const double width = WidthPercentage.value_or(100.0);
  if (result->HorizontalTextScaling() != width) result = result->WithHorizontalTextScaling(width);
  const double spacing = CharacterSpacing.value_or(0.0);
  if (result->CharacterSpacing().ToPoints() != spacing) {
    // The length is one point in EMU scaled by the number of points, so 1.5 points become 19,050
    // EMU and a negative spacing stays negative.
    result = result->WithCharacterSpacing(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), spacing));
  }
  // The run's own size comes first because it is what the kerning threshold has to be compared
  // with.
  const double size = result->FontSize() ? result->FontSize()->ToPoints() : fontSize;
  return result->WithFeatureSettings(ResolveFeatureSettings(size));
}

std::optional<std::string> ReadNativeLigatureSetting(pugi::xml_node runProperties) {
  if (!runProperties) return std::nullopt;
  // Among repeated w14:ligatures elements the last one counts, unlike the other settings in Merge,
  // which take the first child. If the last has no w14:val the result is none, even when an
  // earlier one had a value.
  pugi::xml_node last;
  for (pugi::xml_node child : ox::ElementChildren(runProperties, kLigatures)) last = child;
  if (!last) return std::nullopt;
  const auto value = ox::Attribute(last, kLigatureValue);
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::optional<double> ReadNativeCharacterScale(pugi::xml_node characterScale) {
  auto text = ox::Attribute(characterScale, ox::names::w::val);
  if (!text) return std::nullopt;
  // Word writes the scale as a bare number or, in newer files, as a percent.
  if (text->ends_with('%')) text->remove_suffix(1);
  const auto value = core::text::ParseInt64(*text);
  // With the sign removed, "80%" and "80" both give 80.0.
  if (!value) return std::nullopt;
  // Both ends are allowed. Merge does not catch this exception, so one bad w:w stops the whole
  // fold, whereas a bad w:spacing or w:kern is passed over.
  if (*value < 1 || *value > 600) throw CharacterScaleError();
  return static_cast<double>(*value);
}

NativeTextSpacing ResolveNativeListMarkerTextSpacing(const NativeTextSpacing& base,
                                                     const word::ListInfo& level) {
  // The overlay starts empty, so width and spacing that the level does not give come from the
  // base.
  NativeTextSpacing overlay;
  if (level.MarkerCharacterScale) {
    if (*level.MarkerCharacterScale < 1 || *level.MarkerCharacterScale > 600) throw CharacterScaleError();
    overlay.WidthPercentage = static_cast<double>(*level.MarkerCharacterScale);
  }
  // The level holds twips, as w:spacing does, and the record holds points.
  if (level.MarkerCharacterSpacing) overlay.CharacterSpacing = *level.MarkerCharacterSpacing / 20.0;
  // A threshold of 0 is never passed, so markers are not kerned.
  overlay.KerningMinimumFontSize = 0.0;
  // Resolving with features on keeps the ligature setting of the base as it is.
  return base.Merge(overlay).Resolve(true);
}

std::shared_ptr<pdf::PdfTextRun> CopyNativeTextSpacing(const pdf::PdfTextRun& source,
                                                       const std::shared_ptr<pdf::PdfTextRun>& target) {
  // The feature copy is a new run, so the in-place spacing copy never touches
  // a run that other blocks share.
  std::shared_ptr<pdf::PdfTextRun> result = target->WithFeatureSettings(source.FeatureSettings());
  // Changes the run in place, which is why it has to follow the copy above.
  result->WithSpacingFrom(source);
  return result;
}

std::string NativeTextSpacing::ToString() const {
  return core::text::RecordText("NativeTextSpacing")
      .Add("WidthPercentage", WidthPercentage)
      .Add("CharacterSpacing", CharacterSpacing)
      .Add("KerningMinimumFontSize", KerningMinimumFontSize)
      .Add("LigatureSetting", LigatureSetting)
      .Finish();
}

}  // namespace marlune::convert
