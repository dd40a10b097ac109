#pragma once

#include "core/office/OfficePageSize.h"

namespace marlune::core {

// The common paper sizes, all portrait (the width is the shorter side). Each
// call builds a new value.
class OfficePageSizes {
 public:
  static OfficePageSize Letter();
  static OfficePageSize Legal();
  static OfficePageSize Tabloid();
  static OfficePageSize Statement();
  static OfficePageSize Executive();
  static OfficePageSize A3();
  static OfficePageSize A4();
  static OfficePageSize A5();
  static OfficePageSize A6();
  static OfficePageSize B4Jis();
  static OfficePageSize B5Jis();
  static OfficePageSize CSheet();
  static OfficePageSize Envelope9();
  static OfficePageSize Envelope10();
  static OfficePageSize EnvelopeDl();
  static OfficePageSize EnvelopeC5();
  static OfficePageSize EnvelopeC4();
  static OfficePageSize EnvelopeB5();
  static OfficePageSize EnvelopeMonarch();
};

}  // namespace marlune::core
