/*
 * Plans and draws the text watermark of a page. PreparePageTextWatermark comes first: it registers
 * the fonts and the opacity state and returns a plan. BuildPageTextWatermark then turns the plan
 * into page content, either drawing the text directly or placing a form made by
 * CreateTextWatermarkGroup. Both steps need the same page fonts, as the drawing refers to fonts by
 * the names registered in the first.
 */
#include "pdf/writer/pages/PageTextWatermark.h"

#include <set>

#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PdfResourceNames.h"
#include "pdf/writer/pages/PdfTransparencyGroupDictionaryBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr const char* kWatermarkFontName = "FW";
constexpr const char* kWatermarkGroupName = "WmText";

PageTextFontResources FontResourcesOf(const PdfPageFonts& pageFonts) {
  PageTextFontResources resources;
  resources.Standard = pageFonts.StandardNames();
  resources.Named = pageFonts.NamedNames();
  return resources;
}

}  // namespace

const PreparedTextWatermark& TextWatermarkPreparations::Get(
    const PdfCreateOptions::TextWatermarkPtr& watermark, PdfCreateOptions& options) {
  // Keyed by the watermark pointer, so pages that share a watermark also share one preparation,
  // made with the options of the first request.
  auto found = prepared_.find(watermark);
  if (found == prepared_.end())
    found = prepared_.emplace(watermark, PrepareTextWatermark(*watermark, options)).first;
  return found->second;
}

std::optional<PageTextWatermarkPlan> PreparePageTextWatermark(
    Page& page, const PdfCreateOptionsPtr& options, const PdfCreateOptions::TextWatermarkPtr& watermark,
    TextWatermarkPreparations& preparations, PdfPageFonts& pageFonts, PdfWriteFonts& fonts,
    IPdfObjectStore& objects) {
  // Written as a negation so that a NaN opacity is turned away as well.
  if (!watermark || !(watermark->Opacity() > 0)) return std::nullopt;
  PageTextWatermarkPlan plan;
  plan.Watermark = watermark;
  // The plan only points to the preparation, so preparations has to outlive it.
  plan.Prepared = &preparations.Get(watermark, *options);
  plan.FontResource = pageFonts.EnsurePageFontResource(fonts, objects, GetTextWatermarkFont(*watermark),
                                                       kWatermarkFontName, options);
  // The prepared runs may use further faces, which must also be among the page's fonts before the
  // text is drawn.
  EnsureTextWatermarkFontResources(plan.Prepared->Runs, *options,
                                   [&](PdfStandardFont face, const std::string& name) {
                                     pageFonts.EnsurePageFontResource(fonts, objects, face, name, options);
                                   });
  if (watermark->Opacity() < 1)
    plan.GraphicsState = page.GraphicsStates.Ensure(core::drawing::OfficeBlendMode::Normal,
                                                    watermark->Opacity(), watermark->Opacity());
  return plan;
}

std::optional<std::string> CreateTextWatermarkGroup(IPdfObjectStore& objects, PdfCreateOptions& options,
                                                    const PageTextWatermarkPlan& plan,
                                                    const PdfPageFonts& pageFonts,
                                                    PdfPageDictionaryBuilder::PageResources& resources) {
  const PdfTextWatermark& watermark = *plan.Watermark;
  // Only partly transparent text with synthetic bold needs a group. A group is blended once as a
  // whole, whereas overlapping paints blend one by one: two layers at 0.5 would cover 0.75 where
  // they meet.
  if (plan.FontResource.empty() || watermark.Opacity() <= 0 || watermark.Opacity() >= 1 ||
      !plan.Prepared->SyntheticBold)
    return std::nullopt;
  std::string drawing;
  // No graphics state goes inside the form, because BuildPageTextWatermark selects it around the
  // form. Applying 0.5 in both places would leave 0.25.
  AppendTextWatermark(drawing, options, std::nullopt, FontResourcesOf(pageFonts), plan.FontResource,
                      watermark, *plan.Prepared);
  PdfPageDictionaryBuilder::PageResources own;
  PdfResourceList pageFontList;
  for (const auto& [name, number] : pageFonts.ResourceList()) pageFontList.push_back({name, number});
  // A form looks up names in its own resources, so it needs its own list, cut down to the fonts
  // the drawing uses.
  own.Fonts = FilterPdfResources(drawing, pageFontList);
  // Built while drawing still holds its bytes. The size written must be the uncompressed one,
  // since AddStreamObject searches for that length if it compresses the form.
  const std::string dictionary = PdfTransparencyGroupDictionaryBuilder::BuildStreamDictionary(
      static_cast<std::int64_t>(drawing.size()), own, false, 0, 0, options.PageWidth().ToPoints(),
      options.PageHeight().ToPoints());
  resources.XObjects.push_back(
      {kWatermarkGroupName, AddStreamObject(objects, dictionary, std::move(drawing))});
  return kWatermarkGroupName;
}

std::string BuildPageTextWatermark(IPdfObjectStore& objects, PdfCreateOptions& options,
                                   const PageTextWatermarkPlan& plan, const PdfPageFonts& pageFonts,
                                   PdfPageDictionaryBuilder::PageResources& resources) {
  std::string content;
  // Without a font resource nothing can be drawn, and the page gets no watermark content.
  if (plan.FontResource.empty()) return content;
  const auto group = CreateTextWatermarkGroup(objects, options, plan, pageFonts, resources);
  if (!group) {
    AppendTextWatermark(content, options, plan.GraphicsState, FontResourcesOf(pageFonts), plan.FontResource,
                        *plan.Watermark, *plan.Prepared);
    return content;
  }
  ContentStreamBuilder builder(content);
  builder.SaveState();
  // Save and restore keep the opacity from reaching the content that follows.
  if (plan.GraphicsState) builder.GraphicsState(*plan.GraphicsState);
  builder.XObject(*group).RestoreState();
  return content;
}

}  // namespace marlune::pdf::PdfWriter
