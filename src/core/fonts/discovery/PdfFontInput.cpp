#include "core/fonts/discovery/PdfFontInput.h"

#include <array>
#include <charconv>
#include <span>
#include <system_error>

#include "core/Errors.h"
#include "core/io/FileStream.h"
#include "core/io/OfficeStreamReader.h"
#include "core/io/SystemCalls.h"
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
  FileStream stream(CallingTheSystem([&] { return platform::OpenForReading(full); }), kFileBufferSize);
  OfficeStreamReader::ValidateRemainingSource(stream, kMaxFontInputBytes);
  // Straight into the text the caller keeps, without a second buffer.
  std::string text(static_cast<std::size_t>(stream.Length()), '\0');
  const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  if (const std::size_t filled = OfficeStreamReader::Fill(stream, bytes); filled < bytes.size()) {
    text.resize(filled);
    return text;
  }
  std::array<std::uint8_t, 1> extra{};
  if (stream.Read(extra) == 0) return text;
  // The file grew since its length was taken: the general read bounds it.
  stream.Seek(0);
  const std::vector<std::uint8_t> grown = OfficeStreamReader::ReadToEnd(stream, kMaxFontInputBytes);
  return std::string(reinterpret_cast<const char*>(grown.data()), grown.size());
}

}  // namespace marlune::core::fonts::PdfFontInput
