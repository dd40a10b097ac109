#pragma once

#include <cstdint>
#include <map>

#include "core/CancellationToken.h"
#include "pdf/writer/images/SvgFormRegistry.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Writes the form as an XObject and gives its object number: its graphics
// states and shadings as its own resources (only those its content names),
// its content uncompressed, a box of the scene's size.
std::int32_t AddSvgFormXObject(IPdfObjectStore& objects, const SvgFormXObject& form,
                               const core::CancellationToken& token);

// The form XObjects of a document's SVG pictures, each written once on
// its first use.
class SvgFormXObjects {
 public:
  std::int32_t Ensure(IPdfObjectStore& objects, const SvgFormPtr& form, const core::CancellationToken& token);

 private:
  std::map<SvgFormPtr, std::int32_t> written_;
};

}  // namespace marlune::pdf::PdfWriter
