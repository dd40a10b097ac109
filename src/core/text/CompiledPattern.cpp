#include "core/text/CompiledPattern.h"

#include <stdexcept>
#include <string>

namespace marlune::core::text {

CompiledPattern::CompiledPattern(std::string_view pattern, std::uint32_t options) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                        options | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (code_ == nullptr)
    throw std::logic_error("regular expression does not compile at offset " + std::to_string(offset));
  // Without JIT support the interpreter runs the same pattern.
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
}

CompiledPattern::~CompiledPattern() {
  pcre2_code_free(code_);
}

}  // namespace marlune::core::text
