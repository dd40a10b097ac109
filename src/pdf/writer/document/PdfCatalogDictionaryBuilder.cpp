/*
 * Turns object numbers and settings into the text of a PDF document catalog, and maps the page
 * mode and page layout enums to their PDF names. The builder runs its checks first and then
 * appends the entries in a fixed order to one string, so a refused value throws before any text is
 * built. For the optional objects number 0 means absent, as an unset optional does for the texts.
 * The builder takes page mode and layout as plain strings and does not hold them against the
 * tables of the two name lookups.
 */
#include "pdf/writer/document/PdfCatalogDictionaryBuilder.h"

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfCatalogDictionaryBuilder {
namespace {

// Zero passes because it marks an absent object; a negative number throws under the given
// parameter name.
void RequireNotNegative(std::int32_t id, const char* parameter, const char* message) {
  if (id < 0) throw core::ArgumentOutOfRangeError(parameter, message);
}

// An unset text passes. A text that is set but blank throws, so leaving a setting out and filling
// it with spaces are different things.
void RequireNotBlank(const std::optional<std::u16string>& text, const char* parameter, const char* message) {
  if (text && core::text::IsBlank(*text)) throw core::ArgumentError(message, parameter);
}

// The blank test works on UTF-16, so a UTF-8 text is converted for the test; the stored text stays
// as it is.
void RequireNotBlank(const std::optional<std::string>& text, const char* parameter, const char* message) {
  if (text && core::text::IsBlank(core::text::Utf8ToUtf16(*text)))
    throw core::ArgumentError(message, parameter);
}

// The space in front lets entries follow each other without separators. Key "Metadata" with number
// 12 adds " /Metadata 12 0 R"; number 0 adds nothing, so callers need no test of their own.
void AppendReferenceEntry(std::string& out, std::string_view key, std::int32_t id) {
  if (id <= 0) return;
  out.append(" /").append(key).push_back(' ');
  PdfSyntaxEscaper::AppendIndirectReference(out, id);
}

// Key and value are both PDF names, but only the value is escaped. The key must therefore already
// be a valid name, as the literals passed below are.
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
  RequireNotNegative(entries.MetadataId, "metadataId", "PDF metadata object number cannot be negative.");
  RequireNotNegative(entries.OutputIntentId, "outputIntentId",
                     "PDF output intent object number cannot be negative.");
  RequireNotNegative(entries.EmbeddedFilesNameTreeId, "embeddedFilesNameTreeId",
                     "PDF embedded-files name-tree object number cannot be negative.");
  RequireNotNegative(entries.PageLabelsId, "pageLabelsId",
                     "PDF page-label object number cannot be negative.");
  RequireNotNegative(entries.ViewerPreferencesId, "viewerPreferencesId",
                     "PDF viewer-preferences object number cannot be negative.");
  RequireNotNegative(entries.StructTreeRootId, "structTreeRootId",
                     "PDF structure-tree root object number cannot be negative.");
  RequireNotNegative(entries.PortfolioId, "portfolioId", "PDF portfolio object number cannot be negative.");
  RequireNotNegative(entries.OptionalContentPropertiesId, "optionalContentPropertiesId",
                     "PDF optional-content properties object number cannot be negative.");
  // A list element cannot mean "absent" the way a single number can: an empty list already leaves
  // /AF out. So 0 is refused here as well.
  for (const std::int32_t id : entries.AssociatedFileIds) {
    if (id < 1)
      throw core::ArgumentOutOfRangeError("associatedFileIds",
                                          "PDF associated-file object numbers must be positive.");
  }
  RequireNotBlank(entries.Language, "language", "PDF catalog language cannot be empty or whitespace.");
  RequireNotBlank(entries.OpenAction, "openAction", "PDF catalog open action cannot be empty or whitespace.");
  RequireNotBlank(entries.PageMode, "pageMode", "PDF catalog page mode cannot be empty or whitespace.");
  RequireNotBlank(entries.PageLayout, "pageLayout", "PDF catalog page layout cannot be empty or whitespace.");
  RequireNotBlank(entries.CatalogUriBase, "catalogUriBase",
                  "PDF catalog URI base cannot be empty or whitespace.");

  // The page tree is the one reference written without a test for 0, so the caller has to set
  // PagesId before building.
  std::string text = "<< /Type /Catalog /Pages ";
  PdfSyntaxEscaper::AppendIndirectReference(text, entries.PagesId);
  // A page mode given by the caller wins over the default. With outlines 9 and mode "FullScreen"
  // the text gets " /Outlines 9 0 R /PageMode /FullScreen"; with no mode given it ends in
  // /UseOutlines instead. Without outlines there is no default, and a mode is written only if it
  // is set.
  if (entries.OutlinesId > 0) {
    AppendReferenceEntry(text, "Outlines", entries.OutlinesId);
    AppendNameEntry(text, "PageMode", entries.PageMode.value_or("UseOutlines"));
  } else if (entries.PageMode) {
    AppendNameEntry(text, "PageMode", *entries.PageMode);
  }
  if (entries.PageLayout) AppendNameEntry(text, "PageLayout", *entries.PageLayout);
  // The language is written as a text string, not as a name like the two entries before it.
  if (entries.Language) text.append(" /Lang ").append(PdfSyntaxEscaper::TextString(*entries.Language));
  AppendReferenceEntry(text, "PageLabels", entries.PageLabelsId);
  // A dictionary may hold a key only once, so both name trees share one /Names entry, opened when
  // either is present. Numbers 7 and 8 give " /Names << /Dests 7 0 R /EmbeddedFiles 8 0 R >>".
  if (entries.NamedDestinationsId > 0 || entries.EmbeddedFilesNameTreeId > 0) {
    text.append(" /Names <<");
    if (entries.NamedDestinationsId > 0) {
      text.append(" /Dests ");
      PdfSyntaxEscaper::AppendIndirectReference(text, entries.NamedDestinationsId);
    }
    if (entries.EmbeddedFilesNameTreeId > 0) {
      text.append(" /EmbeddedFiles ");
      PdfSyntaxEscaper::AppendIndirectReference(text, entries.EmbeddedFilesNameTreeId);
    }
    text.append(" >>");
  }
  AppendReferenceEntry(text, "AcroForm", entries.AcroFormId);
  AppendReferenceEntry(text, "ViewerPreferences", entries.ViewerPreferencesId);
  // Relative link URIs resolve against this base, which is why ValidateUriActionLinks demands one
  // for them.
  if (entries.CatalogUriBase) {
    text.append(" /URI << /Base ").append(PdfSyntaxEscaper::UriString(*entries.CatalogUriBase)).append(" >>");
  }
  // Copied without escaping, so the string has to be complete PDF syntax already; an unbalanced
  // bracket in it would break the whole catalog.
  if (entries.OpenAction) text.append(" /OpenAction ").append(*entries.OpenAction);
  if (entries.Marked) text.append(" /MarkInfo << /Marked true >>");
  AppendReferenceEntry(text, "StructTreeRoot", entries.StructTreeRootId);
  AppendReferenceEntry(text, "Metadata", entries.MetadataId);
  // The PDF key takes an array, so even the single intent is put in brackets.
  if (entries.OutputIntentId > 0) {
    text.append(" /OutputIntents [");
    PdfSyntaxEscaper::AppendIndirectReference(text, entries.OutputIntentId);
    text.push_back(']');
  }
  if (!entries.AssociatedFileIds.empty()) {
    text.append(" /AF [");
    // Numbers 4 and 6 give " /AF [4 0 R 6 0 R]", in the order of the list.
    for (std::size_t i = 0; i < entries.AssociatedFileIds.size(); ++i) {
      if (i > 0) text.push_back(' ');
      PdfSyntaxEscaper::AppendIndirectReference(text, entries.AssociatedFileIds[i]);
    }
    text.push_back(']');
  }
  AppendReferenceEntry(text, "Collection", entries.PortfolioId);
  AppendReferenceEntry(text, "OCProperties", entries.OptionalContentPropertiesId);
  text.append(" >>\n");
  return text;
}

// The enum's number is the index into the table, so the table has to keep the enum's order: 1
// gives "UseOutlines". A new mode needs a table entry and a higher upper bound. The returned view
// points to a string literal and stays valid after the call.
std::string_view GetPageModeName(PdfCatalogPageMode pageMode) {
  constexpr std::string_view kNames[] = {"UseNone",    "UseOutlines", "UseThumbs",
                                         "FullScreen", "UseOC",       "UseAttachments"};
  const auto value = static_cast<std::int32_t>(pageMode);
  // An enum can hold a number outside its named values through a cast, so the range is tested
  // before the table is read.
  if (value < 0 || value > 5) {
    throw core::ArgumentOutOfRangeError("pageMode",
                                        "PDF catalog page mode must be UseNone, UseOutlines, UseThumbs, "
                                        "FullScreen, UseOC, or UseAttachments.");
  }
  return kNames[value];
}

// Works as GetPageModeName does, with the same tie between enum order, table and bound: 0 gives
// "SinglePage", 5 gives "TwoPageRight".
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
