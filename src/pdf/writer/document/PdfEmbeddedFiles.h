#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfEmbeddedFile.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Whether the attached files are associated files of the document and, if
// so, their relationship: the named invoice file's own, "Unspecified" for
// every other file.
struct PdfAssociatedFilePlan {
  bool Associated = false;
  std::optional<std::u16string> InvoiceFileName;
  std::string InvoiceRelationship = "Data";
};

// Archival standards that allow attachments (PDF/A-3 and PDF/A-4) and the
// e-invoice standards ask every attached file to be an associated file of
// the document; the invoice file is the document's alternative (its data
// for the MINIMUM and BASIC WL profiles, which do not carry the whole
// invoice).
PdfAssociatedFilePlan PlanAssociatedFiles(const PdfCreateOptions& options);

struct PdfEmbeddedFileObjects {
  // The /EmbeddedFiles name tree; 0 without attachments.
  std::int32_t NameTreeId = 0;
  // The file specifications the catalog lists under /AF.
  std::vector<std::int32_t> AssociatedFileIds;
};

// Per file, in list order, its stream ("<< /Type /EmbeddedFile /Subtype
// /media#2Ftype /Length n /Params << /Size n >> >>", compressed) and its
// file specification (/F and /UF the name, /EF both keys to the stream,
// /AFRelationship when associated); then the name tree, keyed by the names
// in name-tree order. The names are unique and not blank (the options'
// Validate checks them).
PdfEmbeddedFileObjects AddEmbeddedFiles(IPdfObjectStore& objects, const PdfEmbeddedFileList& files,
                                        const PdfAssociatedFilePlan& plan);

}  // namespace marlune::pdf::PdfWriter
