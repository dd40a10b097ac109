/*
 * Lays out blocks around anchored pictures and checks where text goes, how many passes that takes
 * and what the layout records. A pass registers the placement of each wrapped picture, and a later
 * pass wraps text around it, until the placements agree. The first tests run whole layouts through
 * FlowLayout and read page content and pass counts; the later ones drive a LayoutContext by hand,
 * starting a page before registering pictures on it. Pictures are identified by the address of a
 * source object together with story, page and occurrence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/lines/TextExclusion.h"
#include "pdf/layout/paragraphs/PictureAnchorState.h"
#include "pdf/layout/paragraphs/PictureParagraphPlan.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/text/HeadingBlock.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

// The pixels do not matter here, only the size in points; six samples fill 2 x 1 pixels at three
// samples each.
std::shared_ptr<ImageBlock> Picture(double width, double height) {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  spec.Samples.assign(6, 0x80);
  const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(
      core::images::MakeImageBytes(testsupport::images::Png(spec)), {});
  return std::make_shared<ImageBlock>(prepared, width, height, nullptr, std::nullopt, std::nullopt);
}

// Its address serves as the identity of the pictures made below and its value is never read.
// Canvases built from it therefore count as occurrences of one source.
const int kSource = 0;

// A 144 x 72 pt picture with 9 pt around it at (x, y) from the page's
// top-left corner.
PdfBlockPtr WrappedCanvas(double x, double y, PdfImageTextWrapSide side = PdfImageTextWrapSide::BothSides,
                          PdfImageTextWrapKind kind = PdfImageTextWrapKind::Square) {
  // Placed at (72, 72), the picture with its distances keeps text out of x 63 to 225 and, measured
  // from the page's top, y 63 to 153. That is where the 225 in the tests comes from: 72 + 144 + 9.
  PdfAnchoredImagePosition position;
  position.X = x;
  position.Y = y;
  return std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{std::make_shared<PdfCanvasAnchoredImageItem>(
      &kSource, PdfImageTextExclusion(kind, side, 9, 9, 9, 9),
      PdfCanvasItemList{std::make_shared<PdfCanvasImageItem>(0, 0, Picture(144, 72), 1, true)}, 144, 72,
      position)});
}

TEST(PictureWrap, APictureLaterOnItsPageWrapsEarlierTextFromTheSecondPassOn) {
  const std::u16string words = u"one two three four five six seven eight nine ten eleven twelve thirteen";
  PdfBlockList blocks{Paragraph(words + u" " + words + u" " + words), Paragraph(u"second")};
  const FlowLayout plain(blocks);
  // Without a picture there is nothing to confirm, so one pass is enough.
  EXPECT_EQ(plain.result.LayoutPasses, 1);

  // The canvas comes after the text it affects. The first pass has already set that text when it
  // meets the picture, so the wrapping can only show in a second pass, which also confirms the
  // placement.
  blocks.push_back(WrappedCanvas(72, 72));
  blocks.push_back(Paragraph(u"third"));
  const FlowLayout wrapped(blocks);
  EXPECT_EQ(wrapped.result.LayoutPasses, 2);
  // The first line starts right of the picture.
  EXPECT_NE(wrapped.Content(0).find("225 "), std::string::npos);
  // The same search on the plain layout shows that 225 does not turn up there by chance.
  EXPECT_EQ(plain.Content(0).find("225 "), std::string::npos);
}

TEST(PictureWrap, AParagraphGoingOnToTheNextPageWrapsAroundThePicturesOfEachPage) {
  std::u16string text;
  for (int i = 0; i < 900; ++i) text += u"word ";
  // One picture by the foot of the first page, bound to the long paragraph;
  // one at the top of the second, bound to the paragraph after it.
  const PdfBlockList blocks{WrappedCanvas(72, 640), Paragraph(text), WrappedCanvas(300, 72),
                            Paragraph(u"after")};
  const FlowLayout layout(blocks);
  // Stops the test here if the text is too short, because the lines below index the second page.
  ASSERT_GE(layout.result.Pages.size(), 2u);
  EXPECT_EQ(layout.result.LayoutPasses, 2);
  // Each picture must stay on the page of the paragraph it is bound to, one on each.
  for (std::size_t page = 0; page < 2; ++page) EXPECT_EQ(layout.result.Pages[page].Images.size(), 1u);
  // Beside the first picture the lines start at 225; beside the second
  // they stop before 291 and go on from 453.
  EXPECT_NE(layout.Content(0).find("225 "), std::string::npos);
  // The first picture's exclusion must not carry over to the next page. There the limits are 300 -
  // 9 = 291 and 300 + 144 + 9 = 453.
  EXPECT_EQ(layout.Content(1).find("225 "), std::string::npos);
  EXPECT_NE(layout.Content(1).find("453 "), std::string::npos);
}

TEST(PictureWrap, AHeadingBesideAPictureOfItsOwnStartsRightOfIt) {
  const PdfBlockList plain{std::make_shared<HeadingBlock>(2, u"Heading")};
  // The canvas stands directly before the heading, which makes the heading the block it is bound
  // to.
  const PdfBlockList wrapped{WrappedCanvas(72, 72), std::make_shared<HeadingBlock>(2, u"Heading")};
  EXPECT_EQ(FlowLayout(plain).Content(0).find("225 "), std::string::npos);
  const FlowLayout layout(wrapped);
  EXPECT_NE(layout.Content(0).find("225 "), std::string::npos);
  EXPECT_EQ(layout.result.LayoutPasses, 2) << "a pass with placements is confirmed by the next";
}

TEST(PictureWrap, ABlockBeforeAPictureFixedOnItsPageStandsBelowItUnlessThatSendsThePictureAway) {
  // The picture of the last paragraph stands at the page's top (PDF y 729
  // to 639 with its distances); a block above its paragraph cannot wrap
  // its content beside it.
  {
    const PdfBlockList blocks{Picture(200, 100), Mark(u"after"), Paragraph(u"anchor"), WrappedCanvas(72, 72),
                              Paragraph(u"tail")};
    const FlowLayout layout(blocks);
    EXPECT_EQ(layout.result.LayoutPasses, 2);
    const auto [page, y] = layout.Find(u"after");
    EXPECT_EQ(page, 0u);
    // The block's top may be no higher than 639, and its 100 pt put the mark at 539 or lower. Had
    // the block stayed at the top of the body, the mark would be at 720 - 100 = 620.
    EXPECT_LE(y, 639 - 100 + 0.01) << "printed over the picture";
  }
  {
    // Below the picture the block would push the picture's paragraph onto
    // the next page, and the picture with it: the passes settle with the
    // block at the top instead of swinging between the two layouts.
    const PdfBlockList blocks{Picture(200, 562), Mark(u"after"), Paragraph(u"anchor"), WrappedCanvas(72, 72),
                              Paragraph(u"tail")};
    const FlowLayout layout(blocks);
    // The bound matters more than the exact count: a layout that swings between two states would
    // go on using up passes.
    EXPECT_LE(layout.result.LayoutPasses, 5);
    const auto [page, y] = layout.Find(u"after");
    EXPECT_EQ(page, 0u);
    EXPECT_NEAR(y, 720 - 562, 0.01);
    // Both the block's picture and the anchored one are on the first page, although they overlap.
    EXPECT_EQ(layout.result.Pages[0].Images.size(), 2u);
  }
}

TEST(PictureWrap, TextThatSendsAPictureOfItsPageAwayByMakingRoomForItStopsMakingRoom) {
  // 40 lines of 14 pt, then the picture's paragraph: below a top-and-bottom
  // picture at the page's top (down to 153 pt) that paragraph no longer fits
  // on the first page, and the picture would follow it to the second.
  PdfBlockList blocks = Paragraphs(Numbered(u"line", 40));
  blocks.push_back(Paragraph(u"anchor"));
  blocks.push_back(
      WrappedCanvas(72, 72, PdfImageTextWrapSide::BothSides, PdfImageTextWrapKind::TopAndBottom));
  blocks.push_back(Paragraph(u"tail"));
  blocks.push_back(Mark(u"end"));
  const FlowLayout layout(blocks);
  EXPECT_LE(layout.result.LayoutPasses, 5);
  // The mark follows the anchor paragraph in the flow, so finding it on the first page proves that
  // the anchor is there too.
  EXPECT_EQ(layout.Find(u"end").first, 0u) << "the picture's paragraph stays on the first page";
  EXPECT_EQ(layout.result.Pages[0].Images.size(), 1u);
}

TEST(PictureWrap, ASquareWrapOnOneSideIsNotSupported) {
  for (const PdfImageTextWrapSide side :
       {PdfImageTextWrapSide::Left, PdfImageTextWrapSide::Right, PdfImageTextWrapSide::Largest}) {
    const PdfBlockList blocks{WrappedCanvas(72, 72, side), Paragraph(u"text")};
    try {
      // The error comes out of the FlowLayout constructor. Reaching the next line means that
      // nothing was thrown, and an exception of another type is not caught here and fails the
      // test.
      FlowLayout layout(blocks);
      ADD_FAILURE() << "laid out";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), "Only both-side rectangular picture wrapping is currently supported.");
    }
  }
}

// The records the passes compare: exclusions exactly, two NaNs alike.
TEST(PictureWrap, AnchorKeysAndExclusionsAreValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The values are left, right, top, bottom and wrap kind, in the order ToString prints them.
  const TextExclusion exclusion{10, 200, 700, 600, 1};
  struct Case {
    const char* Name;
    TextExclusion Other;
    bool Equal;
  } const cases[] = {{"the same", {10, 200, 700, 600, 1}, true},
                     {"another kind", {10, 200, 700, 600, 0}, false},
                     {"another bottom", {10, 200, 700, 600.0005, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(exclusion == c.Other, c.Equal);
    // Equal records must hash alike; unequal ones may collide, so their hashes are not compared.
    if (c.Equal) {
      EXPECT_EQ(std::hash<TextExclusion>()(exclusion), std::hash<TextExclusion>()(c.Other));
    }
  }
  // Plain double comparison makes NaN unequal to itself, and a record holding one would then look
  // changed in every pass.
  EXPECT_EQ((TextExclusion{nan, 0, 0, 0, 0}), (TextExclusion{nan, 0, 0, 0, 0}));
  // -0.0 and 0.0 compare equal but differ in their bits, so the hash has to bring them together.
  EXPECT_EQ((TextExclusion{-0.0, 0, 0, 0, 0}).GetHashCode(), (TextExclusion{0, 0, 0, 0, 0}).GetHashCode());
  EXPECT_EQ(exclusion.ToString(),
            "TextExclusion { Left = 10, Right = 200, Top = 700, Bottom = 600, WrapKind = 1 }");

  // A null source is a valid key and prints as 0x0.
  const PictureAnchorKey key{nullptr, u"body", 0, 1};
  EXPECT_EQ(key.ToString(), "PictureAnchorKey { Source = 0x0, Story = body, StoryPage = 0, Occurrence = 1 }");
  EXPECT_EQ(PictureAnchorKeyHash()(key), PictureAnchorKeyHash()(PictureAnchorKey{nullptr, u"body", 0, 1}));

  const PictureParagraphPlanKey plan{7, u"Header", 2, 72, 468, 90, 450, -10, 11, 3, 0, 14, true};
  PictureParagraphPlanKey same = plan;
  EXPECT_EQ(same, plan);
  EXPECT_EQ(std::hash<PictureParagraphPlanKey>()(same), std::hash<PictureParagraphPlanKey>()(plan));
  // The plan key is as strict as the exclusion: half a thousandth of a point makes another key.
  same.Top = -10.0005;
  EXPECT_NE(same, plan);
  same = plan;
  same.Story = u"Footer";
  EXPECT_NE(same, plan);
  same = plan;
  // Two fields are NaN at once, and the copy must still equal its original.
  same.X = same.Top = nan;
  PictureParagraphPlanKey alsoNan = same;
  EXPECT_EQ(same, alsoNan);
  EXPECT_EQ(
      plan.ToString(),
      "PictureParagraphPlanKey { Block = 7, Story = Header, Page = 2, X = 72, Width = 468, FirstLineX = 90, "
      "FirstLineWidth = 450, Top = -10, Size = 11, Options = 3, Style = 0, Leading = 14, BesideTables = True "
      "}");
}

TEST(PictureWrap, OnlyWrappedPicturesOfACanvasBecomeExclusionsOfTheirPage) {
  PdfAnchoredImagePosition position;
  position.X = 300;
  position.Y = 100;
  // A source of its own lets the check on Key.Source tell which of the two pictures was recorded.
  const int unwrappedSource = 0;
  const auto unwrapped = std::make_shared<PdfCanvasAnchoredImageItem>(
      &unwrappedSource, std::nullopt,
      PdfCanvasItemList{std::make_shared<PdfCanvasImageItem>(0, 0, Picture(50, 50), 1, true)}, 50, 50,
      position);
  // WrappedCanvas returns a plain block pointer, but the object it makes is a PdfCanvasBlock, so
  // the static cast holds.
  const auto wrapped = std::static_pointer_cast<const PdfCanvasBlock>(WrappedCanvas(72, 72));
  // The wrapped item is shared with the canvas above, not rebuilt; the key checks at the end rely
  // on its being the same object.
  const PdfCanvasBlock mixed(PdfCanvasItemList{unwrapped, wrapped->Items().front()});
  const PdfCanvasBlock plain(
      PdfCanvasItemList{std::make_shared<PdfCanvasImageItem>(0, 0, Picture(9, 9), 1, true)});
  EXPECT_TRUE(HasAnchoredPictures(&mixed));
  EXPECT_FALSE(HasAnchoredPictures(&plain));
  EXPECT_FALSE(HasAnchoredPictures(nullptr));
  EXPECT_FALSE(HasParagraphPictures(nullptr));

  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(std::move(inputs));
  StartPage(context, options);
  EXPECT_FALSE(HasPictureExclusions(context));
  RegisterParagraphPictures(context, &mixed, 700);
  const std::vector<PictureAnchorPlacement> placements = CurrentPictureExclusions(context);
  ASSERT_EQ(placements.size(), 1u) << "a picture without a wrap is never recorded";
  EXPECT_EQ(placements.front().Key.Source, &kSource);
  // The placement keeps the picture's own left edge, 72, and not the 63 that its distance of 9
  // would give.
  EXPECT_DOUBLE_EQ(placements.front().X, 72);
  EXPECT_TRUE(HasPictureExclusions(context));

  // A second item of the same source is its next occurrence; an item keeps
  // its key for the pass.
  const auto& first = *CanvasItemAs<PdfCanvasAnchoredImageItem>(*wrapped->Items().front());
  const auto again = std::static_pointer_cast<const PdfCanvasBlock>(WrappedCanvas(72, 300));
  const auto& second = *CanvasItemAs<PdfCanvasAnchoredImageItem>(*again->Items().front());
  // This item was registered through the mixed canvas and so already holds occurrence 0. The
  // second item has the same source but is another object and gets 1, and asking for the first
  // again must not use up a new number.
  EXPECT_EQ(GetPictureAnchorKey(context, first).Occurrence, 0);
  EXPECT_EQ(GetPictureAnchorKey(context, second).Occurrence, 1);
  EXPECT_EQ(GetPictureAnchorKey(context, first), placements.front().Key);
}

// A 144 x 72 pt picture hanging 10 pt below its paragraph's top.
std::shared_ptr<const PdfCanvasBlock> ParagraphCanvas() {
  // Y is measured down from the paragraph's top, and the distances are zero, so the tops expected
  // in the tests are plain differences such as 750 - 10 = 740.
  PdfAnchoredImagePosition position;
  position.X = 72;
  position.Y = 10;
  position.ParagraphRelative = true;
  return std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{std::make_shared<PdfCanvasAnchoredImageItem>(
      &kSource,
      PdfImageTextExclusion(PdfImageTextWrapKind::Square, PdfImageTextWrapSide::BothSides, 0, 0, 0, 0),
      PdfCanvasItemList{std::make_shared<PdfCanvasImageItem>(0, 0, Picture(144, 72), 1, true)}, 144, 72,
      position)});
}

TEST(PictureWrap, APictureOfRunningContentWrapsItsOwnStoryOnItsPageWhereTheStoryStandsNow) {
  auto options = std::make_shared<PdfCreateOptions>();
  // The contexts made below share this state; a picture that stays hidden from one of them is held
  // back by story or page, not by separate storage.
  const auto anchors = std::make_shared<PictureAnchorState>();
  // Running content lays out on the page it borrows, which its context
  // cannot start.
  auto contextOn = [&](bool running) {
    LayoutContextInputs inputs;
    inputs.Options = options;
    inputs.PictureAnchors = anchors;
    auto context = std::make_unique<LayoutContext>(std::move(inputs));
    // The page has to be started before running mode is switched on, for the reason given above.
    StartPage(*context, options);
    context->runningContentMode = running;
    return context;
  };
  const auto header = contextOn(true);
  header->story = u"Header";
  header->runningPage = 3;
  header->runningStoryOrigin = 760;
  EXPECT_EQ(PicturePage(*header), 3) << "the page the header is laid out for, not its own page count";

  const auto canvas = ParagraphCanvas();
  // The record is made while the story's origin is 760, and the origin is stored with the
  // placement so that a later shift can be worked out.
  RegisterParagraphPictures(*header, canvas.get(), 750);
  std::vector<PictureAnchorPlacement> placements = CurrentPictureExclusions(*header);
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0].Key, (PictureAnchorKey{&kSource, u"Header", 3, 0}));
  EXPECT_EQ(placements[0].Page, 3);
  EXPECT_DOUBLE_EQ(placements[0].StoryOrigin, 760);
  EXPECT_DOUBLE_EQ(placements[0].Top, 740);

  // Drawn 60 pt lower than it was measured, the header takes its picture along.
  header->runningStoryOrigin = 700;
  placements = CurrentPictureExclusions(*header);
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_DOUBLE_EQ(placements[0].Top, 680);
  ASSERT_EQ(CurrentTextExclusions(*header).size(), 1u);
  EXPECT_DOUBLE_EQ(CurrentTextExclusions(*header)[0].Top, 680);

  // The footer, the header of another page and the body see none of it.
  header->story = u"Footer";
  EXPECT_FALSE(HasPictureExclusions(*header));
  header->story = u"Header";
  header->runningPage = 4;
  EXPECT_FALSE(HasPictureExclusions(*header));
  // Going back to page 3 finds the picture again, so the lookups for other stories and pages hid
  // the record without dropping it.
  header->runningPage = 3;
  EXPECT_TRUE(HasPictureExclusions(*header));
  const auto body = contextOn(false);
  EXPECT_EQ(PicturePage(*body), 1);
  EXPECT_FALSE(HasPictureExclusions(*body));
}

TEST(PictureWrap, APictureParagraphsCanvasHangsItsPicturesFromThePictureTop) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(std::move(inputs));
  StartPage(context, options);
  const auto canvas = ParagraphCanvas();
  // Anything but exactly one placement gives NaN, which equals no expected value, so a stray or
  // lost placement fails the comparison.
  auto renderedTop = [&] {
    const PictureAnchorPlacements& rendered = context.pictureAnchors->Current();
    return rendered.size() == 1 ? rendered.begin()->second.Top : std::numeric_limits<double>::quiet_NaN();
  };
  RenderParagraphCanvas(context, *canvas, 700);
  EXPECT_DOUBLE_EQ(renderedTop(), 690);
  // The picture now hangs from the fourth argument, 650 - 10 = 640, and not from the paragraph's
  // top at 700. The same item keeps its key, so this placement replaces the earlier one.
  RenderPictureParagraphCanvas(context, *canvas, 700, 650);
  EXPECT_DOUBLE_EQ(renderedTop(), 640);
  // Neither piece of state may outlast the call, or content laid out later would still be treated
  // as part of this paragraph.
  EXPECT_FALSE(context.pictureParagraph);
  EXPECT_FALSE(context.paragraphCanvas);
  // Placements are replaced but drawing is not: each of the two calls added its picture to the
  // page.
  EXPECT_EQ(context.currentPage->Images.size(), 2u);
}

}  // namespace
}  // namespace marlune::pdf
