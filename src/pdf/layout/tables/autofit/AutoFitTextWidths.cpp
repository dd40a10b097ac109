/*
 * Turns one cell text into the width it asks of its column, by cutting it into pieces and
 * measuring them with the caller's width function. The flags of a text profile choose how much of
 * the full width counts, with the widest piece as the usual lower limit. Single-letter numeric
 * codes have their own path: they are split at hyphens, judged compact or not, and measured part
 * by part or with their leading parts joined.
 */
#include "pdf/layout/tables/autofit/AutoFitTextWidths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/tables/autofit/AutoFitCharacters.h"
#include "pdf/layout/tables/autofit/AutoFitTokenSegments.h"

namespace marlune::pdf {

using namespace autofit;

namespace {

using CodeParts = std::vector<std::u16string_view>;

// The parts of a single-letter numeric code between hyphens, or none when
// the text is not one.
std::optional<CodeParts> SingleLetterNumericParts(std::u16string_view code) {
  CodeParts parts;
  ForEachNonEmptyPart(
      code, [](char16_t c) { return c == u'-'; },
      [&](std::u16string_view part) {
        parts.push_back(part);
        return true;
      });
  // At least three parts are needed, so A-12 is refused and A-12-3 passes. The size test comes
  // first because a blank text has no parts[0]. Empty pieces were skipped, so A--12-3 gives the
  // same parts as A-12-3.
  if (parts.size() <= 2 || parts[0].size() != 1 || !IsLetter(parts[0][0])) return std::nullopt;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!All(parts[i], IsDigit)) return std::nullopt;
  }
  return parts;
}

bool IsCompact(const CodeParts& parts) {
  std::size_t longest = 0;
  // The letter is left out: A-12-34 has a longest part of 2 and is compact, A-12-345 has 3 and is
  // not.
  for (std::size_t i = 1; i < parts.size(); ++i) longest = std::max(longest, parts[i].size());
  return IsCompactSingleLetterNumericDelimitedCode(parts.size(), longest);
}

// With three parts or fewer there is no joined prefix: PrefixWidth then answers 0 and PartsWidth
// starts at the first part.
std::size_t PrefixGroupCount(const CodeParts& parts) {
  return parts.size() <= 3 ? 0 : 4;
}

double WithHyphen(std::u16string_view part, const AutoFitWidthFunction& width) {
  std::u16string text(part);
  text += u'-';
  return width(text);
}

// The first parts kept together, joined by hyphens and with one after them.
double PrefixWidth(const CodeParts& parts, const AutoFitWidthFunction& width) {
  const std::size_t groups = std::min(PrefixGroupCount(parts), parts.size());
  if (groups == 0) return 0;
  std::u16string prefix;
  for (std::size_t i = 0; i < groups; ++i) {
    prefix += parts[i];
    prefix += u'-';
  }
  return width(prefix);
}

// The widest part from the first, each with its hyphen except the last.
double PartsWidth(const CodeParts& parts, std::size_t first, const AutoFitWidthFunction& width) {
  double widest = 0;
  for (std::size_t i = first; i < parts.size(); ++i) {
    widest = std::max(widest, i + 1 < parts.size() ? WithHyphen(parts[i], width) : width(parts[i]));
  }
  return widest;
}

}  // namespace

// The result is 0 for a text that is not one code, a list included, and for a three-part code that
// is not compact.
double MeasureSingleLetterNumericDelimitedMinimumWidth(std::u16string_view text,
                                                       const AutoFitWidthFunction& width) {
  const std::optional<CodeParts> parts = SingleLetterNumericParts(Trim(text));
  if (!parts) return 0;
  return IsCompact(*parts) ? PartsWidth(*parts, 0, width) : PrefixWidth(*parts, width);
}

double MeasureSingleLetterNumericDelimitedSegmentWidth(std::u16string_view text,
                                                       const AutoFitWidthFunction& width) {
  double widest = 0;
  ForEachSingleLetterNumericDelimitedCodeEntry(text, [&](std::u16string_view entry) {
    const std::optional<CodeParts> parts = SingleLetterNumericParts(entry);
    if (!parts) return true;
    if (IsCompact(*parts)) {
      widest = std::max(widest, PartsWidth(*parts, 0, width));
    } else {
      // A-123-4-5-678 is measured as "A-123-4-5-" and "678"; A-12-345 has no prefix and is
      // measured as "A-", "12-" and "345".
      widest =
          std::max({widest, PrefixWidth(*parts, width), PartsWidth(*parts, PrefixGroupCount(*parts), width)});
    }
    return true;
  });
  return widest;
}

double MeasureAutoFitDottedQualifiedSegmentWidth(std::u16string_view text,
                                                 const AutoFitWidthFunction& width) {
  double widest = 0;
  ForEachNonEmptyPart(
      Trim(text), [](char16_t c) { return c == u'.'; },
      [&](std::u16string_view piece) {
        widest = std::max(widest, width(piece));
        return true;
      });
  return widest;
}

// The profile must be that of the same text. The first flag that fits decides, so a structured
// path with white space takes the path rule, and moving a test changes widths.
double MeasureAutoFitPreferredTextWidth(std::u16string_view text, const AutoFitWidthFunction& width,
                                        const AutoFitTextProfile& profile) {
  if (Trim(text).empty()) return 1;
  const double full = width(text);
  double segment = 0;
  ForEachAutoFitPreferredWidthSegment(text, true, [&](std::u16string_view piece) {
    segment = std::max(segment, width(piece));
    return true;
  });
  // A text of separators alone, such as "/", has no segments.
  if (segment <= 0) return full;
  if (profile.IsGuidLike) return segment;
  if (profile.IsSingleLetterNumericDelimitedCodeList) {
    return std::max(segment, MeasureSingleLetterNumericDelimitedSegmentWidth(text, width));
  }
  // A full width of 100 and a widest segment of 12 give 15; a segment of 40 would win over the
  // share.
  if (profile.IsUppercaseDelimitedCode) return std::max(segment, 0.15 * full);
  if (profile.IsCompactDateTime) return std::max(segment, 0.42 * full);
  if (profile.IsShortSingleSlashQualified || profile.IsShortCamelCase) return full;
  if (profile.IsStructuredPath) return std::max(segment, 0.55 * full);
  if (profile.IsDottedQualified) {
    const double dotted = MeasureAutoFitDottedQualifiedSegmentWidth(text, width);
    // Four times the widest name caps the 0.75 share: a widest name of 20 in a full width of 200
    // gives min(150, 80) = 80.
    return std::max(dotted, std::min(0.75 * full, 4 * dotted));
  }
  if (profile.HasTechnicalBreakCharacters) return std::max(segment, 0.55 * full);
  if (profile.HasCamelCaseBreak) return std::max(segment, 0.85 * full);
  if (profile.HasWhitespaceBreak) return std::max(segment, 0.55 * full);
  return std::max(segment, full);
}

}  // namespace marlune::pdf
