/*
 * Swaps placeholder lines in page content for the operators that draw effect groups.
 * EffectGroupToken makes a placeholder, and ReplaceInlineEffectGroupTokens later finds it and has
 * AppendGroupDraw write the draw in its place. A placeholder is a PDF comment line, so one that
 * stays behind draws nothing.
 */
#include "pdf/writer/PageEffectGroups.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "pdf/writer/ContentStreamBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr std::string_view kTokenPrefix = "\n%VTLX_EFFECT_GROUP_";

void AppendGroupDraw(std::string& out, const PageEffectGroup& group) {
  ContentStreamBuilder builder(out);
  builder.SaveState();
  if (group.GraphicsStateName) builder.GraphicsState(*group.GraphicsStateName);
  const core::OfficeTransform& p = group.Placement;
  // The matrix precedes the mask state because PDF places a soft mask by the matrix in force when
  // its state is set.
  builder.TransformMatrix(p.m11(), p.m12(), p.m21(), p.m22(), p.offsetX(), p.offsetY());
  if (!group.MaskGraphicsStateName.empty()) builder.GraphicsState(group.MaskGraphicsStateName);
  builder.XObject(group.Name);
  builder.RestoreState();
}

}  // namespace

std::string EffectGroupToken(std::size_t position) {
  std::string number = std::to_string(position);
  // Position 7 becomes "000007"; a longer number than six digits is kept whole.
  if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
  return std::string(kTokenPrefix) + number + "\n";
}

std::string ReplaceInlineEffectGroupTokens(const std::string& content,
                                           const std::vector<PageEffectGroup>& groups, std::size_t limit) {
  // The keys are views into the groups' own tokens, so nothing is copied. When two groups share a
  // token, the first one wins.
  std::unordered_map<std::string_view, const PageEffectGroup*> byToken;
  for (std::size_t i = 0; i < std::min(limit, groups.size()); ++i) {
    const PageEffectGroup& group = groups[i];
    if (group.ObjectNumber > 0 && !group.Name.empty() && !group.Token.empty())
      byToken.try_emplace(group.Token, &group);
  }
  if (content.empty() || byToken.empty()) return content;
  std::string out;
  out.reserve(content.size() + 48 * byToken.size());
  std::size_t copied = 0;
  for (std::size_t hit = content.find(kTokenPrefix); hit != std::string::npos;) {
    const std::size_t end = content.find('\n', hit + kTokenPrefix.size());
    // The looked-up text includes both line feeds, just as EffectGroupToken builds it.
    const auto found = end == std::string::npos
                           ? byToken.end()
                           : byToken.find(std::string_view(content).substr(hit, end + 1 - hit));
    if (found == byToken.end()) {
      // An unknown placeholder is passed over without moving copied, so its bytes go out with the
      // next stretch.
      hit = content.find(kTokenPrefix, hit + 1);
      continue;
    }
    // The leading line feed stays, so the draw never joins the operator
    // before it.
    out.append(content, copied, hit + 1 - copied);
    AppendGroupDraw(out, *found->second);
    copied = end + 1;
    hit = content.find(kTokenPrefix, copied);
  }
  out.append(content, copied, std::string::npos);
  return out;
}

}  // namespace marlune::pdf::PdfWriter
