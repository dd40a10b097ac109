#pragma once

#include <map>
#include <string>
#include <string_view>

namespace marlune::report {

// Names of fields the template used and the data did not supply. Members are
// equal when their invariant upper-case forms are; the spelling added first
// stays, and they are kept in ordinal order of the upper-cased form.
class EksikAlanlar {
 public:
  void Ekle(std::u16string_view ad);
  void Temizle() { adlar_.clear(); }
  bool Bos() const { return adlar_.empty(); }
  std::size_t Sayi() const { return adlar_.size(); }
  // The members in order, joined with "," and no blanks.
  std::u16string Birlesik() const;

 private:
  std::map<std::u16string, std::u16string> adlar_;  // upper-cased form -> first spelling
};

}  // namespace marlune::report
