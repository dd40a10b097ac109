/*
 * Tests how a page canvas collects drawing items through nested callbacks. Clip and Effect hand a
 * nested canvas to a callback, and what the callback adds ends up in one wrapper item of the outer
 * canvas, except for a neutral effect around form fields. The cases fix which coordinates a level
 * takes, what is checked before a callback runs, and what remains after one throws. Expected
 * errors mostly go through pdftest::ExpectError, which compares the parameter name and, if given,
 * the message. The last case reaches a canvas through a document.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfCanvasBlock.h"
#include "pdf/model/PdfCanvasFormFieldItem.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageCanvas.h"

namespace marlune::pdf {
namespace {

using core::OfficeLength;
using core::drawing::OfficeBlendMode;
using core::drawing::OfficeClipPath;

PdfCanvasItemPtr Field() {
  return PdfCanvasFormFieldItem::Text(u"name", u"", u"", 10, 10, 100, 20, 11, nullptr, nullptr);
}

OfficeLength Pt(double points) {
  return OfficeLength::FromPoints(points);
}

TEST(PdfPageCanvas, OnlyNestedCanvasesTakeNegativeCoordinates) {
  const OfficeClipPath clip = OfficeClipPath::Rectangle(10, 10);
  PdfPageCanvas top;
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { top.Clip(clip, Pt(-1), Pt(0), [](PdfPageCanvas&) {}); }, "x",
      "Parameter 'x' must be a finite non-negative number.");
  // The refused clip must leave no item behind, so its arguments have to be checked before
  // anything is appended.
  EXPECT_TRUE(top.Items().empty());

  top.Clip(clip, Pt(5), Pt(6), [&](PdfPageCanvas& nested) {
    EXPECT_TRUE(nested.AllowsNegativeCoordinates());
    nested.Clip(clip, Pt(-1), Pt(-2), [](PdfPageCanvas&) {});
  });
  ASSERT_EQ(top.Items().size(), 1u);
  const auto* outer = CanvasItemAs<PdfCanvasClipItem>(*top.Items()[0]);
  // ASSERT rather than EXPECT, since the pointer is dereferenced on the following lines.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->X(), 5);
  EXPECT_EQ(outer->Y(), 6);
  ASSERT_EQ(outer->Items().size(), 1u);
  // The nested clip keeps its offset relative to the outer one: -1, not 5 - 1 = 4.
  EXPECT_EQ(outer->Items()[0]->X(), -1);
}

TEST(PdfPageCanvas, EffectsAroundFormFieldsKeepTheWidgetsInteractive) {
  // Puts the field two levels down, in a clip inside the effect, so the effect has to look through
  // the clip to find it. A refused effect throws out of this lambda.
  const auto around = [](OfficeBlendMode mode, const core::OfficeTransform& transform, double opacity) {
    PdfPageCanvas canvas;
    canvas.Effect(mode, transform, opacity, [](PdfPageCanvas& nested) {
      nested.Clip(OfficeClipPath::Rectangle(500, 500), Pt(0), Pt(0),
                  [](PdfPageCanvas& inner) { inner.AddItems({Field()}); });
    });
    return canvas.Items();
  };
  // A neutral effect leaves what it holds in the outer canvas.
  const PdfCanvasItemList neutral = around(OfficeBlendMode::Normal, {}, 1);
  ASSERT_EQ(neutral.size(), 1u);
  EXPECT_EQ(neutral[0]->Kind(), PdfCanvasItemKind::Clip);
  // A positive uniform scale keeps its group.
  const PdfCanvasItemList scaled = around(OfficeBlendMode::Normal, core::OfficeTransform::Scale(2, 2), 1);
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_EQ(scaled[0]->Kind(), PdfCanvasItemKind::Effect);

  const std::string refused =
      "Interactive form fields require an opaque, unblended, positive uniform-scale canvas effect.";
  // Each case breaks one condition of the message: 0.5 is not opaque, Multiply blends, (2, 1) is
  // not uniform, and (-1, -1) is uniform but not positive.
  struct Case {
    OfficeBlendMode mode;
    core::OfficeTransform transform;
    double opacity;
  } const cases[] = {{OfficeBlendMode::Normal, {}, 0.5},
                     {OfficeBlendMode::Multiply, {}, 1},
                     {OfficeBlendMode::Normal, core::OfficeTransform::Scale(2, 1), 1},
                     {OfficeBlendMode::Normal, core::OfficeTransform::Scale(-1, -1), 1}};
  for (const Case& c : cases) {
    // The error names the callback parameter: whether fields are present is known only once the
    // callback has run.
    pdftest::ExpectError<core::ArgumentError>([&] { around(c.mode, c.transform, c.opacity); }, "build",
                                              refused);
  }
  // Without form fields any effect is kept, a neutral one too.
  PdfPageCanvas plain;
  plain.Effect(OfficeBlendMode::Normal, {}, 1, [](PdfPageCanvas&) {});
  ASSERT_EQ(plain.Items().size(), 1u);
  EXPECT_EQ(plain.Items()[0]->Kind(), PdfCanvasItemKind::Effect);
}

TEST(PdfPageCanvas, EffectsCheckOpacityAndBlendModeBeforeTheyBuild) {
  // NaN compares false with every number, so a check written as "below 0 or above 1" would let it
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Shared by all calls of effect, so one flag shows whether any refused call ran its callback.
  bool built = false;
  const auto effect = [&](OfficeBlendMode mode, double opacity) {
    PdfPageCanvas canvas;
    canvas.Effect(mode, {}, opacity, [&](PdfPageCanvas&) { built = true; });
  };
  for (const double opacity : {-0.01, 1.01, nan}) {
    pdftest::ExpectError<core::ArgumentOutOfRangeError>(
        [&] { effect(OfficeBlendMode::Normal, opacity); }, "opacity",
        "Canvas effect opacity must be between zero and one.");
  }
  // The opacity of 1 is valid here, so only the mode can cause the error.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { effect(static_cast<OfficeBlendMode>(16), 1); },
                                                      "blendMode", "Unsupported canvas blend mode.");
  EXPECT_FALSE(built);
  // Zero is the inclusive lower bound of the opacity range.
  effect(OfficeBlendMode::Luminosity, 0);
  EXPECT_TRUE(built);
}

TEST(PdfPageCanvas, AFailingCallbackAddsNothingForItsCall) {
  PdfPageCanvas canvas;
  canvas.AddItems({Field()});
  EXPECT_THROW(canvas.Clip(OfficeClipPath::Rectangle(1, 1), Pt(0), Pt(0),
                           [](PdfPageCanvas& nested) {
                             // The nested canvas already holds a field when the error is thrown;
                             // that field must be dropped too.
                             nested.AddItems({Field()});
                             throw core::InvalidOperationError("stop");
                           }),
               core::InvalidOperationError);
  EXPECT_EQ(canvas.Items().size(), 1u);
  // The valid field comes before the null, so the whole list has to be checked before any of it is
  // appended; otherwise the count would become 2.
  pdftest::ExpectError<core::ArgumentNullError>([&] { canvas.AddItems({Field(), nullptr}); }, "items");
  EXPECT_EQ(canvas.Items().size(), 1u);
}

TEST(PdfPageCanvas, FormContentIsFoundInClipsAndEffectsOnly) {
  // These helpers build the wrappers directly, so the search is tested apart from the checks in
  // Clip and Effect.
  const auto clipOf = [](PdfCanvasItemList items) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasClipItem>(0, 0, std::move(items), OfficeClipPath::Empty());
  };
  const auto effectOf = [](PdfCanvasItemList items) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasEffectItem>(1, std::move(items), OfficeBlendMode::Normal,
                                                 core::OfficeTransform{});
  };
  EXPECT_TRUE(PdfPageCanvas::ContainsInteractiveFormContent({clipOf({effectOf({Field()})})}));
  EXPECT_FALSE(PdfPageCanvas::ContainsInteractiveFormContent({clipOf({}), effectOf({})}));
  // Wrappers the converter makes hold pictures, never fields.
  EXPECT_FALSE(PdfPageCanvas::ContainsInteractiveFormContent(
      {std::make_shared<PdfCanvasBehindTextItem>(1, PdfCanvasItemList{Field()})}));
}

TEST(PdfPageCanvas, TheDocumentAddsOneCanvasBlockPerCall) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  PdfBlockList blocks;
  // The scope is held in a variable to the end of the test, so the block made below reaches this
  // callback.
  const auto scope = document.PushBlockScope([&](const PdfBlockPtr& block) { blocks.push_back(block); });
  document.Canvas([](PdfPageCanvas& canvas) {
    EXPECT_FALSE(canvas.AllowsNegativeCoordinates());
    canvas.AddItems({Field(), Field()});
  });
  ASSERT_EQ(blocks.size(), 1u);
  const auto canvas = BlockAs<PdfCanvasBlock>(blocks[0]);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Items().size(), 2u);
}

}  // namespace
}  // namespace marlune::pdf
