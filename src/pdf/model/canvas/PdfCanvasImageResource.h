#pragma once

#include <memory>

#include "core/images/ImageBytes.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// One admitted picture that several canvas image items share: its prepared
// data, record, stream and drawing, admitted once.
class PdfCanvasImageResource {
 public:
  explicit PdfCanvasImageResource(PreparedImage prepared) : prepared_(std::move(prepared)) {}

  // The bytes admitted; null or empty bytes are refused ("bytes"), and so
  // is a picture admission refuses.
  static std::shared_ptr<const PdfCanvasImageResource> Create(const core::images::ImageBytes& bytes);

  const PreparedImage& Prepared() const noexcept { return prepared_; }

 private:
  PreparedImage prepared_;
};

using PdfCanvasImageResourcePtr = std::shared_ptr<const PdfCanvasImageResource>;

}  // namespace marlune::pdf
