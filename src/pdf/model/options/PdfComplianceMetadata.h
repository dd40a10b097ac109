#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/Utf.h"

namespace marlune::pdf {

// Production dates written into a PDF/X file's information dictionary.
// Nothing here switches PDF/X output on; the record only waits for it.
struct PdfXProductionMetadata {
  std::chrono::system_clock::time_point CreatedAt;
  std::chrono::system_clock::time_point ModifiedAt;

  static PdfXProductionMetadata StampedNow() {
    const auto now = std::chrono::system_clock::now();
    return {now, now};
  }

  // Equal by value, with a hash of the same members.
  friend bool operator==(const PdfXProductionMetadata&, const PdfXProductionMetadata&) = default;
  std::size_t Hash() const noexcept {
    return core::ToStdHash(core::CombineHash(core::HashInteger(CreatedAt.time_since_epoch().count()),
                                             core::HashInteger(ModifiedAt.time_since_epoch().count())));
  }
};

// The e-invoice attachment a Factur-X or ZUGFeRD file declares: the name of
// the attached invoice file and the conformance level of its profile.
// Equal by value, with a hash of the same members and a text form naming
// them in this order.
struct PdfElectronicInvoiceMetadata {
  std::u16string DocumentFileName = u"factur-x.xml";
  std::u16string ConformanceLevel = u"BASIC";

  friend bool operator==(const PdfElectronicInvoiceMetadata&, const PdfElectronicInvoiceMetadata&) = default;
  std::size_t Hash() const noexcept {
    return core::ToStdHash(core::CombineHash(core::HashText(core::text::Utf16ToUtf8(DocumentFileName)),
                                             core::HashText(core::text::Utf16ToUtf8(ConformanceLevel))));
  }
  std::string ToString() const {
    return core::text::RecordText("PdfElectronicInvoiceMetadata")
        .Add("DocumentFileName", DocumentFileName)
        .Add("ConformanceLevel", ConformanceLevel)
        .Finish();
  }
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfXProductionMetadata> {
  std::size_t operator()(const marlune::pdf::PdfXProductionMetadata& metadata) const noexcept {
    return metadata.Hash();
  }
};

template <>
struct std::hash<marlune::pdf::PdfElectronicInvoiceMetadata> {
  std::size_t operator()(const marlune::pdf::PdfElectronicInvoiceMetadata& metadata) const noexcept {
    return metadata.Hash();
  }
};
