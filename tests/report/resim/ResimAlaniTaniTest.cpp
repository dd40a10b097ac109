// Recognising picture bytes and decoding picture field values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../ResimOrnekleri.h"
#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "report/resim/ResimAlani.h"
#include "support/ImageFixtures.h"

namespace marlune::report {
namespace resim_alani_tani_test {
namespace {

using namespace resimtest;

// The outcome a header test expects. Held in an optional, where an empty one means the bytes must
// be refused. The extension doubles as the subtype of the content type, so "jpeg" stands for both
// "jpeg" and "image/jpeg".
struct Beklenen {
  const char* uzanti;
  std::int32_t g;
  std::int32_t y;
  double dpiX;
  double dpiY;
};

// Feeds whole byte strings to Tani and compares everything it reports. The resolutions follow from
// the unit in the header: 3,780 per metre times 0.0254 is 96.012 per inch, and 59 per cm times
// 2.54 is 149.86.
TEST(ResimAlaniTani, ReadsSizeAndResolutionFromTheHeaders) {
  struct Durum {
    const char* ad;
    std::string bayt;
    std::optional<Beklenen> beklenen;
  };
  // The expected 96 is the fallback wherever a header gives no usable resolution: no pHYs, no
  // unit, a density of 0, or a value out of range such as 100 per metre, which is only 2.54 per
  // inch. The side limit is tested on both sides of its edge, 30,000 accepted and 30,001 refused,
  // for width and height separately.
  const Durum durumlar[] = {
      {"PNG, pHYs of 3,780 per metre", PngDpi(600, 300, 3780), Beklenen{"png", 600, 300, 96.012, 96.012}},
      {"PNG, 11,811 per metre", PngDpi(450, 150, 11811), Beklenen{"png", 450, 150, 299.9994, 299.9994}},
      {"PNG, 100 per metre is below the limits", PngDpi(600, 300, 100), Beklenen{"png", 600, 300, 96, 96}},
      {"PNG without pHYs", Png(10, 20), Beklenen{"png", 10, 20, 96, 96}},
      {"PNG, pHYs without unit", Png(10, 20, {3000, 0, true, false}), Beklenen{"png", 10, 20, 96, 96}},
      {"PNG, pHYs after the image data", Png(10, 20, {11811, 1, true, true}),
       Beklenen{"png", 10, 20, 96, 96}},
      {"PNG of 30,000 x 30,000", Png(30000, 30000), Beklenen{"png", 30000, 30000, 96, 96}},
      {"PNG 30,001 wide", Png(30001, 1), std::nullopt},
      {"PNG 30,001 high", Png(1, 30001), std::nullopt},
      {"PNG 0 wide", Png(0, 10), std::nullopt},
      {"PNG negative width", Png(0x80000000u, 10), std::nullopt},
      {"PNG cut in its header", Png(10, 20).substr(0, 24), std::nullopt},
      {"PNG cut inside pHYs", PngDpi(10, 20, 3780).substr(0, 49), std::nullopt},
      {"JPEG, JFIF units 0", Jpeg(240, 80, 0xC0, true, 0, 150, 150), Beklenen{"jpeg", 240, 80, 96, 96}},
      {"JPEG, JFIF dots per inch", Jpeg(240, 80, 0xC0, true, 1, 150, 300),
       Beklenen{"jpeg", 240, 80, 150, 300}},
      {"JPEG, JFIF dots per cm", Jpeg(240, 80, 0xC0, true, 2, 59, 59),
       Beklenen{"jpeg", 240, 80, 149.86, 149.86}},
      {"JPEG, JFIF density 0", Jpeg(240, 80, 0xC0, true, 1, 0, 150), Beklenen{"jpeg", 240, 80, 96, 96}},
      {"JPEG without JFIF", Jpeg(640, 480, 0xC0, false), Beklenen{"jpeg", 640, 480, 96, 96}},
      {"progressive JPEG", Jpeg(320, 200, 0xC2), Beklenen{"jpeg", 320, 200, 72, 72}},
      {"JPEG, a DHT segment is no frame", Jpeg(320, 200, 0xC4), std::nullopt},
      {"JPEG without a frame header", Jpeg(320, 200, 0), std::nullopt},
      {"GIF", Gif(16, 9), Beklenen{"gif", 16, 9, 96, 96}},
      {"top-down BMP", Bmp(40, -80, 3780, 0), Beklenen{"bmp", 40, 80, 96.012, 96}},
      {"BMP of no height", Bmp(40, INT32_MIN, 0, 0), std::nullopt},
      {"BMP too short", Bmp(40, 80, 0, 0).substr(0, 54), std::nullopt},
      {"no picture", std::string(64, 'x'), std::nullopt},
  };
  for (const Durum& durum : durumlar) {
    const std::optional<ResimAlani::Resim> resim = ResimAlani::Tani(durum.bayt);
    // Must be an ASSERT: once both sides agree, a present result guarantees that the expectation
    // dereferenced below is present too.
    ASSERT_EQ(resim.has_value(), durum.beklenen.has_value()) << durum.ad;
    if (!resim) continue;
    const Beklenen& b = *durum.beklenen;
    EXPECT_EQ(resim->Uzanti, b.uzanti) << durum.ad;
    EXPECT_EQ(resim->Icerik, std::string("image/") + b.uzanti) << durum.ad;
    EXPECT_EQ(resim->PikselG, b.g) << durum.ad;
    EXPECT_EQ(resim->PikselY, b.y) << durum.ad;
    // The resolutions come out of a floating-point multiplication, so they are compared with a
    // tiny tolerance instead of exactly.
    EXPECT_NEAR(resim->DpiX, b.dpiX, 1e-9) << durum.ad;
    EXPECT_NEAR(resim->DpiY, b.dpiY, 1e-9) << durum.ad;
    // The picture has to carry the input bytes unchanged, with nothing trimmed or re-encoded.
    EXPECT_EQ(resim->Bayt, durum.bayt) << durum.ad;
  }
}

// The BMP with its width field set to -5.
std::string SolaGenislik(std::string bmp) {
  // The width sits at offset 18, after the 14-byte file header and the 4-byte header size. It is
  // little-endian, so FB FF FF FF is 0xFFFFFFFB: -5 when signed, 4294967291 when unsigned, which
  // is the number the table below expects.
  return bmp.replace(18, 4, "\xFB\xFF\xFF\xFF", 4);
}

// Bytes that carry a picture's signature but cannot be shown are named
// with their size and the reason: the merge writes that instead of the value.
TEST(ResimAlaniTani, NamesPicturesThatCannotBeShown) {
  using Neden = ResimAlani::GosterilemeyenResim::Neden;
  // A BMP with the bytes of all its rows, or only the given count of them.
  const auto bmp = [](std::int32_t g, std::int32_t y, int bit, std::optional<std::size_t> veri) {
    testsupport::images::BmpSpec spec;
    spec.Width = g;
    spec.Height = y;
    spec.Bits = bit;
    // Four bytes for each of the 2^bit palette entries: 16 bytes at 2 bits.
    if (bit <= 8) spec.Palette.assign(4u << bit, 0);
    // BMP rows are padded to a multiple of four bytes. 40 pixels at 24 bits are 960 bits, or 120
    // bytes a row, so a count of 120 * 79 leaves an 80-row picture exactly one row short. The full
    // size is computed even when a count is given, so height must be positive and the product must
    // fit an int.
    spec.Data.assign(veri.value_or(static_cast<std::size_t>((g * bit + 31) / 32 * 4 * y)), 0);
    const testsupport::images::Bytes bayt = testsupport::images::Bmp(spec);
    return std::string(bayt.begin(), bayt.end());
  };
  struct Durum {
    const char* ad;
    std::string bayt;
    const char* bicim;
    // Unsigned, because a side such as 3010127982 does not fit a signed 32-bit integer.
    std::uint32_t g, y;
    Neden neden;
    const char* metin;
  };
  // The last case has 4000 * 2001 = 8,004,000 pixels, just over the conversion limit although both
  // sides are far below 30,000. It also carries only 16 bytes of rows, yet the expected reason is
  // the conversion limit and not unreadable data. The JPEG case shows that the text leaves the
  // size out when both sides are 0, while 0 × 10 is still printed.
  const Durum durumlar[] = {
      {"PNG of 100,000 x 100,000", Png(100000, 100000), "PNG", 100000, 100000, Neden::CokBuyuk,
       "Resim gösterilemedi (Logo): PNG, 100000 × 100000 piksel; en çok 30000 × 30000 piksel olabilir."},
      {"PNG 0 wide", Png(0, 10), "PNG", 0, 10, Neden::Okunamaz,
       "Resim gösterilemedi (Logo): PNG, 0 × 10 piksel okunamadı."},
      // A garbage header: its sides read as the unsigned numbers PNG keeps there.
      {"PNG whose header is garbage", Png(1908775494u, 3010127982u), "PNG", 1908775494u, 3010127982u,
       Neden::CokBuyuk,
       "Resim gösterilemedi (Logo): PNG, 1908775494 × 3010127982 piksel; en çok 30000 × 30000 piksel "
       "olabilir."},
      {"BMP of a negative width", SolaGenislik(Bmp(5, 10, 0, 0)), "BMP", 4294967291u, 10, Neden::CokBuyuk,
       "Resim gösterilemedi (Logo): BMP, 4294967291 × 10 piksel; en çok 30000 × 30000 piksel olabilir."},
      {"JPEG without a frame header", Jpeg(320, 200, 0), "JPEG", 0, 0, Neden::Okunamaz,
       "Resim gösterilemedi (Logo): JPEG okunamadı."},
      // Identification reads no 2-bit rows, so the converter could not draw them.
      {"2-bit BMP", bmp(4, 4, 2, std::nullopt), "BMP", 4, 4, Neden::Okunamaz,
       "Resim gösterilemedi (Logo): BMP, 4 × 4 piksel okunamadı."},
      {"BMP whose rows end early", bmp(40, 80, 24, 120 * 79), "BMP", 40, 80, Neden::Okunamaz,
       "Resim gösterilemedi (Logo): BMP, 40 × 80 piksel okunamadı."},
      // The converter turns a BMP into PNG only up to 8,000,000 pixels.
      {"BMP of 4,000 x 2,001", bmp(4000, 2001, 24, 16), "BMP", 4000, 2001, Neden::Donusturme,
       "Resim gösterilemedi (Logo): BMP, 4000 × 2001 piksel; en çok 8000000 piksel dönüştürülebilir."},
  };
  for (const Durum& durum : durumlar) {
    const ResimAlani::Tanima tanima = ResimAlani::Incele(durum.bayt);
    EXPECT_FALSE(tanima.Bulunan) << durum.ad;
    // An ASSERT, since the checks that follow dereference this value.
    ASSERT_TRUE(tanima.Gosterilemeyen) << durum.ad;
    EXPECT_EQ(tanima.Gosterilemeyen->Bicim, durum.bicim) << durum.ad;
    EXPECT_EQ(tanima.Gosterilemeyen->PikselG, durum.g) << durum.ad;
    EXPECT_EQ(tanima.Gosterilemeyen->PikselY, durum.y) << durum.ad;
    EXPECT_EQ(tanima.Gosterilemeyen->Sebep, durum.neden) << durum.ad;
    // The message is built in UTF-16 and converted so that it can be compared with the narrow
    // literals of the table. The field name passed in appears in the parentheses.
    EXPECT_EQ(core::text::Utf16ToUtf8(ResimAlani::GosterilemezMetni(u"Logo", *tanima.Gosterilemeyen)),
              durum.metin)
        << durum.ad;
  }
  // Bytes without a picture's signature are no picture at all.
  EXPECT_FALSE(ResimAlani::Incele(std::string(64, 'x')).Gosterilemeyen);
}

// The oldest BMP header keeps its size in 16-bit fields.
TEST(ResimAlaniTani, ReadsTheCoreBmpHeader) {
  testsupport::images::BmpSpec spec;
  spec.Width = 40;
  spec.Height = 80;
  spec.HeaderSize = 12;
  // 120 bytes is one row of 40 pixels at 24 bits, already a multiple of four, so no padding is
  // added.
  spec.Data.assign(120 * 80, 0);
  const testsupport::images::Bytes bayt = testsupport::images::Bmp(spec);
  const std::optional<ResimAlani::Resim> resim = ResimAlani::Tani(std::string(bayt.begin(), bayt.end()));
  ASSERT_TRUE(resim);
  EXPECT_EQ(resim->PikselG, 40);
  EXPECT_EQ(resim->PikselY, 80);
  // The 12-byte header has no resolution fields, which leaves the default of 96.
  EXPECT_EQ(resim->DpiX, 96);
}

// The sides reported must be those of the turned picture, as a frame sized from the stored 400 x
// 300 would distort a photo that is shown upright.
TEST(ResimAlaniTani, AQuarterTurnedPhotoIsSizedAsItIsShown) {
  // Orientations 5 to 8 turn the stored picture a quarter; 3 turns it half.
  const std::pair<int, std::pair<std::int32_t, std::int32_t>> durumlar[] = {
      {6, {300, 400}}, {8, {300, 400}}, {5, {300, 400}}, {3, {400, 300}}};
  for (const auto& [yon, boyut] : durumlar) {
    testsupport::images::JpegSpec spec;
    spec.Width = 400;
    spec.Height = 300;
    spec.DensityUnit = 1;
    spec.Density = 96;
    // 0xE1 is the APP1 marker, the segment in which JPEG files carry their Exif data.
    spec.Segments.emplace_back(0xE1, testsupport::images::ExifWithOrientation(yon));
    const testsupport::images::Bytes jpeg = testsupport::images::Jpeg(spec);
    const std::optional<ResimAlani::Resim> resim = ResimAlani::Tani(std::string(jpeg.begin(), jpeg.end()));
    ASSERT_TRUE(resim) << yon;
    EXPECT_EQ(resim->PikselG, boyut.first) << yon;
    EXPECT_EQ(resim->PikselY, boyut.second) << yon;
  }
}

// Both limits, 30 and 2400, are themselves allowed; a value just outside either becomes 96. NaN is
// listed because it compares false with everything, so a check written only as "below 30 or above
// 2400" would let it through.
TEST(ResimAlaniTani, LimitsCorrectEachResolutionOnItsOwn) {
  ResimAlani::Resim resim;
  // Valid sides, so that the resolution is the only thing under test.
  resim.PikselG = 5;
  resim.PikselY = 5;
  const std::pair<double, double> durumlar[] = {{30, 30},      {2400, 2400},       {29.99, 96},
                                                {2400.01, 96}, {std::nan(""), 96}, {-1, 96}};
  for (const auto& [dpi, beklenen] : durumlar) {
    resim.DpiX = dpi;
    // Stays valid in each case: correcting the horizontal value must not touch the vertical one.
    resim.DpiY = 150;
    const std::optional<ResimAlani::Resim> gecerli = ResimAlani::Gecerli(resim);
    ASSERT_TRUE(gecerli) << dpi;
    EXPECT_EQ(gecerli->DpiX, beklenen) << dpi;
    EXPECT_EQ(gecerli->DpiY, 150) << dpi;
  }
}

// Gives each test a folder of its own, named after the test, so that tests running side by side do
// not remove each other's files. The folder is removed even when an ASSERT ends the test early.
class ResimAlaniCoz : public ::testing::Test {
 protected:
  void SetUp() override {
    klasor_ =
        std::filesystem::temp_directory_path() /
        ("marlune-resim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(klasor_);
  }
  void TearDown() override { std::filesystem::remove_all(klasor_); }

  std::u16string Yaz(const std::string& ad, const std::string& bayt) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed out. Binary mode keeps line-end bytes inside the picture
    // from being translated.
    std::ofstream(klasor_ / ad, std::ios::binary) << bayt;
    return core::text::Utf8ToUtf16((klasor_ / ad).string());
  }

  std::filesystem::path klasor_;
};

std::u16string Metin(std::string_view ascii) {
  return core::text::Utf8ToUtf16(ascii);
}

TEST_F(ResimAlaniCoz, ReadsPictureFilesByPath) {
  const std::string png = PngDpi(600, 300, 3780);
  // The upper-case extension checks that the case of the name does not matter.
  const std::u16string yol = Yaz("LOGO.PNG", png);

  // Blanks around the value and the quotes inside them have to be stripped before the path is
  // opened.
  const std::optional<ResimAlani::Resim> tirnakli = ResimAlani::Coz(u"  \"" + yol + u"\" ");
  ASSERT_TRUE(tirnakli);
  EXPECT_EQ(tirnakli->Bayt, png);
  EXPECT_EQ(tirnakli->PikselG, 600);

  // Not a path: line feed inside; then too short or without a base64 signature.
  EXPECT_FALSE(ResimAlani::Coz(yol.substr(0, 5) + u"\n" + yol.substr(5)));
  EXPECT_FALSE(ResimAlani::Coz(Metin((klasor_ / "yok.png").string())));
  // A file that is no picture, and a folder named like a picture.
  EXPECT_FALSE(ResimAlani::Coz(Yaz("metin.gif", "GIF")));
  // The extension alone would pass, so this checks that a directory is turned down rather than
  // read.
  std::filesystem::create_directories(klasor_ / "klasor.png");
  EXPECT_FALSE(ResimAlani::Coz(Metin((klasor_ / "klasor.png").string())));
  // A NUL would end the name early, at a file that exists.
  EXPECT_FALSE(ResimAlani::Coz(yol + std::u16string(1, u'\0') + u".png"));
}

// Checks which spellings of base64 are accepted, and that refused values give no picture instead
// of a partial one.
TEST_F(ResimAlaniCoz, DecodesBase64Values) {
  // Trailing bytes that give "+" and "/" and a length that needs padding.
  const std::string png = PngDpi(600, 300, 3780) + std::string("\xFB\xFF\xBF\xFE\xFB", 5);
  const std::string base64 = core::text::EncodeBase64(png);
  // These two checks guard the test itself: without padding and without "+" or "/", the URL-safe
  // variant below would hardly differ from the plain one.
  ASSERT_EQ(base64.back(), '=');
  ASSERT_NE(base64.find_first_of("+/"), std::string::npos);
  // The URL-safe form: "-" for "+", "_" for "/", and the padding dropped.
  std::string urlGuvenli;
  for (char c : base64) {
    if (c == '=') continue;
    urlGuvenli.push_back(c == '+' ? '-' : c == '/' ? '_' : c);
  }
  std::string satirli = base64;
  // Breaks the text into lines of 76 characters. The step is 78 because each inserted line end
  // shifts the rest by two: the first break goes in at 76, the next at 154.
  for (std::size_t i = 76; i < satirli.size(); i += 78) satirli.insert(i, "\r\n");

  // 1021 + 4 = 1025 characters, ending like a picture file.
  const std::string uzunPng = std::string(1021, 'a') + ".png";
  const std::pair<std::string, bool> durumlar[] = {
      {base64, true},
      {" \t" + satirli + "\r\n", true},
      {"data:image/png;base64," + base64, true},
      {"DATA:image/png;base64," + base64, true},
      {"data:image/png;base64" + base64, false},  // no comma
      {urlGuvenli, true},
      {base64.substr(0, 40) + "." + base64.substr(40), false},
      {"x" + base64, false},  // no signature at the start
      {core::text::EncodeBase64(std::string(40, 'x')), false},
      {uzunPng, false},  // too long for a path, no base64 signature
      {"iVBORw0KGgo" + std::string(1013, 'A') + ".png", false},
      {core::text::EncodeBase64(Gif(1, 1)), false},   // 16 characters are too few
      {"iVBORw0KGgo" + std::string(21, 'A'), false},  // decodes, but is no picture
  };
  for (const auto& [deger, resim] : durumlar) {
    // Only the start of the value is printed on failure, as some of them run to over a thousand
    // characters.
    EXPECT_EQ(ResimAlani::Coz(Metin(deger)).has_value(), resim) << deger.substr(0, 60);
  }
  // Compares the bytes themselves, including the five after the picture's end, so a wrongly mapped
  // "-" or "_" or a lost tail would show.
  EXPECT_EQ(ResimAlani::Coz(Metin(urlGuvenli))->Bayt, png);
}

}  // namespace
}  // namespace resim_alani_tani_test
}  // namespace marlune::report
