#pragma once

#include <string>

#include "core/Errors.h"

namespace marlune::report {

// The report error: the one failure whose status code reaches the host
// unchanged. The message is Turkish UTF-8 text.
class RaporHatasi : public core::Error {
 public:
  RaporHatasi(int kod, const std::string& mesaj) : core::Error(mesaj), kod_(kod) {}
  const char* KindName() const noexcept override { return "RaporHatasi"; }
  int Kod() const noexcept { return kod_; }

 private:
  int kod_;
};

}  // namespace marlune::report
