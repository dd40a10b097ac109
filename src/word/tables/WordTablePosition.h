#pragma once

namespace marlune::word {

class WordTable;

// The floating position of a table. Nothing on the conversion road reads it
// through this facade; it only ties the position to its table.
class WordTablePosition {
 public:
  // ArgumentNullError ("table") for none.
  explicit WordTablePosition(WordTable* table);
  WordTable& Table() const noexcept { return *table_; }

 private:
  WordTable* table_;
};

}  // namespace marlune::word
