#pragma once

namespace marlune::pdf {

// What some option slots refer to: archival, accessibility and print
// identifications, an output intent, an open action, standard encryption,
// a portfolio, a page border, page background pictures and shapes, and the
// print-production page boxes. No part of this system creates any of them,
// so their slots stay null and the writer writes none of them; the types
// exist so that the slots, and the checks that read them, can name them.
struct PdfAIdentification {};
struct PdfUaIdentification {};
struct PdfXIdentification {};
struct PdfOutputIntent {};
struct PdfOpenAction {};
struct PdfEncryptionOptions {};
struct PdfPortfolio {};
struct PdfPageBorder {};
struct PdfPageBackgroundImage {};
struct PdfPageBackgroundShape {};
struct PdfPrintProductionPageBoxes {};

}  // namespace marlune::pdf
