/*
 * Reads an OpenType font through HarfBuzz and finds glyphs that substitutions left unapplied by
 * this output would act on. Inspect opens the bytes and gives null for an unusable font; the
 * constructor then records which layout features exist. FindDeclinedLookupGlyph searches a glyph
 * run against a set built by CollectDeclinedInput, which compares the lookups a full shaper would
 * use with those handled for Latin text. The set for empty settings is built once and kept with
 * the object.
 */
#include "core/text/shaping/PdfOpenTypeFontInfo.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>

namespace marlune::core::text {
namespace {

constexpr hb_tag_t kGsub = HB_OT_TAG_GSUB;
constexpr hb_tag_t kGpos = HB_OT_TAG_GPOS;

// The substitution features a Latin run gets without being asked.
constexpr std::array<std::string_view, 7> kLatinDefaultFeatures = {"ccmp", "locl", "rlig", "calt",
                                                                   "clig", "liga", "rclt"};

// What a shaper applies beyond them to the scripts that need it: joining
// forms, Indic and Hangul clusters, stretching.
constexpr std::array<std::string_view, 28> kScriptShapingFeatures = {
    "isol", "fina", "fin2", "fin3", "medi", "med2", "init", "nukt", "akhn", "rphf",
    "rkrf", "pref", "blwf", "half", "abvf", "pstf", "cfar", "vatu", "cjct", "pres",
    "abvs", "blws", "psts", "haln", "ljmo", "vjmo", "tjmo", "stch"};

// The length passed is 4 whatever the size of the view, so a tag must have four characters.
hb_tag_t Tag(std::string_view tag) {
  return hb_tag_from_string(tag.data(), 4);
}

bool HasFeature(hb_face_t* face, hb_tag_t table, std::initializer_list<std::string_view> tags) {
  // This first call only asks for the number of tags; the second fills the array and sets length
  // to the number written.
  const unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
  std::vector<hb_tag_t> found(count);
  unsigned length = count;
  hb_ot_layout_table_get_feature_tags(face, table, 0, &length, found.data());
  found.resize(length);
  return std::any_of(tags.begin(), tags.end(), [&](std::string_view tag) {
    return std::find(found.begin(), found.end(), Tag(tag)) != found.end();
  });
}

}  // namespace

std::shared_ptr<const PdfOpenTypeFontInfo> PdfOpenTypeFontInfo::Inspect(std::string_view bytes,
                                                                        std::string fontName) {
  // Read-only mode makes the blob point at the caller's bytes instead of copying them, so they
  // must outlive the returned object.
  hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  // The face keeps its own reference to the blob; this drops only the local one.
  hb_blob_destroy(blob);
  // HarfBuzz returns an empty face, not null, for data it cannot read, so a glyph count of 0 is
  // the sign of failure.
  if (hb_face_get_glyph_count(face) == 0) {
    hb_face_destroy(face);
    return nullptr;
  }
  return std::shared_ptr<const PdfOpenTypeFontInfo>(new PdfOpenTypeFontInfo(face, std::move(fontName)));
}

PdfOpenTypeFontInfo::PdfOpenTypeFontInfo(hb_face_t* face, std::string fontName)
    : face_(face), font_(hb_font_create(face)), fontName_(std::move(fontName)) {
  hb_font_make_immutable(font_);
  hasSubstitutions_ = hb_ot_layout_has_substitution(face_) != 0;
  hasLatinLigatures_ = HasFeature(face_, kGsub, {"liga", "clig", "rlig"});
  hasDiscretionaryLigatures_ = HasFeature(face_, kGsub, {"dlig"});
  hasMarkPositioning_ = HasFeature(face_, kGpos, {"mark", "mkmk"});
}

// The font holds its own reference to the face, so releasing face_ here balances the reference
// handed over by Inspect.
PdfOpenTypeFontInfo::~PdfOpenTypeFontInfo() {
  hb_set_destroy(defaultDeclined_);
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

// Looks up the character map alone, with no substitution; 0 means that the font has no glyph for
// the scalar.
std::uint32_t PdfOpenTypeFontInfo::GlyphFor(char32_t scalar) const noexcept {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, scalar, &glyph) ? glyph : 0;
}

// The returned set belongs to the caller, which has to destroy or keep it.
hb_set_t* PdfOpenTypeFontInfo::CollectDeclinedInput(const OfficeTextFeatureSettings& settings) const {
  // What this output applies: the Latin defaults the settings leave on, for
  // Latin text. What a shaper would apply: those, the features the settings
  // turn on and the script shaping features, for any script.
  std::vector<hb_tag_t> applied;
  for (const std::string_view tag : kLatinDefaultFeatures) {
    const std::optional<std::int32_t> value = settings.TryGetValue(tag);
    // A feature the settings do not mention counts as on. Setting "liga" to 0 takes it out of both
    // lists, so its lookups are not reported unless another wanted feature uses them.
    if (!value || *value > 0) applied.push_back(Tag(tag));
  }
  std::vector<hb_tag_t> wanted = applied;
  for (const auto& [tag, value] : settings.Entries())
    if (value > 0) wanted.push_back(Tag(tag));
  for (const std::string_view tag : kScriptShapingFeatures)
    if (settings.TryGetValue(tag).value_or(1) > 0) wanted.push_back(Tag(tag));
  // HarfBuzz reads each list up to this end mark, so it must come after the last tag.
  applied.push_back(HB_TAG_NONE);
  wanted.push_back(HB_TAG_NONE);
  const std::array<hb_tag_t, 3> latin = {HB_TAG('l', 'a', 't', 'n'), HB_TAG('D', 'F', 'L', 'T'), HB_TAG_NONE};
  hb_set_t* managed = hb_set_create();
  hb_ot_layout_collect_lookups(face_, kGsub, latin.data(), nullptr, applied.data(), managed);
  hb_set_t* declined = hb_set_create();
  // Null for scripts and languages means all of them, while the call above is limited to the Latin
  // and default scripts.
  hb_ot_layout_collect_lookups(face_, kGsub, nullptr, nullptr, wanted.data(), declined);
  // A lookup shared by both sides counts as handled: {5, 9} wanted and {5} managed leaves {9}.
  hb_set_subtract(declined, managed);
  hb_set_destroy(managed);
  hb_set_t* input = hb_set_create();
  hb_set_t* glyphs = hb_set_create();
  for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(declined, &lookup);) {
    hb_set_clear(input);
    // Only input glyphs are collected; the nulls leave out the context before and after and the
    // output.
    hb_ot_layout_lookup_collect_glyphs(face_, kGsub, lookup, nullptr, input, nullptr, nullptr);
    hb_set_union(glyphs, input);
  }
  hb_set_destroy(input);
  hb_set_destroy(declined);
  return glyphs;
}

std::optional<std::size_t> PdfOpenTypeFontInfo::FindDeclinedLookupGlyph(
    const std::vector<std::uint32_t>& glyphs, const OfficeTextFeatureSettings& settings) const {
  if (!hasSubstitutions_ || glyphs.empty()) return std::nullopt;
  // Gives a position in the run, not a glyph id: glyphs 5, 9, 12 against the set {9, 12} give 1.
  const auto first = [&glyphs](const hb_set_t* set) -> std::optional<std::size_t> {
    for (std::size_t k = 0; k < glyphs.size(); ++k)
      if (hb_set_has(set, glyphs[k])) return k;
    return std::nullopt;
  };
  if (settings.Count() == 0) {
    // With no settings the set depends on the face alone, so all such calls can share it;
    // call_once keeps concurrent callers from building it twice or reading it half built.
    std::call_once(defaultDeclinedOnce_,
                   [this, &settings] { defaultDeclined_ = CollectDeclinedInput(settings); });
    return first(defaultDeclined_);
  }
  // Other settings get a fresh set on each call, released once the position is known.
  hb_set_t* declined = CollectDeclinedInput(settings);
  const std::optional<std::size_t> found = first(declined);
  hb_set_destroy(declined);
  return found;
}

}  // namespace marlune::core::text
