/*
 * Checks the export warning from construction to its two destinations. A warning holds a code, a
 * source and a message; its loss kind is worked out from the code, and it can be turned into a
 * conversion warning for the report. AddNativeExportWarning puts each accepted warning into both
 * the options' ExportWarnings and their ConversionReport, and the last test reads the two side by
 * side.
 */
#include <gtest/gtest.h>

#include "convert/NativeExportWarnings.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using core::OfficeConversionLossKind;

// The code is matched as it stands, without folding case or trimming: "NativeBodyImageUnsupported"
// is an Omission, its lower-case spelling is not, and one trailing blank turns
// "native-body-element-unsupported" into an Approximation. A code that is not recognised, the
// empty one included, falls back to Approximation.
TEST(PdfExportWarning, LossKindFollowsTheExactCode) {
  const struct {
    const char* code;
    OfficeConversionLossKind kind;
  } cases[] = {
      {"NativeBodyImageUnsupported", OfficeConversionLossKind::Omission},
      {"nativebodyimageunsupported", OfficeConversionLossKind::Approximation},
      {"native-body-element-unsupported", OfficeConversionLossKind::Omission},
      {"native-field-result-unavailable", OfficeConversionLossKind::Omission},
      {"NativeHeaderFooterImageUnsupported", OfficeConversionLossKind::Omission},
      {"native-picture-bullet-text-fallback", OfficeConversionLossKind::Approximation},
      {"native-body-element-unsupported ", OfficeConversionLossKind::Approximation},
      {"", OfficeConversionLossKind::Approximation},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PdfExportWarning(c.code, "body", "m").ResolveLossKind(), c.kind) << c.code;
  }
}

TEST(PdfExportWarning, TextFormAndReportForm) {
  const PdfExportWarning warning(
      "native-body-element-unsupported", "body",
      "Word body element 'WordTable' is not mapped by the Vantrelox PDF engine yet.");
  EXPECT_EQ(
      warning.ToString(),
      "native-body-element-unsupported: Word body element 'WordTable' is not mapped by the Vantrelox PDF "
      "engine yet.");
  const pdf::PdfConversionWarning converted = warning.ToConversionWarning();
  // The report form has a fixed Source, so the warning's own source, "body", moves to Location.
  EXPECT_EQ(converted.Source(), "Vantrelox.Word.Pdf");
  EXPECT_EQ(converted.Code(), "native-body-element-unsupported");
  EXPECT_EQ(converted.Location(), "body");
  EXPECT_EQ(converted.Message(), warning.Message());
  EXPECT_EQ(converted.LossKind(), OfficeConversionLossKind::Omission);
  EXPECT_EQ(converted.Severity(), pdf::PdfConversionWarningSeverity::Warning);
  EXPECT_TRUE(converted.Details().empty());
  EXPECT_FALSE(converted.LayoutDiagnostic().has_value());
}

// Each row leaves out one argument and gives the parameter name the error must carry, so a swapped
// name fails even though the type is right.
TEST(PdfExportWarning, MissingPartsNameTheirArgument) {
  const struct {
    std::optional<std::string> code, source, message;
    const char* name;
  } cases[] = {{std::nullopt, "s", "m", "code"},
               {"c", std::nullopt, "m", "source"},
               {"c", "s", std::nullopt, "message"}};
  for (const auto& c : cases) {
    try {
      PdfExportWarning(c.code, c.source, c.message);
      // Reached only when the constructor returned without throwing.
      ADD_FAILURE() << c.name;
    } catch (const core::ArgumentNullError& error) {
      EXPECT_EQ(error.ParamName(), c.name);
    }
  }
}

TEST(NativeExportWarnings, SinkKeepsEveryWarningInOrderInBothPlaces) {
  WordPdfExportOptions options;
  // The first two calls are identical on purpose: neither list may merge duplicates, so the third
  // warning has to sit at index 2 in both.
  AddNativeExportWarning(options, "native-picture-bullet-text-fallback", "list marker", "first");
  AddNativeExportWarning(options, "native-picture-bullet-text-fallback", "list marker", "first");
  AddNativeExportWarning(options, "NativeBodyImageUnsupported", "body", "second");
  ASSERT_EQ(options.ExportWarnings.size(), 3u);
  EXPECT_EQ(options.ExportWarnings[2].Code(), "NativeBodyImageUnsupported");
  const auto warnings = options.ConversionReport->Warnings();
  ASSERT_EQ(warnings->size(), 3u);
  EXPECT_EQ((*warnings)[0].LossKind(), OfficeConversionLossKind::Approximation);
  EXPECT_EQ((*warnings)[2].LossKind(), OfficeConversionLossKind::Omission);
  EXPECT_TRUE(options.ConversionReport->HasLoss());
  // A rejected warning must leave no trace in ExportWarnings, so the count stays at 3 after the
  // throw.
  EXPECT_THROW(AddNativeExportWarning(options, "c", std::nullopt, "m"), core::ArgumentNullError);
  EXPECT_EQ(options.ExportWarnings.size(), 3u);
}

}  // namespace
}  // namespace marlune::convert
