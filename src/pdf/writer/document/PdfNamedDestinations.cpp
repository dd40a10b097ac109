#include "pdf/writer/document/PdfNamedDestinations.h"

#include <algorithm>
#include <set>

#include "core/Errors.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfNameTreeKeyComparer.h"
#include "pdf/model/text/PdfTextString.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/document/PdfAnnotationDictionaryBuilder.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

bool HasControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); });
}

}  // namespace

void ValidateNamedDestinationLinks(const std::vector<Page>& pages) {
  std::set<std::u16string> names;
  for (const Page& page : pages) {
    for (const NamedDestination& destination : page.NamedDestinations) {
      if (core::text::IsBlank(destination.Name)) continue;
      if (!names.insert(destination.Name).second)
        throw core::ArgumentError("PDF bookmark names must be unique.");
    }
  }
  for (const Page& page : pages) {
    for (const LinkAnnotation& link : page.Annotations) {
      if (HasText(link.DestinationName) && names.find(*link.DestinationName) == names.end()) {
        throw core::ArgumentError("PDF bookmark link target '" +
                                  core::text::Utf16ToUtf8(*link.DestinationName) + "' was not found.");
      }
    }
  }
}

void ValidateUriActionLinks(const std::vector<Page>& pages, const PdfCreateOptions& options) {
  for (const Page& page : pages) {
    for (const LinkAnnotation& link : page.Annotations) {
      if (!HasText(link.Uri)) continue;
      if (HasControlCharacter(*link.Uri) || !core::text::IsUriReference(*link.Uri)) {
        throw core::ArgumentError("Parameter 'Uri' must be an absolute URI or a relative URI action target.",
                                  "Uri");
      }
      if (!core::text::IsAbsoluteUri(*link.Uri) && !HasText(options.CatalogUriBase)) {
        throw core::ArgumentError("Relative PDF URI link targets require PdfOptions.CatalogUriBase.");
      }
    }
  }
}

std::vector<std::int32_t> AddLinkAnnotations(IPdfObjectStore& objects, Page& page) {
  std::vector<std::int32_t> numbers;
  for (LinkAnnotation& link : page.Annotations) {
    std::string text;
    if (HasText(link.Uri)) {
      text = PdfAnnotationDictionaryBuilder::BuildUriLinkAnnotation(
          *link.Uri, link.Contents, link.StructParentIndex, link.X1, link.Y1, link.X2, link.Y2);
    } else if (HasText(link.DestinationName)) {
      text = PdfAnnotationDictionaryBuilder::BuildGoToNamedDestinationLinkAnnotation(
          *link.DestinationName, link.Contents, std::nullopt, link.StructParentIndex, link.X1, link.Y1,
          link.X2, link.Y2);
    } else {
      throw core::ArgumentError("PDF link annotations require a URI or named destination target.");
    }
    link.ObjectNumber = AddObject(objects, text);
    numbers.push_back(link.ObjectNumber);
  }
  return numbers;
}

std::int32_t BuildNamedDestinations(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                    const std::vector<std::int32_t>& pageObjectIds) {
  struct Entry {
    std::string Key;
    const NamedDestination* Destination;
    std::size_t PageIndex;
  };
  std::vector<Entry> entries;
  std::set<std::u16string> seen;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const NamedDestination& destination : pages[p].NamedDestinations) {
      if (core::text::IsBlank(destination.Name)) continue;
      if (!seen.insert(destination.Name).second)
        throw core::ArgumentError("PDF bookmark names must be unique.");
      entries.push_back({PdfTextString::Encode(destination.Name), &destination, p});
    }
  }
  if (entries.empty()) return 0;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return PdfNameTreeKeyComparer()(a.Key, b.Key); });
  std::string text = "<< /Names [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text.push_back(' ');
    PdfSyntaxEscaper::AppendLiteralBytesCancellable(text, entries[i].Key, {});
    text.append(" [");
    PdfSyntaxEscaper::AppendIndirectReference(text, pageObjectIds[entries[i].PageIndex]);
    text.append(" /XYZ ");
    PdfNumberFormatter::AppendFixedDecimals(text, 3, entries[i].Destination->X);
    text.push_back(' ');
    PdfNumberFormatter::AppendFixedDecimals(text, 3, entries[i].Destination->Y);
    text.append(" 0]");
  }
  text.append("] >>\n");
  return AddObject(objects, text);
}

}  // namespace marlune::pdf::PdfWriter
