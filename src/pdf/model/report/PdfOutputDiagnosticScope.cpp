/*
 * Keeps a per-thread chain of diagnostic scopes: the constructor remembers the scope that was
 * current and takes its place, and the destructor puts it back. Scopes must therefore end in
 * reverse order of creation, on the thread that opened them. Keys go to the innermost scope alone.
 */
#include "pdf/model/report/PdfOutputDiagnosticScope.h"

namespace marlune::pdf {

namespace {

thread_local PdfOutputDiagnosticScope* currentScope = nullptr;

}  // namespace

PdfOutputDiagnosticScope::PdfOutputDiagnosticScope(std::shared_ptr<PdfConversionReport> report)
    : report_(std::move(report)), previous_(currentScope) {
  currentScope = this;
}

PdfOutputDiagnosticScope::~PdfOutputDiagnosticScope() {
  currentScope = previous_;
}

std::shared_ptr<PdfConversionReport> PdfOutputDiagnosticScope::CurrentReport() {
  return currentScope != nullptr ? currentScope->report_ : nullptr;
}

const PdfOutputDiagnosticScope* PdfOutputDiagnosticScope::Capture() noexcept {
  return currentScope;
}

bool PdfOutputDiagnosticScope::Admit(const std::string& key, std::unordered_set<std::string>& localKeys) {
  auto& keys = currentScope != nullptr ? currentScope->admittedKeys_ : localKeys;
  return keys.insert(key).second;
}

bool PdfOutputDiagnosticScope::Admit(const std::string& key,
                                     std::shared_ptr<std::unordered_set<std::string>>& localKeys) {
  // The set is created only when it will be used. Under a current scope localKeys may stay null,
  // and the conditional below does not dereference it.
  if (currentScope == nullptr && !localKeys) localKeys = std::make_shared<std::unordered_set<std::string>>();
  return Admit(key, currentScope != nullptr ? currentScope->admittedKeys_ : *localKeys);
}

}  // namespace marlune::pdf
