/*
 * Writes a document's attached files as PDF objects and decides whether they count as associated
 * files. The plan is drawn from the options first and then handed to the writing step, which adds
 * a data stream and a file specification for each file and ends with one name tree over all of
 * them. The numbers it returns fit the catalog's embedded-files and associated-file entries.
 */
#include "pdf/writer/document/PdfEmbeddedFiles.h"

#include <algorithm>

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfNameTreeKeyComparer.h"
#include "pdf/model/text/PdfTextString.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

// The byte count goes in twice: /Length belongs to the stream as stored and changes with
// compression, while /Size keeps the length of the original data. A missing or blank media type
// leaves /Subtype out.
std::int32_t AddFileStream(IPdfObjectStore& objects, const PdfEmbeddedFile& file) {
  const std::string size = std::to_string(file.Data.size());
  std::string dictionary = "<< /Type /EmbeddedFile";
  if (file.MimeType && !core::text::IsBlank(core::text::Utf8ToUtf16(*file.MimeType))) {
    dictionary.append(" /Subtype /").append(PdfSyntaxEscaper::Name(core::text::Utf8ToUtf16(*file.MimeType)));
  }
  // The length comes first and is followed by a space: the store
  // compresses the data and rewrites that entry.
  dictionary.append(" /Length ").append(size).append(" /Params << /Size ").append(size).append(" >> >>");
  return AddStreamObject(objects, dictionary, std::string(file.Data.begin(), file.Data.end()));
}

// The key holds the already encoded name bytes, the same ones the name tree uses, so both spell
// the name alike.
std::string FileSpecification(const std::string& key, std::int32_t streamId, const PdfEmbeddedFile& file,
                              const PdfAssociatedFilePlan& plan) {
  std::string text = "<< /Type /Filespec /F ";
  PdfSyntaxEscaper::AppendLiteralBytesCancellable(text, key, {});
  text.append(" /UF ");
  PdfSyntaxEscaper::AppendLiteralBytesCancellable(text, key, {});
  text.append(" /EF << /F ");
  PdfSyntaxEscaper::AppendIndirectReference(text, streamId);
  text.append(" /UF ");
  PdfSyntaxEscaper::AppendIndirectReference(text, streamId);
  text.append(" >>");
  if (plan.Associated) {
    // Whole names are compared, case included. A file whose name differs in one letter from the
    // invoice name becomes "Unspecified".
    const bool invoice = plan.InvoiceFileName && *plan.InvoiceFileName == file.FileName;
    text.append(" /AFRelationship /").append(invoice ? plan.InvoiceRelationship : "Unspecified");
  }
  text.append(" >>\n");
  return text;
}

}  // namespace

PdfAssociatedFilePlan PlanAssociatedFiles(const PdfCreateOptions& options) {
  PdfAssociatedFilePlan plan;
  const std::optional<PdfElectronicInvoiceMetadata> invoice = options.ElectronicInvoiceMetadataSnapshot();
  switch (options.ComplianceProfile) {
    case PdfComplianceProfile::PdfA3B:
    case PdfComplianceProfile::PdfA3U:
    case PdfComplianceProfile::PdfA3A:
    case PdfComplianceProfile::PdfA4:
    case PdfComplianceProfile::PdfA4E:
    case PdfComplianceProfile::PdfA4F:
    case PdfComplianceProfile::FacturX:
    case PdfComplianceProfile::Zugferd:
      plan.Associated = true;
      break;
    // Under the remaining profiles, invoice metadata alone makes the files associated.
    default:
      plan.Associated = invoice.has_value();
      break;
  }
  // An archival profile without invoice metadata leaves the name unset, so every file is then
  // written as "Unspecified".
  if (plan.Associated && invoice) {
    plan.InvoiceFileName = invoice->DocumentFileName;
    // The level must match exactly: u"BASIC WL" gives "Data", while u"BASIC" gives "Alternative".
    const bool partial = invoice->ConformanceLevel == u"MINIMUM" || invoice->ConformanceLevel == u"BASIC WL";
    plan.InvoiceRelationship = partial ? "Data" : "Alternative";
  }
  return plan;
}

PdfEmbeddedFileObjects AddEmbeddedFiles(IPdfObjectStore& objects, const PdfEmbeddedFileList& files,
                                        const PdfAssociatedFilePlan& plan) {
  PdfEmbeddedFileObjects written;
  if (files.empty()) return written;
  std::vector<std::pair<std::string, std::int32_t>> entries;
  entries.reserve(files.size());
  for (const PdfEmbeddedFilePtr& file : files) {
    std::string key = PdfTextString::Encode(file->FileName);
    // The stream goes first because the specification refers to its number.
    const std::int32_t streamId = AddFileStream(objects, *file);
    const std::int32_t specificationId = AddObject(objects, FileSpecification(key, streamId, *file, plan));
    // These numbers keep the order of the file list; only the tree entries are sorted below.
    if (plan.Associated) written.AssociatedFileIds.push_back(specificationId);
    entries.emplace_back(std::move(key), specificationId);
  }
  // Readers search a name tree by key order, so an unsorted array could hide files. The sort
  // compares the encoded keys, not the UTF-16 names.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return PdfNameTreeKeyComparer()(a.first, b.first); });
  std::string tree = "<< /Names [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) tree.push_back(' ');
    PdfSyntaxEscaper::AppendLiteralBytesCancellable(tree, entries[i].first, {});
    tree.push_back(' ');
    PdfSyntaxEscaper::AppendIndirectReference(tree, entries[i].second);
  }
  tree.append("] >>\n");
  written.NameTreeId = AddObject(objects, tree);
  return written;
}

}  // namespace marlune::pdf::PdfWriter
