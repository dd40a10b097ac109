/*
 * Holds one finding about a character that generated PDF text cannot carry, and turns it into
 * warnings for a caller's report. Both constructors fill the fields and end with RefreshMessage,
 * so a finding has its message from the start. The With... methods return a changed finding; the
 * const ones work on a copy, so findings can be located step by step (run, page, table cell,
 * field) as they pass outward. ToConversionWarning and ToFidelityDiagnostic read the stored
 * message_ and Code() at the end of that path.
 */
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

#include <string_view>

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

using core::text::IsBlankUtf8;

// Shared by the full constructor and WithTableCell, so both refuse a negative index in the same
// words; only the reported parameter name differs.
constexpr const char* kRowMessage = "PDF diagnostic table row index must be zero or greater.";
constexpr const char* kColumnMessage = "PDF diagnostic table column index must be zero or greater.";

}  // namespace

PdfTextEncodingDiagnostic::PdfTextEncodingDiagnostic(std::string source, MessageFactory message,
                                                     std::string code, bool isControlCharacter,
                                                     std::string text, std::string codePoint,
                                                     std::int32_t index)
    : messageFactory_(std::move(message)),
      source_(std::move(source)),
      index_(index),
      codePoint_(std::move(codePoint)),
      text_(std::move(text)),
      isControlCharacter_(isControlCharacter) {
  // A blank code leaves explicitCode_ unset, and Code() then picks one from isControlCharacter_.
  if (!IsBlankUtf8(code)) explicitCode_ = std::move(code);
  RefreshMessage();
}

PdfTextEncodingDiagnostic::PdfTextEncodingDiagnostic(
    std::string source, std::string fieldName, std::optional<std::int32_t> tableColumnIndex,
    std::optional<std::int32_t> tableRowIndex, std::optional<std::int32_t> pageNumber,
    std::optional<std::int32_t> runIndex, std::string location, std::string remediation, std::string encoding,
    bool isControlCharacter, std::string text, std::string codePoint, std::int32_t index)
    : source_(std::move(source)),
      index_(index),
      codePoint_(std::move(codePoint)),
      text_(std::move(text)),
      isControlCharacter_(isControlCharacter),
      encoding_(std::move(encoding)),
      remediation_(std::move(remediation)),
      location_(std::move(location)),
      fieldName_(std::move(fieldName)),
      runIndex_(runIndex),
      pageNumber_(pageNumber),
      tableRowIndex_(tableRowIndex),
      tableColumnIndex_(tableColumnIndex) {
  // Pages count from one while rows and columns count from zero; an absent page number passes.
  if (pageNumber && *pageNumber < 1) {
    throw core::ArgumentOutOfRangeError("pageNumber",
                                        "PDF diagnostic page number must be a positive one-based value.");
  }
  // A cell needs both indexes or neither. This is tested before the signs, so a row of -1 without
  // a column is reported as a missing partner, not as out of range.
  if (tableRowIndex.has_value() != tableColumnIndex.has_value()) {
    throw core::ArgumentError("PDF diagnostic table row and column indexes must be supplied together.",
                              "tableRowIndex");
  }
  if (tableRowIndex && *tableRowIndex < 0) throw core::ArgumentOutOfRangeError("tableRowIndex", kRowMessage);
  if (tableColumnIndex && *tableColumnIndex < 0) {
    throw core::ArgumentOutOfRangeError("tableColumnIndex", kColumnMessage);
  }
  RefreshMessage();
}

// The view points into explicitCode_ or at a literal, so with an explicit code it must not outlive
// this object or a change to it.
std::string_view PdfTextEncodingDiagnostic::Code() const noexcept {
  if (explicitCode_) return *explicitCode_;
  return isControlCharacter_ ? "unsupported-control-character" : "unsupported-text-glyph";
}

// Written into one buffer: a refused document may hold tens of thousands
// of findings.
std::string PdfTextEncodingDiagnostic::CreateMessage() const {
  constexpr std::string_view kControlTail =
      ". PDF text output cannot render control characters directly; use paragraphs, line breaks, "
      "tables, or spacing primitives for layout.";
  constexpr std::string_view kWinAnsiTail =
      " that cannot be encoded with PDF WinAnsiEncoding. Embedded Unicode fonts are required for this text.";
  const std::string index = std::to_string(index_);
  std::string message;
  // The size is only an estimate that spares regrowth; 96 leaves room for the fixed words, and a
  // longer message still fits because append grows the string.
  message.reserve(96 + codePoint_.size() + text_.size() + index.size() + encoding_.size() +
                  remediation_.size() + kControlTail.size());
  // The control-character form leaves out text_, encoding_ and remediation_, so the raw character
  // does not get into the message.
  if (isControlCharacter_) {
    message.append("Text contains control character ").append(codePoint_).append(" at index ").append(index);
    return message.append(kControlTail);
  }
  message.append("Text contains character ").append(codePoint_);
  // With codePoint_ "U+0416", text_ "Ж" and index_ 5 the message begins "Text contains character
  // U+0416 'Ж' at index 5"; an empty text_ drops the quoted part.
  if (!text_.empty()) message.append(" '").append(text_).append("'");
  message.append(" at index ").append(index);
  // A blank encoding stands for WinAnsi. This returns before the remediation is added, so a
  // remediation shows in the message only beside a named encoding.
  if (IsBlankUtf8(encoding_)) return message.append(kWinAnsiTail);
  message.append(" that cannot be encoded with ").append(encoding_).append(".");
  if (!IsBlankUtf8(remediation_)) message.append(" ").append(remediation_);
  return message;
}

// Copies once and hands the copy to the rvalue overload, which keeps the change itself in one
// place.
PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithIndex(std::int32_t index) const& {
  PdfTextEncodingDiagnostic copy = *this;
  return std::move(copy).WithIndex(index);
}

// Reuses the strings of a temporary instead of copying them; the object it is called on is moved
// from and must not be read afterwards.
PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithIndex(std::int32_t index) && {
  index_ = index;
  // The index is part of the message text, so the message has to be rebuilt after the change.
  RefreshMessage();
  return std::move(*this);
}

PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithRunLocation(
    std::string location, std::optional<std::int32_t> runIndex) const& {
  PdfTextEncodingDiagnostic copy = *this;
  return std::move(copy).WithRunLocation(std::move(location), runIndex);
}

// The message names the character and its index only, so it stands as it is.
PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithRunLocation(
    std::string location, std::optional<std::int32_t> runIndex) && {
  // Location and run index are replaced together: passing no runIndex clears an earlier one. Page,
  // table cell and field name stay.
  location_ = std::move(location);
  runIndex_ = runIndex;
  return std::move(*this);
}

PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithPageLocation(std::string location,
                                                                      std::int32_t pageNumber) const {
  PdfTextEncodingDiagnostic copy = *this;
  copy.location_ = std::move(location);
  copy.pageNumber_ = pageNumber;
  // The new location describes a page, so a run index belonging to the old location would mislead
  // and is dropped; a table cell is kept.
  copy.runIndex_.reset();
  copy.RefreshMessage();
  return copy;
}

PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithPageNumber(std::int32_t pageNumber) const {
  // Unlike WithPageLocation, this leaves the location text and run index as they were.
  if (pageNumber < 1) {
    throw core::ArgumentOutOfRangeError("pageNumber", PdfArgument::PositiveIntegerMessage("pageNumber"));
  }
  PdfTextEncodingDiagnostic copy = *this;
  copy.pageNumber_ = pageNumber;
  copy.RefreshMessage();
  return copy;
}

PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithTableCell(std::int32_t rowIndex,
                                                                   std::int32_t columnIndex) const {
  // Zero is the first row or column. Taking both indexes in one call keeps the rule that a cell
  // has both or neither.
  if (rowIndex < 0) throw core::ArgumentOutOfRangeError("rowIndex", kRowMessage);
  if (columnIndex < 0) throw core::ArgumentOutOfRangeError("columnIndex", kColumnMessage);
  PdfTextEncodingDiagnostic copy = *this;
  copy.tableRowIndex_ = rowIndex;
  copy.tableColumnIndex_ = columnIndex;
  copy.RefreshMessage();
  return copy;
}

PdfTextEncodingDiagnostic PdfTextEncodingDiagnostic::WithFieldName(const std::string& fieldName) const {
  // A blank name gives back an unchanged copy, so this cannot clear a field name set earlier.
  if (IsBlankUtf8(fieldName)) return *this;
  PdfTextEncodingDiagnostic copy = *this;
  copy.fieldName_ = fieldName;
  copy.RefreshMessage();
  return copy;
}

PdfConversionWarning PdfTextEncodingDiagnostic::ToConversionWarning(const std::string& reportSource) const {
  // These four details are present for every finding, even when text_ is empty; those below are
  // added only when set, so a reader of the details must allow for their absence.
  PdfWarningDetails details{{"index", std::to_string(index_)},
                            {"codePoint", codePoint_},
                            {"text", text_},
                            {"isControlCharacter", isControlCharacter_ ? "true" : "false"}};
  if (!IsBlankUtf8(encoding_)) details.emplace_back("encoding", encoding_);
  // Added even where CreateMessage left the remediation out, as it does for control characters.
  if (!IsBlankUtf8(remediation_)) details.emplace_back("remediation", remediation_);
  if (!IsBlankUtf8(location_)) details.emplace_back("location", location_);
  if (runIndex_) details.emplace_back("runIndex", std::to_string(*runIndex_));
  if (pageNumber_) details.emplace_back("pageNumber", std::to_string(*pageNumber_));
  if (tableRowIndex_ && tableColumnIndex_) {
    details.emplace_back("tableRowIndex", std::to_string(*tableRowIndex_));
    details.emplace_back("tableColumnIndex", std::to_string(*tableColumnIndex_));
  }
  if (!IsBlankUtf8(fieldName_)) details.emplace_back("fieldName", fieldName_);
  // A control character counts as skipped content, any other character as simplified content; the
  // severity is Error for both.
  PdfLayoutDiagnostic layout(isControlCharacter_ ? PdfLayoutDiagnosticKind::SkippedContent
                                                 : PdfLayoutDiagnosticKind::SimplifiedContent,
                             source_, message_);
  return PdfConversionWarning(reportSource, std::move(details), std::move(layout),
                              PdfConversionWarningSeverity::Error, message_, source_, std::string(Code()));
}

core::OfficeDiagnostic PdfTextEncodingDiagnostic::ToFidelityDiagnostic(
    const std::string& reportSource) const {
  // Passes the same code, source, message and severity as ToConversionWarning, with the loss kind
  // Failure, but none of the details such as location or page number.
  return PdfConversionWarning::FidelityDiagnosticOf(reportSource, std::string(Code()), source_, message_,
                                                    PdfConversionWarningSeverity::Error,
                                                    core::OfficeConversionLossKind::Failure);
}

}  // namespace marlune::pdf
