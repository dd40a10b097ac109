/*
 * Builds a scene of fixed size as an ordered list of elements, checks that placed content fits,
 * and copies nested scenes into outer ones. The add methods end in Append, which keeps the order
 * of adding. Fonts of a nested scene are merged into the outer scene's collection before its
 * content goes in. AddDrawingCore walks a nested scene element by element, applies the offset and
 * the outer frame, and leaves groups and texts to helpers. With forRendering set, the bounds
 * checks are dropped, so content may lie partly outside the scene.
 */
#include "core/drawing/OfficeDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {
namespace {

constexpr const char* kFinite = "Drawing coordinates must be finite numbers.";
constexpr const char* kFiniteNonNegative = "Drawing coordinates must be finite non-negative numbers.";

void RequireFinite(double value, const char* name) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, kFinite);
}

void RequireFiniteNonNegative(double value, const char* name) {
  // The finite test is needed beside the sign test, since NaN < 0 is false and would pass.
  if (!std::isfinite(value) || value < 0) throw ArgumentOutOfRangeError(name, kFiniteNonNegative);
}

bool Turns(const std::optional<images::OfficeImageFrameTransform>& frame) {
  // An absent frame counts as not turning, so a caller that gets true may dereference the frame
  // without another test.
  return frame && frame->Turns();
}

images::OfficeImageFrameTransform MovedCentre(const images::OfficeImageFrameTransform& frame, double x,
                                              double y) {
  // Only the centre moves: 30 degrees about (10, 5), moved by (100, 20), becomes 30 degrees about
  // (110, 25).
  return {frame.RotationDegrees(), frame.CenterX() + x, frame.CenterY() + y, frame.FlipHorizontal(),
          frame.FlipVertical()};
}

// The transform of a frame that acts in scene coordinates, for an element
// whose own frame starts at (x, y).
OfficeTransform FrameAt(const images::OfficeImageFrameTransform& frame, double x, double y) {
  // Goes out to scene coordinates, applies the frame and comes back. With a half turn about (50,
  // 50) and an element at (10, 20), the element's own origin goes to (10, 20), then (90, 80), and
  // ends at (80, 60) in the element's coordinates.
  return OfficeTransform::Translate(x, y)
      .Then(frame.CreateDestinationTransform())
      .Then(OfficeTransform::Translate(-x, -y));
}

}  // namespace

OfficeDrawing::OfficeDrawing(double width, double height) : width_(width), height_(height) {
  // Zero is refused as well as negative sizes, so code that builds a scene from a clip that may be
  // empty has to enforce a minimum first.
  if (!std::isfinite(width) || width <= 0) {
    throw ArgumentOutOfRangeError("width", "Drawing dimensions must be finite positive numbers.");
  }
  if (!std::isfinite(height) || height <= 0) {
    throw ArgumentOutOfRangeError("height", "Drawing dimensions must be finite positive numbers.");
  }
}

// Creates the collection on first use, even on a const scene, and lets several threads race for
// it: each may build one, but only one is published. The reference points into the collection that
// fonts_ keeps alive, so it must not outlive the scene's hold on it.
fonts::OfficeFontFaceCollection& OfficeDrawing::Fonts() const {
  std::shared_ptr<fonts::OfficeFontFaceCollection> fonts = fonts_.load();
  if (fonts) return *fonts;
  auto created = std::make_shared<fonts::OfficeFontFaceCollection>();
  // On failure the exchange loads the winner's pointer into fonts, which the next line returns,
  // and created is dropped. The strong form matters: a weak one may fail without a winner and
  // leave fonts null.
  if (fonts_.compare_exchange_strong(fonts, created)) return *created;
  return *fonts;  // another thread published first
}

bool OfficeDrawing::HasScopedFonts() const noexcept {
  // Reads the pointer directly, because Fonts() would create a collection just to answer the
  // question.
  const std::shared_ptr<fonts::OfficeFontFaceCollection> fonts = fonts_.load();
  return fonts && fonts->Count() > 0;
}

PlacedLabelRegistry& OfficeDrawing::PlacedLabels() {
  // Created on first use without the atomic exchange that Fonts() has, so first calls must not run
  // at the same time. Clone and CreateCompositionSource do not carry the registry over.
  if (!placedLabels_) placedLabels_ = std::make_unique<PlacedLabelRegistry>();
  return *placedLabels_;
}

// The single way into the scene, and it checks nothing: callers test null and bounds first. Shapes
// and images are also filed in lists of their own, which share ownership with elements_. The casts
// rely on Kind() matching the element's class, and the move into elements_ has to come last
// because the branches still read element.
void OfficeDrawing::Append(std::shared_ptr<OfficeDrawingElement> element) {
  if (element->Kind() == OfficeDrawingElementKind::Shape) {
    shapes_.push_back(std::static_pointer_cast<OfficeDrawingShape>(element));
  } else if (element->Kind() == OfficeDrawingElementKind::Image) {
    images_.push_back(std::static_pointer_cast<OfficeDrawingImage>(element));
  }
  elements_.push_back(std::move(element));
}

void OfficeDrawing::MergeFonts(const OfficeDrawing& drawing) {
  const std::shared_ptr<fonts::OfficeFontFaceCollection> theirs = drawing.fonts_.load();
  // An absent or empty collection is skipped, so the outer scene does not create one for nothing.
  // The local pointer keeps the other collection alive during the copy.
  if (theirs && theirs->Count() > 0) Fonts().AddRange(theirs.get());
}

void OfficeDrawing::AppendShape(std::shared_ptr<OfficeDrawingShape> element) {
  if (element == nullptr) throw ArgumentNullError("shape");
  const OfficeShape& shape = element->Shape();
  // The test is written as a negated "fits" so that NaN, for which every comparison is false, is
  // refused too. In a scene 100 wide, a shape 10 wide fits at X 90, where the edges touch, but not
  // at 90.5.
  if (!(element->X() >= 0 && element->Y() >= 0 && element->X() + shape.Width() <= width_ &&
        element->Y() + shape.Height() <= height_)) {
    throw ArgumentOutOfRangeError("shape", "Drawing shapes must fit inside the drawing bounds.");
  }
  Append(std::move(element));
}

void OfficeDrawing::AddShapeForClippedRendering(const OfficeShape& shape, double x, double y) {
  // Goes straight to Append, past the bounds test of AppendShape, so the shape may reach over the
  // scene's edge.
  Append(std::make_shared<OfficeDrawingShape>(shape, x, y));
}

void OfficeDrawing::AddImageCore(OfficeDrawingImage::Bytes bytes, std::string_view contentType,
                                 const images::OfficeImageProjection& projection,
                                 std::optional<std::u16string> altText, double opacity, bool interpolate,
                                 bool skipFitCheck) {
  auto image = std::make_shared<OfficeDrawingImage>(std::move(bytes), contentType, projection,
                                                    std::move(altText), opacity, interpolate);
  // The image is already built but not yet in the scene, so a refusal here leaves the scene as it
  // was.
  if (!skipFitCheck) {
    const images::OfficeImageRectangle bounds = projection.GetDestinationBounds();
    if (!(bounds.X >= 0 && bounds.Y >= 0 && bounds.X + bounds.Width <= width_ &&
          bounds.Y + bounds.Height <= height_)) {
      throw ArgumentOutOfRangeError("projection", "Drawing images must fit inside the drawing bounds.");
    }
  }
  Append(std::move(image));
}

void OfficeDrawing::AddText(OfficeDrawingTextSettings settings) {
  auto text = std::make_shared<OfficeDrawingText>(std::move(settings));
  // The frame is read back from the element, since settings has been moved from.
  const OfficeDrawingTextSettings& frame = text->Settings();
  if (!(frame.X >= 0 && frame.Y >= 0 && frame.X + frame.Width <= width_ &&
        frame.Y + frame.Height <= height_)) {
    throw ArgumentOutOfRangeError("text", "Drawing text must fit inside the drawing bounds.");
  }
  Append(std::move(text));
}

OfficeDrawingRichText& OfficeDrawing::AddText(OfficeDrawingRichTextSettings settings) {
  auto text = std::make_shared<OfficeDrawingRichText>(std::move(settings));
  const OfficeDrawingRichTextSettings& frame = text->Settings();
  if (!(frame.X >= 0 && frame.Y >= 0 && frame.X + frame.Width <= width_ &&
        frame.Y + frame.Height <= height_)) {
    throw ArgumentOutOfRangeError("text", "Drawing text must fit inside the drawing bounds.");
  }
  // The reference is taken before the pointer is moved away. It stays valid while the scene holds
  // the element, even when elements_ grows, because the vector moves pointers and not the
  // elements.
  OfficeDrawingRichText& added = *text;
  Append(std::move(text));
  return added;
}

OfficeDrawingText& OfficeDrawing::AddPositionedTextWithResolvedDirection(OfficeDrawingTextSettings settings) {
  auto text = std::make_shared<OfficeDrawingText>(std::move(settings));
  // Set before the element joins the scene. Unlike AddText, this method makes no bounds check, so
  // the text may start at a negative position.
  text->ResolveTextDirection = false;
  OfficeDrawingText& added = *text;
  Append(std::move(text));
  return added;
}

// Puts the text into a small scene of the clip's size and adds that scene as a clipped group. The
// clip must fit the outer scene, while the text may reach past the clip. The returned text lives
// in the inner scene, not directly in this one.
OfficeDrawingText& OfficeDrawing::AddClippedPositionedTextWithResolvedDirection(
    OfficeDrawingTextSettings settings, const OfficeClipPath& clipPath, double clipX, double clipY) {
  RequireFiniteNonNegative(clipX, "clipX");
  RequireFiniteNonNegative(clipY, "clipY");
  if (!(clipX + clipPath.Width() <= width_ && clipY + clipPath.Height() <= height_)) {
    throw ArgumentOutOfRangeError("clipPath", "Text clip must fit inside the drawing bounds.");
  }
  // The constructor refuses a zero size, so an empty clip still gets a scene of 0.01. The group is
  // given the real clipPath, so the clip itself does not grow.
  auto inner =
      std::make_unique<OfficeDrawing>(std::max(0.01, clipPath.Width()), std::max(0.01, clipPath.Height()));
  // From outer to inner coordinates: with clipX 30, text at X 45 goes to 15. A rotation centre
  // that is set must shift by the same amount, or the text would turn about another point.
  settings.X -= clipX;
  settings.Y -= clipY;
  if (settings.RotationCenterX) *settings.RotationCenterX -= clipX;
  if (settings.RotationCenterY) *settings.RotationCenterY -= clipY;
  OfficeDrawingText& added = inner->AddPositionedTextWithResolvedDirection(std::move(settings));
  AddClippedDrawingCore(std::move(inner), clipPath, clipX, clipY, 0, 0, std::nullopt);
  return added;
}

void OfficeDrawing::AddLink(std::u16string_view uri, std::optional<std::u16string_view> contents, double x,
                            double y, double width, double height) {
  auto link = std::make_shared<OfficeDrawingLink>(uri, contents, x, y, width, height);
  if (!(x >= 0 && y >= 0 && x + width <= width_ && y + height <= height_)) {
    throw ArgumentOutOfRangeError("width", "Drawing links must fit inside the drawing bounds.");
  }
  Append(std::move(link));
}

void OfficeDrawing::AddEffectDrawing(const OfficeDrawing& drawing, double opacity,
                                     const OfficeTransform& transform) {
  AddEffectDrawing(drawing, opacity, nullptr, OfficeBlendMode::Normal, transform);
}

void OfficeDrawing::AddEffectDrawing(const OfficeDrawing& drawing, double opacity,
                                     std::shared_ptr<const OfficeDrawingSoftMask> softMask,
                                     OfficeBlendMode blendMode, const OfficeTransform& transform) {
  MergeFonts(drawing);
  // The mask is a scene with fonts of its own, and they have to be merged before softMask is moved
  // into the group.
  if (softMask) MergeFonts(softMask->Drawing());
  Append(std::make_shared<OfficeDrawingEffectGroup>(drawing, opacity, std::move(softMask), blendMode,
                                                    transform));
}

void OfficeDrawing::AddClippedDrawingCore(const OfficeDrawing& drawing, const OfficeClipPath& clipPath,
                                          double x, double y, double contentOffsetX, double contentOffsetY,
                                          std::optional<images::OfficeImageFrameTransform> frameTransform) {
  RequireFiniteNonNegative(x, "x");
  RequireFiniteNonNegative(y, "y");
  // Only the clip has to fit, not the nested scene: one 500 wide is accepted in a scene 100 wide
  // under a clip 50 wide at x 40, since 90 is within 100.
  if (!(x + clipPath.Width() <= width_ && y + clipPath.Height() <= height_)) {
    throw ArgumentOutOfRangeError("clipPath", "Nested drawing clip must fit inside the drawing bounds.");
  }
  MergeFonts(drawing);
  Append(std::make_shared<OfficeDrawingGroup>(drawing, x, y, clipPath, contentOffsetX, contentOffsetY,
                                              frameTransform, std::nullopt, 0, 0));
}

void OfficeDrawing::AddClippedDrawingCore(std::unique_ptr<OfficeDrawing> drawing,
                                          const OfficeClipPath& clipPath, double x, double y,
                                          double contentOffsetX, double contentOffsetY,
                                          std::optional<images::OfficeImageFrameTransform> frameTransform) {
  // The overload that takes ownership. The null test must come before the fonts are read through
  // the pointer.
  if (drawing == nullptr) throw ArgumentNullError("drawing");
  RequireFiniteNonNegative(x, "x");
  RequireFiniteNonNegative(y, "y");
  if (!(x + clipPath.Width() <= width_ && y + clipPath.Height() <= height_)) {
    throw ArgumentOutOfRangeError("clipPath", "Nested drawing clip must fit inside the drawing bounds.");
  }
  // Must run before the next statement, which moves the pointer away and leaves drawing null.
  MergeFonts(*drawing);
  Append(std::make_shared<OfficeDrawingGroup>(std::move(drawing), x, y, clipPath, contentOffsetX,
                                              contentOffsetY, frameTransform, std::nullopt, 0, 0));
}

void OfficeDrawing::AddClippedDrawingForRendering(const OfficeDrawing& drawing,
                                                  const OfficeClipPath& clipPath, double x, double y,
                                                  double contentOffsetX, double contentOffsetY) {
  // Finite values are enough here: an x of -20 passes, where AddClippedDrawingCore would throw.
  RequireFinite(x, "x");
  RequireFinite(y, "y");
  RequireFinite(contentOffsetX, "contentOffsetX");
  RequireFinite(contentOffsetY, "contentOffsetY");
  MergeFonts(drawing);
  Append(std::make_shared<OfficeDrawingGroup>(drawing, x, y, clipPath, contentOffsetX, contentOffsetY,
                                              std::nullopt, std::nullopt, 0, 0));
}

void OfficeDrawing::AddActualTextDrawing(const std::u16string& actualText, const OfficeDrawing& drawing,
                                         double actualTextAnchorX, double actualTextAnchorY) {
  if (actualText.empty()) throw ArgumentError("Logical text cannot be empty.", "actualText");
  RequireFinite(actualTextAnchorX, "actualTextAnchorX");
  RequireFinite(actualTextAnchorY, "actualTextAnchorY");
  // The group is placed at (0, 0) with a clip as large as the drawing, so comparing the sizes is
  // the whole fit test. The anchor only has to be finite and may lie outside.
  if (drawing.Width() > width_ || drawing.Height() > height_) {
    throw ArgumentOutOfRangeError("drawing", "Logical text paint must fit inside the drawing bounds.");
  }
  MergeFonts(drawing);
  Append(std::make_shared<OfficeDrawingGroup>(
      drawing, 0, 0, OfficeClipPath::Rectangle(drawing.Width(), drawing.Height()), 0, 0, std::nullopt,
      actualText, actualTextAnchorX, actualTextAnchorY));
}

void OfficeDrawing::AddTilingPattern(const OfficeDrawing& tile, const images::OfficeImageRectangle& area,
                                     double horizontalStep, double verticalStep, bool repeatHorizontally,
                                     bool repeatVertically, std::optional<OfficeTransform> transform,
                                     double originX, double originY, std::int32_t maximumTileCount,
                                     double opacity) {
  // Only the painted area is tested against the scene. The tile's own size, its steps and its
  // origin are not compared with the bounds here.
  if (!(area.X >= 0 && area.Y >= 0 && area.X + area.Width <= width_ && area.Y + area.Height <= height_)) {
    throw ArgumentOutOfRangeError("area", "Pattern area must fit inside the drawing bounds.");
  }
  MergeFonts(tile);
  Append(std::make_shared<OfficeDrawingTilingPattern>(tile, area, horizontalStep, verticalStep,
                                                      repeatHorizontally, repeatVertically, transform,
                                                      originX, originY, maximumTileCount, opacity));
}

// Copies the content of a nested scene into this one instead of keeping it as a unit, unless it
// has a colour transform. Elements are appended one at a time, so if a later one is refused, those
// before it stay in the scene.
void OfficeDrawing::AddDrawingCore(const OfficeDrawing& drawing, double x, double y,
                                   std::optional<images::OfficeImageFrameTransform> frameTransform,
                                   bool forRendering) {
  if (forRendering) {
    RequireFinite(x, "x");
    RequireFinite(y, "y");
  } else {
    RequireFiniteNonNegative(x, "x");
    RequireFiniteNonNegative(y, "y");
    if (!(x + drawing.Width() <= width_ && y + drawing.Height() <= height_)) {
      throw ArgumentOutOfRangeError("drawing", "Nested drawing content must fit inside the drawing bounds.");
    }
  }
  // A colour transform acts on the composed pixels of its whole scene, so the scene must stay one
  // group. Copied element by element, its content would mix with this scene's and the transform
  // would be lost.
  if (drawing.postCompositionColorTransform_) {
    const OfficeClipPath whole = OfficeClipPath::Rectangle(drawing.Width(), drawing.Height());
    if (!forRendering) {
      AddClippedDrawingCore(drawing, whole, x, y, 0, 0, frameTransform);
      return;
    }
    MergeFonts(drawing);
    Append(
        std::make_shared<OfficeDrawingGroup>(drawing, x, y, whole, 0, 0, frameTransform, std::nullopt, 0, 0));
    return;
  }
  const bool turns = Turns(frameTransform);
  MergeFonts(drawing);
  for (const std::shared_ptr<OfficeDrawingElement>& element : drawing.elements_) {
    // Marks where this element's copies begin, for the loop after the switch.
    const std::size_t first = elements_.size();
    switch (element->Kind()) {
      case OfficeDrawingElementKind::Shape: {
        const auto& source = static_cast<const OfficeDrawingShape&>(*element);
        const double nx = x + source.X();
        const double ny = y + source.Y();
        // Works on a clone, so that adding the frame does not change the source scene.
        OfficeShape shape = source.Shape().Clone();
        if (turns) {
          const OfficeTransform frame = FrameAt(*frameTransform, nx, ny);
          // The shape's own transform comes first and the outer frame second; the other way round,
          // the frame would act on coordinates the shape has not reached yet.
          shape.Transform = shape.Transform ? shape.Transform->Then(frame) : frame;
        }
        auto placed = std::make_shared<OfficeDrawingShape>(std::move(shape), nx, ny);
        if (forRendering) {
          Append(std::move(placed));
        } else {
          AppendShape(std::move(placed));
        }
        break;
      }
      case OfficeDrawingElementKind::Image: {
        const auto& source = static_cast<const OfficeDrawingImage&>(*element);
        images::OfficeImageProjection projection = source.Projection().Translate(x, y);
        if (turns) {
          // Angles add up and the outer centre replaces the image's own: 30 degrees inside a frame
          // of 60 gives 90. Flips combine by inequality, so two flips along the same axis cancel.
          projection = images::OfficeImageProjection(
              projection.Destination(), projection.SourceCrop(),
              projection.RotationDegrees() + frameTransform->RotationDegrees(), frameTransform->CenterX(),
              frameTransform->CenterY(), projection.FlipHorizontal() != frameTransform->FlipHorizontal(),
              projection.FlipVertical() != frameTransform->FlipVertical());
        }
        AddImageCore(source.SharedBytes(), source.ContentType(), projection, source.AltText(),
                     source.Opacity(), source.Interpolate(), forRendering);
        break;
      }
      case OfficeDrawingElementKind::TilingPattern: {
        const auto& source = static_cast<const OfficeDrawingTilingPattern&>(*element);
        images::OfficeImageRectangle area = source.Area();
        area.X += x;
        area.Y += y;
        if (!forRendering && !(area.X >= 0 && area.Y >= 0 && area.X + area.Width <= width_ &&
                               area.Y + area.Height <= height_)) {
          throw ArgumentOutOfRangeError("pattern", "Nested pattern area must fit inside the drawing bounds.");
        }
        // The offset follows the pattern's own transform. With a scale of 2 and an x offset of 10,
        // a point at 5 goes to 10 and then 20; in the reverse order it would land at 30.
        OfficeTransform transform = source.Transform().Then(OfficeTransform::Translate(x, y));
        if (turns) transform = transform.Then(frameTransform->CreateDestinationTransform());
        Append(std::make_shared<OfficeDrawingTilingPattern>(
            source.Tile(), area, source.HorizontalStep(), source.VerticalStep(), source.RepeatHorizontally(),
            source.RepeatVertically(), transform, source.OriginX(), source.OriginY(),
            source.MaximumTileCount(), source.Opacity()));
        break;
      }
      case OfficeDrawingElementKind::EffectGroup: {
        const auto& source = static_cast<const OfficeDrawingEffectGroup&>(*element);
        OfficeTransform transform = source.Transform().Then(OfficeTransform::Translate(x, y));
        if (turns) transform = transform.Then(frameTransform->CreateDestinationTransform());
        auto group = std::make_shared<OfficeDrawingEffectGroup>(
            source.Drawing(), source.Opacity(), source.SoftMask(), source.BlendMode(), transform);
        // The constructor takes no SVG settings, so they are copied separately or the placed group
        // would lose them.
        source.CopySvgSettingsTo(*group);
        Append(std::move(group));
        break;
      }
      case OfficeDrawingElementKind::Link: {
        const auto& source = static_cast<const OfficeDrawingLink&>(*element);
        const double nx = x + source.X();
        const double ny = y + source.Y();
        if (!forRendering &&
            !(nx >= 0 && ny >= 0 && nx + source.Width() <= width_ && ny + source.Height() <= height_)) {
          throw ArgumentOutOfRangeError("drawing",
                                        "Nested drawing links must fit inside the drawing bounds.");
        }
        std::optional<std::u16string_view> contents;
        if (source.Contents()) contents = *source.Contents();
        Append(std::make_shared<OfficeDrawingLink>(source.Uri(), contents, nx, ny, source.Width(),
                                                   source.Height()));
        break;
      }
      case OfficeDrawingElementKind::Group:
        AppendGroup(static_cast<const OfficeDrawingGroup&>(*element), x, y, frameTransform, turns,
                    forRendering);
        break;
      case OfficeDrawingElementKind::Text:
        AppendPlacedText(static_cast<const OfficeDrawingText&>(*element), x, y, frameTransform, turns,
                         forRendering);
        break;
      case OfficeDrawingElementKind::RichText:
        AppendPlacedRichText(static_cast<const OfficeDrawingRichText&>(*element), x, y, frameTransform, turns,
                             forRendering);
        break;
    }
    // Whatever was appended since first stems from this one source element and takes its ids,
    // including what the helpers added.
    for (std::size_t i = first; i < elements_.size(); ++i) {
      elements_[i]->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
    }
  }
}

namespace {

// Moves a text frame by the nested scene's offset; a turning outer frame adds
// its turn and flips and lends its centre.
template <typename Settings>
void MoveIntoOuterScene(Settings& settings, double x, double y,
                        const std::optional<images::OfficeImageFrameTransform>& frame, bool frameTurns) {
  settings.X += x;
  settings.Y += y;
  *settings.RotationCenterX += x;
  *settings.RotationCenterY += y;
  // The outer centre replaces the one just moved, so it is not shifted by x and y. Text at 15
  // degrees in a frame of 30 ends at 45 degrees about the frame's centre.
  if (frameTurns) {
    settings.RotationDegrees += frame->RotationDegrees();
    settings.FlipHorizontal = settings.FlipHorizontal != frame->FlipHorizontal();
    settings.FlipVertical = settings.FlipVertical != frame->FlipVertical();
    settings.RotationCenterX = frame->CenterX();
    settings.RotationCenterY = frame->CenterY();
  }
}

}  // namespace

// A nested text keeps its place in the nested scene: its frame and rotation
// centre move with it, a turning outer frame adds its turn and flips about
// the outer centre, and only the right and bottom edges are checked, since
// positioned text may start left of its scene.
void OfficeDrawing::AppendPlacedText(const OfficeDrawingText& source, double x, double y,
                                     const std::optional<images::OfficeImageFrameTransform>& frame,
                                     bool frameTurns, bool forRendering) {
  OfficeDrawingTextSettings settings = source.Settings();
  MoveIntoOuterScene(settings, x, y, frame, frameTurns);
  if (!forRendering && !(settings.X + settings.Width <= width_ && settings.Y + settings.Height <= height_)) {
    throw ArgumentOutOfRangeError("text", "Drawing text must fit inside the drawing bounds.");
  }
  auto placed = std::make_shared<OfficeDrawingText>(std::move(settings));
  // The paint is not part of the settings the new text was built from, so it needs its own copy.
  source.CopyPaintTo(*placed);
  if (source.GlyphTransform) {
    // The glyph transform was made for nested coordinates, so the text is moved back, transformed
    // and moved out again. With x at 100 and a doubling about the origin, a point at 110 goes to
    // 10, 20 and then 120; without the detour it would land at 220.
    placed->GlyphTransform = OfficeTransform::Translate(-x, -y)
                                 .Then(*source.GlyphTransform)
                                 .Then(OfficeTransform::Translate(x, y));
  }
  Append(std::move(placed));
}

void OfficeDrawing::AppendPlacedRichText(const OfficeDrawingRichText& source, double x, double y,
                                         const std::optional<images::OfficeImageFrameTransform>& frame,
                                         bool frameTurns, bool forRendering) {
  OfficeDrawingRichTextSettings settings = source.Settings();
  // Set before the element is built, so that a frame starting left of or above the scene is
  // accepted, as for plain text.
  settings.AllowNegativeCoordinates = true;
  MoveIntoOuterScene(settings, x, y, frame, frameTurns);
  if (!forRendering && !(settings.X + settings.Width <= width_ && settings.Y + settings.Height <= height_)) {
    throw ArgumentOutOfRangeError("richText", "Drawing rich text must fit inside the drawing bounds.");
  }
  auto placed = std::make_shared<OfficeDrawingRichText>(std::move(settings));
  // These flags, the paragraphs and the alignment lie outside the settings and would be lost if
  // not carried over one by one.
  placed->KeepHorizontalPaintInside = source.KeepHorizontalPaintInside;
  placed->OverflowVisible = source.OverflowVisible;
  placed->WithParagraphs(source.Paragraphs()).WithTextAreaAlignment(source.TextAreaAlignment());
  Append(std::move(placed));
}

// Places a nested group, with its frame adjusted to this scene. If at most one of the two frames
// turns, one new group is enough; if both do, an extra scene is put between them.
void OfficeDrawing::AppendGroup(const OfficeDrawingGroup& g, double x, double y,
                                const std::optional<images::OfficeImageFrameTransform>& frame,
                                bool frameTurns, bool forRendering) {
  const bool groupTurns = Turns(g.FrameTransform());
  std::shared_ptr<OfficeDrawingGroup> placed;
  if (groupTurns && frameTurns) {
    // Two turning frames do not compose into one: the group turns inside an
    // intermediate scene that the outer frame then turns as a whole.
    auto inner = std::make_unique<OfficeDrawing>(g.X() + g.ClipPath().Width(), g.Y() + g.ClipPath().Height());
    // The clone keeps the logical text, which AddClippedDrawingCore cannot pass on: it always
    // builds its group without one.
    if (g.ActualText()) {
      inner->Append(g.CloneElement());
    } else {
      inner->AddClippedDrawingCore(g.Drawing(), g.ClipPath(), g.X(), g.Y(), g.ContentOffsetX(),
                                   g.ContentOffsetY(), g.FrameTransform());
    }
    // The last element is the group added just above, which the cast depends on. Nothing else may
    // be appended to inner in between.
    static_cast<OfficeDrawingGroup&>(*inner->elements_.back()).SetEffectBounds(g.EffectBounds());
    // Measured before inner is moved into the new group. A group at (20, 10) with a clip of 50 by
    // 30 gives an inner scene and a clip of 70 by 40.
    const OfficeClipPath clip = OfficeClipPath::Rectangle(inner->Width(), inner->Height());
    placed =
        std::make_shared<OfficeDrawingGroup>(std::move(inner), x, y, clip, 0, 0, frame, std::nullopt, 0, 0);
  } else {
    std::optional<images::OfficeImageFrameTransform> frameOfGroup;
    // The group's own frame has its centre in nested coordinates and moves with the offset. The
    // outer frame is already in this scene's coordinates and is taken unchanged.
    if (groupTurns) {
      frameOfGroup = MovedCentre(*g.FrameTransform(), x, y);
    } else if (frameTurns) {
      frameOfGroup = frame;
    } else {
      frameOfGroup = g.FrameTransform();
    }
    placed = std::make_shared<OfficeDrawingGroup>(
        g.Drawing(), g.X() + x, g.Y() + y, g.ClipPath(), g.ContentOffsetX(), g.ContentOffsetY(), frameOfGroup,
        g.ActualText(), g.ActualTextAnchorX() + x, g.ActualTextAnchorY() + y);
    placed->SetEffectBounds(g.EffectBounds());
  }
  // Groups with logical text skip the clip test. One wrapped in an intermediate scene is tested
  // all the same, since the wrapper carries no logical text.
  if (!placed->ActualText() && !forRendering) {
    RequireFiniteNonNegative(placed->X(), "x");
    RequireFiniteNonNegative(placed->Y(), "y");
    if (!(placed->X() + placed->ClipPath().Width() <= width_ &&
          placed->Y() + placed->ClipPath().Height() <= height_)) {
      throw ArgumentOutOfRangeError("clipPath", "Nested drawing clip must fit inside the drawing bounds.");
    }
  }
  Append(std::move(placed));
}

void OfficeDrawing::SetPostCompositionColorTransform(std::shared_ptr<const OfficeColorTransform> transform) {
  // Null is refused, so a transform once set can be replaced here but not removed.
  if (transform == nullptr) throw ArgumentNullError("transform");
  postCompositionColorTransform_ = std::move(transform);
}

std::shared_ptr<const OfficeDrawing> OfficeDrawing::CreateCompositionSource() const {
  // Without a transform the scene serves as its own source. The pointer is built on an empty owner
  // and keeps nothing alive, so the caller must not hold it longer than this scene.
  if (!postCompositionColorTransform_)
    return std::shared_ptr<const OfficeDrawing>(std::shared_ptr<void>(), this);
  auto source = std::make_shared<OfficeDrawing>(width_, height_);
  Fonts();  // created here so that both scenes hold the one collection
  source->fonts_.store(fonts_.load());
  source->elements_.reserve(elements_.size());
  // The elements are shared, not cloned, so a change to one shows in both scenes. The new scene
  // lacks only the colour transform, which leaves the caller to apply it once to the finished
  // pixels.
  for (const std::shared_ptr<OfficeDrawingElement>& element : elements_) source->Append(element);
  return source;
}

// Makes a separate scene: elements and fonts are cloned, and only the immutable colour transform
// is shared. Append refills the shape and image lists, so these point at the clones and not at the
// originals.
std::unique_ptr<OfficeDrawing> OfficeDrawing::Clone() const {
  auto copy = std::make_unique<OfficeDrawing>(width_, height_);
  copy->postCompositionColorTransform_ = postCompositionColorTransform_;
  // A scene that never needed fonts passes none on, and the copy creates its own on first use.
  if (const std::shared_ptr<fonts::OfficeFontFaceCollection> fonts = fonts_.load()) {
    copy->fonts_.store(std::shared_ptr<fonts::OfficeFontFaceCollection>(fonts->Clone()));
  }
  copy->elements_.reserve(elements_.size());
  for (const std::shared_ptr<OfficeDrawingElement>& element : elements_) {
    std::shared_ptr<OfficeDrawingElement> clone = element->CloneElement();
    // The ids are handed over explicitly, as AddDrawingCore does for the elements it places.
    clone->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
    copy->Append(std::move(clone));
  }
  return copy;
}

}  // namespace marlune::core::drawing
