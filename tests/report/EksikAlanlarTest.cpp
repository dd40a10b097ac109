/*
 * Exercises EksikAlanlar as a set of names: Ekle folds spellings that differ only in case into one
 * entry, Birlesik joins the entries with commas in upper-case order, and Sayi, Bos and Temizle
 * count, test and clear it.
 */
#include "report/EksikAlanlar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using marlune::report::EksikAlanlar;

TEST(EksikAlanlar, SortsByUpperCaseAndKeepsFirstSpelling) {
  EksikAlanlar eksik;
  // Added first but expected second, since ADRES sorts before BTUTAR; the later BTUTAR and adres
  // add no entry and leave the earlier spellings in place.
  eksik.Ekle(u"bTutar");
  eksik.Ekle(u"Adres");
  eksik.Ekle(u"BTUTAR");
  eksik.Ekle(u"adres");
  EXPECT_EQ(eksik.Birlesik(), u"Adres,bTutar");
  EXPECT_EQ(eksik.Sayi(), 2u);
}

TEST(EksikAlanlar, JoinsEveryMemberIncludingAnEmptyName) {
  struct Case {
    std::vector<std::u16string> adlar;
    std::u16string birlesik;
  };
  const Case cases[] = {
      {{u"bb", u"", u"Aa"}, u",Aa,bb"},  // the empty name sorts first
      {{u""}, u""},                      // one empty name alone
      {{u"", u"x"}, u",x"},
  };
  for (const Case& c : cases) {
    EksikAlanlar eksik;
    for (const auto& ad : c.adlar) eksik.Ekle(ad);
    EXPECT_EQ(eksik.Birlesik(), c.birlesik) << c.adlar.size();
  }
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
