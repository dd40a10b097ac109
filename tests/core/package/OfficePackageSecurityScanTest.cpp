#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/package/OfficePackageSecurityScan.h"
#include "support/PackageBuilder.h"

namespace marlune::core {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::vector<std::uint8_t> Zip(const Entries& entries) {
  const std::string bytes = testsupport::BuildPackage(entries);
  return {bytes.begin(), bytes.end()};
}

const std::string kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"t\" Target=\"xl/workbook.xml\"/></Relationships>";
const std::string kExternalRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"t\" Target=\"http://example.invalid/\" TargetMode=\"External\"/>"
    "</Relationships>";

OfficePackageSecurityOptions Strict() {
  OfficePackageSecurityOptions options;
  options.MaxPartCount = 4;
  options.MaxCompressionRatio = 100;
  options.RejectVbaProjects = true;
  options.RejectEmbeddedPayloads = true;
  options.RejectActiveX = true;
  options.RejectExternalRelationships = true;
  return options;
}

std::vector<std::string> Labels(const OfficePackageSecurityReport& report) {
  std::vector<std::string> labels;
  for (const auto& finding : report.Findings) labels.push_back(finding.Label);
  return labels;
}

TEST(OfficePackageSecurityInspector, FindsWhatTheOptionsRefuse) {
  const OfficePackageSecurityOptions options = Strict();
  struct Case {
    const char* name;
    Entries entries;
    std::vector<std::string> labels;
  } const cases[] = {
      {"clean", {{"_rels/.rels", kRels}, {"xl/workbook.xml", "<workbook/>"}}, {}},
      {"vba project", {{"xl/vbaProject.bin", "x"}}, {"VBA project"}},
      {"embedded payload", {{"xl/embeddings/oleObject1.bin", "x"}}, {"Embedded payload"}},
      {"activeX", {{"xl/activeX/activeX1.xml", "<x/>"}}, {"ActiveX"}},
      {"external link", {{"_rels/.rels", kExternalRels}}, {"External relationship"}},
      {"part count", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}, {"Part count"}},
      {"ratio", {{"big.xml", std::string(200'000, ' ')}}, {"Compression ratio"}},
      {"letter case", {{"xl/a.xml", "<a/>"}, {"xl/A.xml", "<a/>"}}, {"Part name"}},
      {"unsafe name", {{"../evil.xml", "<a/>"}}, {"Part name"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Labels(OfficePackageSecurityInspector::Inspect(Zip(c.entries), &options)), c.labels) << c.name;
  }
}

TEST(OfficePackageSecurityInspector, DefaultsAcceptWhatAStrictCallerRefuses) {
  const auto report = OfficePackageSecurityInspector::Inspect(
      Zip({{"xl/vbaProject.bin", "x"}, {"_rels/.rels", kExternalRels}}));
  EXPECT_TRUE(report.Findings.empty());
}

TEST(OfficePackageSecurityInspector, BytesThatAreNoZipPackageAreAnErrorFinding) {
  const std::vector<std::uint8_t> bytes{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'};
  const auto report = OfficePackageSecurityInspector::Inspect(bytes);
  ASSERT_EQ(Labels(report), std::vector<std::string>{"Package structure"});
  EXPECT_THROW(OfficePackageSecurityInspector::ThrowFirstError(report), OfficePackageSecurityException);
}

TEST(OfficePackageSecurityInspector, PackageSizeIsCheckedBeforeAnythingElse) {
  OfficePackageSecurityOptions options;
  options.MaxPackageBytes = 10;
  const auto report = OfficePackageSecurityInspector::Inspect(Zip({{"a.xml", "<a/>"}}), &options);
  ASSERT_EQ(Labels(report), std::vector<std::string>{"Package size"});
  try {
    OfficePackageSecurityInspector::ThrowFirstError(report);
    FAIL();
  } catch (const OfficePackageSecurityException& error) {
    EXPECT_STREQ(error.what(), "The package exceeds the configured maximum of 10 bytes.");
  }
}

TEST(OfficePackageSecurityInspector, InvalidOptionsNameTheFirstBadLimit) {
  OfficePackageSecurityOptions options;
  options.MaxCompressionRatio = 0;
  try {
    OfficePackageSecurityInspector::Inspect(Zip({{"a", "1"}}), &options);
    FAIL();
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "MaxCompressionRatio");
  }
  options.MaxPartCount = -1;
  try {
    OfficePackageSecurityInspector::Inspect(Zip({{"a", "1"}}), &options);
    FAIL();
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "MaxPartCount");
  }
}

}  // namespace
}  // namespace marlune::core
