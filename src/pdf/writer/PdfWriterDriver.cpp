#include "pdf/writer/PdfWriterDriver.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/Errors.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/pagetext/HeaderFooterImages.h"
#include "pdf/layout/pagetext/HeaderFooterShapes.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/writer/PdfFileAssembler.h"
#include "pdf/writer/PdfGeneratedComplianceEvidence.h"
#include "pdf/writer/document/PdfCatalogDictionaryBuilder.h"
#include "pdf/writer/document/PdfEmbeddedFiles.h"
#include "pdf/writer/document/PdfInfoDictionaryBuilder.h"
#include "pdf/writer/document/PdfNamedDestinations.h"
#include "pdf/writer/document/PdfOutlines.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/document/PdfPageLabelDictionaryBuilder.h"
#include "pdf/writer/document/PdfPageNumberInfos.h"
#include "pdf/writer/document/PdfPageTreeBuilder.h"
#include "pdf/writer/document/PdfStructureTree.h"
#include "pdf/writer/document/PdfViewerPreferenceDictionaryBuilder.h"
#include "pdf/writer/document/PdfXmpMetadata.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfFormFieldWriting.h"
#include "pdf/writer/forms/PdfPositionedRadioButtons.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "pdf/writer/images/PdfImageXObjects.h"
#include "pdf/writer/images/PlacementImageOptimization.h"
#include "pdf/writer/images/SvgFormXObjects.h"
#include "pdf/writer/objects/PdfBoundedWriteStream.h"
#include "pdf/writer/objects/PdfForwardOnlyObjectStore.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PageBackground.h"
#include "pdf/writer/pages/PageTextWatermark.h"
#include "pdf/writer/pages/PdfBackgroundContentStreams.h"
#include "pdf/writer/pages/PdfContentScans.h"
#include "pdf/writer/pages/PdfEffectGroupObjects.h"
#include "pdf/writer/pages/PdfPageFurniture.h"
#include "pdf/writer/pages/PdfResourceNames.h"
#include "pdf/writer/pages/PdfShadingResources.h"
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr const char* kOutputLimitMessage = "Generated PDF exceeds the configured output byte limit.";

// Releases the page contents however the write ends.
struct ContentStoreRelease {
  std::shared_ptr<PdfPageContentStore> Store;
  ~ContentStoreRelease() {
    if (Store) Store->Dispose();
  }
};

// Registers the page's fonts through its options: the default family's
// four faces under F1 to F4 when the content names them, the standard faces
// the layout recorded, in its order, then its named faces in ordinal order
// of their resource names.
PdfPageFonts RegisterPageFonts(const Page& page, const PdfCreateOptionsPtr& options,
                               const std::set<std::string, std::less<>>& names, PdfWriteFonts& fonts,
                               IPdfObjectStore& objects) {
  PdfPageFonts pageFonts;
  const PdfStandardFont defaultFace = ChooseNormal(options->DefaultFont());
  const PdfStandardFont family[] = {defaultFace, ChooseBold(defaultFace), ChooseItalic(defaultFace),
                                    ChooseBoldItalic(defaultFace)};
  const char* familyNames[] = {"F1", "F2", "F3", "F4"};
  for (int i = 0; i < 4; ++i) {
    if (names.find(std::string_view(familyNames[i])) != names.end()) {
      pageFonts.EnsurePageFontResource(fonts, objects, family[i], familyNames[i], options);
    }
  }
  for (const PdfStandardFont face : page.UsedFonts.InOrder()) {
    pageFonts.EnsurePageFontResource(fonts, objects, face, GetStandardFontResourceName(face, defaultFace),
                                     options);
  }
  std::vector<std::pair<std::string, const core::fonts::PdfNamedFontFace*>> named;
  named.reserve(page.UsedNamedFonts.size());
  for (const auto& face : page.UsedNamedFonts) named.emplace_back(face.ResourceName(), &face);
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [name, face] : named)
    pageFonts.EnsurePageNamedFontResource(fonts, objects, options, *face);
  return pageFonts;
}

// The options of every section: page blocks and running-content sections
// that carry their own.
std::vector<PdfCreateOptionsPtr> SectionOptions(const PdfDocument& document) {
  std::vector<PdfCreateOptionsPtr> sections;
  for (const PdfBlockPtr& block : document.Blocks()) {
    PdfCreateOptionsPtr section;
    if (block->Kind() == PdfBlockKind::Page) section = static_cast<const PageBlock&>(*block).Options();
    if (block->Kind() == PdfBlockKind::RunningContentSection)
      section = static_cast<const RunningContentSectionBlock&>(*block).ContinuationOptions();
    if (section) sections.push_back(std::move(section));
  }
  return sections;
}

// Before the layout measures: installed families stand in for the free
// standard families of the document's and the sections' options, and the
// glyph usage earlier writes left in their programs is cleared, so only
// this write's glyphs go into the subsets. Pages in other options objects
// keep their usage in their own programs; where they share a font with the
// document (same bytes, same shaping) the usage is merged as it is written,
// and a section with other font files never adds glyphs to the document's.
void PrepareFontPrograms(const PdfDocument& document, PdfCreateOptions& options) {
  const std::vector<PdfCreateOptionsPtr> sections = SectionOptions(document);
  options.ApplyDefaultFontEmbedding(false);
  for (const auto& section : sections) section->ApplyDefaultFontEmbedding(false);
  options.ResetEmbeddedFontProgramUsage();
  for (const auto& section : sections) {
    if (section.get() != &options) section->ResetEmbeddedFontProgramUsage();
  }
}

// Layout page labels: a range starts at the first page and wherever the
// numbering jumps or the style changes.
std::vector<PdfPageLabelRange> LayoutPageLabelRanges(const std::vector<Page>& pages,
                                                     const std::vector<PageNumberInfo>& infos,
                                                     const PdfCreateOptions& options) {
  std::vector<PdfPageLabelRange> ranges;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PdfCreateOptions& pageOptions = pages[i].Options ? *pages[i].Options : options;
    const PdfCreateOptions& previousOptions = i > 0 && pages[i - 1].Options ? *pages[i - 1].Options : options;
    const bool starts =
        i == 0 || infos[i].PageNumber != infos[i - 1].PageNumber + 1 ||
        pageOptions.PageNumberStyle != previousOptions.PageNumberStyle ||
        pageOptions.LayoutPageNumberStyleUnsupported != previousOptions.LayoutPageNumberStyleUnsupported;
    if (starts) {
      ranges.emplace_back(static_cast<std::int32_t>(i) + 1, pageOptions.PageNumberStyle, infos[i].PageNumber);
    }
  }
  return ranges;
}

std::int32_t AddPageLabels(IPdfObjectStore& objects, const std::vector<Page>& pages,
                           const std::vector<PageNumberInfo>& infos, const PdfCreateOptions& options) {
  if (!options.IncludePageLabels) return 0;
  const std::vector<PdfPageLabelRange> explicitRanges = options.PageLabelRangeSnapshots();
  if (!explicitRanges.empty()) {
    for (std::size_t i = 0; i < explicitRanges.size(); ++i) {
      if (explicitRanges[i].StartPageNumber() > static_cast<std::int32_t>(pages.size())) {
        throw core::InvalidOperationError(
            "PDF page-label range start page cannot exceed the generated page count.");
      }
      if (i > 0 && explicitRanges[i].StartPageNumber() == explicitRanges[i - 1].StartPageNumber()) {
        throw core::InvalidOperationError("PDF page-label ranges cannot contain duplicate start pages.");
      }
    }
    return AddObject(objects,
                     PdfPageLabelDictionaryBuilder::BuildGeneratedPageLabelsDictionary(explicitRanges));
  }
  if (options.IncludeLayoutPageNumberLabels && !pages.empty()) {
    return AddObject(objects, PdfPageLabelDictionaryBuilder::BuildGeneratedPageLabelsDictionary(
                                  LayoutPageLabelRanges(pages, infos, options)));
  }
  return AddObject(objects, PdfPageLabelDictionaryBuilder::BuildGeneratedPageLabelsDictionary(
                                options.PageNumberStyle, options.PageNumberStart(), options.PageLabelPrefix));
}

// Registers the page's pictures in list order, each first offered to the
// placement-aware optimisation: each distinct image object is named /Im1,
// /Im2 ... in order of first appearance on the page. Then the SVG forms the
// layout drew on the page apart from its pictures.
// The layout's content store and SVG forms, for the SVG pictures the
// writer meets only after layout.
struct WrittenSvgBinding {
  std::shared_ptr<PdfPageContentStore> ContentStore;
  std::shared_ptr<SvgFormRegistry> Registry;
};

PdfResourceList RegisterPageImages(Page& page, std::int64_t pageNumber, PdfImageXObjects& images,
                                   SvgFormXObjects& svgForms, IPdfObjectStore& objects,
                                   PdfFileVersion version, const PdfCreateOptionsPtr& optionsPtr,
                                   const WrittenSvgBinding& binding, PlacementOptimizationCache& optimized,
                                   const core::CancellationToken& token) {
  PdfCreateOptions& options = *optionsPtr;
  PdfResourceList list;
  // A form is listed once under its own name, however many pictures draw it.
  const auto listForm = [&](const SvgFormPtr& form) {
    const std::int32_t number = svgForms.Ensure(objects, form, token);
    const bool listed = std::any_of(list.begin(), list.end(), [&](const PdfResourceEntry& entry) {
      return entry.Name == form->ResourceName;
    });
    if (!listed) list.push_back({form->ResourceName, number});
    return number;
  };
  std::int32_t rasterNames = 0;
  for (std::size_t i = 0; i < page.Images.size(); ++i) {
    token.ThrowIfCancellationRequested();
    // An SVG picture of the running content met only now is bound as the
    // body's are: to its shared form, else to a raster at its placed size.
    if (page.Images[i].SvgScene && !page.Images[i].SvgForm && !page.Images[i].SvgContent)
      BindWrittenSvgImage(page, i, pageNumber, optionsPtr, binding.Registry, binding.ContentStore, token);
    PageImage& image = page.Images[i];
    if (image.SvgContent) continue;  // drawn from its own content
    if (image.SvgForm) {
      image.ObjectNumber = listForm(image.SvgForm);
      image.Name = image.SvgForm->ResourceName;
      continue;
    }
    ApplyPlacementAwareImageOptimization(image, options, token, optimized);
    image.ObjectNumber = images.EnsurePageImage(objects, image, version, token);
    const auto named = std::find_if(list.begin(), list.end(), [&](const PdfResourceEntry& entry) {
      return entry.ObjectNumber == image.ObjectNumber;
    });
    if (named != list.end()) {
      image.Name = named->Name;
      continue;
    }
    image.Name = "Im" + std::to_string(++rasterNames);
    list.push_back({image.Name, image.ObjectNumber});
  }
  for (const SvgFormPtr& form : page.SvgForms) listForm(form);
  return list;
}

// One ExtGState object per graphics state the page's content uses, under its
// name; equal states of other pages share the object.
PdfResourceList RegisterPageGraphicsStates(const Page& page, const std::set<std::string, std::less<>>& names,
                                           IPdfObjectStore& objects) {
  PdfResourceList list;
  for (const PageGraphicsState& state : page.GraphicsStates.Entries()) {
    if (!names.contains(state.Name)) continue;
    list.push_back(
        {state.Name, AddObject(objects, PdfVisualResourceDictionaryBuilder::BuildExtGStateObject(
                                            state.BlendMode, state.StrokeOpacity, state.FillOpacity))});
  }
  return list;
}

// The anchored pictures in front of the text in their stacking order
// (equal keys in placement order).
std::vector<const PageImage*> StackAnchored(const std::vector<PageImage>& images) {
  std::vector<const PageImage*> stack;
  for (const PageImage& image : images) {
    if (image.AnchorOrder) stack.push_back(&image);
  }
  std::stable_sort(stack.begin(), stack.end(),
                   [](const PageImage* a, const PageImage* b) { return *a->AnchorOrder < *b->AnchorOrder; });
  return stack;
}

// A picture drawn apart from the body's placeholders, with the magenta
// outline at its placed box when it asks for a debugging box.
void AppendPlacedImageDraw(std::string& content, const PageImage& image, bool tagged) {
  AppendPageImageDraw(content, image);
  if (image.DebugBox)
    DrawRowRect(content, tagged, {image.X, image.Y, image.W, image.H}, 0.6, core::OfficeColor(255, 0, 255));
}

// The content of a page: the background, the header and footer shapes,
// the header text, the body (what lies behind its text first) with its
// placeholders completed, the
// other pictures the layout did not place by a placeholder, the anchored
// pictures in front of the text, the footer text, then the foreground
// pictures. Tagged, the running shapes and texts are pagination artifacts.
// Content is kept as bytes on every page: a page whose bytes are all below
// 128 reads the same as bytes and as text, and any other byte stands for
// itself either way, so one road serves both without testing the content.
std::string AssemblePageContent(const std::string& background, const std::string& furnitureShapes,
                                const PageFurnitureText& furniture, const std::string& body,
                                const std::vector<PageImage>& images, bool tagged) {
  std::string content = background;
  content += WrapArtifactContent(furnitureShapes, tagged, "/Type /Pagination");
  content += WrapArtifactContent(furniture.Header, tagged, "/Type /Pagination /Subtype /Header");
  content += ReplaceInlineImageDrawTokens(body, images);
  for (const bool foreground : {false, true}) {
    if (foreground)
      content += WrapArtifactContent(furniture.Footer, tagged, "/Type /Pagination /Subtype /Footer");
    for (const PageImage& image : images) {
      if (!image.IsBackgroundDecoration && !image.InlineDrawToken && !image.AnchorOrder &&
          image.IsForeground == foreground)
        AppendPlacedImageDraw(content, image, tagged);
    }
    if (!foreground) {
      for (const PageImage* image : StackAnchored(images)) AppendPlacedImageDraw(content, *image, tagged);
    }
  }
  return content;
}

// The header version the written features need: a /FontFile3 OpenType
// stream 1.6, a portfolio 1.7, optional content (pages with layers) 1.5.
// Every raise stays within 1.7, which the forward-only header already
// has.
PdfFileVersion RaiseFileVersion(PdfFileVersion version, bool embedsOpenTypeCff,
                                const std::vector<Page>& pages, const PdfCreateOptions& options) {
  if (embedsOpenTypeCff) version = PdfFileVersions::RequireAtLeast(version, PdfFileVersion::Pdf16);
  if (options.PortfolioSnapshot()) version = PdfFileVersions::RequireAtLeast(version, PdfFileVersion::Pdf17);
  if (std::any_of(pages.begin(), pages.end(), [](const Page& page) { return !page.Layers.empty(); }))
    version = PdfFileVersions::RequireAtLeast(version, PdfFileVersion::Pdf15);
  return version;
}

struct DocumentObjects {
  std::int32_t CatalogId = 0;
  std::int32_t InfoId = 0;
  bool EmbedsOpenTypeCff = false;
};

// Writes every object of the document into the table: the page tree root
// first (and a tagged document's structure tree root next), per page its
// fonts, content stream, links and page dictionary, then the structure
// tree's elements and parent tree, outlines, destinations, the form, the XMP
// metadata, the attached files, page labels, viewer preferences, catalog,
// Info and the pending fonts.
DocumentObjects SerializeDocument(IPdfObjectStore& objects, PdfDocument& document,
                                  const PdfCreateOptionsPtr& optionsPtr, std::vector<Page>& pages,
                                  const WrittenSvgBinding& binding, PdfFileVersion fileVersion,
                                  PdfBackgroundContentStreams& contentStreams,
                                  const core::CancellationToken& token) {
  PdfPageContentStore* contentStore = binding.ContentStore.get();
  const PdfCreateOptions& options = *optionsPtr;
  // Tagged output marks running and background content as artifacts, keys
  // the pages, groups and links that hold marked content into the structure
  // parents, numbered from 0 over the write, and writes the structure tree
  // they lead to.
  const bool tagged = options.TaggedStructureMode == PdfTaggedStructureMode::CatalogMarkers;
  std::int32_t structParents = 0;
  // Tagged PDF 2.0 also binds destinations and the links to them to the
  // structure elements they lead to.
  const bool structureDestinations = tagged && fileVersion == PdfFileVersion::Pdf20;
  const std::int32_t pagesRoot = ReserveObject(objects);
  const std::int32_t structTreeRoot = tagged ? ReserveObject(objects) : 0;
  const std::vector<PageNumberInfo> infos = BuildPageNumberInfos(pages);
  PdfWriteFonts fonts;
  PdfImageXObjects images;
  SvgFormXObjects svgForms;
  PlacementOptimizationCache optimized;
  std::vector<std::int32_t> pageIds;
  pageIds.reserve(pages.size());
  std::vector<std::int32_t> acroFormFields;
  InlineFormPlans inlineFormPlans;
  RunningShapePaintCache shapePaint;
  TextWatermarkPreparations textWatermarks;

  for (Page& page : pages) {
    token.ThrowIfCancellationRequested();
    const PdfCreateOptionsPtr& pageOptionsPtr = page.Options ? page.Options : optionsPtr;
    PdfCreateOptions& pageOptions = *pageOptionsPtr;
    const PageNumberInfo& numbering = infos[static_cast<std::size_t>(&page - pages.data())];
    const std::int32_t variantPage =
        pageOptions.GetHeaderFooterVariantPageNumber(numbering.VariantPageNumber, numbering.PageNumber);
    std::string content = contentStore->TakeBytes(page.Content);
    std::set<std::string, std::less<>> names = CollectPdfResourceNames(content);
    std::vector<std::string> groupContents = ReadEffectGroupContents(*contentStore, page);
    std::set<std::string, std::less<>> usedNames = names;
    for (const std::string& group : groupContents) usedNames.merge(CollectPdfResourceNames(group));
    PdfPageFonts pageFonts = RegisterPageFonts(page, pageOptionsPtr, usedNames, fonts, objects);
    // The text watermark first, then the picture: each takes the next
    // graphics state its opacity needs.
    const std::optional<PageTextWatermarkPlan> textWatermark = PreparePageTextWatermark(
        page, pageOptionsPtr, pageOptions.GetTextWatermarkForPage(variantPage, numbering.PageNumber),
        textWatermarks, pageFonts, fonts, objects);
    if (const auto watermark = pageOptions.GetImageWatermarkForPage(variantPage, numbering.PageNumber);
        watermark && watermark->Opacity() > 0) {
      AddImageWatermark(page, pageOptions, *watermark);
    }
    const PageTextNumbers numbers{numbering.PageNumber, numbering.TotalPages,
                                  static_cast<std::int32_t>(pages.size())};
    const PageFurnitureText furniture =
        BuildPageFurnitureText(pageOptionsPtr, variantPage, numbers, pageFonts, fonts, objects);

    const PageHeaderFooterShapes shapes = PlacePageHeaderFooterShapes(pageOptions, numbers, variantPage);
    AddHeaderFooterImages(page.Images, pageOptions, numbers, variantPage, shapes, shapePaint);
    const std::string furnitureShapes = BuildHeaderFooterShapes(shapePaint, page, pageOptions, shapes);

    PdfPageDictionaryBuilder::PageResources resources;
    resources.XObjects = RegisterPageImages(page, &page - pages.data() + 1, images, svgForms, objects,
                                            fileVersion, pageOptionsPtr, binding, optimized, token);
    const std::string background = BuildPageBackground(
        page, pageOptions,
        textWatermark ? BuildPageTextWatermark(objects, pageOptions, *textWatermark, pageFonts, resources)
                      : std::string(),
        tagged);
    if (!page.Images.empty() || !furniture.Empty() || !furnitureShapes.empty() ||
        !page.EffectGroups.empty()) {
      content = AssemblePageContent(background, furnitureShapes, furniture, content, page.Images, tagged);
      names = CollectPdfResourceNames(content);
    } else if (!background.empty()) {
      names.merge(CollectPdfResourceNames(background));
      content.insert(0, background);
    }
    // Graphics states are written for the names of the page and of its
    // groups, including the states the groups are drawn with.
    usedNames = names;
    for (std::string& group : groupContents) {
      group = ReplaceInlineImageDrawTokens(group, page.Images);
      usedNames.merge(CollectPdfResourceNames(group));
    }
    for (const PageEffectGroup& group : page.EffectGroups) {
      if (group.GraphicsStateName) usedNames.insert(*group.GraphicsStateName);
    }
    for (const auto& [name, number] : pageFonts.ResourceList()) resources.Fonts.push_back({name, number});
    resources.ExtGStates = RegisterPageGraphicsStates(page, usedNames, objects);
    ShadingResourceLists shadings;
    AddShadingResources(objects, page.Shadings, shadings);
    resources.Shadings = std::move(shadings.Shadings);
    for (PdfResourceEntry& entry : shadings.ExtGStates) resources.ExtGStates.push_back(std::move(entry));
    for (PdfResourceEntry& entry : shadings.XObjects) resources.XObjects.push_back(std::move(entry));
    if (tagged && !page.StructElements.empty() && !page.StructParentIndex)
      page.StructParentIndex = structParents++;
    if (!page.EffectGroups.empty()) {
      WritePageEffectGroups(objects, page, groupContents, resources, tagged ? &structParents : nullptr,
                            token);
      content = ReplaceInlineEffectGroupTokens(content, page.EffectGroups, page.EffectGroups.size());
      names = CollectPdfResourceNames(content);
    }
    resources.Fonts = FilterPdfResources(names, resources.Fonts);
    resources.XObjects = FilterPdfResources(names, resources.XObjects);
    resources.ExtGStates = FilterPdfResources(names, resources.ExtGStates);
    resources.Shadings = FilterPdfResources(names, resources.Shadings);

    const std::int32_t contentId = pageOptions.CompressContentStreams()
                                       ? contentStreams.Add(objects, std::move(content))
                                       : AddStreamObject(objects, std::move(content));
    if (tagged) {
      for (LinkAnnotation& link : page.Annotations)
        if (link.StructElementIndex && !link.StructParentIndex) link.StructParentIndex = structParents++;
    }
    std::vector<std::int32_t> annotations = AddLinkAnnotations(objects, page, structureDestinations);
    if (!page.FormFields.empty()) {
      const std::vector<std::int32_t> widgets =
          WritePageFormFields(objects, page, fonts, pageOptionsPtr, acroFormFields, inlineFormPlans);
      annotations.insert(annotations.end(), widgets.begin(), widgets.end());
    }
    pageIds.push_back(AddObject(objects, PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(
                                             pagesRoot, contentId, pageOptions.PageWidth().ToPoints(),
                                             pageOptions.PageHeight().ToPoints(), resources, annotations,
                                             page.StructParentIndex, tagged)));
  }

  WriteInlineFormParents(objects, inlineFormPlans);
  ReplaceObject(objects, pagesRoot, PdfPageTreeBuilder::BuildPagesDictionary(pageIds, token));
  StructureElementNumbers structureElements;
  if (tagged) structureElements = WriteStructureTree(objects, structTreeRoot, pages, pageIds, structParents);
  if (structureDestinations) CompleteStructureDestinationLinks(objects, pages, structureElements);
  const std::int32_t outlinesId = BuildOutlines(objects, pages, options.OutlineExpansionLevel(), pageIds);
  const std::int32_t namedDestinationsId =
      BuildNamedDestinations(objects, pages, structureDestinations ? &structureElements : nullptr, pageIds);
  std::int32_t acroFormId = 0;
  if (!acroFormFields.empty()) {
    const std::int32_t helvetica = EnsureFormHelveticaFont(objects, fonts, optionsPtr);
    acroFormId = AddObject(objects, PdfAcroFormDictionaryBuilder::BuildAcroFormDictionary(
                                        acroFormFields, helvetica, options.AcroFormDefaultTextAlignment()));
  }
  const std::int32_t metadataId =
      options.IncludeXmpMetadata
          ? AddXmpMetadataStream(
                objects, BuildXmpMetadataPacket(document.Title(), document.Author(), document.Subject(),
                                                document.Keywords(), options.Language))
          : 0;
  const PdfEmbeddedFileObjects attachments =
      AddEmbeddedFiles(objects, options.EmbeddedFileSnapshots(), PlanAssociatedFiles(options));
  const std::int32_t pageLabelsId = AddPageLabels(objects, pages, infos, options);
  std::int32_t viewerPreferencesId = 0;
  if (const auto preferences = options.ViewerPreferencesSnapshot(); preferences && preferences->HasAny()) {
    viewerPreferencesId =
        AddObject(objects, PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(
                               *preferences, static_cast<std::int32_t>(pages.size())));
  }
  PdfCatalogDictionaryBuilder::CatalogEntries catalog;
  catalog.PagesId = pagesRoot;
  catalog.OutlinesId = outlinesId;
  catalog.NamedDestinationsId = namedDestinationsId;
  catalog.PageLabelsId = pageLabelsId;
  catalog.AcroFormId = acroFormId;
  catalog.ViewerPreferencesId = viewerPreferencesId;
  catalog.MetadataId = metadataId;
  catalog.EmbeddedFilesNameTreeId = attachments.NameTreeId;
  catalog.AssociatedFileIds = attachments.AssociatedFileIds;
  if (options.CatalogPageMode()) {
    catalog.PageMode = std::string(PdfCatalogDictionaryBuilder::GetPageModeName(*options.CatalogPageMode()));
  }
  if (options.CatalogPageLayout()) {
    catalog.PageLayout =
        std::string(PdfCatalogDictionaryBuilder::GetPageLayoutName(*options.CatalogPageLayout()));
  }
  catalog.Language = options.Language;
  catalog.Marked = tagged;
  catalog.StructTreeRootId = structTreeRoot;
  catalog.CatalogUriBase = options.CatalogUriBase;
  const std::int32_t catalogId =
      AddObject(objects, PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(catalog));
  const std::int32_t infoId = AddObject(
      objects, PdfInfoDictionaryBuilder::Build(document.Title(), document.Author(), document.Subject(),
                                               document.Keywords(), options.TrappingStatus()));
  fonts.MaterializePendingFontObjects(objects);
  return {catalogId, infoId, fonts.EmbedsOpenTypeCff()};
}

}  // namespace

PdfWriteOutcome WriteCore(core::Stream& destination, PdfDocument& document, const LayoutStep& layoutStep,
                          const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  const std::shared_ptr<PdfCreateOptions> options = document.Options();
  options->Validate(false);
  PrepareFontPrograms(document, *options);
  // The layout numbers generated sections against a snapshot of the
  // document's counters; the scope holds it until the write ends, however
  // it ends.
  const PdfDocument::GeneratedSectionLayoutScope sectionLayout = document.BeginGeneratedSectionLayout();

  LayoutResult layout = layoutStep(document, *options, token);
  ContentStoreRelease release{layout.ContentStore};
  std::vector<Page>& pages = layout.Pages;
  for (std::size_t i = 0; i < pages.size(); ++i) token.ThrowIfCancellationRequested();
  if (!pages.empty() && !layout.ContentStore)
    throw core::InvalidOperationError("The layout result has no content store.");
  const WrittenSvgBinding binding{layout.ContentStore,
                                  layout.SvgForms ? layout.SvgForms : std::make_shared<SvgFormRegistry>()};
  ValidateNamedDestinationLinks(pages);
  ValidateUriActionLinks(pages, *options);
  ValidateGeneratedFormFieldNames(pages);
  // Radio groups are refused before anything is written: no block of this
  // system makes one, and the writer draws no appearance for one.
  if (!ResolvePositionedRadioButtonValues(GatherPageFormFields(pages)).empty())
    throw core::NotSupportedError(std::string(kRadioGroupNotWrittenMessage));
  const PdfGeneratedDocumentComplianceEvidence compliance =
      CollectGeneratedComplianceEvidence(layout, options);
  options->ReportNonEmbeddedStandardFonts(compliance.FontUsages);
  const PdfFileVersion fileVersion = compliance.EffectiveFileVersion;

  PdfFileAssemblyBufferEvidence evidence;
  std::int64_t written = 0;
  // Compresses page contents on the workers; it outlives the object table,
  // which takes their bytes until it is assembled.
  PdfBackgroundContentStreams contentStreams;
  if (options->ObjectSerializationMode() == PdfObjectSerializationMode::ForwardOnly) {
    if (fileVersion < PdfFileVersion::Pdf17) {
      throw core::InvalidOperationError(
          "Forward-only PDF object serialization requires PdfOptions.FileVersion to be PDF 1.7 or newer.");
    }
    PdfBoundedWriteStream bounded(destination, kOutputLimitMessage, options->MaxGeneratedOutputBytes());
    PdfForwardOnlyObjectStore objects(bounded, token, fileVersion);
    const DocumentObjects ids =
        SerializeDocument(objects, document, options, pages, binding, fileVersion, contentStreams, token);
    written = objects.Complete(ids.CatalogId, ids.InfoId);
    bounded.Flush();
    evidence.UsedForwardOnlySerialization = true;
    evidence.LargestObjectBytes = objects.LargestSerializedObjectBytes();
  } else {
    PdfObjectStore objects(options->ObjectBufferMemoryLimitBytes());
    const DocumentObjects ids =
        SerializeDocument(objects, document, options, pages, binding, fileVersion, contentStreams, token);
    const PdfFileVersion assembledVersion =
        RaiseFileVersion(fileVersion, ids.EmbedsOpenTypeCff, pages, *options);
    PdfBoundedWriteStream bounded(destination, kOutputLimitMessage, options->MaxGeneratedOutputBytes());
    // A save hashes its whole output on the way; the file identifier
    // reads that hash rather than hashing the objects again.
    written = PdfFileAssembler::AssembleWithEvidence(
        bounded, objects, evidence, token, options->ObjectBufferMemoryLimitBytes(), assembledVersion,
        ids.InfoId, ids.CatalogId, dynamic_cast<const PdfPipelineHashingStream*>(&destination));
    bounded.Flush();
  }

  auto report = std::make_shared<PdfSerializationReport>();
  report->OutputBytes = written;
  report->PageCount = static_cast<std::int32_t>(pages.size());
  report->ObjectBufferMemoryLimitBytes = options->ObjectBufferMemoryLimitBytes();
  report->PageContentMemoryLimitBytes = options->PageContentMemoryLimitBytes();
  report->PeakBufferedObjectBytes = evidence.PeakBufferedObjectBytes;
  report->LargestObjectBytes = evidence.LargestObjectBytes;
  report->UsedObjectSpillStorage = evidence.UsedSpillStorage;
  report->UsedForwardOnlySerialization = evidence.UsedForwardOnlySerialization;
  if (layout.ContentStore) {
    report->PeakBufferedPageContentBytes = layout.ContentStore->PeakInMemoryBytes();
    report->UsedPageContentSpillStorage = layout.ContentStore->HasSpilled();
  }
  PdfWriteOutcome outcome;
  outcome.BytesWritten = written;
  outcome.PageCount = static_cast<std::int32_t>(pages.size());
  outcome.SerializationReport = std::move(report);
  return outcome;
}

LayoutStep BlockLayoutStep() {
  return [](PdfDocument& document, const PdfCreateOptions&, const core::CancellationToken& token) {
    return LayoutBlocks(document.Blocks(), document.Options(), token);
  };
}

PdfWriteStep CreateWriteStep(LayoutStep layoutStep) {
  return [layoutStep = std::move(layoutStep)](core::Stream& destination, PdfDocument& document,
                                              const core::CancellationToken& token) {
    return WriteCore(destination, document, layoutStep, token);
  };
}

}  // namespace marlune::pdf::PdfWriter
