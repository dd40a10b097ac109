#include "report/EksikAlanlar.h"

#include <gtest/gtest.h>

using marlune::report::EksikAlanlar;

TEST(EksikAlanlar, SortsByUpperCaseAndKeepsFirstSpelling) {
  EksikAlanlar eksik;
  eksik.Ekle(u"bTutar");
  eksik.Ekle(u"Adres");
  eksik.Ekle(u"BTUTAR");
  eksik.Ekle(u"adres");
  EXPECT_EQ(eksik.Birlesik(), u"Adres,bTutar");
  EXPECT_EQ(eksik.Sayi(), 2u);
}

TEST(EksikAlanlar, DottedCapitalIDiffersFromPlainI) {
  // The invariant upper case keeps İ apart from I, so these are two names.
  EksikAlanlar eksik;
  eksik.Ekle(u"İmza");
  eksik.Ekle(u"imza");
  EXPECT_EQ(eksik.Sayi(), 2u);
}

TEST(EksikAlanlar, EmptySetJoinsToEmptyText) {
  EksikAlanlar eksik;
  EXPECT_EQ(eksik.Birlesik(), u"");
  eksik.Ekle(u"x");
  eksik.Temizle();
  EXPECT_TRUE(eksik.Bos());
}
