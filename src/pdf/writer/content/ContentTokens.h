#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marlune::pdf::PdfWriter {

// A placeholder line in a content stream, filled in by the writer once the
// objects it draws are numbered: the prefix (which begins with a line feed),
// the position in six or more digits, and a line feed.
std::string MakeContentToken(std::string_view prefix, std::size_t position);

// The content with every placeholder line of the prefix that names an entry
// replaced by what `append(out, entry)` writes; other placeholders stay. The
// token's leading line feed stays, so the draw never joins the operator
// before it.
template <typename Entry, typename Append>
std::string ReplaceContentTokens(const std::string& content, std::string_view prefix,
                                 const std::unordered_map<std::string_view, const Entry*>& byToken,
                                 std::size_t reservePerToken, Append&& append) {
  if (content.empty() || byToken.empty()) return content;
  std::string out;
  out.reserve(content.size() + reservePerToken * byToken.size());
  std::size_t copied = 0;
  for (std::size_t hit = content.find(prefix); hit != std::string::npos;) {
    const std::size_t end = content.find('\n', hit + prefix.size());
    const auto found = end == std::string::npos
                           ? byToken.end()
                           : byToken.find(std::string_view(content).substr(hit, end + 1 - hit));
    if (found == byToken.end()) {
      hit = content.find(prefix, hit + 1);
      continue;
    }
    out.append(content, copied, hit + 1 - copied);
    append(out, *found->second);
    copied = end + 1;
    hit = content.find(prefix, copied);
  }
  out.append(content, copied, std::string::npos);
  return out;
}

}  // namespace marlune::pdf::PdfWriter
