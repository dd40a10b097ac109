#pragma once

namespace marlune::core {

// The report of one conversion: the warnings and diagnostics of what could
// not be carried over. The PDF model derives its conversion report from this
// base; the office primitives only pass it along.
class OfficeConversionReport {
 public:
  virtual ~OfficeConversionReport() = default;
};

}  // namespace marlune::core
