#pragma once

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace marlune::core::images {

// libjpeg ends every error with error_exit; this one longjmps back to the
// setjmp of the call that owns the manager, and warnings are dropped.
struct JpegErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;

  // Installs the manager as the error handler of a (de)compression object.
  jpeg_error_mgr* Install() {
    jpeg_std_error(&Base);
    Base.error_exit = [](j_common_ptr common) {
      std::longjmp(reinterpret_cast<JpegErrorManager*>(common->err)->Jump, 1);
    };
    Base.emit_message = [](j_common_ptr, int) {};
    return &Base;
  }
};

}  // namespace marlune::core::images
