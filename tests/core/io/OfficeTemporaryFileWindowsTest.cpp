// Owner-only files as Windows makes them: a protected DACL for the owner,
// Local System and the Administrators, given when the file is created.
#include <windows.h>
// After windows.h, which they build on.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <string>

#include "../OfficeTemporaryFileFixture.h"
#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::core {
namespace {

namespace fs = std::filesystem;

struct Dacl {
  bool isProtected = false;
  std::wstring text;  // the DACL in the descriptor language
};

Dacl ReadDacl(const fs::path& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  Dacl result;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  result.isProtected = (control & SE_DACL_PROTECTED) != 0;
  wchar_t* text = nullptr;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                           DACL_SECURITY_INFORMATION, &text, nullptr)) {
    result.text = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return result;
}

TEST_F(OfficeTemporaryFileTest, FilesGetAProtectedOwnerOnlyDacl) {
  const fs::path path = folder_ / "staged.bin";
  {
    auto file = OfficeTemporaryFile::CreateAtPath(path, 4'096);
    file->Write(std::vector<std::uint8_t>{1, 2, 3});
  }
  // Only the owner, Local System and the Administrators are admitted. (A
  // system may write the owner-rights entry as the owner's own SID.)
  const Dacl dacl = ReadDacl(path);
  for (const wchar_t* everyone : {L";WD)", L";BU)", L";AU)", L";IU)"}) {
    EXPECT_EQ(dacl.text.find(everyone), std::wstring::npos);
  }
  EXPECT_NE(dacl.text.find(L"(A;;FA;;;SY)"), std::wstring::npos);

  // The inherited permissions replace the protected list.
  OfficeTemporaryFile::ApplyDefaultCreationPermissions(path);
  EXPECT_FALSE(ReadDacl(path).isProtected);
  // Nothing to do for a file that inherits already, nor for the Unix mode.
  EXPECT_NO_THROW(OfficeTemporaryFile::ApplyDefaultCreationPermissions(path));
  EXPECT_NO_THROW(OfficeTemporaryFile::ApplyOwnerOnlyUnixPermissions(path));
}

TEST_F(OfficeTemporaryFileTest, DeleteOnCloseKeepsTheNameUntilTheFileCloses) {
  auto created = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  EXPECT_TRUE(fs::exists(created.Path));
  created.File.reset();
  EXPECT_FALSE(fs::exists(created.Path));
}

TEST_F(OfficeTemporaryFileTest, RefusesAnExistingFileWithTheSystemCode) {
  const fs::path existing = folder_ / "existing.pdf";
  std::ofstream(existing) << "keep me";
  try {
    OfficeTemporaryFile::CreateAtPath(existing, 4'096);
    ADD_FAILURE() << "created over an existing name";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), ERROR_FILE_EXISTS);
    EXPECT_EQ(std::string(error.what()), "Unable to create owner-only Windows staging file (OS error 80).");
  }
  EXPECT_EQ(ReadText(existing), "keep me");
}

// A staged file takes over the DACL of the file it replaces, protection
// included; a source that is gone leaves the folder's permissions.
TEST_F(OfficeTemporaryFileTest, CopyWindowsPermissionsKeepsTheSourcesDacl) {
  const fs::path ownerOnly = folder_ / "owner-only.pdf";
  OfficeTemporaryFile::CreateAtPath(ownerOnly, 4'096).reset();
  if (!ReadDacl(ownerOnly).isProtected)
    GTEST_SKIP() << "this file system keeps no protected DACL (as under Wine)";
  const fs::path ordinary = folder_ / "ordinary.pdf";
  std::ofstream(ordinary) << "x";
  ASSERT_FALSE(ReadDacl(ordinary).isProtected);

  OfficeTemporaryFile::CopyWindowsPermissions(ownerOnly, ordinary);
  const Dacl copied = ReadDacl(ordinary);
  EXPECT_TRUE(copied.isProtected);
  EXPECT_EQ(copied.text, ReadDacl(ownerOnly).text);
  const platform::DaclReading reading = OfficeTemporaryFile::ReadWindowsDacl(ordinary);
  EXPECT_EQ(reading.Code, 0);
  EXPECT_TRUE(reading.IsProtected);
  EXPECT_NE(reading.Dacl, nullptr);

  OfficeTemporaryFile::CopyWindowsPermissions(folder_ / "missing.pdf", ordinary);
  EXPECT_FALSE(ReadDacl(ordinary).isProtected);
}

TEST_F(OfficeTemporaryFileTest, ToExtendedPathPrefixesLocalAndNetworkPaths) {
  EXPECT_EQ(OfficeTemporaryFile::ToExtendedPath(L"\\\\server\\share\\a.pdf").wstring(),
            L"\\\\?\\UNC\\server\\share\\a.pdf");
  EXPECT_EQ(OfficeTemporaryFile::ToExtendedPath(L"C:\\x\\a.pdf").wstring(), L"\\\\?\\C:\\x\\a.pdf");
  EXPECT_EQ(OfficeTemporaryFile::ToExtendedPath(L"\\\\?\\C:\\x").wstring(), L"\\\\?\\C:\\x");
}

}  // namespace
}  // namespace marlune::core
