/*
 * Lays out a group's blocks while the group's scope stands on the context's stack, so code that
 * walks the stack meets the enclosing groups from the outermost inwards.
 */
#include "pdf/layout/passes/SemanticBlocks.h"

#include <array>

#include "core/Errors.h"
#include "pdf/layout/passes/BlockSequence.h"

namespace marlune::pdf {
namespace {

class SemanticScopeGuard {
 public:
  SemanticScopeGuard(LayoutContext& context, FlowSemanticScope scope) : context_(context) {
    context_.semanticScopes.push_back(std::move(scope));
  }
  // Pops whatever is on top, so guards must end in the reverse order of their creation.
  ~SemanticScopeGuard() { context_.semanticScopes.pop_back(); }
  SemanticScopeGuard(const SemanticScopeGuard&) = delete;
  SemanticScopeGuard& operator=(const SemanticScopeGuard&) = delete;

 private:
  LayoutContext& context_;
};

}  // namespace

std::u16string MapSemanticStructureType(std::int32_t role) {
  static constexpr std::array<const char16_t*, 8> kTypes = {u"Part",       u"Art",     u"Sect",   u"Div",
                                                            u"BlockQuote", u"Caption", u"Figure", u"Form"};
  if (role < 0 || role >= static_cast<std::int32_t>(kTypes.size()))
    throw core::ArgumentOutOfRangeError("role", "The semantic role is not a known role.");
  return kTypes[static_cast<std::size_t>(role)];
}

void RenderSemanticBlock(LayoutContext& context, const SemanticBlock& block) {
  // A block with its own role never has its scope kind checked. The mapping may throw, and does so
  // before the scope is pushed, leaving the stack as it was.
  const std::u16string type =
      block.Role().empty() ? MapSemanticStructureType(block.ScopeKind()) : block.Role();
  SemanticScopeGuard scope(context, {type, block.ScopeKind(), &block});
  ProcessBlocks(context, block.Blocks(), &block);
}

}  // namespace marlune::pdf
