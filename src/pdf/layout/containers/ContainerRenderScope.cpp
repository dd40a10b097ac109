/*
 * Keeps the open scopes as plain pointers beside running sums that are one entry longer, so a
 * range is a single subtraction. The stack owns no scope: each must stay alive at its address
 * until it is popped.
 */
#include "pdf/layout/containers/ContainerRenderScope.h"

#include <algorithm>

namespace marlune::pdf {

void ContainerScopeStack::Push(ContainerRenderScope& scope) {
  scopes_.push_back(&scope);
  current_.push_back(current_.back() + scope.CurrentTopPadding());
  continuation_.push_back(continuation_.back() + scope.Style->GetFragmentTopPadding(true));
  border_.push_back(border_.back() + scope.Style->BorderWidth().ToPoints());
}

void ContainerScopeStack::Pop() noexcept {
  // An unmatched pop must not remove the leading zero, which the sums read through back().
  if (scopes_.empty()) return;
  scopes_.pop_back();
  current_.pop_back();
  continuation_.pop_back();
  border_.pop_back();
}

// Every later sum builds on the one before, so all from the index on are redone.
void ContainerScopeStack::Refresh(std::size_t index) {
  for (std::size_t i = index; i < scopes_.size(); ++i) {
    current_[i + 1] = current_[i] + scopes_[i]->CurrentTopPadding();
    continuation_[i + 1] = continuation_[i] + scopes_[i]->Style->GetFragmentTopPadding(true);
  }
}

double ContainerScopeStack::CurrentTopPaddingFrom(std::size_t from) const noexcept {
  from = std::min(from, scopes_.size());
  // Paddings 10, 5 and 8 give sums 0, 10, 15 and 23; from index 1 that is 13.
  return current_.back() - current_[from];
}

double ContainerScopeStack::ContinuationTopPaddingBelow(std::size_t count) const noexcept {
  return continuation_[std::min(count, scopes_.size())];
}

double ContainerScopeStack::BorderWidthFrom(std::size_t from) const noexcept {
  from = std::min(from, scopes_.size());
  return border_.back() - border_[from];
}

}  // namespace marlune::pdf
