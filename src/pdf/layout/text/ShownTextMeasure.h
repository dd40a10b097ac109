#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/shaping/PdfPreparedTextShow.h"
#include "core/fonts/shaping/PdfTextMemo.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {

// A text's advance together with the command that paints it.
struct ShownTextMeasure {
  double Width = 0;
  std::shared_ptr<const core::fonts::PdfTextShowCommand> Glyphs;
  // The program's record of Glyphs, with the usage that may still wait for
  // the glyphs to be painted.
  std::shared_ptr<const core::fonts::PdfPreparedTextShow> Show;
};

// The program a plain text of the request's face is measured in; null when
// it has none, or for a named face without one, which is measured and painted
// in different programs and is left to them.
PdfCreateOptions::TrueTypeProgramPtr ShownTextProgram(const RichTextMeasureRequest& request);

// The advances MeasureRichText gives the plain texts of one style (no
// scaling, spacing, size scale, preserved glyphs or set direction, one
// line), taken from the commands the face's program (ShownTextProgram, may
// be null) already made for painting the same texts in the same features.
// What depends on the style alone is resolved once, so a word painted before
// costs one look-up for both its advance and its glyphs; nothing is shaped,
// checked or recorded.
class ShownRichTextFinder {
 public:
  // Finds nothing.
  ShownRichTextFinder() = default;
  // The style of request (its text is not used); the program must outlive
  // the finder.
  ShownRichTextFinder(const RichTextMeasureRequest& request, core::fonts::PdfTrueTypeFontProgram* program);

  // None when the program keeps no command for the text.
  std::optional<ShownTextMeasure> Find(std::u16string_view text) const;
  // The command painting will show a text Find found nothing for, made now
  // with its usage waiting (PrepareProgramTextShowCommand); null where the
  // style is not plain or painting is left to make it.
  std::shared_ptr<const core::fonts::PdfPreparedTextShow> Prepare(std::u16string_view text) const;

 private:
  // Null when the style is not plain.
  core::fonts::PdfTrueTypeFontProgram* program_ = nullptr;
  // The settings painting encodes the style's texts with.
  TextShowRequest show_;
  PdfTextRun::FeatureSettingsPtr features_;
  std::optional<std::string> language_;
  double size_ = 0;
  bool fontUnits_ = false;
  // The style's part of every look-up's key, without text or language.
  core::fonts::PdfTextMemoProbe probe_;
};

}  // namespace marlune::pdf
