#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/drawing/OfficeDrawingTextMetrics.h"

using marlune::core::ArgumentError;
using marlune::core::OfficeColor;
using marlune::core::drawing::OfficeDrawingElementKind;
using marlune::core::drawing::OfficeDrawingRichText;
using marlune::core::drawing::OfficeDrawingRichTextSettings;
using marlune::core::drawing::OfficeDrawingText;
using marlune::core::drawing::OfficeDrawingTextMetrics;
using marlune::core::drawing::OfficeDrawingTextSettings;
using marlune::core::drawing::OfficeTextAreaAlignment;
using marlune::core::fonts::OfficeFontInfo;
using marlune::core::text::OfficeFontStyle;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeRichTextSegment;
using marlune::core::text::OfficeTextBaseline;
using marlune::core::text::OfficeTextDecorationStyle;
using marlune::core::text::OfficeTextPadding;

namespace {

OfficeDrawingTextSettings Frame(double width = 60, double height = 20) {
  OfficeDrawingTextSettings settings;
  settings.Text = u"Label";
  settings.X = 10;
  settings.Y = 5;
  settings.Width = width;
  settings.Height = height;
  return settings;
}

// "parameter: message" of the argument error, "" for none.
std::string Failure(const std::function<void()>& build) {
  try {
    build();
  } catch (const ArgumentError& error) {
    return error.ParamName() + ": " + error.what();
  }
  return {};
}

std::string TextFailure(const std::function<void(OfficeDrawingTextSettings&)>& change) {
  OfficeDrawingTextSettings settings = Frame();
  change(settings);
  return Failure([&] { OfficeDrawingText element(settings); });
}

}  // namespace

TEST(OfficeDrawingText, ChecksItsSettings) {
  using S = OfficeDrawingTextSettings;
  const std::string dimensions = "Drawing text dimensions must be finite positive numbers.";
  const std::string levels =
      "baselineLevel: The cumulative baseline level must agree with the baseline direction and be between "
      "-32 and "
      "32.";
  const struct {
    const char* name;
    std::function<void(S&)> change;
    std::string failure;
  } cases[] = {
      {"width 0", [](S& s) { s.Width = 0; }, "width: " + dimensions},
      {"a NaN height", [](S& s) { s.Height = NAN; }, "height: " + dimensions},
      {"an infinite x", [](S& s) { s.X = INFINITY; },
       "x: Drawing text rotation values must be finite numbers."},
      {"line height 0", [](S& s) { s.LineHeight = 0; }, "lineHeight: " + dimensions},
      {"subscript at +1",
       [](S& s) {
         s.Baseline = OfficeTextBaseline::Subscript;
         s.BaselineLevel = 1;
       },
       levels},
      {"superscript at 32",
       [](S& s) {
         s.Baseline = OfficeTextBaseline::Superscript;
         s.BaselineLevel = 32;
       },
       ""},
      {"superscript at 33",
       [](S& s) {
         s.Baseline = OfficeTextBaseline::Superscript;
         s.BaselineLevel = 33;
       },
       levels},
      {"normal at 0", [](S& s) { s.BaselineLevel = 0; }, ""},
      {"padding 30 + 30 in 60",
       [](S& s) {
         s.Padding = OfficeTextPadding{30, 0, 30, 0};
       },
       "padding: Text padding must leave a positive content rectangle."},
      {"padding 29.9 + 30 in 60",
       [](S& s) {
         s.Padding = OfficeTextPadding{29.9, 0, 30, 0};
       },
       ""},
      {"a NaN padding side",
       [](S& s) {
         s.Padding = OfficeTextPadding{0, NAN, 0, 0};
       },
       "padding: Text padding must leave a positive content rectangle."},
      {"an infinite padding side",
       [](S& s) {
         s.Padding = OfficeTextPadding{-INFINITY, 0, 0, 0};
       },
       "padding: Text padding must leave a positive content rectangle."},
      {"a scale of 0", [](S& s) { s.BaselineScale = 0; },
       "baselineScale: A baseline scale must be a finite positive number."},
      {"an undefined underline", [](S& s) { s.UnderlineStyle = static_cast<OfficeTextDecorationStyle>(7); },
       "underlineStyle: The value is not a defined member."},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFailure(c.change), c.failure) << c.name;
}

TEST(OfficeDrawingText, DefaultsAndScriptGeometry) {
  OfficeDrawingTextSettings settings = Frame();
  settings.Font = OfficeFontInfo{u"Arial", 12, OfficeFontStyle::Underline, {}};
  settings.Baseline = OfficeTextBaseline::Superscript;
  settings.StrikethroughStyle = OfficeTextDecorationStyle::Dotted;
  settings.FontPalette = u"  dark ";
  settings.Color = OfficeColor(200, 0, 0);
  const OfficeDrawingText element(settings);
  const OfficeDrawingTextSettings& s = element.Settings();
  EXPECT_EQ(element.Kind(), OfficeDrawingElementKind::Text);
  EXPECT_EQ(s.BaselineLevel, 1);
  EXPECT_DOUBLE_EQ(*s.BaselineScale, 0.65);
  EXPECT_DOUBLE_EQ(*s.BaselineOffset, -3.6);
  EXPECT_EQ(s.UnderlineStyle, OfficeTextDecorationStyle::Single);
  EXPECT_EQ(s.StrikethroughStyle, OfficeTextDecorationStyle::Dotted);
  EXPECT_EQ(s.FontPalette, u"dark");
  EXPECT_EQ(s.DecorationColor, OfficeColor(200, 0, 0));
  EXPECT_EQ(*s.RotationCenterX, 40);
  EXPECT_EQ(*s.RotationCenterY, 15);
  EXPECT_EQ(element.PaintText, u"Label");
  EXPECT_FALSE(element.HasPadding());

  const OfficeDrawingText plain(Frame());
  EXPECT_EQ(plain.Font().FamilyName, u"Calibri");
  EXPECT_EQ(plain.Settings().FontPalette, u"normal");
  EXPECT_EQ(*plain.Settings().BaselineScale, 1);
  EXPECT_EQ(*plain.Settings().BaselineOffset, 0);

  const struct {
    double degrees;
    bool flip;
    bool turns;
  } frames[] = {{0.0000005, false, false}, {0.000002, false, true}, {0, true, true}};
  for (const auto& f : frames) {
    OfficeDrawingTextSettings turned = Frame();
    turned.RotationDegrees = f.degrees;
    turned.FlipVertical = f.flip;
    EXPECT_EQ(OfficeDrawingText(turned).HasFrameTransform(), f.turns) << f.degrees;
  }
}

TEST(OfficeDrawingText, ClonesKeepThePaintSettings) {
  OfficeDrawingText element(Frame());
  element.PaintText = u"Lab…";
  element.StrokeWidth = 0.5;
  element.ClipToFrame = false;
  const auto clone = element.CloneWithFont(OfficeFontInfo{u"Carlito", 9, 0, {}});
  EXPECT_EQ(clone->Font().FamilyName, u"Carlito");
  EXPECT_EQ(clone->PaintText, u"Lab…");
  EXPECT_EQ(clone->StrokeWidth, 0.5);
  EXPECT_FALSE(clone->ClipToFrame);
  EXPECT_EQ(clone->Text(), u"Label");
  EXPECT_EQ(static_cast<const OfficeDrawingText&>(*element.CloneElement()).PaintText, u"Lab…");
}

TEST(OfficeDrawingRichText, CoordinatesRunsAndClones) {
  const auto settings = [](double x) {
    OfficeDrawingRichTextSettings s;
    s.Runs = {OfficeRichTextRun(u"Ab", 10, OfficeColor(0, 0, 0)),
              OfficeRichTextRun(u"", 10, OfficeColor(0, 0, 0))};
    s.X = x;
    s.Width = 100;
    s.Height = 40;
    return s;
  };
  EXPECT_EQ(Failure([&] { OfficeDrawingRichText element(settings(-5)); }),
            "x: Drawing rich text coordinates must be finite non-negative numbers.");
  auto allowed = settings(-5);
  allowed.AllowNegativeCoordinates = true;
  EXPECT_EQ(Failure([&] { OfficeDrawingRichText element(allowed); }), "");
  allowed.X = NAN;
  EXPECT_EQ(Failure([&] { OfficeDrawingRichText element(allowed); }),
            "x: Drawing rich text rotation values must be finite numbers.");
  auto padded = settings(0);
  padded.Padding = OfficeTextPadding{0, 20, 0, 20};
  EXPECT_EQ(Failure([&] { OfficeDrawingRichText element(padded); }),
            "padding: Rich text padding must leave a positive content rectangle.");
  padded.Padding = OfficeTextPadding{NAN, 0, 0, 0};
  EXPECT_EQ(Failure([&] { OfficeDrawingRichText element(padded); }),
            "padding: Rich text padding must leave a positive content rectangle.");

  OfficeDrawingRichText element(settings(0));
  EXPECT_EQ(element.Kind(), OfficeDrawingElementKind::RichText);
  EXPECT_EQ(element.Text(), u"Ab");
  element.OverflowVisible = true;
  element.WithTextAreaAlignment(OfficeTextAreaAlignment::Center);
  EXPECT_EQ(Failure([&] { element.WithTextAreaAlignment(static_cast<OfficeTextAreaAlignment>(4)); }),
            "alignment: The text area alignment is not defined.");
  const auto clone = element.Clone();
  EXPECT_TRUE(clone->Settings().AllowNegativeCoordinates);
  EXPECT_TRUE(clone->OverflowVisible);
  EXPECT_EQ(clone->TextAreaAlignment(), OfficeTextAreaAlignment::Center);
}

TEST(OfficeDrawingTextMetrics, DefaultsFollowThePlainFunctions) {
  int horizontalCalls = 0;
  const OfficeDrawingTextMetrics metrics(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      },
      [](std::u16string_view, double size, std::u16string_view, std::int32_t) {
        return OfficeDrawingTextMetrics::Extent{-0.8 * size, 0.2 * size};
      },
      [&](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        ++horizontalCalls;
        EXPECT_EQ(family, u"Arial, sans-serif");
        EXPECT_EQ(style, OfficeFontStyle::Bold);
        return OfficeDrawingTextMetrics::Extent{0, static_cast<double>(text.size()) * size};
      });
  EXPECT_EQ(metrics.Positioned()(u"abc", 10, u"", 0, 99), 15);
  const OfficeRichTextSegment segment(u"ab", 10, OfficeRichTextRun(u"ab", 10, OfficeColor(0, 0, 0), true));
  EXPECT_EQ(metrics.SegmentHorizontalPaint()(segment, 4).End, 8);
  EXPECT_EQ(horizontalCalls, 1);
  EXPECT_FALSE(metrics.SegmentPaint());
  EXPECT_EQ(metrics.Measurement().Measure(u"ab", segment), 10);
  EXPECT_FALSE(metrics.Measurement().HasMeasureFeatures());
}
