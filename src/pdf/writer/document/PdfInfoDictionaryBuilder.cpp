/*
 * Builds the text of the PDF information dictionary from the document's texts, an optional
 * trapping status and optional production dates. Entries are appended in a fixed order to one
 * string, so equal input gives equal text.
 */
#include "pdf/writer/document/PdfInfoDictionaryBuilder.h"

#include "core/Errors.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfInfoDictionaryBuilder {
namespace {

// Unset and empty values are both skipped. Each entry ends with a space, so the next one can
// follow directly.
void AppendInfoString(std::string& out, std::string_view key, const std::optional<std::u16string>& value) {
  if (!value || value->empty()) return;
  out.push_back('/');
  out.append(key);
  out.push_back(' ');
  PdfSyntaxEscaper::AppendTextStringCancellable(out, *value, {});
  out.push_back(' ');
}

// Takes digits from the right and pads with zeros to exactly the given width: 7 at width 2 gives
// "07". Higher digits are dropped, so 12345 at width 4 gives "2345". The value must not be
// negative, as % would then yield negative digits.
void AppendDigits(std::u16string& out, std::int32_t value, int width) {
  std::u16string digits;
  for (int i = 0; i < width; ++i) {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  }
  out += digits;
}

// "D:yyyyMMddHHmmss+HH'mm'".
std::u16string FormatInfoDate(const PdfInfoDateTime& date) {
  std::u16string text = u"D:";
  AppendDigits(text, date.Year, 4);
  for (const std::int32_t part : {date.Month, date.Day, date.Hour, date.Minute, date.Second})
    AppendDigits(text, part, 2);
  // The sign is split off so that hours and minutes come from a non-negative number: -330 gives 5
  // and 30, written -05'30'. An offset of 0 gets a plus sign.
  const std::int32_t offset = date.OffsetMinutes < 0 ? -date.OffsetMinutes : date.OffsetMinutes;
  text.push_back(date.OffsetMinutes < 0 ? u'-' : u'+');
  AppendDigits(text, offset / 60, 2);
  text.push_back(u'\'');
  AppendDigits(text, offset % 60, 2);
  text.push_back(u'\'');
  return text;
}

// The two dates come together or not at all.
void AppendProductionMetadata(std::string& out, const std::optional<PdfPrintProductionMetadata>& production) {
  if (!production) return;
  AppendInfoString(out, "CreationDate", FormatInfoDate(production->CreationDate));
  AppendInfoString(out, "ModDate", FormatInfoDate(production->ModificationDate));
}

}  // namespace

std::string Build(const std::optional<std::u16string>& title, const std::optional<std::u16string>& author,
                  const std::optional<std::u16string>& subject, const std::optional<std::u16string>& keywords,
                  std::optional<PdfTrappingStatus> trappingStatus,
                  const std::optional<PdfPrintProductionMetadata>& production) {
  std::string text = "<< ";
  AppendInfoString(text, "Title", title);
  AppendInfoString(text, "Author", author);
  AppendInfoString(text, "Subject", subject);
  AppendInfoString(text, "Keywords", keywords);
  text.append("/Producer (Vantrelox.Pdf) ");
  AppendProductionMetadata(text, production);
  if (trappingStatus) {
    constexpr std::string_view kNames[] = {"Unknown", "False", "True"};
    // The enum's number indexes the name table, so it is range-checked first: 2 gives "/Trapped
    // /True ". Without a status the entry is left out.
    const auto value = static_cast<std::int32_t>(*trappingStatus);
    if (value < 0 || value > 2) {
      throw core::ArgumentOutOfRangeError("trappingStatus",
                                          "PDF trapping status must be Unknown, False, or True.");
    }
    text.append("/Trapped /").append(kNames[value]).push_back(' ');
  }
  text.append(">>\n");
  return text;
}

}  // namespace marlune::pdf::PdfInfoDictionaryBuilder
