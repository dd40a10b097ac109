/*
 * Builds a page's header and footer text in two passes: first it registers the fonts of both sides
 * with the page, then it writes the text with the resource names that came out of that. The order
 * matters because the text refers to fonts by resource name.
 */
#include "pdf/writer/pages/PdfPageFurniture.h"

#include "pdf/layout/pagetext/PageTextZones.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Registers the side's own face and the faces of its text; the resource of
// the side's face.
std::string RegisterSideFonts(const PdfCreateOptionsPtr& options, std::int32_t variantPage, bool header,
                              const PageTextNumbers& numbers, PdfPageFonts& pageFonts, PdfWriteFonts& fonts,
                              IPdfObjectStore& objects) {
  PdfCreateOptions& pageOptions = *options;
  const PageTextSide side = DescribePageTextSide(pageOptions, header);
  std::string resource;
  // A named face takes precedence and brings its own resource name; otherwise the side's standard
  // face goes under the fixed name for its side.
  if (const auto named = TryResolvePageTextNamedFont(pageOptions, side.Family, side.Font)) {
    pageFonts.EnsurePageNamedFontResource(fonts, objects, options, *named);
    resource = named->ResourceName();
  } else {
    resource = pageFonts.EnsurePageFontResource(fonts, objects, side.Font, header ? "F5" : "F6", options);
  }
  // The names of standard faces inside the text depend on the document's default face, so it is
  // worked out before the callbacks that use it.
  const PdfStandardFont defaultFace = ChooseNormal(pageOptions.DefaultFont());
  PageTextFaceCallbacks callbacks;
  callbacks.Named = [&](const core::fonts::PdfNamedFontFace& face) {
    pageFonts.EnsurePageNamedFontResource(fonts, objects, options, face);
  };
  callbacks.Standard = [&](PdfStandardFont face) {
    pageFonts.EnsurePageFontResource(fonts, objects, face, GetStandardFontResourceName(face, defaultFace),
                                     options);
  };
  // Reports the faces the side's text needs for this page and these numbers, and the callbacks
  // register each one with the page.
  EnsurePageTextFontResources(pageOptions, variantPage, header, numbers, callbacks);
  return resource;
}

}  // namespace

PageFurnitureText BuildPageFurnitureText(const PdfCreateOptionsPtr& options, std::int32_t variantPage,
                                         const PageTextNumbers& numbers, PdfPageFonts& pageFonts,
                                         PdfWriteFonts& fonts, IPdfObjectStore& objects) {
  PdfCreateOptions& pageOptions = *options;
  const bool header = pageOptions.HasHeaderTextContentForPage(variantPage);
  const bool footer = pageOptions.HasFooterTextContentForPage(variantPage);
  PageFurnitureText text;
  // A page with neither side returns empty text and registers no fonts.
  if (!header && !footer) return text;
  std::string headerResource, footerResource;
  if (header)
    headerResource = RegisterSideFonts(options, variantPage, true, numbers, pageFonts, fonts, objects);
  if (footer)
    footerResource = RegisterSideFonts(options, variantPage, false, numbers, pageFonts, fonts, objects);
  PageTextFontResources resources;
  // Read after both sides have registered; reading earlier could miss faces that only the footer
  // adds.
  resources.Standard = pageFonts.StandardNames();
  resources.Named = pageFonts.NamedNames();
  if (header) text.Header = BuildHeader(pageOptions, variantPage, numbers, headerResource, resources);
  if (footer) text.Footer = BuildFooter(pageOptions, variantPage, numbers, footerResource, resources);
  return text;
}

}  // namespace marlune::pdf::PdfWriter
