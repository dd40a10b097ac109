#include "core/fonts/faces/OfficeFontFaceCollection.h"

#include <algorithm>
#include <cstdio>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFaceSelectionCache.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

// The family name when the face covers all of Unicode, else the family
// name with a hash of the style and ranges, so that each restricted face
// can be named apart.
std::u16string CreateResourceFamilyName(std::u16string_view family, std::int32_t style,
                                        const OfficeFontUnicodeRangeSet& ranges) {
  if (ranges.IsAll() || family.empty()) return std::u16string(family);
  const std::u16string key = text::Utf8ToUtf16(std::to_string(style) + "|" + ranges.ToStableKey());
  std::uint32_t hash = 2166136261u;
  for (const char16_t unit : key) hash = (hash ^ unit) * 16777619u;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", hash);
  return std::u16string(family) + u"__vantrelox_" + text::Utf8ToUtf16(digits);
}

// The program of the bytes: OpenType/CFF first, else a TrueType face; none
// with the reason in failure.
std::optional<OfficeFontFaceProgram> LoadProgram(const FontBytes& data, std::string& failure) {
  const bool collection = data->compare(0, 4, "ttcf") == 0;
  if (data->compare(0, 4, "OTTO") == 0) {
    try {
      return OfficeFontFaceProgram(PdfFontProgramCache::GetOpenTypeCff(data, {})->ParsedFont(),
                                   OfficeTrueTypeFont::ForOpenTypeCff(data));
    } catch (const NotSupportedError& error) {
      failure = error.what();
      return std::nullopt;
    }
  }
  if (OfficeTrueTypeFont::Face face = OfficeTrueTypeFont::TryLoad(data)) return OfficeFontFaceProgram(face);
  failure = collection
                ? "This font collection cannot be registered directly. Extract and register the intended "
                  "face as an individual OpenType font."
                : "Decoded font data does not contain a supported outline program.";
  return std::nullopt;
}

}  // namespace

OfficeFontFaceCollection::OfficeFontFaceCollection() = default;
OfficeFontFaceCollection::~OfficeFontFaceCollection() = default;

bool OfficeFontFaceCollection::TryAdd(std::u16string_view familyName, const FontBytes& data,
                                      std::int32_t style,
                                      const std::optional<OfficeFontUnicodeRangeSet>& ranges,
                                      std::string* failure) {
  std::string reason;
  const std::u16string_view family = text::Trim(familyName);
  std::optional<OfficeFontFaceProgram> program;
  if (family.empty() || !data || data->empty())
    reason = "Font data and family name are required.";
  else
    program = LoadProgram(data, reason);
  if (!program) {
    if (failure) *failure = reason;
    return false;
  }
  const bool collection = data->compare(0, 4, "ttcf") == 0;
  const bool variable = !collection && !ReadFontVariationAxes(*data).empty();
  const OfficeFontUnicodeRangeSet all({OfficeFontUnicodeRange(0, 0x10FFFF)});
  const OfficeFontUnicodeRangeSet& set = ranges ? *ranges : all;
  style &= 3;
  Place(std::make_shared<const OfficeFontFace>(OfficeFontFace{
      .FamilyName = std::u16string(family),
      .ResourceFamilyName = CreateResourceFamilyName(family, style, set),
      .Style = style,
      .Descriptor = OfficeFontFaceDescriptor::FromStyle(style),
      .UnicodeRanges = set,
      .Program = *program,
      .FontData = data,
      .IsStaticProgram = !collection && !variable,
      .OpticalSizeVariants = program->TrueType() && !collection && variable
                                 ? OfficeFontFace::CreateOpticalSizeVariants(data)
                                 : nullptr,
  }));
  return true;
}

void OfficeFontFaceCollection::Place(Face face) {
  const auto same = std::find_if(faces_.rbegin(), faces_.rend(), [&](const Face& held) {
    return held->Style == face->Style && SameFamilyName(held->FamilyName, face->FamilyName) &&
           SameFamilyName(held->ResourceFamilyName, face->ResourceFamilyName);
  });
  if (same != faces_.rend())
    *same = std::move(face);
  else
    faces_.push_back(std::move(face));
  selections_.store(nullptr);
}

OfficeFontFaceCollection& OfficeFontFaceCollection::AddRange(const OfficeFontFaceCollection* other) {
  if (other == nullptr || other == this) return *this;
  // Faces are immutable: sharing one is copying it.
  for (const Face& face : other->faces_) Place(face);
  for (const std::u16string& name : other->fallbackFamilies_) {
    if (std::none_of(fallbackFamilies_.begin(), fallbackFamilies_.end(),
                     [&](const std::u16string& mine) { return SameFamilyName(mine, name); })) {
      fallbackFamilies_.push_back(name);
      selections_.store(nullptr);
    }
  }
  return *this;
}

std::unique_ptr<OfficeFontFaceCollection> OfficeFontFaceCollection::Clone() const {
  auto copy = std::make_unique<OfficeFontFaceCollection>();
  copy->faces_ = faces_;
  copy->fallbackFamilies_ = fallbackFamilies_;
  return copy;
}

}  // namespace marlune::core::fonts
