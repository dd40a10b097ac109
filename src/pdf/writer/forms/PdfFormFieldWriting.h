#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/forms/PdfInlineFormFields.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The form fields of one write: the widgets of each page with their
// appearance streams, the AcroForm's list of top-level fields and its
// default font.

// The style itself at scale 1; otherwise a copy whose border width, corner
// radius and dash values are scaled (to whole EMU).
PdfFormFieldStylePtr ScaleFormWidgetStyle(const PdfFormFieldStylePtr& style, double scale);
// The widgets that show the field: one for every field the writer makes.
std::int32_t GetFormFieldWidgetCount(const FormFieldAnnotation& field);

// Every name once over all pages (ordinal), else ArgumentError "PDF
// generated form field names must be unique: " + name. The widgets of one
// inline field share its name.
void ValidateGeneratedFormFieldNames(const std::vector<Page>& pages);

// No block of this system makes a radio group, and the writer has no
// appearance for one: a group handed to it is refused, never dropped.
inline constexpr std::string_view kRadioGroupNotWrittenMessage = "PDF radio-button groups are not written.";

// Writes the page's fields in order, each with its appearance streams first
// and then its widget; returns the widget numbers for the page's /Annots
// and appends the top-level fields to acroFormFields. Widgets of inline
// text and choice fields become kids of their field's parent, which the
// plans hold until WriteInlineFormParents.
// Text appears in the fonts of the page's options.
std::vector<std::int32_t> WritePageFormFields(IPdfObjectStore& objects, const Page& page,
                                              PdfWriteFonts& fonts, const PdfCreateOptionsPtr& options,
                                              std::vector<std::int32_t>& acroFormFields,
                                              InlineFormPlans& inlinePlans);

// The AcroForm's default font: the embedded program of the Helvetica slot
// when the options hold one, else a plain Type 1 Helvetica object.
std::int32_t EnsureFormHelveticaFont(IPdfObjectStore& objects, PdfWriteFonts& fonts,
                                     const PdfCreateOptionsPtr& options);

}  // namespace marlune::pdf::PdfWriter
