// Writes as POSIX makes them: the system's message in the -4 text, a file
// size limit that cuts a write short, and what an overwrite keeps.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PdfRaporFixture.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

using marlune::report::PdfRapor;
using marlune::report::RaporHatasi;
using pdfraportest::Contents;
using pdfraportest::FreshDir;
using pdfraportest::KodOf;

TEST(PdfRaporDosyayaYaz, FailuresAreCodeMinusFourAndKeepTheOldFile) {
  const auto dir = FreshDir("fail");
  std::ofstream(dir / "file") << "x";
  const auto underFile = dir / "file" / "rapor.pdf";
  try {
    PdfRapor::DosyayaYaz(underFile, "%PDF-1.7");
    ADD_FAILURE() << "writing under a regular file succeeded";
  } catch (const RaporHatasi& hata) {
    EXPECT_EQ(hata.Kod(), -4);
    EXPECT_EQ(std::string(hata.what()), "PDF yazılamadı (" + underFile.string() +
                                            "): Not a directory (dosya başka bir programda açık olabilir).");
  }

  // A folder standing where the file should go cannot be replaced; it stays.
  const auto folder = dir / "rapor.pdf";
  std::filesystem::create_directories(folder / "inside");
  EXPECT_EQ(KodOf([&] { PdfRapor::DosyayaYaz(folder, "%PDF-1.7"); }), -4);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            2);
}

TEST(PdfRaporDosyayaYaz, AFailedWriteLeavesTheExistingFileWhole) {
  const auto dir = FreshDir("keep");
  const auto target = dir / "rapor.pdf";
  std::ofstream(target) << "old report";
  // A file size limit makes the write itself fail half way, as a full disk would.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const int kod = KodOf([&] { PdfRapor::DosyayaYaz(target, std::string(4096, 'x')); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(kod, -4);
  EXPECT_EQ(Contents(target), "old report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            1);
}

namespace {

// Runs the call in a child that is not root (nobody), so that the system
// enforces permissions even when the tests run as root; the call's status
// code, or 99 when the child could not drop its rights.
int KodAsUnprivilegedUser(const std::function<int()>& call) {
  if (geteuid() != 0) return call();
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    _exit(-call() & 0xff);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? -WEXITSTATUS(status) : 99;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

}  // namespace

// An overwrite gives what writing the file in place gives: the old file's
// mode stays, a link is written through to its target.
TEST(PdfRaporDosyayaYaz, AnOverwriteKeepsTheModeAndWritesThroughLinks) {
  const auto dir = FreshDir("inplace");
  for (const mode_t mode : {0600, 0640, 0755}) {
    const auto target = dir / ("rapor" + std::to_string(mode) + ".pdf");
    std::ofstream(target) << "old";
    chmod(target.c_str(), mode);
    PdfRapor::DosyayaYaz(target, "%PDF-new");
    EXPECT_EQ(Contents(target), "%PDF-new");
    EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
  }

  const auto real = dir / "arsiv" / "gercek.pdf";
  std::filesystem::create_directories(real.parent_path());
  std::ofstream(real) << "old";
  const auto link = dir / "baglanti.pdf";
  std::filesystem::create_symlink("arsiv/gercek.pdf", link);
  PdfRapor::DosyayaYaz(link, "%PDF-through");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Contents(real), "%PDF-through");

  // A dangling link gets its target created, as an open for writing would.
  const auto dangling = dir / "bos-baglanti.pdf";
  std::filesystem::create_symlink("yeni.pdf", dangling);
  PdfRapor::DosyayaYaz(dangling, "%PDF-created");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(Contents(dir / "yeni.pdf"), "%PDF-created");
  // Nothing else is left in the folders: no staging file beside the link.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            7);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A user who may not write the old report is refused, and the report stays;
// the overwrite of one the user may write keeps its owner.
TEST(PdfRaporDosyayaYaz, AReadOnlyReportIsRefusedAndOwnersAreKept) {
  const auto dir = FreshDir("readonly");
  chmod(dir.c_str(), 0777);
  const auto target = dir / "rapor.pdf";
  std::ofstream(target) << "old report";
  chmod(target.c_str(), 0444);
  const int kod =
      KodAsUnprivilegedUser([&] { return KodOf([&] { PdfRapor::DosyayaYaz(target, "%PDF-1.7"); }); });
  EXPECT_EQ(kod, -4);
  EXPECT_EQ(Contents(target), "old report");
  EXPECT_EQ(ModeOf(target), 0444u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            1);

  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  const auto theirs = dir / "onlarin.pdf";
  std::ofstream(theirs) << "old";
  ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  PdfRapor::DosyayaYaz(theirs, "%PDF-1.7");
  struct stat status {};
  stat(theirs.c_str(), &status);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(Contents(theirs), "%PDF-1.7");
}
