/*
 * Registers fonts as single files, WOFF files, collections and variable fonts, and checks the
 * face, byte count or failure text that comes back. Helpers build small fonts in memory and patch
 * their big-endian fields, so a case can break one value and expect one exact message. Accepted
 * fonts are read back through Faces() in the order they were added. Two callbacks steer a
 * registration: the variation selector picks axis coordinates, and the program provider may supply
 * the outline program. Checks on installed fonts skip where those are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../../FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/truetype/SfntTables.h"
#include "core/text/Utf.h"
#include "support/TrackedFontBuilder.h"
#include "support/VariableFontBuilder.h"
#include "support/WoffFontBuilder.h"

namespace marlune::core::fonts {
namespace {

using test::BuildWoff;
using test::Bytes;
using test::CraftedFont;
using test::Format4Subtable;
using test::LoadInstalledFont;
using Coordinates = OfficeFontFaceCollection::Coordinates;

// Compared in full with the reported failure, so a change of wording in the collection has to be
// made here as well.
constexpr const char* kDamaged = "The WOFF font data is truncated or invalid.";
constexpr const char* kOverLimit = "Decoded font data exceeds the configured byte limit.";

// A TrueType file that maps the given (distinct) characters, each to a
// glyph with an outline.
std::string TrueTypeOf(std::u16string_view characters) {
  CraftedFont font;
  std::vector<std::pair<char32_t, std::uint16_t>> map;
  // Glyph 0 is an empty glyph that no character maps to. As it already sits in Advances, the size
  // of that vector is the next glyph's index: for u"ab", a becomes 1 and b becomes 2.
  font.Advances = {500};
  font.Outlines = {""};
  for (const char16_t c : characters) {
    map.emplace_back(c, static_cast<std::uint16_t>(font.Advances.size()));
    font.Advances.push_back(500);
    font.Outlines.push_back(test::SimpleOutline(12));
  }
  // A format 4 subtable lists its segments by ascending character code, while callers may pass
  // characters in any order.
  std::sort(map.begin(), map.end());
  font.Cmaps = {{3, 1, Format4Subtable(map)}};
  return font.Build();
}

// Reads a big-endian number, so 00 01 00 00 gives 65536. Each byte passes through unsigned char
// first: where char is signed, 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher bits.
std::uint32_t Read32(std::string_view data, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
         static_cast<unsigned char>(data[at + 3]);
}

// The inverse of Read32, highest byte first. It overwrites in place and never grows the string, so
// at + 3 must lie inside it.
void Put32(std::string& data, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The x of the first outline point of "l" in the face's program, in font
// units.
double XOfL(const OfficeFontFace& face) {
  const GlyphOutlineFont& outlines = face.Program.TrueType()->Outlines();
  return outlines.Outline(outlines.GlyphIndex(U'l')).at(0).at(0).X;
}

// DejaVu Sans with a weight axis (100 to 900, default 400): at weight 900
// "l" stands 100 units to the right.
class VariableWeightFont : public ::testing::Test {
 protected:
  // The axis table goes in first, because the variation table is built from a font that already
  // has it. A skip or a fatal assertion here makes GoogleTest leave out the test body, so the
  // tests use both members unchecked.
  void SetUp() override {
    source_ = LoadInstalledFont("dejavu/DejaVuSans.ttf");
    if (!source_) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string axes =
        test::WithSfntTable(*source_, "fvar", test::BuildFvarTable({{"wght", 100, 400, 900}}));
    const OfficeTrueTypeFont::Face face = OfficeTrueTypeFont::TryLoad(Bytes(axes));
    ASSERT_TRUE(face);
    const auto glyph = static_cast<std::uint16_t>(face->Outlines().GlyphIndex(U'l'));
    variable_ = Bytes(test::WithSfntTable(axes, "gvar", test::BuildGvarTable(axes, 1, glyph, 100)));
  }

  FontBytes source_;
  FontBytes variable_;
};

// Records what it is asked and answers with a program of its own.
class RecordingProvider : public IOfficeFontProgramProvider {
 public:
  // The request is recorded before a failure is thrown, so failed calls are counted too. A set
  // failure wins over a set program, and with neither set the empty answer declines the font.
  std::optional<OfficeProvidedFontProgram> TryLoadProgram(
      const OfficeFontProgramLoadRequest& request) override {
    requests.push_back(request);
    if (failure) throw *failure;
    if (!program) return std::nullopt;
    return OfficeProvidedFontProgram{*program, byteCount};
  }

  std::vector<OfficeFontProgramLoadRequest> requests;
  std::optional<OfficeFontFaceProgram> program;
  std::int64_t byteCount = 0;
  std::optional<InvalidDataError> failure;
};

TEST(OfficeFontFaceRegistration, UnpacksWoffFonts) {
  const std::string plain = TrueTypeOf(u"ab");
  OfficeFontFaceCollection fonts;
  std::string failure;
  ASSERT_TRUE(fonts.TryAdd(u"Packed", Bytes(BuildWoff(plain)), 0, {}, &failure)) << failure;
  const OfficeFontFace& face = *fonts.Faces()[0];
  EXPECT_EQ(face.ContainerFormat, OfficeFontContainerFormat::Woff);
  EXPECT_TRUE(face.HasLoadedProgram);
  EXPECT_TRUE(face.IsStaticProgram);
  EXPECT_TRUE(face.Covers(u"ab"));
  EXPECT_FALSE(face.Covers(u"c"));
  // Every table comes back as it was packed.
  const std::size_t tables = static_cast<unsigned char>(plain[4]) << 8 | static_cast<unsigned char>(plain[5]);
  // The count is the 16-bit number at offset 4 of the sfnt header. The lower bound keeps the loop
  // from passing on a nearly empty directory.
  ASSERT_GT(tables, 8u);
  for (std::size_t i = 0; i < tables; ++i) {
    // The sfnt header takes 12 bytes and each directory record 16, with the tag first, so record 1
    // starts at 28.
    const std::string tag = plain.substr(12 + 16 * i, 4);
    EXPECT_EQ(FindSfntTable(*face.FontData, 0, tag), FindSfntTable(plain, 0, tag)) << tag;
  }

  // Installed fonts of both outline kinds, packed.
  const auto cantarell = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  const auto dejaVu = LoadInstalledFont("dejavu/DejaVuSans.ttf");
  if (!cantarell || !dejaVu) GTEST_SKIP() << "Cantarell or DejaVu Sans is not installed";
  ASSERT_TRUE(fonts.TryAdd(u"Cantarell", Bytes(BuildWoff(*cantarell)), 0, {}, &failure)) << failure;
  ASSERT_TRUE(fonts.TryAdd(u"DejaVu", Bytes(BuildWoff(*dejaVu)), 0, {}, &failure)) << failure;
  EXPECT_TRUE(fonts.Faces()[1]->Program.OpenTypeCff());
  EXPECT_TRUE(fonts.Faces()[1]->Covers(u"\u011F"));
  EXPECT_TRUE(fonts.Faces()[2]->Program.TrueType());
  EXPECT_TRUE(fonts.Faces()[2]->Covers(u"\u05D0"));
  EXPECT_EQ(fonts.Faces()[2]->FontData->size(), dejaVu->size());
}

TEST(OfficeFontFaceRegistration, RefusesDamagedWoffAndWoff2) {
  // A WOFF header takes 44 bytes and each directory entry 20, so the second entry starts at 64.
  // The assertion below matters because a table stored uncompressed would have no zlib stream to
  // corrupt.
  const std::string woff = BuildWoff(TrueTypeOf(u"ab"));
  // The first table (cmap) is compressed; the directory entry fields are
  // offset +4, compressed length +8, length +12.
  ASSERT_LT(Read32(woff, 44 + 8), Read32(woff, 44 + 12));
  const auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string copy = woff;
    Put32(copy, at, value);
    return copy;
  };
  std::string badStream = woff;
  // Four bytes in lies past the two-byte zlib header, so the compressed data itself is damaged. An
  // XOR with a nonzero value changes the byte whatever it held.
  badStream[Read32(woff, 44 + 4) + 4] ^= 0x55;
  std::string duplicate = woff;
  duplicate.replace(44 + 20, 4, "cmap");
  std::string reserved = woff;
  // Offset 14 holds the header's 16-bit reserved field, which has to be zero; this sets its low
  // byte.
  reserved[15] = 1;
  struct Case {
    const char* name;
    std::string data;
    std::string failure;
  };
  // With an unpacked length of 60, one case declares a stored length of 61, and the next an
  // unpacked length of 64 while the stream still yields 60. An offset equal to the file size puts
  // the table's first byte past the end. For WOFF2 only the signature differs, so the signature
  // alone selects that message.
  const Case cases[] = {
      {"header cut", woff.substr(0, 40), kDamaged},
      {"file shorter than declared", woff.substr(0, woff.size() - 1), kDamaged},
      {"table beyond the file", patched(44 + 4, static_cast<std::uint32_t>(woff.size())), kDamaged},
      {"stored larger than unpacked", patched(44 + 8, Read32(woff, 44 + 12) + 1), kDamaged},
      {"unpacks shorter than declared", patched(44 + 12, Read32(woff, 44 + 12) + 4), kDamaged},
      {"corrupt zlib stream", badStream, kDamaged},
      {"table twice", duplicate, kDamaged},
      {"reserved field set", reserved, kDamaged},
      {"no tables", patched(12, 0), kDamaged},
      {"WOFF2", "wOF2" + woff.substr(4),
       "WOFF2 font data is not supported. Register the font as an OpenType, TrueType or WOFF file."},
  };
  for (const Case& c : cases) {
    // A fresh collection for each case lets the count of 0 show that a refusal leaves no partial
    // face behind.
    OfficeFontFaceCollection fonts;
    std::string failure;
    EXPECT_FALSE(fonts.TryAdd(u"Packed", Bytes(c.data), 0, {}, &failure)) << c.name;
    EXPECT_EQ(failure, c.failure) << c.name;
    EXPECT_EQ(fonts.Count(), 0u) << c.name;
  }
}

TEST(OfficeFontFaceRegistration, BoundedRegistrationsAccountTheirBytes) {
  OfficeFontFaceCollection fonts;
  std::int64_t accounted = -1;
  OfficeFontFaceCollection::BoundedRequest request{u" Sans ", Bytes(TrueTypeOf(u"ab")), {}, {}, 0, false};
  // A limit of 0 counts as the caller's mistake and throws, while a font that does not fit the
  // limit returns false with a reason.
  try {
    fonts.TryAddBounded(request, accounted);
    FAIL() << "a limit of 0 is refused";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "maximumDecodedBytes");
  }

  const auto size = static_cast<std::int32_t>(request.FontData->size());
  std::string failure;
  // A TrueType program counts twice its bytes.
  request.MaximumDecodedBytes = 2 * size - 1;
  EXPECT_FALSE(fonts.TryAddBounded(request, accounted, &failure));
  EXPECT_EQ(failure, kOverLimit);
  // The limit is inclusive. For a font of 600 bytes, 1199 is refused, while 1200 is accepted and
  // accounted in full.
  request.MaximumDecodedBytes = 2 * size;
  ASSERT_TRUE(fonts.TryAddBounded(request, accounted, &failure)) << failure;
  EXPECT_EQ(accounted, 2 * size);
  EXPECT_EQ(fonts.Faces()[0]->FamilyName, u"Sans");
  EXPECT_EQ(fonts.Faces()[0]->ResourceFamilyName, u"Sans") << "regular, normal width, all of Unicode";

  // The unpacked size of a WOFF file is held to the limit before it is
  // unpacked.
  request.FontData = Bytes(BuildWoff(*request.FontData));
  // The variable size still means the unpacked font, as it was taken before the request switched
  // to WOFF, so this is one byte too few.
  request.MaximumDecodedBytes = size - 1;
  EXPECT_FALSE(fonts.TryAddBounded(request, accounted, &failure));
  EXPECT_EQ(failure, kOverLimit);

  // Any other face is named apart, and carries its descriptor.
  request.Descriptor = OfficeFontFaceDescriptor(700, 87.5, OfficeFontSlant::Oblique, 12);
  request.MaximumDecodedBytes = 1 << 20;
  ASSERT_TRUE(fonts.TryAddBounded(request, accounted, &failure)) << failure;
  const OfficeFontFace& bold = *fonts.Faces()[1];
  // The suffix of eight hex digits keeps two faces of one family from sharing a resource name.
  EXPECT_TRUE(std::regex_match(text::Utf16ToUtf8(bold.ResourceFamilyName),
                               std::regex("Sans__vantrelox_[0-9a-f]{8}")));
  EXPECT_EQ(bold.Descriptor, request.Descriptor);
  EXPECT_EQ(bold.Style, 3) << "bold, and oblique reads as italic";
  request.Descriptor = OfficeFontFaceDescriptor(700, 87.5, OfficeFontSlant::Oblique, 14);
  ASSERT_TRUE(fonts.TryAddBounded(request, accounted, &failure)) << failure;
  EXPECT_NE(fonts.Faces()[2]->ResourceFamilyName, bold.ResourceFamilyName) << "the angle is hashed";

  // An OpenType/CFF program counts three times its bytes.
  const auto cantarell = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  ASSERT_TRUE(fonts.TryAddBounded({u"Cantarell", cantarell, {}, {}, 1 << 30, false}, accounted, &failure))
      << failure;
  EXPECT_EQ(accounted, 3 * static_cast<std::int64_t>(cantarell->size()));
}

TEST_F(VariableWeightFont, TheSelectorChoosesTheInstance) {
  // The lambda's collection is gone when XOfL reads the face, so this relies on the returned
  // pointer keeping the face alive until the expression ends. ASSERT_TRUE would not compile in a
  // lambda that returns a value.
  const double regularX = XOfL(*[&] {
    OfficeFontFaceCollection fonts;
    EXPECT_TRUE(fonts.TryAdd(u"Plain", variable_, 0));
    return fonts.Faces()[0];
  }());
  OfficeFontFaceCollection fonts;
  std::vector<OfficeFontProgramLoadRequest> asked;
  Coordinates chosen{{"wght", 900}};
  fonts.VariationSelector = [&](const OfficeFontProgramLoadRequest& request) {
    asked.push_back(request);
    return chosen;
  };
  std::string failure;
  ASSERT_TRUE(fonts.TryAdd(u" Weighted ", variable_, 1, {}, &failure)) << failure;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].FamilyName(), u"Weighted");
  EXPECT_TRUE(asked[0].VariationCoordinates().empty());
  EXPECT_EQ(asked[0].Style(), 1);
  // The limit that applies when the caller names none: 128 * 1024 * 1024 bytes, or 128 MiB.
  EXPECT_EQ(asked[0].MaximumDecodedBytes(), 134'217'728);
  EXPECT_EQ(asked[0].ContainerFormat(), OfficeFontContainerFormat::Sfnt);
  EXPECT_EQ(*asked[0].FontData(), *variable_);
  const OfficeFontFace& face = *fonts.Faces()[0];
  // Weight 900 is the end of the axis, (900 - 400) / (900 - 400) = 1, so the full shift of 100
  // units applies and the comparison can be exact.
  EXPECT_EQ(XOfL(face), regularX + 100);
  EXPECT_FALSE(face.IsStaticProgram);
  EXPECT_EQ(face.FontData, variable_) << "the face keeps the registered bytes";

  // The clone keeps the selector.
  const auto copy = fonts.Clone();
  ASSERT_TRUE(copy->TryAdd(u"Again", variable_, 0));
  // The cloned selector still refers to this test's own list, so the call made through the clone
  // is counted here.
  EXPECT_EQ(asked.size(), 2u);

  struct Case {
    const char* name;
    std::function<Coordinates(const OfficeFontProgramLoadRequest&)> selector;
    std::string failure;
  };
  // An InvalidDataError from the selector becomes a refusal, with a prefix before its own text.
  // Returned coordinates are checked as well, so NaN is refused and the axis named.
  const Case cases[] = {
      {"failure", [](const auto&) -> Coordinates { throw InvalidDataError("no such instance"); },
       "The variable-font axis selection failed: no such instance"},
      {"not a number",
       [](const auto&) {
         return Coordinates{{"wght", std::numeric_limits<float>::quiet_NaN()}};
       },
       "The variable-font configuration is invalid: the coordinate of the axis 'wght' is not a finite "
       "number."},
  };
  for (const Case& c : cases) {
    OfficeFontFaceCollection refused;
    refused.VariationSelector = c.selector;
    EXPECT_FALSE(refused.TryAdd(u"Weighted", variable_, 0, {}, &failure)) << c.name;
    EXPECT_EQ(failure, c.failure) << c.name;
  }
  // Cancellation is not treated as a font failure: it passes through TryAdd to the caller.
  OfficeFontFaceCollection cancelled;
  cancelled.VariationSelector = [](const auto&) -> Coordinates { throw OperationCanceledError("stop"); };
  EXPECT_THROW(cancelled.TryAdd(u"Weighted", variable_, 0), OperationCanceledError);

  // Coordinates of axes a static font lacks change nothing.
  OfficeFontFaceCollection plain;
  plain.VariationSelector = [&](const auto&) { return chosen; };
  ASSERT_TRUE(plain.TryAdd(u"Static", source_, 0, {}, &failure)) << failure;
  EXPECT_TRUE(plain.Faces()[0]->IsStaticProgram);
}

TEST_F(VariableWeightFont, BoundedRegistrationsMayDrawAtTheDescriptorWeight) {
  const OfficeFontFaceDescriptor black(900, 100, OfficeFontSlant::Normal, 0);
  struct Case {
    Coordinates given;
    std::string font;
    Coordinates expected;
  };
  // In order: a missing weight comes from the descriptor; another axis is kept beside the added
  // weight; a weight given by the caller wins, so 300 stays; a font without the axis gets nothing.
  const Case cases[] = {
      {{}, *variable_, {{"wght", 900}}},
      {{{"wdth", 80}}, *variable_, {{"wdth", 80}, {"wght", 900}}},
      {{{"wght", 300}}, *variable_, {{"wght", 300}}},
      {{}, *source_, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OfficeFontFaceCollection::ResolveDescriptorWeightCoordinates(c.given, black, c.font),
              c.expected);
  EXPECT_EQ(OfficeFontFaceCollection::ResolveDescriptorWeightCoordinates({}, {}, *variable_),
            (Coordinates{{"wght", 400}}))
      << "weight 0 reads as 400";

  OfficeFontFaceCollection fonts;
  std::int64_t accounted = 0;
  ASSERT_TRUE(fonts.TryAdd(u"Default", variable_, 0));
  // Apart from the name, this request and the next differ only in the last field, so the shift can
  // come from that switch alone.
  ASSERT_TRUE(fonts.TryAddBounded({u"Black", variable_, black, {}, 1 << 30, true}, accounted));
  ASSERT_TRUE(fonts.TryAddBounded({u"Free", variable_, black, {}, 1 << 30, false}, accounted));
  EXPECT_EQ(XOfL(*fonts.Faces()[1]), XOfL(*fonts.Faces()[0]) + 100);
  EXPECT_EQ(XOfL(*fonts.Faces()[2]), XOfL(*fonts.Faces()[0])) << "without the switch: the defaults";
}

TEST_F(VariableWeightFont, CollectionsTakeNoAxes) {
  // A collection of one face: the header, the face's offset, then the face,
  // whose table offsets count from the start of the file.
  std::string face = TrueTypeOf(u" 0123456789Vaelnortx");
  const std::size_t tables = static_cast<unsigned char>(face[4]) << 8 | static_cast<unsigned char>(face[5]);
  // The collection header takes 12 bytes plus a 4-byte face offset, 16 in all. Each record holds
  // its table's offset at +8, so a table at 300 has to be listed at 316.
  for (std::size_t i = 0; i < tables; ++i) Put32(face, 12 + 16 * i + 8, Read32(face, 12 + 16 * i + 8) + 16);
  std::string collection = "ttcf";
  // Version 1.0, one face, and that face's offset of 16. The braced list keeps the zero bytes, at
  // which a string built from a plain literal would end.
  collection += std::string{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
  collection += face;
  OfficeFontFaceCollection fonts;
  // Choosing an axis is refused here even though the face has none, unlike a single static file,
  // where such coordinates are ignored.
  fonts.VariationSelector = [](const auto&) { return Coordinates{{"wght", 700}}; };
  std::string failure;
  EXPECT_FALSE(fonts.TryAdd(u"Collected", Bytes(collection), 0, {}, &failure));
  EXPECT_EQ(
      failure,
      "Variable-font axes cannot be selected on a font collection. Extract and register the intended face "
      "as an individual OpenType font.");
  std::int64_t accounted = 0;
  // With no selector and no given coordinates, the descriptor switch finds no axis to set, so the
  // registration goes ahead.
  OfficeFontFaceCollection weighted;
  EXPECT_TRUE(weighted.TryAddBounded(
      {u"Collected", Bytes(collection), OfficeFontFaceDescriptor(700, 100, {}, 0), {}, 1 << 20, true},
      accounted, &failure))
      << "a collection has no weight axis to derive: " << failure;
  EXPECT_EQ(weighted.Faces()[0]->ContainerFormat, OfficeFontContainerFormat::Collection);
  EXPECT_FALSE(weighted.Faces()[0]->IsStaticProgram);
}

TEST(OfficeFontFaceRegistration, TheProviderSuppliesMissingAndUnpackedPrograms) {
  OfficeFontFaceCollection helper;
  ASSERT_TRUE(helper.TryAdd(u"Helper", Bytes(TrueTypeOf(u"xyz")), 0));
  const OfficeFontFaceProgram supplied = helper.Faces()[0]->Program;

  auto provider = std::make_shared<RecordingProvider>();
  OfficeFontFaceCollection fonts;
  fonts.FontProgramProvider = provider;
  std::string failure;
  // A plain font the collection reads itself is not offered.
  ASSERT_TRUE(fonts.TryAdd(u"Plain", Bytes(TrueTypeOf(u"ab")), 0, {}, &failure)) << failure;
  EXPECT_TRUE(provider->requests.empty());
  EXPECT_TRUE(fonts.Faces()[0]->HasLoadedProgram);

  // Bytes no loader reads: without an answer the loader's reason stands.
  const FontBytes unknown = Bytes(std::string(64, 'x'));
  // No program is set yet, so the provider declines, but the request is still recorded.
  EXPECT_FALSE(fonts.TryAdd(u"Unknown", unknown, 2, {}, &failure));
  EXPECT_EQ(failure, "Decoded font data does not contain a supported outline program.");
  ASSERT_EQ(provider->requests.size(), 1u);
  EXPECT_EQ(provider->requests[0].FamilyName(), u"Unknown");
  EXPECT_EQ(provider->requests[0].Style(), 2);
  EXPECT_EQ(*provider->requests[0].FontData(), *unknown);

  provider->program = supplied;
  provider->byteCount = 1000;
  ASSERT_TRUE(fonts.TryAdd(u"Unknown", unknown, 0, {}, &failure)) << failure;
  const OfficeFontFace& face = *fonts.Faces()[1];
  // The flag stays false although a program is present, because the provider supplied it and the
  // collection did not read it from the bytes.
  EXPECT_FALSE(face.HasLoadedProgram);
  EXPECT_FALSE(face.IsStaticProgram);
  EXPECT_TRUE(face.Program == supplied);
  // The registered bytes hold no character map, so this coverage can only come from the supplied
  // program.
  EXPECT_TRUE(face.Covers(u"xyz"));

  // An unpacked WOFF font is offered too; the provider's count is what the
  // face accounts, and it is held to the limit.
  const std::string woff = BuildWoff(TrueTypeOf(u"ab"));
  std::int64_t accounted = 0;
  // The limit equals the provider's count of 1000 and passes; 999 below is one too few.
  ASSERT_TRUE(fonts.TryAddBounded({u"Packed", Bytes(woff), {}, {}, 1000, false}, accounted, &failure))
      << failure;
  EXPECT_EQ(accounted, 1000);
  EXPECT_EQ(provider->requests.back().ContainerFormat(), OfficeFontContainerFormat::Woff);
  EXPECT_EQ(provider->requests.back().MaximumDecodedBytes(), 1000);
  // The explicit length of 4 is needed because the expected version number contains zero bytes.
  EXPECT_EQ(provider->requests.back().FontData()->substr(0, 4), std::string("\0\1\0\0", 4)) << "unpacked";
  EXPECT_FALSE(fonts.TryAddBounded({u"Packed", Bytes(woff), {}, {}, 999, false}, accounted, &failure));
  EXPECT_EQ(failure, kOverLimit);

  provider->failure = InvalidDataError("no program here");
  EXPECT_FALSE(fonts.TryAdd(u"Unknown", unknown, 0, {}, &failure));
  EXPECT_EQ(failure, "The configured font-program provider failed: no program here");

  // The clone asks the same provider.
  provider->failure.reset();
  const std::size_t asked = provider->requests.size();
  // The program and count set earlier are still in place, so this succeeds once the failure is
  // cleared.
  ASSERT_TRUE(fonts.Clone()->TryAdd(u"Unknown", unknown, 0));
  EXPECT_EQ(provider->requests.size(), asked + 1);
}

}  // namespace
}  // namespace marlune::core::fonts
