#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/forms/FormFieldAnnotation.h"
#include "pdf/layout/forms/FreeTextAnnotation.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "pdf/writer/images/PageImage.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "pdf/writer/images/SvgFormRegistry.h"
#include "pdf/writer/pages/PageEffectGroups.h"
#include "pdf/writer/pages/PageGraphicsStates.h"
#include "pdf/writer/pages/PageShadings.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

namespace marlune::pdf::PdfWriter {

// The standard faces a page uses, in the order the layout first used them
// (the order decides the font object numbers).
class UsedFontSet {
 public:
  void Add(PdfStandardFont font) {
    const auto bit = 1u << static_cast<unsigned>(font);
    if ((mask_ & bit) != 0) return;
    mask_ |= bit;
    fonts_.push_back(font);
  }
  bool Contains(PdfStandardFont font) const noexcept {
    return (mask_ & (1u << static_cast<unsigned>(font))) != 0;
  }
  const std::vector<PdfStandardFont>& InOrder() const noexcept { return fonts_; }

 private:
  std::uint32_t mask_ = 0;
  std::vector<PdfStandardFont> fonts_;
};

// A bookmark the layout recorded on a page.
struct OutlineEntry {
  std::u16string Title;
  std::int32_t Level = 1;
  double X = 0;
  double Y = 0;
  std::optional<std::u16string> Uri;
  // 0 follows the expansion level, 1 always open, anything else closed.
  std::int32_t ExpansionState = 0;
  std::optional<std::int32_t> OrderKey;
};

// A bookmark target on a page.
struct NamedDestination {
  std::u16string Name;
  double X = 0;
  double Y = 0;
  // Set for the destinations that bookmark blocks leave.
  bool IsBookmark = false;
  // The structure element a tagged page binds the destination to, and
  // whether it still waits for one; untagged pages bind none.
  std::shared_ptr<const PageStructElement> StructElement = nullptr;
  bool AwaitsStructureElement = false;
};

// A link rectangle on a page: it opens Uri or jumps to DestinationName.
struct LinkAnnotation {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::optional<std::u16string> Uri;
  std::optional<std::u16string> DestinationName;
  std::optional<std::u16string> Contents;
  // The picture the link belongs to; none for text links.
  std::shared_ptr<const PageImage> LinkedImage = nullptr;
  std::int32_t ObjectNumber = 0;
  // Tagging only.
  std::optional<std::int32_t> StructParentIndex = std::nullopt;
  std::optional<std::int32_t> StructElementIndex = std::nullopt;
};

// A note (text) annotation of a page, in page space.
struct TextAnnotation {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::u16string Contents;
};

// A highlight annotation over text of a page, in page space.
struct HighlightAnnotation {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  core::OfficeColor Color{255, 255, 0, 255};
};

// An optional-content layer: the name its marked content uses in the
// page's resources, and the name a reader shows.
struct OptionalContentLayer {
  std::string ResourceName;
  std::u16string Name;

  bool operator==(const OptionalContentLayer&) const = default;
};

// A section definition the pass loop compares between passes; no block of
// this system defines one.
struct LayoutSection {
  std::int32_t FirstPage = 0;
};

// What a painted shape or drawing told about its accessibility; the
// pictures of a drawing whose pictures all carry their own text record none.
struct DrawingAccessibilityEntry {
  bool HasAlternativeText = false;
  bool IsArtifact = false;
};

// One laid-out page as the serialisation reads it.
struct Page {
  std::shared_ptr<PdfCreateOptions> Options;
  PdfPageContentHandle Content = 0;
  UsedFontSet UsedFonts;
  // Faces of registered named families the page's text uses, each once,
  // in the order the layout first used them.
  std::vector<core::fonts::PdfNamedFontFace> UsedNamedFonts;
  std::vector<OutlineEntry> Outlines;
  std::vector<NamedDestination> NamedDestinations;
  std::vector<LinkAnnotation> Annotations;
  // Note and highlight annotations: no block of this system makes one.
  std::vector<TextAnnotation> TextAnnotations;
  std::vector<HighlightAnnotation> HighlightAnnotations;
  // The writer writes none; the page flush checks what their appearance
  // would leave out.
  std::vector<FreeTextAnnotation> FreeTextAnnotations;
  // The form fields placed on the page, in placement order.
  std::vector<FormFieldAnnotation> FormFields;
  // The pictures placed on the page, in placement order.
  std::vector<PageImage> Images;
  // The placeholders of pictures drawn inside the page's text.
  InlineImageDrawTokens InlineImageTokens;
  // The opacities and blend modes the page's content selects by name.
  PageGraphicsStates GraphicsStates;
  // The gradient shadings the page's content paints by name.
  PageShadings Shadings;
  // The transparency groups cut out of the page's content, each after the
  // groups it holds or is masked by.
  std::vector<PageEffectGroup> EffectGroups;
  // One entry per shape or drawing painted on the page, in painting order.
  std::vector<DrawingAccessibilityEntry> DrawingAccessibility;
  // SVG forms the layout drew on the page apart from its pictures; the
  // writer writes each once and names it among the page's XObjects.
  std::vector<SvgFormPtr> SvgForms;
  // The optional-content layers the page's content opens, each once.
  std::vector<OptionalContentLayer> Layers;
  // Empty: output is never tagged.
  std::vector<std::shared_ptr<const PageStructElement>> StructElements;
  // The id the next structure element that marks content takes for its
  // marked content on this page; 0 while output is untagged.
  std::int32_t NextMarkedContentId = 0;
  std::optional<std::int32_t> StructParentIndex;
  // The faces whose text must stay searchable.
  UsedFontSet SearchableFonts;
  // The token of the pass that laid the page out.
  core::CancellationToken Cancellation;
  std::int32_t SectionIndex = 0;
  std::optional<std::int32_t> RunningContentSection;
  std::set<std::int32_t> RunningContentSections;
  // The page-number context its running header or footer was laid out
  // with; none when no running content was materialised for the page.
  std::optional<PdfRunningContentContext> RunningPageContext;
  // The header or footer chosen for the page depends on its page context:
  // the pass loop compares the contexts of such pages only.
  bool RunningContentDependsOnContext = false;
  bool UsesBold = false, UsesItalic = false, UsesBoldItalic = false;

  bool HasRunningContent() const noexcept {
    return RunningContentDependsOnContext && RunningPageContext.has_value();
  }
  // Annotations, destinations, pictures and the resources the content
  // selects: what keeps a page without painted content.
  std::int32_t NonContentObjectCount() const noexcept {
    return static_cast<std::int32_t>(FormFields.size() + Annotations.size() + TextAnnotations.size() +
                                     FreeTextAnnotations.size() + HighlightAnnotations.size() +
                                     Images.size() + GraphicsStates.Entries().size() +
                                     Shadings.Entries().size() + NamedDestinations.size());
  }
};

// The layout's result: the pages and the store their content lives in.
struct LayoutResult {
  std::shared_ptr<PdfPageContentStore> ContentStore;
  // The SVG pictures' shared forms and rasters, for those the writer meets
  // after layout; null when the layout kept none.
  std::shared_ptr<SvgFormRegistry> SvgForms;
  std::vector<Page> Pages;
  // Empty: no block of this system defines a section.
  std::vector<LayoutSection> Sections;
  bool UsesBold = false, UsesItalic = false, UsesBoldItalic = false;
  // A table of contents was laid out: the pass loop then compares the pages
  // of its destinations between passes.
  bool HasTableOfContents = false;
  // The passes the pass loop ran until it accepted this one.
  std::int32_t LayoutPasses = 1;
};

}  // namespace marlune::pdf::PdfWriter
