/*
 * Checks the mapping between UTF-16 and the single-byte WinAnsi encoding of PDF text. A
 * per-character lookup, a search for the first unencodable position and the encoder itself are
 * tested, together with the exact message the encoder throws.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/text/PdfWinAnsiEncoding.h"

using marlune::core::ArgumentError;
using marlune::core::CancellationToken;
using marlune::core::text::PdfWinAnsiEncoding;

TEST(PdfWinAnsiEncoding, MapsPrintableCodePage1252AndRefusesControls) {
  struct Case {
    // The lookup takes one code unit, so half of a surrogate pair can be asked for and has no
    // byte.
    char16_t c;
    std::optional<unsigned char> byte;
  };
  const Case cases[] = {
      {u'A', 0x41},    {u'\u20AC', 0x80}, {u'\u00E9', 0xE9},      {u'\u0178', 0x9F}, {u'\u00A0', 0xA0},
      {u'\u0081', {}}, {u'\u008D', {}},   {u'\u009D', {}},        {u'\t', {}},       {u'\u007F', {}},
      {u'\u011F', {}}, {u'\u0131', {}},   {char16_t{0xD83D}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PdfWinAnsiEncoding::TryGetByte(c.c), c.byte) << static_cast<int>(c.c);
  }
  EXPECT_EQ(PdfWinAnsiEncoding::Decode(0x80), u'\u20AC');
  // Decoding is wider than encoding: byte 0x81 decodes to U+0081, which the lookup above refuses
  // to turn back into a byte.
  EXPECT_EQ(PdfWinAnsiEncoding::Decode(0x81), u'\u0081');
}

TEST(PdfWinAnsiEncoding, EncodesOneBytePerUnit) {
  EXPECT_EQ(PdfWinAnsiEncoding::Encode(u"Caf\u00E9 \u20AC", {}), "Caf\xE9 \x80");
  EXPECT_FALSE(PdfWinAnsiEncoding::FindUnencodable(u"plain", {}).has_value());
  // The result is the position of the first failing unit: a and b pass, so it is 2.
  EXPECT_EQ(PdfWinAnsiEncoding::FindUnencodable(u"ab\u011Fc", {}), std::optional<std::size_t>(2));
}

TEST(PdfWinAnsiEncoding, NamesTheFailingCharacter) {
  auto messageOf = [](std::u16string_view text) {
    try {
      PdfWinAnsiEncoding::Encode(text, {});
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.ParamName(), "text");
      return std::string(error.what());
    }
    // Reached when nothing was thrown; the comparison then fails and shows this text.
    return std::string("no error");
  };
  EXPECT_EQ(messageOf(u"a\u0001b"),
            "Text contains control character U+0001 at index 1. PDF text output cannot render control "
            "characters directly; use paragraphs, line breaks, tables, or spacing primitives for layout.");
  const std::string tail =
      " that cannot be encoded with PDF WinAnsiEncoding. Vantrelox.Pdf currently writes standard PDF fonts "
      "for generated text; embedded Unicode fonts are required for this text.";
  // The surrogate pair is named as one character, U+1F600, and shown in UTF-8, while the index
  // counts code units.
  EXPECT_EQ(messageOf(u"x\U0001F600"),
            "Text contains character U+1F600 '\xF0\x9F\x98\x80' at index 1" + tail);
  EXPECT_EQ(messageOf(u"\u011F"), "Text contains character U+011F '\xC4\x9F' at index 0" + tail);
  // C1 controls are named without the character itself.
  EXPECT_EQ(messageOf(u"\u0081"), "Text contains character U+0081 at index 0" + tail);
}

TEST(PdfWinAnsiEncoding, HonoursCancellation) {
  marlune::core::CancellationSource source;
  source.Cancel();
  // The letter itself can be encoded, so the exception can come from the cancelled token alone.
  EXPECT_THROW(PdfWinAnsiEncoding::Encode(u"a", source.Token()), marlune::core::OperationCanceledError);
}
