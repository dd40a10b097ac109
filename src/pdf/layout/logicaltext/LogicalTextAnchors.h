#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// Invisible text (rendering mode 3) that carries a span's text for
// extraction over the area of what is painted instead. With a width and a
// size it is one space per character of the text, spread over the width;
// otherwise one space at size 1. Written inside a saved graphics state that
// the caller restores; the face's resource name is the caller's.
void WriteLogicalTextAnchor(ContentStreamBuilder& builder, PdfCreateOptions& options, PdfStandardFont face,
                            const std::string& fontResource, double y, double x, std::u16string_view text,
                            double width, double size);

// The spaces of an anchor for count characters, as one plain command whose
// advance is the sum of the shaped advances when it has any.
core::fonts::PdfTextShowCommand EncodeBoundedLogicalTextAnchor(PdfStandardFont face,
                                                               PdfCreateOptions& options, std::int32_t count);

// The horizontal scaling, in percent, that spreads the command over the
// width at the size. A command that does not advance is an
// InvalidOperationError.
double ResolveLogicalAnchorScaling(const core::fonts::PdfTextShowCommand& command, double width, double size);

// The characters of the text (a surrogate pair counts once).
std::int32_t CountLogicalAnchorScalars(std::u16string_view text) noexcept;

}  // namespace marlune::pdf
