#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace marlune::pdf {

// A segment's text: a view into characters whose owner it keeps alive. The
// words of a run all view the run's one text, so breaking a paragraph makes
// no string per word, and copies of a segment share what they view. The
// owner is never changed while a segment holds it.
//
// Whoever makes a text may note that it holds no right-to-left character
// (as bidirectional layout reads one): parts of it hold none either, so
// painting need not scan the words of a left-to-right run again.
class RichSegText {
 public:
  RichSegText() noexcept = default;
  RichSegText(std::nullptr_t) noexcept {}
  // The whole of a text.
  RichSegText(std::shared_ptr<const std::u16string> text) noexcept
      : view_(text ? std::u16string_view(*text) : std::u16string_view()), owner_(std::move(text)) {}
  // Characters of a text the owner holds.
  RichSegText(std::shared_ptr<const void> owner, std::u16string_view view,
              bool withoutRightToLeft = false) noexcept
      : view_(view), owner_(std::move(owner)), withoutRightToLeft_(withoutRightToLeft) {}

  // A text of its own, for characters no longer held elsewhere.
  static RichSegText Copy(std::u16string_view text) {
    if (text.empty()) return {};
    return RichSegText(std::make_shared<const std::u16string>(text));
  }

  std::u16string_view View() const noexcept { return view_; }
  // True when the text is known to hold no right-to-left character; false
  // tells nothing.
  bool WithoutRightToLeft() const noexcept { return withoutRightToLeft_; }
  // Part of this text, sharing its owner.
  RichSegText Sub(std::size_t start, std::size_t count) const {
    return RichSegText(owner_, view_.substr(start, count), withoutRightToLeft_);
  }

 private:
  std::u16string_view view_;
  std::shared_ptr<const void> owner_;
  bool withoutRightToLeft_ = false;
};

}  // namespace marlune::pdf
