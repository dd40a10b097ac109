/*
 * Builds the w:drawing tree of an inline picture in front of a given node. Each Ekle call appends
 * under its parent, so the order of the calls is the order of the elements in the document. The
 * size goes in twice, for the frame in the text and for the picture's shape. The image bytes are
 * not touched here; the tree refers to them by relationship id.
 */
#include "report/resim/CizimElemani.h"

#include <string>

#include "report/resim/ResimAdAlanlari.h"

namespace marlune::report::ResimAlani {
namespace {

// The copy to std::string supplies the terminating NUL that pugixml needs and a string_view may
// lack.
void Ozellik(pugi::xml_node eleman, const char* ad, std::string_view deger) {
  eleman.append_attribute(ad).set_value(std::string(deger).c_str());
}

void Ozellik(pugi::xml_node eleman, const char* ad, std::int64_t deger) {
  eleman.append_attribute(ad).set_value(static_cast<long long>(deger));
}

pugi::xml_node Ekle(pugi::xml_node ust, std::string_view adAlani, std::string_view ad) {
  return core::xml::AppendElement(ust, adAlani, ad);
}

// Serves both wp:extent and a:ext, so the frame and the shape inside it cannot differ in size.
void Boyutlar(pugi::xml_node eleman, const Boyut& boyut) {
  Ozellik(eleman, "cx", boyut.Cx);
  Ozellik(eleman, "cy", boyut.Cy);
}

}  // namespace

pugi::xml_node CizimElemaniEkle(pugi::xml_node oncesine, const Boyut& boyut, std::string_view iliskiKimligi,
                                std::int32_t kimlik, std::string_view uzanti) {
  const std::string id = std::to_string(kimlik);
  // The reference node stays in place; removing it is left to the caller.
  const pugi::xml_node cizim = core::xml::InsertElementBefore(oncesine, kWordAdAlani, "drawing");

  // The WordprocessingML schema fixes the sequence of children here: extent, effectExtent, docPr,
  // cNvGraphicFramePr, graphic. Moving one of these steps makes the document invalid.
  const pugi::xml_node satirIci = Ekle(cizim, kCizimAdAlani, "inline");
  for (const char* mesafe : {"distT", "distB", "distL", "distR"}) Ozellik(satirIci, mesafe, "0");
  Boyutlar(Ekle(satirIci, kCizimAdAlani, "extent"), boyut);
  const pugi::xml_node efekt = Ekle(satirIci, kCizimAdAlani, "effectExtent");
  for (const char* kenar : {"l", "t", "r", "b"}) Ozellik(efekt, kenar, "0");
  const pugi::xml_node belge = Ekle(satirIci, kCizimAdAlani, "docPr");
  // With kimlik 30002 and uzanti "png" the names become "Resim 30002" here and "resim30002.png" in
  // cNvPr below.
  Ozellik(belge, "id", id);
  Ozellik(belge, "name", "Resim " + id);
  Ozellik(Ekle(Ekle(satirIci, kCizimAdAlani, "cNvGraphicFramePr"), kDrawingMlAdAlani, "graphicFrameLocks"),
          "noChangeAspect", "1");

  const pugi::xml_node veri =
      Ekle(Ekle(satirIci, kDrawingMlAdAlani, "graphic"), kDrawingMlAdAlani, "graphicData");
  // The uri tells the reader what kind of graphic follows and has to match the namespace of the
  // pic element.
  Ozellik(veri, "uri", kResimAdAlani);
  const pugi::xml_node resim = Ekle(veri, kResimAdAlani, "pic");

  const pugi::xml_node adlar = Ekle(resim, kResimAdAlani, "nvPicPr");
  const pugi::xml_node cNvPr = Ekle(adlar, kResimAdAlani, "cNvPr");
  Ozellik(cNvPr, "id", "0");
  Ozellik(cNvPr, "name", "resim" + id + "." + std::string(uzanti));
  Ekle(adlar, kResimAdAlani, "cNvPicPr");

  const pugi::xml_node dolgu = Ekle(resim, kResimAdAlani, "blipFill");
  // embed is an attribute in the relationships namespace, so it needs SetAttribute; Ozellik writes
  // names without a namespace.
  core::xml::SetAttribute(Ekle(dolgu, kDrawingMlAdAlani, "blip"), kIliskiAdAlani, "embed", iliskiKimligi);
  // An empty fillRect stretches the image over the whole shape.
  Ekle(Ekle(dolgu, kDrawingMlAdAlani, "stretch"), kDrawingMlAdAlani, "fillRect");

  const pugi::xml_node sekil = Ekle(resim, kResimAdAlani, "spPr");
  const pugi::xml_node donusum = Ekle(sekil, kDrawingMlAdAlani, "xfrm");
  const pugi::xml_node konum = Ekle(donusum, kDrawingMlAdAlani, "off");
  Ozellik(konum, "x", "0");
  Ozellik(konum, "y", "0");
  Boyutlar(Ekle(donusum, kDrawingMlAdAlani, "ext"), boyut);
  const pugi::xml_node geometri = Ekle(sekil, kDrawingMlAdAlani, "prstGeom");
  Ozellik(geometri, "prst", "rect");
  Ekle(geometri, kDrawingMlAdAlani, "avLst");
  return cizim;
}

}  // namespace marlune::report::ResimAlani
