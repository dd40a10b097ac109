#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::word {

class WordDocument;

// The document variables (w:docVars of the settings part), read at load
// into an ordered table (a later variable of the same name replaces an
// earlier one) and written back from it when the document is prepared for saving.
class WordDocumentVariables {
 public:
  using Table = std::vector<std::pair<std::string, std::string>>;
  explicit WordDocumentVariables(WordDocument& document) noexcept : document_(&document) {}
  void LoadDocumentVariables();
  const Table& Variables() const noexcept { return table_; }
  // Adds the variable, or gives the one of that name the value.
  void Set(std::string_view name, std::string_view value);
  void Remove(std::string_view name);

  // Makes w:docVars hold exactly the table (none for an empty table), the
  // settings part made when missing. InvalidOperationError "Main document
  // part is missing." without one; ArgumentError "Document is read only!"
  // when a read-only package lacks its settings part.
  void CreateDocumentVariables();

 private:
  WordDocument* document_;
  Table table_;
};

}  // namespace marlune::word
