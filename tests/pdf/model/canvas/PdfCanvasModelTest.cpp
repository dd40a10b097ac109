/*
 * Checks that canvas items and text exclusions refuse unusable input when they are constructed.
 * Bad numbers are reported as out of range, missing objects as null arguments, and each error
 * names the parameter at fault.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/images/PdfImageTextExclusion.h"

namespace marlune::pdf {
namespace {

// Distances are checked in the order left, top, right, bottom. The first two rows have a second
// bad value further on, so they fail if the order changes. NaN has its own row because a plain
// "less than 0" test would let it through.
TEST(PdfCanvasModel, ExclusionDistancesAreFiniteAndNotNegativeInTheirOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double left, top, right, bottom;
    const char* parameter;
  } const cases[] = {{-1, -1, 0, 0, "distanceLeft"},
                     {0, nan, -1, 0, "distanceTop"},
                     {0, 0, std::numeric_limits<double>::infinity(), 0, "distanceRight"},
                     {0, 0, 0, -0.5, "distanceBottom"}};
  for (const Case& c : cases) {
    // The expected message is put together from the parameter name, so each row needs just the
    // name.
    pdftest::ExpectError<core::ArgumentOutOfRangeError>(
        [&] {
          PdfImageTextExclusion(PdfImageTextWrapKind::TopAndBottom, PdfImageTextWrapSide::BothSides, c.left,
                                c.top, c.right, c.bottom);
        },
        c.parameter, std::string("Parameter '") + c.parameter + "' must be a finite non-negative number.");
  }
}

TEST(PdfCanvasModel, ItemsNeedFiniteCoordinatesAndTheirContent) {
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [] { PdfCanvasMarginAnchorItem(std::numeric_limits<double>::quiet_NaN(), {}); }, "anchorX",
      "Canvas coordinates must be finite.");
  pdftest::ExpectError<core::ArgumentNullError>([] { PdfCanvasImageItem(0, 0, nullptr, 0, false); }, "image");
  // The list is not empty: it holds one null entry, and the error names the list.
  pdftest::ExpectError<core::ArgumentNullError>([] { PdfCanvasBehindTextItem(1, {nullptr}); }, "items");
  pdftest::ExpectError<core::ArgumentNullError>([] { PdfCanvasBlock({nullptr}); }, "items");
  // An anchor item without any children is accepted, in contrast to the null entries above.
  const PdfCanvasBlock canvas({std::make_shared<PdfCanvasParagraphAnchorItem>(PdfCanvasItemList{})});
  ASSERT_EQ(canvas.Items().size(), 1u);
  EXPECT_TRUE(CanvasItemAs<PdfCanvasParagraphAnchorItem>(*canvas.Items()[0]));
  // Asking for the wrong item type gives a false result instead of an error, so callers can probe
  // for a type.
  EXPECT_FALSE(CanvasItemAs<PdfCanvasBehindTextItem>(*canvas.Items()[0]));
}

// Each call spoils one argument and leaves the others valid, so the error can come just from that
// one.
TEST(PdfCanvasModel, AnAnchoredPictureNeedsItsSourceContentSizesAndFiniteCoordinates) {
  // The constructor is given the address of this variable. Its value plays no part.
  const int source = 0;
  const PdfCanvasItemList content{std::make_shared<PdfCanvasParagraphAnchorItem>(PdfCanvasItemList{})};
  PdfAnchoredImagePosition bad;
  // One infinite coordinate is enough to refuse the position. X keeps its default.
  bad.Y = std::numeric_limits<double>::infinity();
  pdftest::ExpectError<core::ArgumentNullError>(
      [&] { PdfCanvasAnchoredImageItem(nullptr, std::nullopt, content, 1, 1, {}); }, "source");
  pdftest::ExpectError<core::ArgumentError>(
      [&] { PdfCanvasAnchoredImageItem(&source, std::nullopt, {}, 1, 1, {}); }, "content",
      "An anchored picture must have content.");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { PdfCanvasAnchoredImageItem(&source, std::nullopt, content, 0, 1, {}); }, "width");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { PdfCanvasAnchoredImageItem(&source, std::nullopt, content, 1, 1, bad); }, "position",
      "Anchor coordinates must be finite.");
}

}  // namespace
}  // namespace marlune::pdf
