/*
 * Decides whether a link target may be kept and hands back its trimmed form. The text first passes
 * character checks that hold for every kind of target, then is split as an absolute reference and
 * judged by its scheme. When the split fails, it is judged as a relative reference instead. The
 * output is cleared at the start and filled only after the last check, so a refusal leaves it
 * empty.
 */
#include "core/drawing/OfficeDrawingLinkPolicy.h"

#include <algorithm>

#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::drawing {
namespace {

bool IsControl(char16_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

bool IsSchemeStart(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsSchemeCharacter(char16_t c) {
  return IsSchemeStart(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The parts of an absolute reference that the policy judges (the split of
// RFC 3986, appendix B).
struct AbsoluteReference {
  std::u16string_view Scheme;
  bool HasAuthority = false;
  std::u16string_view UserInfo;
  std::u16string_view Host;
};

bool TrySplitAbsolute(std::u16string_view text, AbsoluteReference& reference) {
  const std::size_t colon = text.find(u':');
  if (colon == std::u16string_view::npos || colon == 0 || !IsSchemeStart(text[0])) return false;
  // A colon behind a path character is not a scheme: in "a/b:c" the slash fails this test, and the
  // text goes on as a relative reference.
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeCharacter))
    return false;
  reference.Scheme = text.substr(0, colon);
  std::u16string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) == u"//") {
    reference.HasAuthority = true;
    // For "//a.b/c" the search finds 5, so 3 characters are taken: "a.b". With no delimiter the
    // count is huge and substr stops at the end.
    std::u16string_view authority = rest.substr(2, rest.find_first_of(u"/?#", 2) - 2);
    const std::size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos) {
      reference.UserInfo = authority.substr(0, at + 1);  // the "@" marks user information, even empty
      authority = authority.substr(at + 1);
    }
    // A bracketed IP literal keeps its colons; otherwise a port follows the last one.
    std::size_t portColon = authority.rfind(u':');
    // "[::1]:80" is cut to "[::1]", while in "[::1]" a bracket follows the last colon, so nothing
    // is cut.
    if (portColon != std::u16string_view::npos &&
        authority.find(u']', portColon) == std::u16string_view::npos) {
      authority = authority.substr(0, portColon);
    }
    reference.Host = authority;
  }
  return true;
}

bool SchemeIs(std::u16string_view scheme, std::string_view name) {
  return text::EqualsIgnoringAsciiCase(text::Utf16ToUtf8(scheme), name);
}

}  // namespace

bool OfficeDrawingLinkPolicy::TryNormalize(std::u16string_view input, std::u16string& normalized) {
  normalized.clear();
  if (text::IsBlank(input)) return false;
  // Tests the untrimmed input, so a line feed at the end refuses the target instead of being
  // trimmed away.
  if (std::any_of(input.begin(), input.end(), IsControl)) return false;
  const std::u16string_view trimmed = text::Trim(input);
  for (char16_t c : trimmed) {
    if (c == u'\\' || text::IsWhiteSpace(c)) return false;
  }
  // Without a colon, "//host/x" would otherwise pass below as a relative reference although it
  // names a host.
  if (trimmed.substr(0, 2) == u"//") return false;
  AbsoluteReference reference;
  if (TrySplitAbsolute(trimmed, reference)) {
    const bool web = SchemeIs(reference.Scheme, "http") || SchemeIs(reference.Scheme, "https");
    if (web) {
      if (!reference.HasAuthority || reference.Host.empty() || !reference.UserInfo.empty()) return false;
    } else if (!SchemeIs(reference.Scheme, "mailto") && !SchemeIs(reference.Scheme, "tel")) {
      return false;
    }
  } else {
    const std::size_t colon = trimmed.find(u':');
    // A colon is accepted only behind the first "/", "?" or "#". "#a:b" passes (0 is before 2),
    // while "1a:b" is refused because npos is greater than 2.
    if (colon != std::u16string_view::npos && trimmed.find_first_of(u"/?#") > colon) return false;
  }
  normalized.assign(trimmed);
  return true;
}

}  // namespace marlune::core::drawing
