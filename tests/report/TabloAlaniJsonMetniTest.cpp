#include <gtest/gtest.h>

#include "report/TabloAlani.h"
#include "report/json/JsonValue.h"

namespace {

using marlune::report::TabloAlani::JsonMetniMi;

TEST(TabloAlaniJsonMetniMi, AcceptsOnlyObjectTextsLongerThanNineCharacters) {
  const auto nesne = JsonMetniMi(u" \n{ \"rows\": [], /* not */ }\u00A0");
  ASSERT_NE(nesne, nullptr);
  ASSERT_TRUE(nesne->IsObject());
  ASSERT_EQ(nesne->Members().size(), 1u);
  EXPECT_EQ(nesne->Members()[0].name, "rows");

  for (const char16_t* metin : {
           u"{\"a\":123}",               // nine characters: never tried
           u"[{\"a\": 1}, {\"b\": 2}]",  // not an object
           u"{\"a\": 1} {\"b\": 2}",     // two roots
           u"{ json degil bu }",
           u"\"{\\\"a\\\": 12345}\"",
       }) {
    EXPECT_EQ(JsonMetniMi(metin), nullptr);
  }
  EXPECT_NE(JsonMetniMi(u"{\"ab\":123}"), nullptr);  // ten characters
}

}  // namespace
