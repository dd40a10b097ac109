#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "convert/drawings/vml/NativeVmlValues.h"

namespace marlune::convert {

// The values a VML path and its formulas refer to by name, ignoring the
// names' ASCII case: the geometry operands, the adjustments "#0", "#1"...
// and the formula results "@0", "@1"...
using NativeVmlFormulaValues = std::map<std::string, double, NativeVmlNameLess>;

// The geometry operands of the coordinate size, the shape type's and then
// the shape's adjustments, and the results of the formulas of the shape
// type (of the shape without one) in order; a failed formula leaves its
// name unset.
NativeVmlFormulaValues GetNativeVmlFormulaValues(pugi::xml_node shape, pugi::xml_node shapeType,
                                                 double coordWidth, double coordHeight);
// The adj (else adjustment) entries split at ",", ";" and " ", stored as
// "#i"; an entry that is not a number is passed over but keeps its index.
void AddNativeVmlAdjustments(NativeVmlFormulaValues& values, pugi::xml_node element);

// val, sum, prod, mid, abs, min, max, if, sqrt and mod over operands that
// are names, geometry words or numbers (an unresolved one takes the
// operator's default); none for any other operator and for no text.
std::optional<double> TryEvaluateNativeVmlFormula(std::string_view formula,
                                                  const NativeVmlFormulaValues& values, double coordWidth,
                                                  double coordHeight);

}  // namespace marlune::convert
