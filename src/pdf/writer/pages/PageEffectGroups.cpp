/*
 * Swaps the placeholders of effect groups in page content for the operators that draw their forms.
 * Tokens are looked up in a table of the groups that are ready, and each hit is expanded by
 * AppendGroupDraw.
 */
#include "pdf/writer/pages/PageEffectGroups.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/ContentTokens.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr std::string_view kTokenPrefix = "\n%VTLX_EFFECT_GROUP_";

void AppendGroupDraw(std::string& out, const PageEffectGroup& group) {
  ContentStreamBuilder builder(out);
  builder.SaveState();
  if (group.GraphicsStateName) builder.GraphicsState(*group.GraphicsStateName);
  const core::OfficeTransform& p = group.Placement;
  builder.TransformMatrix(p.m11(), p.m12(), p.m21(), p.m22(), p.offsetX(), p.offsetY());
  // Selected after the placement matrix, because a soft mask takes its coordinate system from the
  // matrix in force when its graphics state is set.
  if (!group.MaskGraphicsStateName.empty()) builder.GraphicsState(group.MaskGraphicsStateName);
  builder.XObject(group.Name);
  builder.RestoreState();
}

}  // namespace

std::string EffectGroupToken(std::size_t position) {
  return MakeContentToken(kTokenPrefix, position);
}

std::string ReplaceInlineEffectGroupTokens(const std::string& content,
                                           const std::vector<PageEffectGroup>& groups, std::size_t limit) {
  // The keys are views of the groups' own Token strings, so groups must stay unchanged during the
  // replacement.
  std::unordered_map<std::string_view, const PageEffectGroup*> byToken;
  for (std::size_t i = 0; i < std::min(limit, groups.size()); ++i) {
    const PageEffectGroup& group = groups[i];
    // If two groups share a token, the first one keeps it.
    if (group.ObjectNumber > 0 && !group.Name.empty() && !group.Token.empty())
      byToken.try_emplace(group.Token, &group);
  }
  return ReplaceContentTokens(content, kTokenPrefix, byToken, 48,
                              [](std::string& out, const auto& entry) { AppendGroupDraw(out, entry); });
}

}  // namespace marlune::pdf::PdfWriter
