/*
 * Checks the links and named destinations of the pages and writes them as annotation objects and a
 * destination name tree. The two validators only read the pages and throw. Adding the links stores
 * an object number on each link; with structure destinations some numbers are only reserved, and
 * the completing step fills them once the structure elements have numbers, so it must run later on
 * the same pages. Where a link has both a URI and a destination name, the URI decides.
 */
#include "pdf/writer/document/PdfNamedDestinations.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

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

// Unset and blank count the same, so a link with a blank URI falls through to its destination
// name.
bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

// Covers the range up to 0x1F, which includes tab and line breaks, and 0x7F to 0x9F. A plain space
// (0x20) passes this test.
bool HasControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); });
}

// The annotation of a link; a link with neither target is refused.
std::string LinkAnnotationText(const LinkAnnotation& link, std::optional<std::int32_t> structureDestination) {
  // The URI is tried first and wins over a destination name; the structure element then plays no
  // part.
  if (HasText(link.Uri)) {
    return PdfAnnotationDictionaryBuilder::BuildUriLinkAnnotation(
        *link.Uri, link.Contents, link.StructParentIndex, link.X1, link.Y1, link.X2, link.Y2);
  }
  if (HasText(link.DestinationName)) {
    return PdfAnnotationDictionaryBuilder::BuildGoToNamedDestinationLinkAnnotation(
        *link.DestinationName, link.Contents, structureDestination, link.StructParentIndex, link.X1, link.Y1,
        link.X2, link.Y2);
  }
  throw core::ArgumentError("PDF link annotations require a URI or named destination target.");
}

// Has to keep the same precedence as LinkAnnotationText. If the two disagreed, a URI link could be
// reserved or rewritten as a jump.
bool JumpsToNamedDestination(const LinkAnnotation& link) {
  return !HasText(link.Uri) && HasText(link.DestinationName);
}

}  // namespace

// Names are gathered from all pages before any link is looked at, so a link may point to a
// destination on a later page. Names match exactly, case included.
void ValidateNamedDestinationLinks(const std::vector<Page>& pages) {
  std::set<std::u16string> names;
  for (const Page& page : pages) {
    for (const NamedDestination& destination : page.NamedDestinations) {
      // Blank names are left out, so several unnamed destinations are no duplicates.
      if (core::text::IsBlank(destination.Name)) continue;
      if (!names.insert(destination.Name).second)
        throw core::ArgumentError("PDF bookmark names must be unique.");
    }
  }
  for (const Page& page : pages) {
    for (const LinkAnnotation& link : page.Annotations) {
      // This also holds for a link that has a URI as well: its destination name must exist even
      // though the URI is what gets written.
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
      // An absolute URI needs nothing more, but a relative one such as "docs/a.html" has no
      // meaning without the catalog's base.
      if (!core::text::IsAbsoluteUri(*link.Uri) && !HasText(options.CatalogUriBase)) {
        throw core::ArgumentError("Relative PDF URI link targets require PdfOptions.CatalogUriBase.");
      }
    }
  }
}

// The page is not const because each link keeps its object number, which
// CompleteStructureDestinationLinks needs later.
std::vector<std::int32_t> AddLinkAnnotations(IPdfObjectStore& objects, Page& page,
                                             bool structureDestinations) {
  std::vector<std::int32_t> numbers;
  for (LinkAnnotation& link : page.Annotations) {
    // Built in any case, so that a link in error stops the write here.
    const std::string text = LinkAnnotationText(link, std::nullopt);
    // A reserved number has no content yet, so a call with structureDestinations set must be
    // followed by CompleteStructureDestinationLinks. The text built above is dropped in that case.
    link.ObjectNumber = structureDestinations && JumpsToNamedDestination(link) ? ReserveObject(objects)
                                                                               : AddObject(objects, text);
    numbers.push_back(link.ObjectNumber);
  }
  return numbers;
}

// Expects AddLinkAnnotations to have run with structureDestinations set, since it replaces the
// objects under the numbers stored there.
void CompleteStructureDestinationLinks(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                       const StructureElementNumbers& elements) {
  std::unordered_map<std::u16string, std::int32_t> targets;
  for (const Page& page : pages) {
    for (const NamedDestination& destination : page.NamedDestinations) {
      // Elements are keyed by address. A destination without an element is looked up with null,
      // but the next test discards that result.
      const auto element = elements.find(destination.StructElement.get());
      if (destination.StructElement && element != elements.end())
        targets.emplace(destination.Name, element->second);
    }
  }
  for (const Page& page : pages) {
    for (const LinkAnnotation& link : page.Annotations) {
      if (!JumpsToNamedDestination(link)) continue;
      const auto target = targets.find(*link.DestinationName);
      // A link whose target has no structure element is rewritten too, just without naming one;
      // otherwise its reserved number would stay without content.
      ReplaceObject(
          objects, link.ObjectNumber,
          LinkAnnotationText(link, target != targets.end() ? std::optional(target->second) : std::nullopt));
    }
  }
}

// Passing null for structureDestinations gives plain destinations only. pageObjectIds runs
// parallel to pages: entry p is the object number of page p.
std::int32_t BuildNamedDestinations(IPdfObjectStore& objects, const std::vector<Page>& pages,
                                    const StructureElementNumbers* structureDestinations,
                                    const std::vector<std::int32_t>& pageObjectIds) {
  struct Entry {
    std::string Key;
    // Points into the caller's pages, which are const here and outlive the local list.
    const NamedDestination* Destination;
    std::size_t PageIndex;
  };
  std::vector<Entry> entries;
  std::set<std::u16string> seen;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const NamedDestination& destination : pages[p].NamedDestinations) {
      if (core::text::IsBlank(destination.Name)) continue;
      // Repeats the check of ValidateNamedDestinationLinks, so the tree has no duplicate names
      // even if that was not called.
      if (!seen.insert(destination.Name).second)
        throw core::ArgumentError("PDF bookmark names must be unique.");
      entries.push_back({PdfTextString::Encode(destination.Name), &destination, p});
    }
  }
  // The catalog takes 0 as "no entry", so no empty tree is written.
  if (entries.empty()) return 0;
  // The order is that of the encoded keys, which readers rely on when they search the tree.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return PdfNameTreeKeyComparer()(a.Key, b.Key); });
  std::string text = "<< /Names [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text.push_back(' ');
    PdfSyntaxEscaper::AppendLiteralBytesCancellable(text, entries[i].Key, {});
    std::optional<std::int32_t> element;
    if (structureDestinations) {
      const auto found = structureDestinations->find(entries[i].Destination->StructElement.get());
      if (entries[i].Destination->StructElement && found != structureDestinations->end())
        element = found->second;
    }
    // Without an element the value is just the array, "[5 0 R /XYZ x y 0]". With element 31 it
    // becomes "<< /D [5 0 R /XYZ x y 0] /SD [31 0 R /Fit] >>", so the page position is kept beside
    // the structure target.
    if (element) text.append(" << /D");
    text.append(" [");
    PdfSyntaxEscaper::AppendIndirectReference(text, pageObjectIds[entries[i].PageIndex]);
    text.append(" /XYZ ");
    PdfNumberFormatter::AppendFixedDecimals(text, 3, entries[i].Destination->X);
    text.push_back(' ');
    PdfNumberFormatter::AppendFixedDecimals(text, 3, entries[i].Destination->Y);
    // A zoom of 0 tells the viewer to keep its current zoom.
    text.append(" 0]");
    if (element) {
      text.append(" /SD [");
      PdfSyntaxEscaper::AppendIndirectReference(text, *element);
      text.append(" /Fit] >>");
    }
  }
  text.append("] >>\n");
  return AddObject(objects, text);
}

}  // namespace marlune::pdf::PdfWriter
