// Registering faces with a collection: unpacking the container, choosing
// the instance of a variable font, loading the program (or taking one from
// the provider), accounting the bytes, and placing the face.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"
#include "core/fonts/variations/OfficeFontVariationInstance.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

// The unpacked size a registration without its own limit may reach.
constexpr std::int32_t kDefaultMaximumDecodedBytes = 134'217'728;

constexpr const char* kRequired = "Font data and family name are required.";
constexpr const char* kOverLimit = "Decoded font data exceeds the configured byte limit.";
constexpr const char* kNoOutlines = "Decoded font data does not contain a supported outline program.";
constexpr const char* kCollection =
    "This font collection cannot be registered directly. Extract and register the intended face as an "
    "individual OpenType font.";
constexpr const char* kCollectionAxes =
    "Variable-font axes cannot be selected on a font collection. Extract and register the intended face as "
    "an individual OpenType font.";
// The three prefixes below end in a colon and a space because the cause is appended to them.
constexpr const char* kSelectorFailed = "The variable-font axis selection failed: ";
constexpr const char* kInvalidVariation = "The variable-font configuration is invalid: ";
constexpr const char* kProviderFailed = "The configured font-program provider failed: ";

using Coordinates = OfficeFontFaceCollection::Coordinates;

// The shortest text that reads back as the same number.
std::string Shortest(double value) {
  // Without a precision argument, to_chars writes the shortest round-trip form and ignores the
  // locale, so the hashed keys stay stable: 62.5 gives "62.5" and 100 gives "100". A double in
  // that form fits in 32 characters.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// The family name with "__vantrelox_" and the 32-bit FNV-1a hash (one step
// per UTF-16 unit) of the key in eight lower-case hexadecimal digits.
std::u16string WithKeyHash(std::u16string_view family, const std::string& key) {
  std::uint32_t hash = 2166136261u;
  for (const char16_t unit : text::Utf8ToUtf16(key)) hash = (hash ^ unit) * 16777619u;
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, hash, 16).ptr;
  // to_chars drops leading zeros, so they are put back: a hash of 0x1a2b becomes "00001a2b".
  const std::string hex = std::string(8 - (end - digits), '0') + std::string(digits, end);
  return std::u16string(family) + u"__vantrelox_" + text::Utf8ToUtf16(hex);
}

// The family name when the face covers all of Unicode, else the family
// name with a hash of the style and ranges, so that each restricted face
// can be named apart.
std::u16string CreateResourceFamilyName(std::u16string_view family, std::int32_t style,
                                        const OfficeFontUnicodeRangeSet& ranges) {
  // Style alone does not change the name here: a bold face of all of Unicode keeps the plain
  // family name, unlike in the descriptor overload below.
  if (ranges.IsAll() || family.empty()) return std::u16string(family);
  return WithKeyHash(family, std::to_string(style) + "|" + ranges.ToStableKey());
}

// The same for a face registered with its own descriptor: only a regular,
// normal-width, upright face of all of Unicode keeps the plain name.
std::u16string CreateResourceFamilyName(std::u16string_view family, const OfficeFontFaceDescriptor& face,
                                        const OfficeFontUnicodeRangeSet& ranges) {
  const bool oblique = face.Slant() == OfficeFontSlant::Oblique;
  if ((ranges.IsAll() && face.EffectiveWeight() == 400 && face.EffectiveStretch() == 100 &&
       face.Slant() == OfficeFontSlant::Normal) ||
      family.empty())
    return std::u16string(family);
  // An upright face of weight 700 and stretch 100 gives the key "700|100|0|0|" followed by the
  // ranges. Effective values are used, so a default descriptor and an explicit regular one get the
  // same name.
  return WithKeyHash(family,
                     std::to_string(face.EffectiveWeight()) + "|" + Shortest(face.EffectiveStretch()) + "|" +
                         std::to_string(static_cast<std::int32_t>(face.Slant())) + "|" +
                         Shortest(oblique ? face.ObliqueAngleDegrees() : 0) + "|" + ranges.ToStableKey());
}

// What loading the unpacked bytes gave: the program, or the reason there is
// none (a provider may still supply one).
struct LoadedProgram {
  // Empty when the bytes could not be loaded, which TryAddCore treats as final only after a
  // provider had its chance.
  std::optional<OfficeFontFaceProgram> Program;
  // Set when the font has axes, even if no coordinates were chosen for it.
  bool Variable = false;
  // May stay empty without a program; TryAddCore then reports the general missing-outline message.
  std::string Failure;
};

// The static instance of the font at the coordinates; the bytes unchanged
// for a font without axes or without coordinates. False, with the reason,
// for coordinates the font cannot be drawn at.
bool InstanceAt(const FontBytes& data, const std::vector<OfficeFontVariationAxis>& axes,
                const std::map<std::string, double>& coordinates, FontBytes& instance, std::string& failure) {
  instance = data;
  if (axes.empty() || coordinates.empty()) return true;
  // Checked before instancing so that the message can name the axis.
  for (const auto& [tag, value] : coordinates)
    if (!std::isfinite(value)) {
      failure = kInvalidVariation + ("the coordinate of the axis '" + tag + "' is not a finite number.");
      return false;
    }
  // A null result means that the font could not be instanced.
  instance = InstantiateFontVariation(*data, coordinates);
  if (instance) return true;
  failure = std::string(kInvalidVariation) + "the font cannot be instanced at the selected axis coordinates.";
  return false;
}

// OpenType/CFF first, else a TrueType face; a variable font at the
// coordinates. False only for a variation the font cannot take.
bool LoadProgram(const FontBytes& data, bool collection, const std::map<std::string, double>& coordinates,
                 LoadedProgram& loaded, std::string& failure) {
  // A collection is never read for axes, so its bytes pass through InstanceAt unchanged.
  // TryAddCore has already refused any coordinates for one.
  const std::vector<OfficeFontVariationAxis> axes =
      collection ? std::vector<OfficeFontVariationAxis>() : ReadFontVariationAxes(*data);
  loaded.Variable = !axes.empty();
  FontBytes instance;
  if (!InstanceAt(data, axes, coordinates, instance, failure)) return false;
  // "OTTO" is the signature of an OpenType font with CFF outlines. It is looked for in the
  // instance, not in the original bytes.
  if (instance->compare(0, 4, "OTTO") == 0) {
    try {
      loaded.Program = OfficeFontFaceProgram(PdfFontProgramCache::GetOpenTypeCff(instance, {})->ParsedFont(),
                                             OfficeTrueTypeFont::ForOpenTypeCff(instance));
    } catch (const NotSupportedError& error) {
      // An unsupported program is recorded but is no failure of this function: it returns true so
      // that TryAddCore can still ask the provider. Other exceptions leave the function.
      loaded.Failure = error.what();
    }
    return true;
  }
  // A TrueType load that fails gives no reason of its own; only a collection gets a specific
  // message.
  if (OfficeTrueTypeFont::Face face = OfficeTrueTypeFont::TryLoad(instance))
    loaded.Program = OfficeFontFaceProgram(face);
  else if (collection)
    loaded.Failure = kCollection;
  return true;
}

// Only the container changes; the values are not rescaled.
std::map<std::string, double> InDesignUnits(const Coordinates& coordinates) {
  return {coordinates.begin(), coordinates.end()};
}

// Runs a selector or provider: cancellation passes, any other failure
// becomes the registration's failure text after the prefix.
template <typename Call>
bool Guarded(const char* prefix, std::string& failure, const Call& call) {
  try {
    call();
    return true;
  } catch (const OperationCanceledError&) {
    // This handler has to come before the general one, which could otherwise turn a cancellation
    // into an ordinary failure text.
    throw;
  } catch (const std::exception& error) {
    failure = prefix + std::string(error.what());
    return false;
  }
}

}  // namespace

// What the two public ways of adding a face hand to TryAddCore. It holds a view and references
// into the caller's arguments, so it must not outlive the call that builds it.
struct OfficeFontFaceCollection::Registration {
  // Already trimmed by the caller of TryAddCore, which tests it only for being empty.
  std::u16string_view FamilyName;
  std::u16string ResourceFamilyName;
  const FontBytes& Data;
  const OfficeFontUnicodeRangeSet& Ranges;
  OfficeFontFaceDescriptor Descriptor;
  std::int32_t Style = 0;
  std::optional<std::int32_t> MaximumDecodedBytes;  // none: not bounded
  // When set, the descriptor's weight is applied to the weight axis of a variable font.
  bool DeriveWeightCoordinate = false;
};

bool OfficeFontFaceCollection::TryAdd(std::u16string_view familyName, const FontBytes& data,
                                      std::int32_t style,
                                      const std::optional<OfficeFontUnicodeRangeSet>& ranges,
                                      std::string* failure) {
  // Only the bold and italic bits are kept, so 5 is treated as 1.
  style &= 3;
  const std::u16string_view family = text::Trim(familyName);
  const OfficeFontUnicodeRangeSet& set = ranges ? *ranges : OfficeFontUnicodeRangeSet::All();
  const Registration registration{family,
                                  CreateResourceFamilyName(family, style, set),
                                  data,
                                  set,
                                  OfficeFontFaceDescriptor::FromStyle(style),
                                  style,
                                  std::nullopt,
                                  false};
  std::string reason;
  // Needed by TryAddCore but not passed on, as this way of adding reports no size.
  std::int64_t accounted = 0;
  const bool added = TryAddCore(registration, reason, accounted);
  // Written on success as well, when TryAddCore has cleared it, so an old message does not linger
  // in the caller's string.
  if (failure) *failure = reason;
  return added;
}

// A limit of zero or less throws before accountedBytes is touched; problems with the font data
// that TryAddCore finds return false with a reason.
bool OfficeFontFaceCollection::TryAddBounded(const BoundedRequest& request, std::int64_t& accountedBytes,
                                             std::string* failure) {
  if (request.MaximumDecodedBytes <= 0)
    throw ArgumentOutOfRangeError("maximumDecodedBytes", "The decoded byte limit must be greater than 0.");
  const std::u16string_view family = text::Trim(request.FamilyName);
  const OfficeFontUnicodeRangeSet& set =
      request.UnicodeRanges ? *request.UnicodeRanges : OfficeFontUnicodeRangeSet::All();
  const Registration registration{family,
                                  CreateResourceFamilyName(family, request.Descriptor, set),
                                  request.FontData,
                                  set,
                                  request.Descriptor,
                                  request.Descriptor.ToStyle() & 3,
                                  request.MaximumDecodedBytes,
                                  request.DeriveWeightCoordinate};
  std::string reason;
  const bool added = TryAddCore(registration, reason, accountedBytes);
  if (failure) *failure = reason;
  return added;
}

// An explicit "wght" wins, and a font without that axis gets its coordinates back unchanged.
// Otherwise the effective weight is added as it stands, so a default descriptor asks for 400.
Coordinates OfficeFontFaceCollection::ResolveDescriptorWeightCoordinates(
    const Coordinates& coordinates, const OfficeFontFaceDescriptor& descriptor, std::string_view font) {
  if (coordinates.contains("wght")) return coordinates;
  const std::vector<OfficeFontVariationAxis> axes = ReadFontVariationAxes(font);
  if (std::none_of(axes.begin(), axes.end(), [](const auto& axis) { return axis.Tag == "wght"; }))
    return coordinates;
  Coordinates weighted = coordinates;
  weighted["wght"] = static_cast<float>(descriptor.EffectiveWeight());
  return weighted;
}

// Unpacks the data, settles the coordinates, loads a program, checks the size and only then places
// the face, so a registration that returns false adds nothing to the collection. The size is
// worked out before it is tested, so accountedBytes can be above zero after an over-limit failure.
bool OfficeFontFaceCollection::TryAddCore(const Registration& registration, std::string& failure,
                                          std::int64_t& accountedBytes) {
  accountedBytes = 0;
  if (registration.FamilyName.empty() || !registration.Data || registration.Data->empty()) {
    failure = kRequired;
    return false;
  }
  // A registration without its own limit still gets the default for unpacking and for a provider's
  // program; it skips only the estimate of the parsed size further down.
  const std::int32_t limit = registration.MaximumDecodedBytes.value_or(kDefaultMaximumDecodedBytes);
  DecodedFontData decoded;
  if (!TryDecodeFontContainer(registration.Data, limit, decoded, failure)) return false;
  const FontBytes& bytes = decoded.Data;
  // Built on demand because the selector is asked before coordinates exist and the provider after
  // they are settled. It refers to the unpacked bytes held by decoded.
  const auto request = [&](const std::optional<Coordinates>& coordinates) {
    return OfficeFontProgramLoadRequest(registration.FamilyName, coordinates, limit, decoded.Format,
                                        registration.Style, *bytes);
  };

  Coordinates coordinates;
  // An exception from the selector ends the registration with a reason, while a cancellation
  // passes through to the caller.
  if (VariationSelector &&
      !Guarded(kSelectorFailed, failure, [&] { coordinates = VariationSelector(request(std::nullopt)); }))
    return false;
  // Runs after the selector so that a weight chosen there is kept, and before the collection test
  // so that a derived weight is tested too.
  if (registration.DeriveWeightCoordinate)
    coordinates = ResolveDescriptorWeightCoordinates(coordinates, registration.Descriptor, *bytes);
  const bool collection = decoded.Format == OfficeFontContainerFormat::Collection;
  if (collection && !coordinates.empty()) {
    failure = kCollectionAxes;
    return false;
  }

  const std::map<std::string, double> design = InDesignUnits(coordinates);
  LoadedProgram loaded;
  if (!LoadProgram(bytes, collection, design, loaded, failure)) return false;
  // Fixed before the provider is asked, so it describes the program loaded from the font's own
  // bytes even if a provided one replaces that.
  const bool isStatic = loaded.Program && !loaded.Variable && !collection;
  bool hasLoadedProgram = loaded.Program.has_value();
  // A provider is asked when nothing could be loaded or when the data had to be decoded. A font
  // that needed no decoding and loaded never reaches it. If the provider returns nothing, the
  // program loaded above, if there is one, stays in use.
  if (FontProgramProvider && (!loaded.Program || decoded.WasDecoded())) {
    std::optional<OfficeProvidedFontProgram> provided;
    if (!Guarded(kProviderFailed, failure,
                 [&] { provided = FontProgramProvider->TryLoadProgram(request(coordinates)); }))
      return false;
    if (provided) {
      if (provided->ByteCount > limit) {
        failure = kOverLimit;
        return false;
      }
      loaded.Program = std::move(provided->Program);
      // From here on the face counts as supplied from outside, which also rules out optical size
      // variants below.
      hasLoadedProgram = false;
      // A negative count becomes 0, and 0 means not accounted, so the estimate or the decoded
      // length further down takes its place.
      accountedBytes = std::max<std::int64_t>(0, provided->ByteCount);
    }
  }
  if (!loaded.Program) {
    // The more exact reason from loading is preferred where there is one.
    failure = loaded.Failure.empty() ? kNoOutlines : loaded.Failure;
    return false;
  }
  // Widened to 64 bits so that the multiplication below does not overflow 32 bits.
  const auto decodedLength = static_cast<std::int64_t>(bytes->size());
  if (registration.MaximumDecodedBytes && accountedBytes == 0) {
    // What the parsed program holds beside its bytes.
    accountedBytes = decodedLength * (loaded.Program->OpenTypeCff() ? 3 : 2);
    if (accountedBytes > limit) {
      failure = kOverLimit;
      return false;
    }
  }

  const std::u16string_view resource = text::Trim(registration.ResourceFamilyName);
  // FontData keeps the unpacked bytes, not the instance at the coordinates. Optical size variants
  // are made from those bytes and the same coordinates, and only for a variable TrueType font
  // whose program was loaded here. A blank resource name falls back to the family name.
  Place(std::make_shared<const OfficeFontFace>(OfficeFontFace{
      .FamilyName = std::u16string(registration.FamilyName),
      .ResourceFamilyName = std::u16string(resource.empty() ? registration.FamilyName : resource),
      .Style = registration.Style,
      .Descriptor = registration.Descriptor,
      .UnicodeRanges = registration.Ranges,
      .Program = *loaded.Program,
      .FontData = bytes,
      .ContainerFormat = decoded.Format,
      .HasLoadedProgram = hasLoadedProgram,
      .IsStaticProgram = isStatic,
      .OpticalSizeVariants = hasLoadedProgram && loaded.Program->TrueType() && loaded.Variable
                                 ? OfficeFontFace::CreateOpticalSizeVariants(bytes, design)
                                 : nullptr,
  }));
  // Reached with 0 when no limit was given and no provider stated a size; the unpacked length is
  // reported then.
  if (accountedBytes == 0) accountedBytes = decodedLength;
  failure.clear();
  return true;
}

}  // namespace marlune::core::fonts
