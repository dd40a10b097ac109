/*
 * Checks decisions that depend on a document's compatibility settings and on style defaults:
 * modern or legacy layout, OpenType features, and the font size for complex script. The first two
 * load a document whose settings part is assembled by Setting and WithCompatSettings; the last
 * works on a bare run properties fragment and default structures. The OpenType switch falls back
 * to the layout mode, so its cases combine both settings.
 */
#include <gtest/gtest.h>

#include "convert/XmlFragment.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

const std::string kWordUri = "http://schemas.microsoft.com/office/word";

std::unique_ptr<word::WordDocument> WithCompatSettings(const std::string& settings) {
  return LoadBody("<w:p/>",
                  {{"word/settings.xml",
                    "<w:settings xmlns:w=\"" + kW + "\"><w:compat>" + settings + "</w:compat></w:settings>",
                    "settings", "rIdS"}});
}

// The URI defaults to Word's own; passing another one tests whether a switch looks at it. Values
// go into the XML unescaped, so they must not contain quotes or markup.
std::string Setting(const std::string& name, const std::string& value, const std::string& uri = kWordUri) {
  return "<w:compatSetting w:name=\"" + name + "\" w:uri=\"" + uri + "\" w:val=\"" + value + "\"/>";
}

// When the setting occurs twice, the later one counts: 15 then 14 is legacy, 14 then 16 is modern.
// The second pair also shows that this switch accepts a foreign URI. Text that is no number, and a
// number too large for 32 bits, count as legacy.
TEST(NativeLayoutSwitches, CompatibilityModeAboveFourteenIsModern) {
  const struct {
    std::string settings;
    bool modern;
  } cases[] = {
      {Setting("compatibilityMode", "15"), true},
      {Setting("compatibilityMode", "+15"), true},
      {Setting("compatibilityMode", "14"), false},
      {Setting("compatibilityMode", " 14 "), false},
      {Setting("compatibilityMode", "abc"), false},
      {Setting("compatibilityMode", "99999999999"), false},
      {Setting("compatibilityMode", "15") + Setting("compatibilityMode", "14"), false},
      {Setting("compatibilityMode", "14") + Setting("compatibilityMode", "16", "urn:other"), true},
      {"", false},
  };
  for (const auto& c : cases) {
    auto document = WithCompatSettings(c.settings);
    EXPECT_EQ(UsesModernNativeWordLayout(*document), c.modern) << c.settings;
  }
  // A document loaded without a settings part counts as legacy too.
  EXPECT_FALSE(UsesModernNativeWordLayout(*LoadBody("<w:p/>")));
}

TEST(NativeLayoutSwitches, OpenTypeFeaturesReadExactTokensElseFollowTheLayout) {
  // Most cases pair a token with the layout whose fallback gives the opposite answer, so the token
  // has to decide. "TRUE" is no recognised token: it gives false under legacy and true under
  // modern, which is the fallback in both.
  const std::string modern = Setting("compatibilityMode", "15");
  const std::string legacy = Setting("compatibilityMode", "14");
  const struct {
    std::string settings;
    bool enabled;
  } cases[] = {
      {legacy + Setting("enableOpenTypeFeatures", "1"), true},
      {legacy + Setting("enableOpenTypeFeatures", "on"), true},
      {modern + Setting("enableOpenTypeFeatures", "false"), false},
      {modern + Setting("enableOpenTypeFeatures", "0"), false},
      {legacy + Setting("enableOpenTypeFeatures", "TRUE"), false},
      {modern + Setting("enableOpenTypeFeatures", "TRUE"), true},
      // Only Word's own URI carries the switch.
      {legacy + Setting("enableOpenTypeFeatures", "1", "urn:other"), false},
      {modern + Setting("enableOpenTypeFeatures", "1") + Setting("enableOpenTypeFeatures", "off"), false},
      {modern, true},
  };
  for (const auto& c : cases) {
    auto document = WithCompatSettings(c.settings);
    EXPECT_EQ(AreNativeOpenTypeFeaturesEnabled(document.get()), c.enabled) << c.settings;
  }
  // A null document is accepted and means disabled.
  EXPECT_FALSE(AreNativeOpenTypeFeaturesEnabled(nullptr));
}

TEST(NativeLayoutSwitches, ComplexScriptSizeOnlyWhereComplexScriptApplies) {
  NativeParagraphStyleDefaults plainParagraph;
  NativeParagraphStyleDefaults complexParagraph;
  complexParagraph.ComplexScript.Enabled = true;
  // 9 points for the table's complex script size, different from both the 11 of the fallback and
  // the 14 of the run, so the result names its source.
  NativeComplexScriptDefaults tableSize{9.0, std::nullopt};
  const struct {
    const char* name;
    std::string runProperties;
    // Held by reference, and the table by pointer, so the defaults above must outlive the case
    // array.
    const NativeParagraphStyleDefaults& paragraph;
    const NativeComplexScriptDefaults* table;
    std::optional<double> size;
  } cases[] = {
      {"size without a switch", "<w:szCs w:val=\"28\"/>", plainParagraph, nullptr, 11},
      {"right-to-left run", "<w:szCs w:val=\"28\"/><w:rtl/>", plainParagraph, nullptr, 14},
      {"w:cs off wins over w:rtl", "<w:szCs w:val=\"28\"/><w:cs w:val=\"0\"/><w:rtl/>", plainParagraph,
       nullptr, 11},
      {"run switches the style's complex script off", "<w:szCs w:val=\"28\"/><w:cs w:val=\"0\"/>",
       complexParagraph, nullptr, 11},
      {"style switch, run size", "<w:szCs w:val=\"28\"/>", complexParagraph, nullptr, 14},
      {"table size under the style switch", "", complexParagraph, &tableSize, 9},
      {"size that does not parse", "<w:szCs w:val=\"x\"/><w:rtl/>", plainParagraph, nullptr, 11},
  };
  for (const auto& c : cases) {
    const testing::XmlFragment run("<w:rPr xmlns:w=\"" + kW + "\">" + c.runProperties + "</w:rPr>");
    // 11.0 is the ordinary size, returned when complex script is off or no complex size can be
    // read. w:szCs counts half points, so 28 becomes 14.
    EXPECT_EQ(ResolveNativeComplexScriptFontSize(run.Root(), 11.0, NativeCharacterStyleDefaults{},
                                                 c.paragraph, c.table, NativeDocumentDefaults{}),
              c.size)
        << c.name;
  }
  // Complex script is on, but neither a complex size nor an ordinary one is given, so the result
  // stays empty instead of being an invented default.
  EXPECT_FALSE(
      ResolveNativeComplexScriptFontSize({}, std::nullopt, {}, complexParagraph, nullptr, {}).has_value());
}

}  // namespace
}  // namespace marlune::convert
