/*
 * Walks the records of a font's name table once and keeps the best-scoring value of each name id
 * it reads, along with lists of aliases and family names. ReadTable checks the bounds, decodes and
 * scores each record and passes it to NameTableReading, which gathers UTF-16 texts and converts
 * them to UTF-8 in Finish. A damaged table or an exceeded budget gives up the whole table, by an
 * exception or an empty result, and TryReadTrueTypeNameTable turns both into none. A record that
 * is merely blank or in an unread encoding is skipped.
 */
#include "core/fonts/discovery/TrueTypeNameTableReader.h"

#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

constexpr std::uint16_t kFamily = 1;
constexpr std::uint16_t kSubfamily = 2;
constexpr std::uint16_t kFullName = 4;
constexpr std::uint16_t kPostScriptName = 6;
constexpr std::uint16_t kTypographicFamily = 16;
constexpr std::uint16_t kTypographicSubfamily = 17;

std::uint16_t ReadUInt16(std::span<const std::uint8_t> data, std::size_t offset) {
  // Comparing the remaining size avoids an overflow in offset + 2, and the first test keeps the
  // subtraction from wrapping.
  if (offset > data.size() || data.size() - offset < 2) throw NotSupportedError(kNameTableTruncated);
  // Big-endian: the bytes 0x04 0x09 give 0x0409.
  return static_cast<std::uint16_t>((data[offset] << 8) | data[offset + 1]);
}

struct Best {
  std::u16string value;
  int score = 0;
};

// Sets of names compared without regard to case, in insertion order.
void AddIgnoringCase(std::vector<std::u16string>& names, const std::u16string& value) {
  // The spelling seen first is the one kept: after "Arial", a later "ARIAL" is dropped.
  const std::u16string upper = text::ToUpperInvariant(value);
  for (const std::u16string& name : names) {
    if (text::ToUpperInvariant(name) == upper) return;
  }
  names.push_back(value);
}

std::optional<TrueTypeNameValue> ToValue(const std::optional<Best>& best) {
  if (!best) return std::nullopt;
  return TrueTypeNameValue{text::Utf16ToUtf8(best->value), best->score};
}

std::vector<std::string> ToUtf8(const std::vector<std::u16string>& names) {
  std::vector<std::string> result;
  result.reserve(names.size());
  for (const std::u16string& name : names) result.push_back(text::Utf16ToUtf8(name));
  return result;
}

class NameTableReading {
 public:
  // The id must have passed IsReadNameId. The lists take copies of the value first, because the
  // last step moves it away.
  void Add(std::uint16_t nameId, int score, std::u16string value) {
    if (nameId == kFamily || nameId == kFullName || nameId == kPostScriptName ||
        nameId == kTypographicFamily) {
      // Aliases are compared exactly, so "Arial" and "ARIAL" are two aliases although they count
      // as one family name.
      if (std::find(aliases_.begin(), aliases_.end(), value) == aliases_.end()) {
        aliases_.push_back(value);
        aliasCharacters_ += value.size();
        // Checked after the insertion: the 128th alias is accepted and the 129th throws, which
        // discards the names gathered so far.
        if (aliases_.size() > kMaxNameAliases || aliasCharacters_ > kMaxNameAliasCharacters) {
          throw NotSupportedError(kNameAliasBudgetExceeded);
        }
      }
    }
    if (nameId == kFamily) AddIgnoringCase(familyNames_, value);
    if (nameId == kTypographicFamily) AddIgnoringCase(typographicFamilyNames_, value);
    std::optional<Best>& best = BestOf(nameId);
    // Only a strictly higher score replaces the held value, so among equal scores the first record
    // wins: of scores 40, 50 and 50, the second record stays.
    if (!best || best->score < score) best = Best{std::move(value), score};
  }

  TrueTypeNameMetadata Finish() const {
    TrueTypeNameMetadata metadata;
    metadata.familyName = ToValue(family_);
    metadata.subfamilyName = ToValue(subfamily_);
    metadata.fullName = ToValue(fullName_);
    metadata.postScriptName = ToValue(postScriptName_);
    metadata.typographicFamilyName = ToValue(typographicFamily_);
    metadata.typographicSubfamilyName = ToValue(typographicSubfamily_);
    metadata.aliases = ToUtf8(aliases_);
    metadata.familyNames = ToUtf8(familyNames_);
    metadata.typographicFamilyNames = ToUtf8(typographicFamilyNames_);
    return metadata;
  }

 private:
  // The default case stands for the typographic subfamily, so an id that IsReadNameId does not
  // filter out would land there. A newly read id needs its own case here.
  std::optional<Best>& BestOf(std::uint16_t nameId) {
    switch (nameId) {
      case kFamily:
        return family_;
      case kSubfamily:
        return subfamily_;
      case kFullName:
        return fullName_;
      case kPostScriptName:
        return postScriptName_;
      case kTypographicFamily:
        return typographicFamily_;
      default:
        return typographicSubfamily_;
    }
  }

  std::optional<Best> family_, subfamily_, fullName_, postScriptName_, typographicFamily_,
      typographicSubfamily_;
  std::vector<std::u16string> aliases_;
  // Counted in UTF-16 code units, not in bytes or code points.
  std::size_t aliasCharacters_ = 0;
  std::vector<std::u16string> familyNames_;
  std::vector<std::u16string> typographicFamilyNames_;
};

bool IsReadNameId(std::uint16_t nameId) {
  return nameId == kFamily || nameId == kSubfamily || nameId == kFullName || nameId == kPostScriptName ||
         nameId == kTypographicFamily || nameId == kTypographicSubfamily;
}

std::optional<TrueTypeNameMetadata> ReadTable(std::span<const std::uint8_t> data, std::size_t t,
                                              std::size_t m) {
  // Written as a subtraction so that a huge offset and length cannot wrap around and pass.
  if (t > data.size() || m > data.size() - t) throw NotSupportedError(kNameTableTruncated);
  const std::size_t count = ReadUInt16(data, t + 2);
  // The string storage offset counts from the start of the table, not of the data.
  const std::size_t storage = t + ReadUInt16(data, t + 4);
  // The header takes 6 bytes and each record 12, so 2 records need a length of at least 30. Past
  // this test every record read below lies within the data.
  if (count > kMaxNameRecords || m < 6 + 12 * count) return std::nullopt;
  NameTableReading reading;
  std::size_t stringBytes = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = t + 6 + 12 * i;
    const std::uint16_t nameId = ReadUInt16(data, record + 6);
    // Skipped before its string range is looked at, so a bad range under another name id does not
    // reject the table.
    if (!IsReadNameId(nameId)) continue;
    const std::uint16_t platform = ReadUInt16(data, record);
    const std::uint16_t encoding = ReadUInt16(data, record + 2);
    const std::uint16_t language = ReadUInt16(data, record + 4);
    const std::size_t length = ReadUInt16(data, record + 8);
    const std::size_t start = storage + ReadUInt16(data, record + 10);
    if (start > data.size() || length > data.size() - start) throw NotSupportedError(kNameTableTruncated);
    // Counts the strings of records that later fail to decode too, and a string shared by several
    // records once for each, so the budget limits the decoding work and not just the result.
    stringBytes += length;
    if (stringBytes > kMaxNameStringBytes) return std::nullopt;
    std::optional<std::u16string> decoded = DecodeNameValue(platform, encoding, data.subspan(start, length));
    if (!decoded || text::IsBlank(*decoded)) continue;
    // Trimmed before it is added, so that values differing only in surrounding white space become
    // one alias.
    reading.Add(nameId, GetNameValueScore(platform, language), std::u16string(text::Trim(*decoded)));
  }
  return reading.Finish();
}

}  // namespace

std::optional<TrueTypeNameMetadata> TryReadTrueTypeNameTable(std::span<const std::uint8_t> data,
                                                             std::size_t tableOffset,
                                                             std::size_t tableLength) {
  try {
    return ReadTable(data, tableOffset, tableLength);
  } catch (const NotSupportedError&) {
    return std::nullopt;
  }
}

std::optional<std::u16string> DecodeNameValue(std::uint16_t platform, std::uint16_t encoding,
                                              std::span<const std::uint8_t> bytes) {
  std::u16string value;
  if (platform == 0 || platform == 3) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    value.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      value.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
    }
  } else if (platform == 1 && encoding == 0) {
    value.reserve(bytes.size());
    // ASCII: a byte outside it cannot be trusted as text.
    for (const std::uint8_t byte : bytes) value.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : u'?');
  } else {
    return std::nullopt;
  }
  const std::size_t first = value.find_first_not_of(u'\0');
  // An empty or all-NUL value is an empty text, not none. Without this return, substr would throw
  // for a start at npos.
  if (first == std::u16string::npos) return std::u16string();
  // NULs between other characters stay: NUL, A, NUL, B, NUL becomes A, NUL, B.
  return value.substr(first, value.find_last_not_of(u'\0') - first + 1);
}

int GetNameValueScore(std::uint16_t platform, std::uint16_t language) noexcept {
  if (platform == 3) {
    if (language == 0x0409) return 50;
    // The low ten bits of a Windows language id are the primary language, and 9 is English: 0x0809
    // gives 9 and scores 40, while 0x0407 gives 7 and scores 20.
    return (language & 0x3FF) == 9 ? 40 : 20;
  }
  // Platform 0 thus ranks below English Windows names but above those in other languages, and
  // everything else comes last.
  return platform == 0 ? 30 : 10;
}

}  // namespace marlune::core::fonts
