#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace marlune::pdf {

// A value segments take from their run, one immutable copy shared by every
// segment made from it: copying a segment copies a handle, not the value,
// and a segment holds a pointer where the value would take far more. Reads
// like an optional value; two handles are equal when their values are, and
// handles of the same copy are seen equal without comparing values.
template <typename T>
class RichSegShared {
 public:
  RichSegShared() = default;
  RichSegShared(std::nullopt_t) noexcept {}
  RichSegShared(T value) : value_(std::make_shared<const T>(std::move(value))) {}
  RichSegShared(std::optional<T> value) {
    if (value) value_ = std::make_shared<const T>(std::move(*value));
  }

  explicit operator bool() const noexcept { return value_ != nullptr; }
  const T& operator*() const noexcept { return *value_; }
  const T* operator->() const noexcept { return value_.get(); }
  // The value, or null.
  const T* Get() const noexcept { return value_.get(); }
  T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  operator std::optional<T>() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
  void reset() noexcept { value_.reset(); }

  friend bool operator==(const RichSegShared& a, const RichSegShared& b) noexcept {
    return a.value_ == b.value_ || (a.value_ && b.value_ && *a.value_ == *b.value_);
  }

 private:
  std::shared_ptr<const T> value_;
};

}  // namespace marlune::pdf
