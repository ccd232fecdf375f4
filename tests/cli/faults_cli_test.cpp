// wirko-cli against hostile surroundings and input: saves that cannot be
// done safely, a full output, arguments that must not be guessed at, and too
// little memory. Nothing may be lost and no failure may end as a success.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "clirun.h"

namespace {

namespace fs = std::filesystem;

class FaultsCli : public CliTest {
 protected:
  static bool IsRoot() { return ::geteuid() == 0; }
  // Whether this process may make a private mount namespace (root in most
  // containers and CI machines, but not everywhere).
  static bool CanMount() { return IsRoot() && std::system("unshare -m true >/dev/null 2>&1") == 0; }
};

const std::string kPoints = "1 5605000.123456 4500000.5\r\n2 12.5 7\r\n";

// Each case puts a real obstacle in the way of `round --in-place --backup`:
// the command must fail with a message naming the file and leave the file
// and its old backup byte for byte as they were.
TEST_F(FaultsCli, InPlaceSavesThatCannotBeDoneChangeNothing) {
  struct Case {
    const char* name;
    bool needsMount;
    std::function<void(const std::string& file)> obstacle;
    const char* runPrefix;  // a shell prefix the command runs under
    const char* reason;
  };
  const Case cases[] = {
      {"backup name taken by a folder", false,
       [](const std::string& f) {
         fs::remove(f + ".bak");
         fs::create_directory(f + ".bak");
       },
       "", "to jest folder"},
      {"file is a pipe", false,
       [](const std::string& f) {
         fs::remove(f);
         ::mkfifo(f.c_str(), 0644);
       },
       "timeout 10 ", "to nie jest zwykły plik"},
      {"folder mounted read-only", true,
       [](const std::string& f) { (void)f; }, "", "tylko do odczytu"},
      // Refused before anything is read, for root too.
      {"file has no write bit", false, [](const std::string& f) { ::chmod(f.c_str(), 0444); }, "",
       "plik jest tylko do odczytu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsMount && !CanMount()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": no mount namespace here\n";
      continue;
    }
    const fs::path folder = dir_ / "data";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string file = (folder / "xy.txt").string();
    std::ofstream(file, std::ios::binary) << kPoints;
    std::ofstream(file + ".bak", std::ios::binary) << "older";
    c.obstacle(file);
    const bool regular = fs::is_regular_file(file);

    std::string command = std::string("'") + WIRKO_CLI + "' round --in-place --backup '" + file + "'";
    if (c.needsMount)
      command = "unshare -m sh -c \"mount --bind -o ro '" + folder.string() + "' '" + folder.string() +
                "' && " + command + "\"";
    const CliRun run = Run("--version >/dev/null; " + std::string(c.runPrefix) + command);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(fs::is_regular_file(file), regular);
    if (regular) {
      EXPECT_EQ(ReadFileBytes(file), kPoints);
    }
    if (fs::is_regular_file(file + ".bak")) {
      EXPECT_EQ(ReadFileBytes(file + ".bak"), "older");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  }
}

TEST_F(FaultsCli, AnotherUsersFileKeepsItsOwnerAndMode) {
  if (!IsRoot()) GTEST_SKIP() << "only root can hand a file to another user";
  const std::string file = File("cudzy.txt", kPoints);
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(Run("round --in-place '" + file + "'").status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(ReadFileBytes(file), kPoints);
}

// Every kind of output, written where no byte fits.
TEST_F(FaultsCli, FullOutputIsAFailure) {
  const std::string file = File("p.txt", kPoints);
  for (const std::string args : {"check xy", "mark with 5", "count 5", "round", "transform --list"}) {
    const bool readsFile = args != "transform --list";
    const CliRun run = Run("--version >/dev/null; { '" + std::string(WIRKO_CLI) + "' " + args +
                           (readsFile ? " '" + file + "'" : "") + " >/dev/full; }");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("standardowe wyjście"), std::string::npos) << args << ": " << run.err;
  }
}

TEST_F(FaultsCli, ArgumentsThatMustNotBeGuessedAt) {
  const std::string file = File("p.txt", kPoints);
  const struct {
    std::string args;
    const char* message;
  } errors[] = {
      {"--decimal-separator ' ' round", "separator dziesiętny"},
      {"--decimal-separator '\t' round", "separator dziesiętny"},
      {"--decimal-separator e round", "separator dziesiętny"},
      {"--decimal-separator \"$(printf '\\340\\200\\256')\" round", "separator dziesiętny"},  // an overlong "."
      // Texts must be UTF-8, and the refusal names the argument.
      {"mark without \"$(printf 'a\\377')\" --delete", "mark: TEKST nie jest poprawnym tekstem UTF-8"},
      {"replace a \"$(printf '\\377')\"", "replace: ZAMIANA nie jest poprawnym tekstem UTF-8"},
      {"mark without 'ж' --delete", "Windows-1250"},
      {"round --column ' 2'", "--column"},
      {"round --column +2", "--column"},
      {"round --decimals 2x", "--decimals"},
      {"transform --list", "--list nie działa z --in-place"},
      {"round extra", "nieoczekiwany argument"},
  };
  for (const auto& e : errors) {
    const CliRun run = Run(e.args + " --in-place '" + file + "'");
    EXPECT_EQ(run.status, 2) << e.args;
    EXPECT_NE(run.err.find(e.message), std::string::npos) << e.args << ": " << run.err;
    EXPECT_EQ(run.out, "") << e.args;
    EXPECT_EQ(ReadFileBytes(file), kPoints) << e.args;
  }
  const CliRun empty = Run("count 5 ''");
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("pusta nazwa pliku"), std::string::npos) << empty.err;
}

// A file name is the system's bytes: a name that is not UTF-8 (Latin-2
// "łódź.txt") is read and saved as any other, and a message shows those of
// its bytes that are no UTF-8 as \xNN. Only texts must be UTF-8.
TEST_F(FaultsCli, FileNamesThatAreNotUtf8) {
  const std::string file = File("\xb3\xf3" "d\xbc.txt", "1 2.25\r\n");
  const CliRun count = Run("count 2 \"$(printf '" + (dir_ / "\\263\\363d\\274.txt").string() + "')\"");
  EXPECT_EQ(count.status, 0) << count.err;
  EXPECT_EQ(count.out, "Tekst wystąpił 2 razy w 1 liniach.\n");
  const CliRun replace = Run("replace 2 3 --in-place --backup '" + file + "'");
  EXPECT_EQ(replace.status, 0) << replace.err;
  EXPECT_EQ(ReadFileBytes(file), "1 3.35\r\n");
  EXPECT_EQ(ReadFileBytes(file + ".bak"), "1 2.25\r\n");
  const CliRun missing = Run("count 2 '" + file + ".x'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(dir_.string() + "/\\xB3\\xF3d\\xBC.txt.x: nie ma takiego pliku ani folderu"),
            std::string::npos)
      << missing.err;

  for (const char* args : {"count \"$(printf 'a\\377')\"", "find-chars --list \"$(printf '1\\377')\""}) {
    const CliRun refused = Run(std::string(args) + " '" + file + "'");
    EXPECT_EQ(refused.status, 2) << args;
    const std::string what = std::string(args).rfind("count", 0) == 0 ? "count: TEKST" : "find-chars: lista znaków";
    EXPECT_EQ(refused.err, "wirko-cli: " + what + " nie jest poprawnym tekstem UTF-8\n") << args;
  }
}

TEST_F(FaultsCli, TooLittleMemoryIsAMessageAndNothingWritten) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on address space does not work with the address sanitizer";
#else
  // Many empty lines cost far more in memory than on disk to a command that
  // holds the whole document; one that reads a line at a time needs little.
  const std::string file = File("lf.txt", std::string(20u << 20, '\n'));
  const std::string limited = "--version >/dev/null; ulimit -v 300000; '" + std::string(WIRKO_CLI) + "' ";
  const CliRun run = Run(limited + "mark duplicates --delete --in-place --backup '" + file + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("pamięci"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fs::file_size(file), 20u << 20);
  EXPECT_FALSE(fs::exists(file + ".bak"));

  const CliRun streamed = Run(limited + "mark empty --delete --in-place --backup '" + file + "'");
  EXPECT_EQ(streamed.status, 0) << streamed.err;
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(fs::file_size(file + ".bak"), 20u << 20);
#endif
}

// A sort on several threads that runs short of memory anywhere (a thread,
// its scratch buffer, the output's) either finishes on fewer threads or says
// so and writes nothing: never a half-written result, never an abort.
TEST_F(FaultsCli, SortsShortOfMemoryFinishOrWriteNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on address space does not work with the address sanitizer";
#else
  std::string text;
  for (unsigned i = 0; i < 600000; ++i) text += std::to_string(i * 7919u % 600011u) + " P" + std::to_string(i % 97) + "\n";
  text.pop_back();
  const std::string file = File("points.txt", text);
  for (const char* args : {"sort", "sort --key 2:id --key 1:number"}) {
    const CliRun full = Run(std::string(args) + " '" + file + "'");
    ASSERT_EQ(full.status, 0) << full.err;
    for (int megabytes = 30; megabytes <= 110; megabytes += 4) {
      const CliRun run = Run("--version >/dev/null; ulimit -v " + std::to_string(megabytes * 1024) +
                             "; '" + std::string(WIRKO_CLI) + "' " + args + " '" + file + "'");
      if (run.status == 0) {
        EXPECT_TRUE(run.out == full.out) << args << " in " << megabytes << " MB";
      } else {
        EXPECT_EQ(run.status, 2) << args << " in " << megabytes << " MB: " << run.err;
        EXPECT_EQ(run.out, "") << args << " in " << megabytes << " MB";
        EXPECT_NE(run.err.find("pamięci"), std::string::npos) << run.err;
      }
    }
  }
#endif
}

}  // namespace
