/*
 * Feeds small VML snippets through the formula, path and shape type readers and compares the
 * results with numbers worked out by hand. The named values are gathered before a path or formula
 * is read, because #0, @0 and width are looked up among them. Path coordinates are then scaled
 * from the coordinate size to points. An empty optional is an expected result for input that
 * yields no value or shape.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "convert/drawings/vml/NativeVmlFormulas.h"
#include "convert/drawings/vml/NativeVmlPaths.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "core/office/OfficePathCommand.h"

namespace marlune::convert {
namespace {

using core::OfficePathCommandKind;
using core::drawing::OfficeShape;

// Starts with a blank so that it can follow an element name directly.
const std::string kVml = " xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// The node is a handle into the document and dies with it or with the next load, so a test that
// parses twice declares a second document.
pugi::xml_node Load(pugi::xml_document& document, const std::string& xml) {
  EXPECT_TRUE(document.load_string(xml.c_str()));
  return document.first_child();
}

// "M x,y", "L x,y", "C x,y" (the end point) and "Z", blank-separated.
std::string Commands(const OfficeShape& shape) {
  std::ostringstream text;
  for (const core::OfficePathCommand& command : shape.PathCommands()) {
    if (text.tellp() > 0) text << ' ';
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        text << 'M';
        break;
      case OfficePathCommandKind::LineTo:
        text << 'L';
        break;
      case OfficePathCommandKind::Close:
        text << 'Z';
        // Close has no point, so this skips the coordinates written after the switch.
        continue;
      default:
        // Control points are left out, so a change in them alone does not show in the text.
        text << 'C';
    }
    text << command.Point().X << ',' << command.Point().Y;
  }
  return text.str();
}

TEST(NativeVmlPaths, CommandsAreScaledFromTheCoordinateSizeAndStopAtTheEnd) {
  const NativeVmlFormulaValues values = GetNativeVmlFormulaValues({}, {}, 100, 100);
  // Rows expect the box to be moved to the origin: 10,10 20,10 20,20 becomes 0,0 10,0 10,10. A
  // path without m starts at 0,0, a flat one gives no shape, and ae ends the reading but keeps
  // what came before it. In "r ,10 10,0" the blank counts as 0 and each pair adds to the last
  // point, giving 0,10 and then 10,10.
  struct Case {
    const char* path;
    double width, height;
    std::optional<std::string> commands;
  } const cases[] = {
      {"m 0,0 l 100,0, 100,100 x e", 50, 20, "M0,0 L50,0 L50,20 Z"},
      {"l 10,10", 100, 100, "M0,0 L10,10"},
      {"m 10,10 l 20,10, 20,20 e", 100, 100, "M0,0 L10,0 L10,10"},
      {"m0,0 l100,0 e", 100, 100, std::nullopt},
      {"m 0,0 l 10,0, 10,10 ae 5,5,2,2,0,100 l 0,10", 100, 100, "M0,0 L10,0 L10,10"},
      {"m0,0 r ,10 10,0", 100, 100, "M0,0 L0,10 L10,10"},
      {"m0,0 qb 30,0 30,30 e", 100, 100, "M0,0 C30,30"},
      {"m0,0 v 0,5 5,10 10,10 c 10,10 20,0 20,20", 100, 100, "M0,0 C10,10 C20,20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto shape = TryCreateNativeVmlCommandPath(c.path, values, 100, 100, c.width, c.height);
    ASSERT_EQ(shape.has_value(), c.commands.has_value());
    if (shape) {
      EXPECT_EQ(Commands(*shape), *c.commands);
    }
  }
}

TEST(NativeVmlFormulas, OperatorsAndTheirDefaults) {
  const NativeVmlFormulaValues values = GetNativeVmlFormulaValues({}, {}, 200, 100);
  // A zero divisor in prod gives 0, while a left-out one counts as 1: center is 100, so 100 * 2 /
  // 1 = 200. The if operator takes its third operand for -1, mod is the root of the summed squares
  // (9 + 16 + 0 gives 5), and the unset @9 reads as 0.
  struct Case {
    const char* formula;
    std::optional<double> value;
  } const cases[] = {
      {"prod 10 20 0", 0},  {"if -1 5 7", 7},       {"mod 3 4 0", 5}, {"sqrt -4", 0},    {"sum 1 2 4", -1},
      {"mid width 0", 100}, {"prod center 2", 200}, {"max @9 -3", 0}, {"sin 10 20", {}}, {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(TryEvaluateNativeVmlFormula(c.formula, values, 200, 100), c.value);
  }
}

TEST(NativeVmlFormulas, ShapeTypesGiveFormulasAdjustmentsAndPaths) {
  pugi::xml_document document;
  const pugi::xml_node root = Load(
      document, "<w:pict xmlns:w=\"w\"" + kVml +
                    "><v:shapetype id=\"_x0000_t1\" coordsize=\"100,100\" adj=\"1,2\" "
                    "path=\"m @0,#1 l width,height e\"><v:formulas><v:f eqn=\"sum #0 10 0\"/>"
                    "<v:f eqn=\"sin 1 2\"/><v:f eqn=\" \"/><v:f eqn=\"val @0\"/></v:formulas></v:shapetype>"
                    "<v:shape type=\" #_X0000_T1\" adj=\"5,,\" style=\"width:100pt;height:100pt\"/>"
                    "<v:shape adjustment=\"5400,,10800\"/></w:pict>");
  const pugi::xml_node shape = root.child("v:shape");
  NativeVmlShapeTypeIndex types;
  // The reference matches the id despite its leading blank, the # and the different case.
  const pugi::xml_node type = types.Find(shape);
  ASSERT_EQ(type, root.child("v:shapetype"));
  const NativeVmlFormulaValues values = GetNativeVmlFormulaValues(shape, type, 100, 100);
  EXPECT_EQ(values.at("#0"), 5) << "the shape's adjustment replaces the type's";
  EXPECT_EQ(values.at("#1"), 2);
  // The formula sees the shape's own #0: 5 + 10 - 0 = 15.
  EXPECT_EQ(values.at("@0"), 15);
  EXPECT_FALSE(values.contains("@1")) << "a failed formula leaves its name unset";
  EXPECT_EQ(values.at("@2"), 15) << "a blank formula takes no number";
  EXPECT_EQ(values.at("WIDTH"), 100);

  NativeVmlFormulaValues split;
  // The empty entry between the commas takes no number, so 10800 becomes #1 and not #2.
  AddNativeVmlAdjustments(split, root.child("v:shape").next_sibling("v:shape"));
  EXPECT_EQ(split.at("#0"), 5400);
  EXPECT_EQ(split.at("#1"), 10800);

  // The inherited path starts at (@0, #1) = (15, 2) in path units and ends
  // at the far corner, so its box is 85 x 98 pt.
  const auto path = TryCreateNativeVmlPathShape(shape, type, 100, 100);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->Kind(), core::drawing::OfficeShapeKind::Path);
  EXPECT_DOUBLE_EQ(path->Width(), 85);
  EXPECT_DOUBLE_EQ(path->Height(), 98);
}

TEST(NativeVmlPaths, PathsWithoutCommandsFallBackToTheirNumbersAsAPolygon) {
  pugi::xml_document document;
  const pugi::xml_node shape =
      Load(document, "<v:shape" + kVml + " coordsize=\"10,10\" path=\"@7 0 10 0 10 10 5\"/>");
  const auto polygon = TryCreateNativeVmlPathShape(shape, {}, 20, 20);
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->Kind(), core::drawing::OfficeShapeKind::Polygon);
  ASSERT_EQ(polygon->Points().size(), 3u) << "the unset reference reads 0, the odd number is dropped";
  // 10 of 10 path units across a width of 20.
  EXPECT_EQ(polygon->Points()[2].X, 20);

  pugi::xml_document few;
  EXPECT_FALSE(
      TryCreateNativeVmlPathShape(Load(few, "<v:shape" + kVml + " path=\"1 2 3 4 5\"/>"), {}, 20, 20));
}

TEST(NativeVmlPaths, ThePentagonArrowTypePutsItsShoulderAtTheAdjustment) {
  pugi::xml_document document;
  const pugi::xml_node arrow = Load(document, "<v:shape" + kVml + " type=\"#_X0000_T15\" adj=\"10800\"/>");
  const auto shape = TryCreateNativeVmlBuiltInShapeType(arrow, 100, 50);
  ASSERT_TRUE(shape);
  // The adjustment of 10800 puts the shoulder half-way along the width of 100; the last point lies
  // at half the height of 50.
  EXPECT_EQ(shape->Points().front().X, 50);
  EXPECT_EQ(shape->Points().back().Y, 25);

  pugi::xml_document other;
  EXPECT_FALSE(TryCreateNativeVmlBuiltInShapeType(Load(other, "<v:shape" + kVml + " type=\"#_x0000_t16\"/>"),
                                                  100, 50));
}

}  // namespace
}  // namespace marlune::convert
