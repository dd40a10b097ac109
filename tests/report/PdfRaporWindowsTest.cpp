// Overwrites as Windows makes them: a read-only report is refused and kept,
// and a replaced report keeps its DACL.
#include <windows.h>
// After windows.h, which they build on.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PdfRaporFixture.h"
#include "core/io/OfficeTemporaryFile.h"
#include "report/PdfRapor.h"

using marlune::report::PdfRapor;
using pdfraportest::Contents;
using pdfraportest::FreshDir;
using pdfraportest::KodOf;

namespace {

// The DACL in the descriptor language, and whether it is protected.
std::pair<std::wstring, bool> DaclOf(const std::filesystem::path& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return {L"unreadable", false};
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  std::wstring text;
  wchar_t* converted = nullptr;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                           DACL_SECURITY_INFORMATION, &converted, nullptr)) {
    text = converted;
    LocalFree(converted);
  }
  LocalFree(descriptor);
  return {text, (control & SE_DACL_PROTECTED) != 0};
}

}  // namespace

TEST(PdfRaporDosyayaYaz, AReadOnlyReportIsRefusedAndKept) {
  const auto dir = FreshDir("readonly");
  const auto target = dir / "rapor.pdf";
  std::ofstream(target) << "old report";
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  // Wine run by root lets anyone open a read-only file for writing; there
  // the refusal cannot be seen.
  const HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this file system lets a read-only file be opened for writing";
  }
  EXPECT_EQ(KodOf([&] { PdfRapor::DosyayaYaz(target, "%PDF-1.7"); }), -4);
  EXPECT_EQ(Contents(target), "old report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            1);
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(PdfRaporDosyayaYaz, AReplacedReportKeepsItsDacl) {
  const auto dir = FreshDir("dacl");
  const auto target = dir / "rapor.pdf";
  // An owner-only file stands for a report whose permissions were narrowed.
  marlune::core::OfficeTemporaryFile::CreateAtPath(target, 4'096).reset();
  const auto before = DaclOf(target);
  if (!before.second) GTEST_SKIP() << "this file system keeps no protected DACL (as under Wine)";
  PdfRapor::DosyayaYaz(target, "%PDF-1.7");
  EXPECT_EQ(Contents(target), "%PDF-1.7");
  EXPECT_EQ(DaclOf(target), before);

  // A new report gets what the folder passes on.
  const auto fresh = dir / "yeni.pdf";
  PdfRapor::DosyayaYaz(fresh, "%PDF-1.7");
  EXPECT_FALSE(DaclOf(fresh).second);
}
