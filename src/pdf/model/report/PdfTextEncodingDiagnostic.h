#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/model/report/PdfConversionWarning.h"

namespace marlune::pdf {

// One character that the chosen font or encoding cannot write, with where it
// sits in the document. Immutable; the With operations return annotated
// copies (which share the message callback). Texts are UTF-8; Index counts
// UTF-16 code units of the analysed text.
class PdfTextEncodingDiagnostic {
 public:
  using MessageFactory = std::function<std::string(std::int32_t index)>;

  // The message is the callback's text for the index; no location.
  PdfTextEncodingDiagnostic(std::string source, MessageFactory message, std::string code,
                            bool isControlCharacter, std::string text, std::string codePoint,
                            std::int32_t index);
  // The standard message. Checked in this order: a page below 1
  // ("pageNumber"), a row without a column or the reverse ("tableRowIndex"),
  // a negative row ("tableRowIndex") or column ("tableColumnIndex").
  PdfTextEncodingDiagnostic(std::string source, std::string fieldName,
                            std::optional<std::int32_t> tableColumnIndex,
                            std::optional<std::int32_t> tableRowIndex, std::optional<std::int32_t> pageNumber,
                            std::optional<std::int32_t> runIndex, std::string location,
                            std::string remediation, std::string encoding, bool isControlCharacter,
                            std::string text, std::string codePoint, std::int32_t index);

  // The explicit code, else "unsupported-control-character" or
  // "unsupported-text-glyph".
  std::string_view Code() const noexcept;
  const std::string& Message() const noexcept { return message_; }
  const std::string& Source() const noexcept { return source_; }
  std::int32_t Index() const noexcept { return index_; }
  // "U+" and at least four upper-case hexadecimal digits.
  const std::string& CodePoint() const noexcept { return codePoint_; }
  // The character itself; empty for a control character.
  const std::string& Text() const noexcept { return text_; }
  bool IsControlCharacter() const noexcept { return isControlCharacter_; }
  const std::string& Encoding() const noexcept { return encoding_; }
  const std::string& Remediation() const noexcept { return remediation_; }
  const std::string& Location() const noexcept { return location_; }
  const std::string& FieldName() const noexcept { return fieldName_; }
  const std::optional<std::int32_t>& RunIndex() const noexcept { return runIndex_; }
  const std::optional<std::int32_t>& PageNumber() const noexcept { return pageNumber_; }
  const std::optional<std::int32_t>& TableRowIndex() const noexcept { return tableRowIndex_; }
  const std::optional<std::int32_t>& TableColumnIndex() const noexcept { return tableColumnIndex_; }

  // The rvalue forms annotate the record in place instead of copying it.
  PdfTextEncodingDiagnostic WithIndex(std::int32_t index) const&;
  PdfTextEncodingDiagnostic WithIndex(std::int32_t index) &&;
  PdfTextEncodingDiagnostic WithRunLocation(std::string location,
                                            std::optional<std::int32_t> runIndex) const&;
  PdfTextEncodingDiagnostic WithRunLocation(std::string location, std::optional<std::int32_t> runIndex) &&;
  // Sets the page (unchecked) and clears the run.
  PdfTextEncodingDiagnostic WithPageLocation(std::string location, std::int32_t pageNumber) const;
  // A page below 1 is an ArgumentOutOfRangeError ("pageNumber").
  PdfTextEncodingDiagnostic WithPageNumber(std::int32_t pageNumber) const;
  // Negative indexes are ArgumentOutOfRangeErrors ("rowIndex", "columnIndex").
  PdfTextEncodingDiagnostic WithTableCell(std::int32_t rowIndex, std::int32_t columnIndex) const;
  // A blank name keeps the record as it is.
  PdfTextEncodingDiagnostic WithFieldName(const std::string& fieldName) const;

  // Severity Error, the report's source, this diagnostic's source as the
  // location, and the located fields as details.
  PdfConversionWarning ToConversionWarning(const std::string& reportSource) const;
  // That warning's fidelity diagnostic, made without the warning.
  core::OfficeDiagnostic ToFidelityDiagnostic(const std::string& reportSource) const;

 private:
  std::string CreateMessage() const;
  void RefreshMessage() { message_ = messageFactory_ ? messageFactory_(index_) : CreateMessage(); }

  std::optional<std::string> explicitCode_;
  MessageFactory messageFactory_;
  std::string source_;
  std::int32_t index_;
  std::string codePoint_;
  std::string text_;
  bool isControlCharacter_;
  std::string encoding_;
  std::string remediation_;
  std::string location_;
  std::string fieldName_;
  std::optional<std::int32_t> runIndex_;
  std::optional<std::int32_t> pageNumber_;
  std::optional<std::int32_t> tableRowIndex_;
  std::optional<std::int32_t> tableColumnIndex_;
  std::string message_;
};

}  // namespace marlune::pdf
