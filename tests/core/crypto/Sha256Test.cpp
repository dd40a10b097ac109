/*
 * Checks SHA-256 against the known digests of the empty string and "abc", and that split input and
 * reuse after Reset give the same results.
 */
#include <gtest/gtest.h>

#include "core/crypto/Sha256.h"

using marlune::core::crypto::Sha256;

TEST(Sha256, KnownDigestsAndIncrementalUse) {
  EXPECT_EQ(Sha256::ToLowerHex(Sha256::Hash("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::ToLowerHex(Sha256::Hash("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Sha256 sha;
  sha.Update("a");
  sha.Update("bc");
  EXPECT_EQ(sha.Final(), Sha256::Hash("abc"));
  sha.Reset();
  EXPECT_EQ(sha.Final(), Sha256::Hash(""));
}
