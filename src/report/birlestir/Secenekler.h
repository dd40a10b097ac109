#pragma once

namespace marlune::report {

// Options of one template merge.
struct Secenekler {
  // Tokens of fields the data does not supply are removed instead of kept.
  bool BilinmeyeniSil = false;
};

}  // namespace marlune::report
