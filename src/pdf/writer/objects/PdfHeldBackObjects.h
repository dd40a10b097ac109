#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>

#include "pdf/writer/objects/PdfPendingStreamObject.h"

namespace marlune::pdf {

// The object-table changes that wait, in call order, behind a stream whose
// bytes are still being made, so a table applies every change in the order
// it was asked for whatever the workers' timing.
class PdfHeldBackObjects {
 public:
  using Ready = std::variant<std::string, PdfStreamSegments>;
  struct Change {
    std::int32_t Index = 0;
    std::variant<std::string, PdfStreamSegments, PdfPendingStream> Data;
  };

  bool Empty() const noexcept { return changes_.empty(); }
  void Push(Change change) { changes_.push_back(std::move(change)); }
  void Clear() noexcept { changes_.clear(); }

  // Applies changes from the front while their bytes are ready; all of them
  // when wait is set.
  template <class Apply>
  void Drain(bool wait, Apply&& apply) {
    while (!changes_.empty()) {
      Change& front = changes_.front();
      if (auto* pending = std::get_if<PdfPendingStream>(&front.Data)) {
        if (!wait && !(*pending)->Ready()) return;
        apply(front.Index, Ready((*pending)->TakeSegments()));
      } else if (auto* bytes = std::get_if<std::string>(&front.Data)) {
        apply(front.Index, Ready(std::move(*bytes)));
      } else {
        apply(front.Index, Ready(std::move(std::get<PdfStreamSegments>(front.Data))));
      }
      changes_.pop_front();
    }
  }

 private:
  std::deque<Change> changes_;
};

}  // namespace marlune::pdf
