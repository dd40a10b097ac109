// The running contents a section's configuration marks: a present story's
// slot keeps its distance when it renders nothing; an absent story's slot,
// or a slot without content, is left as it is.
#include <gtest/gtest.h>

#include <memory>

#include "convert/headers/NativeRunningHeaderFooterConfiguration.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "word/WordFixture.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using pdf::PdfRunningContentVariant;

TEST(NativeRunningHeaderFooterConfiguration, OnlyPresentStoriesReserveTheirEmptyDistance) {
  auto document = word::fixture::LoadBody(
      "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr>",
      {{"word/header1.xml", word::fixture::Story("hdr"), "header", "rIdH1"}});
  const word::WordHeaderFooter* story = document->Sections()[0]->ResolveHeader("default");
  ASSERT_NE(story, nullptr);
  pdf::PdfCreateOptions options;
  for (const auto variant : {PdfRunningContentVariant::Default, PdfRunningContentVariant::FirstPage})
    options.SetRunningContent(
        std::make_shared<pdf::PdfRunningContent>(
            [](const pdf::PdfRunningContentContext&) { return std::nullopt; }, 36, 0, false),
        true, variant);
  ReserveNativeEmptyRunningContentDistances(options, true, story, nullptr, story);
  EXPECT_TRUE(options.RunningContent(true, PdfRunningContentVariant::Default)->ReserveEmptyDistance());
  EXPECT_FALSE(options.RunningContent(true, PdfRunningContentVariant::FirstPage)->ReserveEmptyDistance());
  // The even slot holds nothing and stays empty.
  EXPECT_EQ(options.RunningContent(true, PdfRunningContentVariant::EvenPages), nullptr);
  EXPECT_EQ(options.RunningContent(false, PdfRunningContentVariant::Default), nullptr);
}

}  // namespace
}  // namespace marlune::convert
