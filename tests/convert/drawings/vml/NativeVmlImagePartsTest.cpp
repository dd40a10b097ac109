/*
 * Checks how the picture id of a VML shape is traced to an image part of the package, and from
 * there to its bytes. StoryPictures builds a document in memory whose body, header and footer
 * reuse the same ids for different targets, so the name of the part found tells whose
 * relationships gave the answer. The first test looks ids up directly and fixes the order in which
 * parts are searched. The second starts from a shape in the body and fixes which attribute
 * supplies the id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/drawings/vml/NativeVmlImageParts.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_vml_image_parts_test {
namespace {

namespace ox = core::ooxml;

const std::string kNamespaces = " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
                                "\" xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// Targets are relative to the folder of the part that owns the relationships: media/header.png,
// called from word/header1.xml, is word/media/header.png.
std::string Relationships(const std::vector<std::pair<std::string, std::string>>& images) {
  std::string xml = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& [id, target] : images)
    xml += "<Relationship Id=\"" + id + "\" Type=\"" + word::fixture::kRel + "image\" Target=\"" + target +
           "\"/>";
  return xml + "</Relationships>";
}

std::string Png() {
  testsupport::images::PngSpec pixel;
  pixel.Samples = {0x80, 0x80, 0x80};
  const auto png = testsupport::images::Png(pixel);
  // Building the string from a range keeps zero bytes in the image data, where a conversion from a
  // C string would stop at the first one.
  return std::string(png.begin(), png.end());
}

// The argument is a whole v:imagedata element, so each case decides for itself which attributes
// carry the id.
std::string Picture(const std::string& imageData) {
  return "<w:p><w:r><w:pict><v:shape style=\"width:10pt;height:10pt\">" + imageData +
         "</v:shape></w:pict></w:r></w:p>";
}

// Ids are numbered part by part: the body and the header both call a
// picture rId1; rIdX names the styles from the body and a picture from the
// header; only the footer has rIdY.
struct StoryPictures {
  // The nodes handed out by Body and Header are plain handles into this document's trees, so they
  // must not outlive the struct.
  std::unique_ptr<word::WordDocument> document;
  StoryPictures(const std::string& body, const std::string& header) {
    const std::string styles = "<w:styles" + kNamespaces + "/>";
    // Header and footer get relationship parts of their own, which is what lets one id mean
    // different things. In the main document rIdX leads to the styles, a part that is no image, so
    // a lookup has to pass over it.
    document = word::fixture::LoadBytes(word::fixture::Docx(
        "<w:document" + kNamespaces + "><w:body>" + body + "</w:body></w:document>",
        {{"word/media/body.png", Png(), "image", "rId1"},
         {"word/styles.xml", styles, "styles", "rIdX"},
         {"word/header1.xml", "<w:hdr" + kNamespaces + ">" + header + "</w:hdr>", "header", "rIdH"},
         {"word/_rels/header1.xml.rels",
          Relationships({{"rId1", "media/header.png"}, {"rIdX", "media/headerx.png"}}), "", ""},
         {"word/media/header.png", Png(), "", ""},
         {"word/media/headerx.png", Png(), "", ""},
         {"word/footer1.xml", "<w:ftr" + kNamespaces + "><w:p/></w:ftr>", "footer", "rIdF"},
         {"word/_rels/footer1.xml.rels", Relationships({{"rIdY", "media/footer.png"}}), "", ""},
         {"word/media/footer.png", Png(), "", ""}}));
  }
  pugi::xml_node Body() const { return document->BodyRoot(); }
  pugi::xml_node Header() const {
    return document->MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kHeader)->Root();
  }
  // A missing part becomes "none", so one string comparison covers both hits and misses. The
  // element matters only for where it stands: it decides which part is asked first.
  std::string Found(pugi::xml_node element, const char* id) const {
    const ox::Part* part = TryGetNativeVmlImagePart(*document, element, id);
    return part == nullptr ? "none" : part->Name();
  }
};

// From the body, rIdX is the styles in the main document, so the search goes on and ends at the
// header's headerx.png. From the header, rIdY is unknown to both the header and the main document
// and is found in the footer.
TEST(NativeVmlImageParts, TheHoldingPartComesFirstThenTheMainDocumentHeadersAndFooters) {
  const StoryPictures package("<w:p/>", "<w:p/>");
  struct Case {
    const char* name;
    bool inHeader;
    const char* id;
    const char* part;
  } const cases[] = {
      {"the body's own", false, "rId1", "word/media/body.png"},
      // The body has a picture of that id too, but not the header's.
      {"the header's own", true, "rId1", "word/media/header.png"},
      {"past the body's styles to a header", false, "rIdX", "word/media/headerx.png"},
      {"a footer's, from the body", false, "rIdY", "word/media/footer.png"},
      {"a footer's, from a header", true, "rIdY", "word/media/footer.png"},
      {"an id no part has", false, "rIdZ", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(package.Found(c.inHeader ? package.Header() : package.Body(), c.id), c.part);
  }
}

// An r:id that is present settles the matter even when blank: it is not replaced by the plain id
// beside it, so that row finds nothing. Without an r:id the local name is matched in any case, and
// x:ID leads to the footer's picture.
TEST(NativeVmlImageParts, ThePictureIdIsTheRelationshipIdElseAnyAttributeNamedId) {
  struct Case {
    const char* name;
    std::string imageData;
    bool found;
  } const cases[] = {
      {"r:id", "<v:imagedata r:id=\"rId1\"/>", true},
      {"a bare id", "<v:imagedata id=\"rId1\"/>", true},
      {"an id in another case and namespace", "<v:imagedata xmlns:x=\"urn:x\" x:ID=\"rIdY\"/>", true},
      {"a blank r:id wins over an id", "<v:imagedata r:id=\" \" id=\"rId1\"/>", false},
      {"no id", "<v:imagedata/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoryPictures package(Picture(c.imageData), "<w:p/>");
    // The lookup takes the shape, not its v:imagedata child, so the shape is what has to be
    // fetched.
    const pugi::xml_node shape = ox::FirstDescendant(package.Body(), ox::QName{"v:shape"});
    EXPECT_EQ(TryGetNativeVmlImageBytes(*package.document, shape, {}).has_value(), c.found);
  }
}

}  // namespace
}  // namespace native_vml_image_parts_test
}  // namespace marlune::convert
