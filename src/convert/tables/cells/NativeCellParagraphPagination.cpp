/*
 * Settles whether a cell paragraph keeps its lines, keeps with the next and avoids widows, leaving
 * none of the three unset.
 */
#include "convert/tables/cells/NativeCellParagraphPagination.h"

#include "convert/NativeOnOff.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

NativeParagraphPaginationDefaults ResolveNativeCellParagraphPagination(
    const word::WordParagraph& paragraph, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults, const NativeTableStyleDefaults& cellStyle) {
  // The older layout ignores even the paragraph's direct settings, so this test comes first.
  if (!UsesModernNativeWordLayout(paragraph.Document())) return {false, false, false};
  // The nearest layer is inherited first: with keep-with-next unset in the style, on in the table
  // style and off in the document, the result is on.
  const NativeParagraphPaginationDefaults styled =
      NativeParagraphPaginationDefaults{paragraphStyle.KeepTogether, paragraphStyle.KeepWithNext,
                                        paragraphStyle.WidowControl}
          .Inherit(cellStyle.ParagraphPagination)
          .Inherit(defaults.ParagraphPagination);
  // A direct off beats an inherited on, and a switch that no layer sets ends as off.
  const auto direct = [&](ox::QName kind, const std::optional<bool>& fallback) {
    return std::optional<bool>(
        ReadNativeDirectParagraphOnOff(paragraph, kind).value_or(fallback.value_or(false)));
  };
  return {direct(ox::QName{"w:keepLines"}, styled.KeepTogether), direct(w::keepNext, styled.KeepWithNext),
          direct(ox::QName{"w:widowControl"}, styled.WidowControl)};
}

}  // namespace marlune::convert
