/* Marlune: Word report template (.docx) and JSON field data to PDF.
 *
 * Every text crossing this interface is a NUL-terminated single-byte string:
 * the template is 7-bit ASCII (base64, optionally behind a "data:" URI
 * prefix), the field data is UTF-8 (Windows-1254 is accepted as a fallback),
 * the output path and every returned text are Windows-1254. */
#ifndef MARLUNE_H
#define MARLUNE_H

#if defined(_WIN32) && !defined(_WIN64)
#define MARLUNE_CALL __stdcall
#else
#define MARLUNE_CALL
#endif

#if defined(_WIN32)
#if defined(MARLUNE_BUILDING)
/* The module definition file exports the plain names; marking the functions
 * for export as well would add the decorated stdcall names (Name@N). */
#define MARLUNE_API
#else
#define MARLUNE_API __declspec(dllimport)
#endif
#else
#define MARLUNE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Merges the field data into the template and writes the PDF file.
 * Returns 0 on success, -1 bad input, -2 unusable template, -3 the PDF could
 * not be produced, -4 the file could not be written, -9 any other failure. */
MARLUNE_API int MARLUNE_CALL QuvoPdfOlustur(const char* sablonBase64, const char* jsonVeri,
                                            const char* pdfYolu);

/* The texts below are copied into the caller's buffer, cut to size - 1 bytes
 * and NUL-terminated; the result is always the full length of the text. */
MARLUNE_API int MARLUNE_CALL QuvoHataMetni(char* tampon, int boyut);
MARLUNE_API int MARLUNE_CALL QuvoEksikAlanlar(char* tampon, int boyut);
MARLUNE_API int MARLUNE_CALL QuvoSurum(char* tampon, int boyut);

/* Non-zero: tokens of fields the data lacks are removed instead of kept. */
MARLUNE_API int MARLUNE_CALL QuvoBilinmeyeniSil(int bayrak);

#ifdef __cplusplus
}
#endif

#endif
