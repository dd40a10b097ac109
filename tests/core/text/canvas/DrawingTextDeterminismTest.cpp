#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "core/FontFixture.h"
#include "core/crypto/Sha256.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"

using marlune::core::OfficeColor;
using marlune::core::crypto::Sha256;
using marlune::core::drawing::OfficeDrawingRichText;
using marlune::core::drawing::OfficeDrawingRichTextSettings;
using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::images::OfficeRasterImage;
using marlune::core::text::OfficeDrawingTextLayout;
using marlune::core::text::OfficeRasterCanvas;
using marlune::core::text::OfficeRichTextRun;

namespace {

// Numbers in their shortest exact form, so that any difference in the
// last bit shows.
class Record {
 public:
  void Add(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
    text_ += ' ';
  }
  const std::string& Text() const { return text_; }
  std::string Hash() const { return Sha256::ToLowerHex(Sha256::Hash(text_)); }

 private:
  std::string text_;
};

}  // namespace

// Widths, ink and paint of Latin, Cyrillic, emoji and Arabic (through the
// built-in fallback) text, and the lines of a frame the text is shrunk
// into (its runs name no family, so the installed face of the default
// family draws them), hash to one value on every build of the library.
TEST(DrawingTextDeterminism, MeasurementsHashTheSameEverywhere) {
  const auto dejaVu = OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont("dejavu/DejaVuSans.ttf"));
  if (!dejaVu) GTEST_SKIP() << "DejaVu Sans is not installed";
  OfficeRasterCanvas canvas(std::make_shared<OfficeRasterImage>(1, 1), dejaVu);
  Record record;
  const std::vector<std::u16string> texts = {u"Quarterly revenue",
                                             u"\u0424\u0430\u043A\u0442\u0443\u0440\u0430", u"\U0001F600 ok",
                                             u"\u0645\u0631\u062D\u0628\u0627"};
  for (const std::u16string& text : texts) {
    for (const std::int32_t style : {0, 1, 2}) {
      record.Add(canvas.MeasureText(text, style, u"", 11));
      const auto ink = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, style, u"", 11, text);
      for (const double value : {ink.Left, ink.Top, ink.Right, ink.Bottom}) record.Add(value);
      const auto paint = canvas.MeasureTextPaintBounds(style, u"", 11, text);
      record.Add(paint.Start);
      record.Add(paint.End);
    }
  }

  OfficeDrawingRichTextSettings settings;
  settings.Runs = {
      OfficeRichTextRun(u"Net sales rose in every region but one this quarter", 18, OfficeColor(0, 0, 0))};
  settings.Width = 120;
  settings.Height = 40;
  settings.Wrap = true;
  settings.ShrinkToFit = true;
  const auto layout = OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(
      OfficeDrawingRichText(settings), canvas.CreateDrawingTextMetrics(), 120, 40, 1, false);
  for (const auto& line : layout.Lines) {
    record.Add(line.SourceEnd);
    record.Add(line.Width());
    record.Add(line.Segments().empty() ? 0 : line.Segments().front().FontSize());
  }
  record.Add(layout.Height);
  record.Add(layout.TopOverhang);
  EXPECT_EQ(record.Hash(), "c11531f8b97a2a9b162f7f28da68576088cf738089f489022ab4408070ede796")
      << record.Text();
}
