#pragma once

#include <string>
#include <unordered_set>

namespace marlune::pdf {

// Admission of diagnostics: a producer reports each distinct key once per
// report. No output scope is ever opened in this system (so there is no
// ambient report or shared key set); the admitted keys are the producer's
// own set, and diagnostics go to the report the options name.
namespace PdfOutputDiagnosticScope {

// True when the key is new to the set (it is added).
inline bool Admit(const std::string& key, std::unordered_set<std::string>& admittedKeys) {
  return admittedKeys.insert(key).second;
}

}  // namespace PdfOutputDiagnosticScope
}  // namespace marlune::pdf
