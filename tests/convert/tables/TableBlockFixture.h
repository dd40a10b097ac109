/*
 * Builds a table block straight from markup for tests that inspect the model rather than a PDF.
 * The text overload wraps the markup in a document and hands it to the other one, which builds the
 * block and keeps the document and the facade alive beside it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert::testing {

// The table block of the first body table of a document with the given
// styles, built 400 pt wide, with the warnings it recorded.
struct BuiltTable {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
  std::shared_ptr<pdf::TableBlock> Block;
  std::vector<std::string> Warnings;

  // Dereferences both the block and its style, so it may only be called when the table was built
  // with a style.
  const pdf::PdfTableStyle& Style() const { return *Block->Style(); }
};

inline BuiltTable BuildTable(std::unique_ptr<word::WordDocument> document) {
  BuiltTable built;
  built.Document = std::move(document);
  // Takes a direct child of the body, so a table nested in other content is not found.
  built.Facade = std::make_unique<word::WordTable>(
      *built.Document, core::ooxml::FirstChild(built.Document->BodyRoot(), core::ooxml::names::w::tbl), false,
      true);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*built.Document);
  WordPdfExportOptions options;
  TableLayoutCache layouts;
  const NativeTableContext context{&options, defaults, nullptr, layouts};
  built.Block = BuildNativeTableBlock(*built.Facade, 400.0, 0, context);
  // The options are local, so the warning codes are copied out after the block is built and before
  // the options go away.
  for (const PdfExportWarning& warning : options.ExportWarnings) built.Warnings.push_back(warning.Code());
  return built;
}

inline BuiltTable BuildTable(const std::string& table, const std::string& styles = "") {
  return BuildTable(LoadWithStyles(styles, table + "<w:p/>"));
}

}  // namespace marlune::convert::testing
