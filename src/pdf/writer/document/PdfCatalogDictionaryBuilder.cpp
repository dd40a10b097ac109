#include "pdf/writer/document/PdfCatalogDictionaryBuilder.h"

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfCatalogDictionaryBuilder {
namespace {

void RequireNotNegative(std::int32_t id, const char* parameter, const char* message) {
  if (id < 0) throw core::ArgumentOutOfRangeError(parameter, message);
}

void RequireNotBlank(const std::optional<std::u16string>& text, const char* parameter, const char* message) {
  if (text && core::text::IsBlank(*text)) throw core::ArgumentError(message, parameter);
}

void RequireNotBlank(const std::optional<std::string>& text, const char* parameter, const char* message) {
  if (text && core::text::IsBlank(core::text::Utf8ToUtf16(*text)))
    throw core::ArgumentError(message, parameter);
}

void AppendReferenceEntry(std::string& out, std::string_view key, std::int32_t id) {
  if (id <= 0) return;
  out.append(" /").append(key).push_back(' ');
  PdfSyntaxEscaper::AppendIndirectReference(out, id);
}

void AppendNameEntry(std::string& out, std::string_view key, const std::string& name) {
  out.append(" /").append(key).append(" /");
  out.append(PdfSyntaxEscaper::Name(core::text::Utf8ToUtf16(name)));
}

}  // namespace

std::string BuildGeneratedCatalogDictionary(const CatalogEntries& entries) {
  RequireNotNegative(entries.OutlinesId, "outlinesId", "PDF outline object number cannot be negative.");
  RequireNotNegative(entries.NamedDestinationsId, "namedDestinationsId",
                     "PDF named destinations object number cannot be negative.");
  RequireNotNegative(entries.AcroFormId, "acroFormId", "PDF AcroForm object number cannot be negative.");
  RequireNotNegative(entries.PageLabelsId, "pageLabelsId",
                     "PDF page-label object number cannot be negative.");
  RequireNotNegative(entries.ViewerPreferencesId, "viewerPreferencesId",
                     "PDF viewer-preferences object number cannot be negative.");
  RequireNotBlank(entries.Language, "language", "PDF catalog language cannot be empty or whitespace.");
  RequireNotBlank(entries.PageMode, "pageMode", "PDF catalog page mode cannot be empty or whitespace.");
  RequireNotBlank(entries.PageLayout, "pageLayout", "PDF catalog page layout cannot be empty or whitespace.");
  RequireNotBlank(entries.CatalogUriBase, "catalogUriBase",
                  "PDF catalog URI base cannot be empty or whitespace.");

  std::string text = "<< /Type /Catalog /Pages ";
  PdfSyntaxEscaper::AppendIndirectReference(text, entries.PagesId);
  if (entries.OutlinesId > 0) {
    AppendReferenceEntry(text, "Outlines", entries.OutlinesId);
    AppendNameEntry(text, "PageMode", entries.PageMode.value_or("UseOutlines"));
  } else if (entries.PageMode) {
    AppendNameEntry(text, "PageMode", *entries.PageMode);
  }
  if (entries.PageLayout) AppendNameEntry(text, "PageLayout", *entries.PageLayout);
  if (entries.Language) text.append(" /Lang ").append(PdfSyntaxEscaper::TextString(*entries.Language));
  AppendReferenceEntry(text, "PageLabels", entries.PageLabelsId);
  if (entries.NamedDestinationsId > 0) {
    text.append(" /Names << /Dests ");
    PdfSyntaxEscaper::AppendIndirectReference(text, entries.NamedDestinationsId);
    text.append(" >>");
  }
  AppendReferenceEntry(text, "AcroForm", entries.AcroFormId);
  AppendReferenceEntry(text, "ViewerPreferences", entries.ViewerPreferencesId);
  if (entries.CatalogUriBase) {
    text.append(" /URI << /Base ").append(PdfSyntaxEscaper::UriString(*entries.CatalogUriBase)).append(" >>");
  }
  text.append(" >>\n");
  return text;
}

std::string_view GetPageModeName(PdfCatalogPageMode pageMode) {
  constexpr std::string_view kNames[] = {"UseNone",    "UseOutlines", "UseThumbs",
                                         "FullScreen", "UseOC",       "UseAttachments"};
  const auto value = static_cast<std::int32_t>(pageMode);
  if (value < 0 || value > 5) {
    throw core::ArgumentOutOfRangeError("pageMode",
                                        "PDF catalog page mode must be UseNone, UseOutlines, UseThumbs, "
                                        "FullScreen, UseOC, or UseAttachments.");
  }
  return kNames[value];
}

std::string_view GetPageLayoutName(PdfCatalogPageLayout pageLayout) {
  constexpr std::string_view kNames[] = {"SinglePage",     "OneColumn",   "TwoColumnLeft",
                                         "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
  const auto value = static_cast<std::int32_t>(pageLayout);
  if (value < 0 || value > 5) {
    throw core::ArgumentOutOfRangeError(
        "pageLayout",
        "PDF catalog page layout must be SinglePage, OneColumn, TwoColumnLeft, "
        "TwoColumnRight, TwoPageLeft, or TwoPageRight.");
  }
  return kNames[value];
}

}  // namespace marlune::pdf::PdfCatalogDictionaryBuilder
