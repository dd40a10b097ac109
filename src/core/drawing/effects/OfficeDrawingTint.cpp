/*
 * Recolours a whole drawing with one tint while each colour keeps its own alpha. ApplyColorTint
 * walks the elements and changes shapes in place, but rebuilds text and containers and puts the
 * new element in the old one's slot. Containers clone their nested scene and call ApplyColorTint
 * on the clone, so the recursion reaches every depth. A rebuilt element starts without the
 * settings its constructor does not take, so these are copied over by hand.
 */
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {
namespace {

// The tint's own alpha is ignored: red at alpha 128 under an opaque blue tint becomes blue at
// alpha 128.
OfficeColor Tinted(const OfficeColor& color, const OfficeColor& tint) {
  const std::uint8_t alpha = color.A();
  return OfficeColor(tint.R(), tint.G(), tint.B(), alpha);
}

// A missing or fully transparent colour paints nothing and is left exactly as it is.
void TintUnlessTransparent(std::optional<OfficeColor>& color, const OfficeColor& tint) {
  if (color && color->A() != 0) color = Tinted(*color, tint);
}

// Keeps an absent colour absent, so tinting does not give text a background, decoration or stroke
// it never had.
std::optional<OfficeColor> TintedIfPresent(const std::optional<OfficeColor>& color, const OfficeColor& tint) {
  if (!color) return std::nullopt;
  return Tinted(*color, tint);
}

// Transparent text colours are tinted too: unlike a shape's absent fill, a
// text colour of alpha 0 is still the text's colour.
std::shared_ptr<OfficeDrawingText> TintedText(const OfficeDrawingText& source, const OfficeColor& tint) {
  OfficeDrawingTextSettings settings = source.Settings();
  // Text without a colour is treated as opaque black, so it comes out as the opaque tint.
  settings.Color = Tinted(settings.Color.value_or(OfficeColor(0, 0, 0, 255)), tint);
  settings.DecorationColor = TintedIfPresent(settings.DecorationColor, tint);
  auto tinted = std::make_shared<OfficeDrawingText>(std::move(settings));
  // The stroke colour is set after this call so that the tinted value is the one that remains.
  source.CopyPaintTo(*tinted);
  tinted->StrokeColor = TintedIfPresent(source.StrokeColor, tint);
  return tinted;
}

// Rebuilds the paragraph from tinted runs, since its runs and label go in through the constructor.
text::OfficeRichTextParagraph TintedParagraph(const text::OfficeRichTextParagraph& source,
                                              const OfficeColor& tint) {
  std::vector<text::OfficeRichTextRun> runs;
  runs.reserve(source.Runs().size());
  for (const text::OfficeRichTextRun& run : source.Runs())
    runs.push_back(OfficeDrawing::TintRichTextRun(run, tint));
  std::optional<text::OfficeTextParagraphLabel> label = source.Label();
  // The label has a run of its own, outside Runs(), and would keep its old colour without this
  // step.
  if (label) label->Run = OfficeDrawing::TintRichTextRun(label->Run, tint);
  text::OfficeRichTextParagraph tinted(std::move(runs), source.Alignment(), source.LineHeight(),
                                       source.Padding(), source.Indent(), source.LineHeightFactor(),
                                       std::move(label));
  // These fields are not constructor arguments. A new one added to the paragraph type has to be
  // copied here as well, or tinting resets it to its default.
  tinted.JustifyLastLine = source.JustifyLastLine;
  tinted.UsePublisherLineGeometry = source.UsePublisherLineGeometry;
  tinted.UsePublisherContext = source.UsePublisherContext;
  tinted.HyphenationEnabled = source.HyphenationEnabled;
  tinted.HyphenationSuppressed = source.HyphenationSuppressed;
  tinted.Hyphenation = source.Hyphenation;
  return tinted.WithTabStops(OfficeDrawing::TintTabStops(source.TabStops(), tint));
}

std::shared_ptr<OfficeDrawingRichText> TintedRichText(const OfficeDrawingRichText& source,
                                                      const OfficeColor& tint) {
  OfficeDrawingRichTextSettings settings = source.Settings();
  // Runs are held both in the settings and in the paragraphs, so both sets are tinted.
  for (text::OfficeRichTextRun& run : settings.Runs) run = OfficeDrawing::TintRichTextRun(run, tint);
  std::vector<text::OfficeRichTextParagraph> paragraphs;
  paragraphs.reserve(source.Paragraphs().size());
  for (const text::OfficeRichTextParagraph& paragraph : source.Paragraphs())
    paragraphs.push_back(TintedParagraph(paragraph, tint));
  auto tinted = std::make_shared<OfficeDrawingRichText>(std::move(settings));
  tinted->WithParagraphs(std::move(paragraphs)).WithTextAreaAlignment(source.TextAreaAlignment());
  // These two flags are outside the settings, so they are carried over separately.
  tinted->KeepHorizontalPaintInside = source.KeepHorizontalPaintInside;
  tinted->OverflowVisible = source.OverflowVisible;
  return tinted;
}

}  // namespace

// Text, font and layout values pass through unchanged; only the text colour and an existing
// background colour differ.
text::OfficeRichTextRun OfficeDrawing::TintRichTextRun(const text::OfficeRichTextRun& run,
                                                       const OfficeColor& tint) {
  text::OfficeRichTextRun tinted(run.Text(), run.FontSize(), Tinted(run.Color(), tint), run.Bold(),
                                 run.Italic(), false, run.FontFamily(), false,
                                 TintedIfPresent(run.BackgroundColor(), tint), run.UnderlineStyle(),
                                 run.StrikethroughStyle(), run.Baseline(), run.ParagraphIndent());
  // The kerning threshold and link targets have setters only; without these calls a tinted run
  // would lose its link.
  tinted.SetAutomaticPairKerningThreshold(run.AutomaticPairKerningThreshold());
  tinted.SetLinkUri(run.LinkUri());
  tinted.SetLinkDestinationName(run.LinkDestinationName());
  return tinted;
}

std::optional<text::OfficeTextTabStops> OfficeDrawing::TintTabStops(
    const std::optional<text::OfficeTextTabStops>& tabStops, const OfficeColor& tint) {
  if (!tabStops) return std::nullopt;
  std::vector<text::OfficeTextTabStop> stops;
  stops.reserve(tabStops->Stops().size());
  for (const text::OfficeTextTabStop& stop : tabStops->Stops()) {
    const std::optional<text::OfficeTextTabLineLeader>& leader = stop.LineLeader();
    // Only a leader with a colour of its own needs a new stop. A stop without one is copied as it
    // is, and no colour is made up for it.
    if (leader && leader->Color()) {
      stops.push_back(stop.WithLineLeader(leader->WithColor(Tinted(*leader->Color(), tint))));
    } else {
      stops.push_back(stop);
    }
  }
  // The default interval, origin and alignment setting go along, so that tinting does not move any
  // tab position.
  return text::OfficeTextTabStops(std::move(stops), tabStops->DefaultInterval(), tabStops->Origin())
      .WithParagraphAlignment(tabStops->AppliesParagraphAlignment());
}

// The casts below rely on Kind() matching the element's real type. Kinds without a branch that
// changes them stay in the list as they are.
void OfficeDrawing::ApplyColorTint(const OfficeColor& tint) {
  for (std::shared_ptr<OfficeDrawingElement>& element : elements_) {
    switch (element->Kind()) {
      case OfficeDrawingElementKind::Shape: {
        // The shape is edited through a reference, so any other holder of this element sees the
        // new colours too.
        OfficeShape& shape = static_cast<OfficeDrawingShape&>(*element).Shape();
        TintUnlessTransparent(shape.FillColor, tint);
        TintUnlessTransparent(shape.StrokeColor, tint);
        break;
      }
      case OfficeDrawingElementKind::Group: {
        const auto& group = static_cast<const OfficeDrawingGroup&>(*element);
        // The nested scene is tinted as a clone, so the old group keeps its colours for anyone who
        // still holds it.
        std::unique_ptr<OfficeDrawing> scene = group.Drawing().Clone();
        scene->ApplyColorTint(tint);
        // Without actual text the anchor is passed as 0, 0.
        const bool hasText = group.ActualText().has_value();
        auto tinted = std::make_shared<OfficeDrawingGroup>(
            std::move(scene), group.X(), group.Y(), group.ClipPath(), group.ContentOffsetX(),
            group.ContentOffsetY(), group.FrameTransform(), group.ActualText(),
            hasText ? group.ActualTextAnchorX() : 0, hasText ? group.ActualTextAnchorY() : 0);
        // The identifiers must be read before the assignment below, which may destroy the old
        // element and leave the group reference dangling.
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::EffectGroup: {
        const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*element);
        std::unique_ptr<OfficeDrawing> scene = group.Drawing().Clone();
        scene->ApplyColorTint(tint);
        // The tinted scene is moved in and not cloned again. The soft mask goes along untinted: in
        // luminosity mode its colours decide how much of the group shows, so tinting them would
        // change the masking.
        auto tinted = std::make_shared<OfficeDrawingEffectGroup>(
            std::move(scene), group.Opacity(), group.SoftMask(), group.BlendMode(), group.Transform());
        group.CopySvgSettingsTo(*tinted);
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::TilingPattern: {
        const auto& pattern = static_cast<const OfficeDrawingTilingPattern&>(*element);
        std::unique_ptr<OfficeDrawing> tile = pattern.Tile().Clone();
        tile->ApplyColorTint(tint);
        // This constructor makes its own copy of the tile, so the local one is just a working
        // copy. It also lists the cells again, with the same geometry and budget as before.
        auto tinted = std::make_shared<OfficeDrawingTilingPattern>(
            *tile, pattern.Area(), pattern.HorizontalStep(), pattern.VerticalStep(),
            pattern.RepeatHorizontally(), pattern.RepeatVertically(), pattern.Transform(), pattern.OriginX(),
            pattern.OriginY(), pattern.MaximumTileCount(), pattern.Opacity());
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::Text: {
        auto tinted = TintedText(static_cast<const OfficeDrawingText&>(*element), tint);
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      case OfficeDrawingElementKind::RichText: {
        auto tinted = TintedRichText(static_cast<const OfficeDrawingRichText&>(*element), tint);
        tinted->SetRetainedSourceElementIds(element->SharedRetainedSourceElementIds());
        element = std::move(tinted);
        break;
      }
      // Images and links keep their element untouched, so pictures show their own colours inside a
      // tinted drawing.
      case OfficeDrawingElementKind::Image:
      case OfficeDrawingElementKind::Link:
        break;
    }
  }
}

}  // namespace marlune::core::drawing
