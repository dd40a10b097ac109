/*
 * Builds the destination array that says which page a document opens on and how it is fitted to
 * the window. The page number and all four coordinates are checked first, then the mode picks the
 * coordinates that are written and their order. The result is finished PDF syntax, which the
 * catalog builder copies unchanged as its open action.
 */
#include "pdf/writer/document/PdfOpenActionDestination.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/document/PdfOutlineDictionaryBuilder.h"

namespace marlune::pdf::PdfCatalogDictionaryBuilder {
namespace {

// Refuses NaN and both infinities, which have no written form as a PDF number.
void ValidateDestinationCoordinate(double value, const char* parameter) {
  if (!std::isfinite(value))
    throw core::ArgumentOutOfRangeError(parameter, "PDF open-action destination coordinate must be finite.");
}

}  // namespace

std::string BuildGeneratedOpenActionDestination(std::int32_t pageObjectId, PdfOpenActionDestinationMode mode,
                                                double top, double left, double bottom, double right) {
  if (pageObjectId < 1)
    throw core::ArgumentOutOfRangeError("pageObjectId",
                                        "PDF open-action page object number must be positive.");
  // All four are checked whatever the mode, so even /Fit, which writes no coordinate, throws on a
  // NaN top. Callers must pass finite values for unused ones.
  ValidateDestinationCoordinate(top, "destinationTop");
  ValidateDestinationCoordinate(left, "destinationLeft");
  ValidateDestinationCoordinate(bottom, "destinationBottom");
  ValidateDestinationCoordinate(right, "destinationRight");
  using PdfOutlineDictionaryBuilder::FormatCoordinate;
  std::string text = "[";
  PdfSyntaxEscaper::AppendIndirectReference(text, pageObjectId);
  switch (mode) {
    // Left is written before top, the reverse of the parameter order. Page 5 gives "[5 0 R /XYZ
    // left top 0]", where the closing 0 keeps the viewer's current zoom.
    case PdfOpenActionDestinationMode::XYZ:
      text.append(" /XYZ ")
          .append(FormatCoordinate(left))
          .append(" ")
          .append(FormatCoordinate(top))
          .append(" 0");
      break;
    case PdfOpenActionDestinationMode::Fit:
      text.append(" /Fit");
      break;
    // Only the top edge counts here, and only the left edge for /FitV; the other coordinates are
    // ignored.
    case PdfOpenActionDestinationMode::FitH:
      text.append(" /FitH ").append(FormatCoordinate(top));
      break;
    case PdfOpenActionDestinationMode::FitV:
      text.append(" /FitV ").append(FormatCoordinate(left));
      break;
    case PdfOpenActionDestinationMode::FitR:
      // This is the one mode that needs a real rectangle, so edges are compared only here. Equal
      // edges are refused as well: left 100 with right 100 throws.
      if (!(right > left)) {
        throw core::ArgumentOutOfRangeError(
            "destinationRight",
            "PDF open-action destination rectangle right coordinate must be greater than left coordinate.");
      }
      if (!(top > bottom)) {
        throw core::ArgumentOutOfRangeError(
            "destinationTop",
            "PDF open-action destination rectangle top coordinate must be greater than bottom coordinate.");
      }
      // The PDF order is left, bottom, right, top, which differs from the parameter order;
      // swapping two of them would show another area.
      text.append(" /FitR ").append(FormatCoordinate(left)).append(" ").append(FormatCoordinate(bottom));
      text.append(" ").append(FormatCoordinate(right)).append(" ").append(FormatCoordinate(top));
      break;
    // The three modes from here on take the same coordinates as /Fit, /FitH and /FitV.
    case PdfOpenActionDestinationMode::FitB:
      text.append(" /FitB");
      break;
    case PdfOpenActionDestinationMode::FitBH:
      text.append(" /FitBH ").append(FormatCoordinate(top));
      break;
    case PdfOpenActionDestinationMode::FitBV:
      text.append(" /FitBV ").append(FormatCoordinate(left));
      break;
    // Catches a mode number outside the listed ones, so an array without a fit type is never
    // returned.
    default:
      throw core::ArgumentOutOfRangeError("destinationMode",
                                          "PDF open-action destination mode is not supported.");
  }
  text.push_back(']');
  return text;
}

}  // namespace marlune::pdf::PdfCatalogDictionaryBuilder
