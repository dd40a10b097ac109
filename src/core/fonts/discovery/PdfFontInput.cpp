#include "core/fonts/discovery/PdfFontInput.h"

#include <charconv>
#include <system_error>

#include "core/Errors.h"
#include "core/io/FileStream.h"
#include "core/io/OfficeStreamReader.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/PathText.h"
#include "platform/OpenForReading.h"

namespace marlune::core::fonts::PdfFontInput {
namespace {

constexpr int kFileBufferSize = 4'096;

std::string Decimal(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

}  // namespace

void EnsureWithinLimit(std::int64_t length) {
  if (length > kMaxFontInputBytes) {
    throw InvalidDataError("Font input is " + Decimal(length) + " bytes and exceeds the " +
                           Decimal(kMaxFontInputBytes) + " byte limit.");
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  if (text::IsBlankUtf8(text::PathToUtf8(path))) {
    throw ArgumentError("Parameter 'path' cannot be empty or whitespace.", "path");
  }
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) throw IoError(error.message(), error.value());
  const std::uintmax_t length = std::filesystem::file_size(full, error);
  if (error) throw IoError(error.message(), error.value());
  EnsureWithinLimit(static_cast<std::int64_t>(length));
  FileStream stream(platform::OpenForReading(full), kFileBufferSize);
  OfficeStreamReader::ValidateRemainingSource(stream, kMaxFontInputBytes);
  const std::vector<std::uint8_t> bytes = OfficeStreamReader::ReadToEnd(stream, kMaxFontInputBytes);
  // One block copy: building the text from byte iterators copies a byte at a time.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace marlune::core::fonts::PdfFontInput
