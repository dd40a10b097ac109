#pragma once

#include <chrono>
#include <string>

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
};

// The e-invoice attachment a Factur-X or ZUGFeRD file declares: the name of
// the attached invoice file and the conformance level of its profile.
struct PdfElectronicInvoiceMetadata {
  std::u16string DocumentFileName = u"factur-x.xml";
  std::u16string ConformanceLevel = u"BASIC";
};

}  // namespace marlune::pdf
