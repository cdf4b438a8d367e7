// Saving a file atomically: exact bytes, replacing, keeping permissions, and
// failures that must leave the folder and any old file as they were.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/atomic_file.h"
#ifndef _WIN32
#include "files/input_file.h"
#include "files/temporary_file.h"
#include "files/unique_fd.h"
#endif
#include "tests/support/file_io.h"
#include "tests/support/folder_names.h"
#ifndef _WIN32
#include "tests/support/long_path.h"
#include "tests/support/open_stream_names.h"
#endif
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::pathFromUtf8;
using testing::readFile;
using testing::utf8Path;
using testing::writeFile;

// The folder's names as a set, for the set operations below.
std::set<std::string> namesIn(const fs::path& folder)
{
    const std::vector<std::string> names = testing::namesIn(folder);
    return {names.begin(), names.end()};
}

fs::perms modeOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Others may pass through, so an unprivileged child reaches `dir_`.
        fs::permissions(base_.path(), fs::perms(0755));
        fs::create_directory(dir_);
        fs::permissions(dir_, fs::perms(0755));
    }

    testing::TempFolder base_;
    fs::path dir_ = base_ / "work";
};

TEST_F(AtomicFileTest, WritesExactlyTheBytes)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text with CR LF", "line 1\r\nline 2\r\n"},
        {"zero byte inside", std::string("a\0b", 3)},
        {"Windows-1251", "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5\r\n"},
        {"large", std::string(1 << 20, 'x') + "end"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / ("file" + std::to_string(n++) + ".txt");
        const auto error = writeFileAtomically(utf8Path(path), c.bytes);
        ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
        EXPECT_EQ(readFile(path), c.bytes);
        EXPECT_EQ(fs::file_size(path), c.bytes.size());
    }
    EXPECT_EQ(namesIn(dir_).size(), static_cast<std::size_t>(n)) << "no temporary file is left";
}

// A name in other alphabets than the system's code page holds (Cyrillic and
// Greek together fit none) is written and replaced under exactly that name.
TEST_F(AtomicFileTest, WritesNamesInAnyAlphabet)
{
    const fs::path path = dir_ / pathFromUtf8("Конфиг Ω.txt");
    for (const char* bytes : {"first\r\n", "second\r\n"}) {
        SCOPED_TRACE(bytes);
        const auto error = writeFileAtomically(utf8Path(path), bytes);
        ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_EQ(namesIn(dir_), std::set<std::string>{"Конфиг Ω.txt"});
    }
}

// The content comes in pieces; each reaches the file in order, and the check
// sees the written file from its start.
TEST_F(AtomicFileTest, StreamsThePiecesAndShowsTheWrittenFileToTheCheck)
{
    const fs::path path = dir_ / "streamed.txt";
    writeFile(path, "old contents");
    std::string seen;
    const auto error = writeFileAtomically(
        utf8Path(path),
        [](const ContentSink& write) -> std::optional<FileError> {
            for (const char* piece : {"first ", "", "second ", "third"})
                if (!write(piece))
                    return FileError{FileAction::Write, "", Problem::Unspecified, EIO};
            return std::nullopt;
        },
        [&seen](std::FILE* written) -> std::optional<FileError> {
            char buffer[64];
            seen.assign(buffer, std::fread(buffer, 1, sizeof buffer, written));
            return std::nullopt;
        });
    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
    EXPECT_EQ(seen, "first second third");
    EXPECT_EQ(readFile(path), "first second third");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"streamed.txt"});
}

// A refusal from the producer or the check comes back as it is, and the old
// file and the folder stay as they were.
TEST_F(AtomicFileTest, ARefusalWritesNothing)
{
    const fs::path path = dir_ / "kept.txt";
    writeFile(path, "old contents");
    const ContentProducer halfThenRefuse = [](const ContentSink& write) -> std::optional<FileError> {
        write("half of it");
        return FileError{FileAction::NotWritten, "kept.txt", Problem::SettingsDoNotFill};
    };
    const ContentProducer whole = [](const ContentSink& write) -> std::optional<FileError> {
        write("new contents");
        return std::nullopt;
    };
    const WrittenFileCheck refuse = [](std::FILE*) -> std::optional<FileError> {
        return FileError{FileAction::Verify,
                         {},
                         Problem::WrittenDiffers,
                         0,
                         {},
                         0,
                         {.address = 0x4210, .given = 0x00, .expected = 0x14}};
    };
    struct Case {
        const char* name;
        ContentProducer produce;
        WrittenFileCheck check;
        std::string message;
    };
    const Case cases[] = {
        {"producer", halfThenRefuse, {}, "not written 'kept.txt': the settings do not fill the EEPROM"},
        {"check", whole, refuse,
         "cannot verify '" + utf8Path(path) +
             "': the written file differs from the intended one: address 4210h holds "
             "00h, expected 14h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = writeFileAtomically(utf8Path(path), c.produce, c.check);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(tool::englishText(*error), c.message);
        EXPECT_EQ(readFile(path), "old contents");
        EXPECT_EQ(namesIn(dir_), std::set<std::string>{"kept.txt"});
    }
}

TEST_F(AtomicFileTest, ReplacingALongerFileLeavesNoOldTail)
{
    const fs::path path = dir_ / "Config_EEPROM_Velmora.txt";
    writeFile(path, std::string(5000, 'O') + "OLD END\r\n");
    ASSERT_FALSE(writeFileAtomically(utf8Path(path), "new\r\n").has_value());
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"Config_EEPROM_Velmora.txt"});
}

TEST_F(AtomicFileTest, MissingFolderIsReportedAndNothingIsCreated)
{
    const fs::path path = dir_ / "missing" / "out.txt";
    const auto error = writeFileAtomically(utf8Path(path), "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->action, FileAction::Create);
    EXPECT_EQ(error->path, utf8Path(path));
    EXPECT_EQ(error->systemError, ENOENT);
    EXPECT_EQ(error->systemText, "No such file or directory");
    EXPECT_EQ(tool::englishText(*error), "cannot create '" + utf8Path(path) + "': No such file or directory");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_TRUE(namesIn(dir_).empty());
}

// Refused on the permission bits (on Windows the read-only mark), so that
// root, whom they do not stop, is refused too.
TEST_F(AtomicFileTest, ReadOnlyFileIsNotReplaced)
{
    fs::permissions(dir_, fs::perms(0777)); // the folder would allow a rename over it
    const fs::path path = dir_ / "protected.txt";
    writeFile(path, "old contents");
    fs::permissions(path, fs::perms(0444));

    const auto asRoot = writeFileAtomically(utf8Path(path), "new contents");
    ASSERT_TRUE(asRoot.has_value());
    EXPECT_EQ(tool::englishText(*asRoot), "cannot write '" + utf8Path(path) + "': the file is read-only");
    EXPECT_EQ(asRoot->problem, Problem::ReadOnlyFile);

    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"protected.txt"});
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(modeOf(path), fs::perms(0444));
}

TEST_F(AtomicFileTest, FoldersPipesAndDevicesAreNotReplaced)
{
    const fs::path folder = dir_ / "folder";
    fs::create_directory(folder);

    struct Case {
        fs::path path;
        const char* reason;
    };
    std::vector<Case> cases = {{folder, "it is a folder"}};
#ifndef _WIN32
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    cases.push_back({pipe, "not a regular file"});
#endif
    const std::set<std::string> before = namesIn(dir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8Path(c.path));
        const fs::file_type type = fs::symlink_status(c.path).type();
        const auto error = writeFileAtomically(utf8Path(c.path), "data");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(tool::englishText(*error), "cannot write '" + utf8Path(c.path) + "': " + c.reason);
        EXPECT_EQ(fs::symlink_status(c.path).type(), type);
    }
    EXPECT_EQ(namesIn(dir_), before);
}

// A new file under one name would leave the old contents under the others.
TEST_F(AtomicFileTest, AFileWithOtherNamesIsNotReplaced)
{
    const fs::path path = dir_ / "settings.txt";
    writeFile(path, "old");
    fs::create_hard_link(path, dir_ / "backup.txt");

    const auto error = writeFileAtomically(utf8Path(path), "new");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(tool::englishText(*error),
              "cannot write '" + utf8Path(path) +
                  "': the file has 2 names (hard links); a new file under this name would part it "
                  "from the others, which would keep the old contents");
    EXPECT_EQ(error->problem, Problem::HardLinks);
    EXPECT_EQ(error->details.count, 2);
    EXPECT_TRUE(fs::equivalent(path, dir_ / "backup.txt"));
#ifndef _WIN32
    // On Windows the C runtime behind std::filesystem counts one name for every file.
    EXPECT_EQ(fs::hard_link_count(path), 2u);
#endif
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"backup.txt", "settings.txt"}));
}

// Everything was checked on the file that was there when the write began;
// a file that took its name meanwhile is left alone.
TEST_F(AtomicFileTest, AFileThatTookTheNameMeanwhileIsNotReplaced)
{
    const fs::path path = dir_ / "out.txt";
    writeFile(path, "old");
    const auto error = writeFileAtomically(utf8Path(path), [this, &path](const ContentSink& write) {
        writeFile(dir_ / "other.txt", "someone else's");
        fs::rename(dir_ / "other.txt", path);
        write("new");
        return std::optional<FileError>();
    });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(tool::englishText(*error),
              "cannot replace '" + utf8Path(path) + "': the file was replaced by another one while this was written");
    EXPECT_EQ(error->problem, Problem::TargetChanged);
    EXPECT_EQ(readFile(path), "someone else's");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"out.txt"});
}

// A new file's name taken by another program while the content was made:
// its file stays, and the message says what happened rather than the
// system's bare "File exists".
TEST_F(AtomicFileTest, ANewNameTakenMeanwhileIsLeftToTheOtherProgram)
{
    const fs::path path = dir_ / "new.hex";
    const auto error = writeFileAtomically(utf8Path(path), [&path](const ContentSink& write) {
        writeFile(path, "someone else's");
        write("new");
        return std::optional<FileError>();
    });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(tool::englishText(*error), "cannot create '" + utf8Path(path) +
                                             "': another program created a file of this name while this one was being "
                                             "written; nothing was written");
    EXPECT_EQ(error->action, FileAction::Create);
    EXPECT_EQ(error->problem, Problem::CreatedMeanwhile);
    EXPECT_EQ(error->systemError, EEXIST);
    EXPECT_EQ(readFile(path), "someone else's");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"new.hex"});
}

#ifndef _WIN32
// What only POSIX systems have: other users (a child process that gives up
// root), permission bits beyond read-only, owners, ACLs and extended
// attributes, file size limits, signals, named pipes, symbolic links, this
// program's streams by name, and unnamed temporary files (O_TMPFILE).

// In a forked child: give up root, since permission bits do not stop root.
// Leaves an ordinary user as it is.
void dropRootRights()
{
    if (::geteuid() != 0)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::fprintf(stderr, "cannot drop root rights\n");
        std::_Exit(3);
    }
}

// In a forked child: tries the write and reports its error on stderr; the
// exit code is 0 only when the write failed.
[[noreturn]] void attemptFailingWrite(const fs::path& path, const std::string& bytes)
{
    const auto error = writeFileAtomically(utf8Path(path), bytes);
    if (!error) {
        std::fprintf(stderr, "the write succeeded\n");
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", tool::englishText(*error).c_str());
    std::_Exit(0);
}

// In a child process, so that its peak memory is its own: 32 MiB streamed in
// 64 KiB pieces leave the peak where it was, give or take a few buffers.
TEST_F(AtomicFileTest, MemoryDoesNotGrowWithTheContent)
{
    const fs::path path = dir_ / "big.txt";
    auto streamBigFile = [&path] {
        const std::string piece(64 * 1024, 'x');
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const auto error = writeFileAtomically(utf8Path(path), [&piece](const ContentSink& write) {
            for (int i = 0; i < 512; ++i)
                if (!write(piece))
                    break;
            return std::optional<FileError>();
        });
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long grownKiB = after.ru_maxrss - before.ru_maxrss;
        std::fprintf(stderr, "peak grew by %ld KiB\n", grownKiB);
        std::_Exit(!error && grownKiB < 4096 ? 0 : 1);
    };
    EXPECT_EXIT(streamBigFile(), ::testing::ExitedWithCode(0), "peak grew by");
    EXPECT_EQ(fs::file_size(path), 32u * 1024 * 1024);
}

TEST_F(AtomicFileTest, KeepsTheExistingFilesPermissions)
{
    for (unsigned mode : {0600u, 0640u, 0604u, 0664u, 0755u}) {
        SCOPED_TRACE(mode);
        const fs::path path = dir_ / ("kept" + std::to_string(mode));
        writeFile(path, "old");
        fs::permissions(path, fs::perms(mode));
        ASSERT_FALSE(writeFileAtomically(utf8Path(path), "new").has_value());
        EXPECT_EQ(modeOf(path), fs::perms(mode));
        EXPECT_EQ(readFile(path), "new");
    }
}

TEST_F(AtomicFileTest, UnwritableFolderIsRefused)
{
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    const fs::path existing = locked / "old.txt";
    writeFile(existing, "old contents");
    fs::permissions(existing, fs::perms(0666)); // the file itself could be written
    fs::permissions(locked, fs::perms(0555));

    EXPECT_EXIT((dropRootRights(), attemptFailingWrite(locked / "new.txt", "data")), ::testing::ExitedWithCode(0),
                "cannot create '[^']*/locked/new\\.txt': Permission denied");
    EXPECT_EXIT((dropRootRights(), attemptFailingWrite(existing, "new contents")), ::testing::ExitedWithCode(0),
                "cannot replace '[^']*/locked/old\\.txt': cannot create a file in its folder '[^']*/locked': "
                "Permission denied");

    EXPECT_EQ(namesIn(locked), std::set<std::string>{"old.txt"});
    EXPECT_EQ(readFile(existing), "old contents");
}

// And an ordinary user, whom the folder would let rename a file over it.
TEST_F(AtomicFileTest, ReadOnlyFileIsNotReplacedForAnOrdinaryUser)
{
    fs::permissions(dir_, fs::perms(0777));
    const fs::path path = dir_ / "protected.txt";
    writeFile(path, "old contents");
    fs::permissions(path, fs::perms(0444));

    EXPECT_EXIT((dropRootRights(), attemptFailingWrite(path, "new contents")), ::testing::ExitedWithCode(0),
                "cannot write '[^']*/protected\\.txt': the file is read-only");

    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"protected.txt"});
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(modeOf(path), fs::perms(0444));
}

// A file that the caller may not write to is not replaced: the folder would
// let a new file take its name, but that is not the caller's to do. Tried by
// a child process that gives root up; `name` is the file's name as a
// regular expression.
void expectNotWritableFileKept(const fs::path& path, const std::string& name)
{
    const fs::perms mode = modeOf(path);
    EXPECT_EXIT((dropRootRights(), attemptFailingWrite(path, "new contents")), ::testing::ExitedWithCode(0),
                "cannot write '[^']*/" + name + "': Permission denied");
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(modeOf(path), mode);
}

// Someone else's file (root's, and the child is not root).
TEST_F(AtomicFileTest, AFileTheCallerMayNotWriteIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to make a file of another user";
    fs::permissions(dir_, fs::perms(0777));
    const fs::path path = dir_ / "theirs.txt";
    writeFile(path, "old contents");
    fs::permissions(path, fs::perms(0644));
    expectNotWritableFileKept(path, "theirs\\.txt");
}

// The caller's own file, which its owner bits keep from writing though its
// group's allow it.
TEST_F(AtomicFileTest, AnOwnFileItsOwnerMayNotWriteIsNotReplaced)
{
    fs::permissions(dir_, fs::perms(0777));
    const fs::path path = dir_ / "own.txt";
    writeFile(path, "old contents");
    fs::permissions(path, fs::perms(0464));
    if (::geteuid() == 0) { // the user the child becomes
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    expectNotWritableFileKept(path, "own\\.txt");
}

// A full disk, imitated with a file size limit: the write stops halfway.
TEST_F(AtomicFileTest, WriteFailureLeavesTheOldFileAndNoTemporary)
{
    const fs::path path = dir_ / "out.txt";
    writeFile(path, "old contents");

    auto writeTooMuch = [&path] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            std::_Exit(4);
        attemptFailingWrite(path, std::string(64 * 1024, 'x'));
    };
    EXPECT_EXIT(writeTooMuch(), ::testing::ExitedWithCode(0), "cannot write '[^']*/out\\.txt': File too large");

    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"out.txt"});
    EXPECT_EQ(readFile(path), "old contents");
}

// Paths that lead to one of the program's open files, not to a file to
// replace: the file behind them (here a log the output is appended to)
// stays as it was. The names in /dev are tried where they lead to the
// descriptors: elsewhere they are files, and writing one would replace it.
TEST_F(AtomicFileTest, OpenStreamsAreNotReplaced)
{
    const fs::path log = dir_ / "log.txt";
    writeFile(log, "earlier lines\n");
    const int logFd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(logFd, 0);
    const fs::path linkToStdout = dir_ / "out.txt";
    fs::create_symlink("/dev/stdout", linkToStdout);
    const std::string fd = std::to_string(logFd);

    std::vector<std::string> paths{"/proc/self/fd/" + fd, "/proc/" + std::to_string(::getpid()) + "/fd/" + fd,
                                   "/proc/thread-self/fd/" + fd};
    std::string notDescriptors;
    for (const std::string& name : {std::string("/dev/stdout"), std::string("/dev/stderr"), "/dev/fd/" + fd}) {
        if (testing::leadsToOwnDescriptor(name))
            paths.push_back(name);
        else
            notDescriptors += " " + name;
    }
    if (testing::leadsToOwnDescriptor("/dev/stdout"))
        paths.push_back(utf8Path(linkToStdout));

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto error = writeFileAtomically(path, "data");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(tool::englishText(*error), "cannot write '" + path +
                                                 "': it names one of this program's open streams (standard output, "
                                                 "standard error or another descriptor), not a file to replace");
        EXPECT_EQ(error->problem, Problem::OpenStream);
    }
    ::close(logFd);
    EXPECT_EQ(readFile(log), "earlier lines\n");
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"log.txt", "out.txt"}));
    if (!notDescriptors.empty())
        GTEST_SKIP() << "not tried, since on this machine they do not lead into /proc/self/fd:" << notDescriptors;
}

// Links are followed as the kernel's protected-symlinks rule allows: in a
// sticky folder anyone may write to, only the caller's own links and those
// of the folder's owner. Links to nothing or round in a loop are refused.
class AtomicFileLinkTest : public AtomicFileTest {
protected:
    struct Case {
        const char* name;
        fs::path path;
        std::string reason; // empty: the victim is replaced
    };

    fs::path folder(const std::string& name, unsigned mode, uid_t owner)
    {
        const fs::path made = dir_ / name;
        fs::create_directory(made);
        EXPECT_EQ(::chown(made.c_str(), owner, groupOf(owner)), 0);
        fs::permissions(made, fs::perms(mode));
        return made;
    }

    static fs::path link(const fs::path& at, const fs::path& to, uid_t owner)
    {
        fs::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), owner, groupOf(owner)), 0);
        return at;
    }

    // The caller's own group for the caller; else the user's number (65534,
    // nobody and nogroup).
    static gid_t groupOf(uid_t owner) { return owner == ::geteuid() ? ::getegid() : owner; }

    static std::string foreignLink(const fs::path& link)
    {
        return "the symbolic link '" + utf8Path(link) +
               "' belongs to another user in a folder anyone may write to; it is not followed";
    }

    // Writes through each case's path; the link itself is never replaced.
    void expectWrites(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            writeFile(victim_, "victim's contents");
            const std::set<std::string> before = namesIn(dir_);
            const auto error = writeFileAtomically(utf8Path(c.path), "data");
            if (c.reason.empty()) {
                ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
                EXPECT_EQ(readFile(victim_), "data");
            } else {
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(tool::englishText(*error), "cannot write '" + utf8Path(c.path) + "': " + c.reason);
                // The window names the link in its own words.
                EXPECT_NE(c.reason.find("'" + error->otherPath + "'"), std::string::npos) << error->otherPath;
                EXPECT_EQ(readFile(victim_), "victim's contents");
            }
            EXPECT_TRUE(fs::is_symlink(c.path)) << "the link itself is never replaced";
            EXPECT_EQ(namesIn(dir_), before);
        }
    }

    const uid_t me_ = ::geteuid();
    const fs::path victim_ = dir_ / "victim.txt";
};

// The caller's own links, and links that lead nowhere.
TEST_F(AtomicFileLinkTest, FollowsOwnLinksAndRefusesBrokenOnes)
{
    const fs::path shared = folder("shared", 01777, me_);
    const fs::path subfolder = folder("sub", 0755, me_);
    const std::vector<Case> cases = {
        {"own link in a shared folder", link(shared / "mine", victim_, me_), ""},
        {"relative link through a link", link(subfolder / "rel", "../shared/mine", me_), ""},
        {"dangling link", link(dir_ / "dangling", dir_ / "missing.txt", me_),
         "the symbolic link '" + utf8Path(dir_ / "dangling") + "' points to '" + utf8Path(dir_ / "missing.txt") +
             "', which does not exist"},
        {"link into a missing folder", link(dir_ / "nowhere", dir_ / "no" / "file.txt", me_),
         "the symbolic link '" + utf8Path(dir_ / "nowhere") + "' points to '" + utf8Path(dir_ / "no" / "file.txt") +
             "', which does not exist"},
        {"loop", link(dir_ / "loop-a", dir_ / "loop-b", me_),
         "the symbolic links from it go round in a loop (at '" + utf8Path(dir_ / "loop-a") + "')"},
    };
    link(dir_ / "loop-b", dir_ / "loop-a", me_);
    expectWrites(cases);
}

// Links of another user: followed where that user owns the shared folder or
// the folder is not shared; refused in a shared folder, even at the end of
// the caller's own link.
TEST_F(AtomicFileLinkTest, FollowsAnotherUsersLinksOnlyWhereTheyAreSafe)
{
    if (me_ != 0)
        GTEST_SKIP() << "needs root, to give links and folders to another user";
    const fs::path shared = folder("shared", 01777, 0);
    const fs::path theirsShared = folder("theirs-shared", 01777, 65534);
    const fs::path open = folder("open", 0777, 0);
    const std::vector<Case> cases = {
        {"link of the shared folder's owner", link(theirsShared / "owners", victim_, 65534), ""},
        {"other user's link in a folder that is not sticky", link(open / "theirs", victim_, 65534), ""},
        {"other user's link in a shared folder", link(shared / "theirs", victim_, 65534),
         foreignLink(shared / "theirs")},
        {"an own link to another user's link", link(dir_ / "hop", shared / "theirs", 0),
         foreignLink(shared / "theirs")},
    };
    expectWrites(cases);
}

// The bytes of an access control list as the system.posix_acl_access
// attribute holds them: the owner, one more user, the group, the mask and
// others.
std::string accessListFor(uid_t otherUser)
{
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, otherUser}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

// A file capability (CAP_NET_BIND_SERVICE permitted), as setcap stores it.
std::string capabilityBits()
{
    const std::uint32_t words[] = {0x02000000, 1u << 10, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

std::optional<std::string> attributeOf(const fs::path& path, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// Gives `path` the extended attribute `name` (an ACL among them). False
// where the file system keeps no such attribute (tmpfs keeps user.* ones
// only since Linux 6.6); any other refusal fails the test.
bool giveAttribute(const fs::path& path, const char* name, const std::string& value)
{
    if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0)
        return true;
    const int error = errno;
    EXPECT_TRUE(error == ENOTSUP || error == EOPNOTSUPP) << name << ": " << std::strerror(error);
    return false;
}

// A file the write replaces, with what it should keep.
struct KeptFile {
    const char* name;
    uid_t owner;
    gid_t group;
    unsigned mode;
    std::vector<std::pair<const char*, std::string>> attributes;
};

// Replaces each file: a new file takes the name, with the old one's owner,
// group, mode and attributes. Returns the cases not tried, since the file
// system keeps no such attribute.
std::string expectKept(const fs::path& folder, const std::vector<KeptFile>& cases)
{
    std::string notTried;
    int n = 0;
    for (const KeptFile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / ("kept" + std::to_string(n++));
        writeFile(path, "old");
        EXPECT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        EXPECT_EQ(::chmod(path.c_str(), c.mode), 0);
        bool given = true;
        for (const auto& [name, value] : c.attributes)
            given = given && giveAttribute(path, name, value);
        if (!given) {
            notTried += std::string(notTried.empty() ? "" : ", ") + c.name;
            continue;
        }
        struct stat before {};
        EXPECT_EQ(::stat(path.c_str(), &before), 0);

        const auto error = writeFileAtomically(utf8Path(path), "new");
        if (error) {
            ADD_FAILURE() << tool::englishText(*error);
            continue;
        }

        struct stat after {};
        EXPECT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        for (const auto& [name, value] : c.attributes)
            EXPECT_EQ(attributeOf(path, name), value) << name;
        EXPECT_EQ(readFile(path), "new");
    }
    return notTried;
}

// Root replaces another user's file: it stays theirs, with its set-id bits,
// its ACL and every extended attribute, the file capability included, which
// writing would have cleared.
TEST_F(AtomicFileTest, KeepsOwnerModeAccessListAndAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give files to another user and a file capability";
    const std::string notTried = expectKept(
        dir_, {
                  {"set-user-ID file of another user", 65534, 65534, 04755, {}},
                  {"set-group-ID file", 0, 65534, 02750, {}},
                  {"ACL", 65534, 0, 0660, {{"system.posix_acl_access", accessListFor(12345)}}},
                  {"extended attributes", 65534, 65534, 0640, {{"user.origin", "bench 7"}, {"user.empty", ""}}},
                  {"file capability", 0, 0, 0755, {{"security.capability", capabilityBits()}}},
              });
    if (!notTried.empty())
        GTEST_SKIP() << "not tried, since the file system of " << dir_ << " keeps no such attributes: " << notTried;
}

// The caller's own file keeps its ACL and extended attributes.
TEST_F(AtomicFileTest, KeepsTheCallersAccessListAndAttributes)
{
    const uid_t me = ::geteuid();
    const gid_t group = ::getegid();
    const std::string notTried =
        expectKept(dir_, {
                             {"ACL", me, group, 0660, {{"system.posix_acl_access", accessListFor(12345)}}},
                             {"extended attributes", me, group, 0640, {{"user.origin", "bench 7"}, {"user.empty", ""}}},
                         });
    if (!notTried.empty())
        GTEST_SKIP() << "not tried, since the file system of " << dir_ << " keeps no such attributes: " << notTried;
}

// A new file in a folder with a default ACL gets it, as any new file there
// would; a replaced file that had no ACL does not.
TEST_F(AtomicFileTest, AReplacedFileDoesNotPickUpTheFoldersDefaultAccessList)
{
    const std::string defaults = accessListFor(12345);
    if (!giveAttribute(dir_, "system.posix_acl_default", defaults))
        GTEST_SKIP() << "the file system of " << dir_ << " keeps no ACLs";
    const fs::path replaced = dir_ / "replaced.txt";
    writeFile(replaced, "old");
    ::removexattr(replaced.c_str(), "system.posix_acl_access");
    ASSERT_EQ(::chmod(replaced.c_str(), 0640), 0);
    const fs::path created = dir_ / "created.txt";

    ASSERT_FALSE(writeFileAtomically(utf8Path(replaced), "new").has_value());
    ASSERT_FALSE(writeFileAtomically(utf8Path(created), "new").has_value());
    EXPECT_EQ(attributeOf(replaced, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(modeOf(replaced), fs::perms(0640));
    EXPECT_NE(attributeOf(created, "system.posix_acl_access"), std::nullopt);
}

// What an ordinary user cannot give a new file: the old file is kept whole,
// with its owner and set-id bits, and no temporary is left.
TEST_F(AtomicFileTest, RefusesWhatCannotBeKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to make a set-user-ID file of root's and give a file a capability";
    fs::permissions(dir_, fs::perms(0777));
    struct Case {
        const char* name;
        uid_t owner;
        unsigned mode;
        std::vector<std::pair<const char*, std::string>> attributes;
        const char* message; // a regular expression
    };
    const Case cases[] = {
        {"root's set-user-ID file",
         0,
         04777,
         {},
         "cannot replace '[^']*/file0': its owner, user 'root' \\(0\\) with group 'root' \\(0\\) cannot be kept: "
         "Operation not permitted"},
        {"a file capability",
         65534,
         0777,
         {{"security.capability", capabilityBits()}},
         "cannot replace '[^']*/file1': its extended attribute 'security.capability' cannot be kept: "
         "Operation not permitted"},
    };
    int n = 0;
    std::string notTried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / ("file" + std::to_string(n++));
        writeFile(path, "old");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        bool given = true;
        for (const auto& [name, value] : c.attributes)
            given = given && giveAttribute(path, name, value);
        if (!given) {
            notTried += std::string(notTried.empty() ? "" : ", ") + c.name;
            continue;
        }
        const std::set<std::string> before = namesIn(dir_);

        EXPECT_EXIT((dropRootRights(), attemptFailingWrite(path, "new")), ::testing::ExitedWithCode(0), c.message);

        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(readFile(path), "old");
        EXPECT_EQ(namesIn(dir_), before);
    }
    if (!notTried.empty())
        GTEST_SKIP() << "not tried, since the file system of " << dir_ << " keeps no such attributes: " << notTried;
}

// Unnamed temporary files, and the named ones that other file systems get.
class AtomicFileTemporaryTest : public AtomicFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AtomicFileTest::SetUp();
        TemporaryFile::allowUnnamedFiles(GetParam());
    }
    void TearDown() override { TemporaryFile::allowUnnamedFiles(true); }
};

INSTANTIATE_TEST_SUITE_P(Files, AtomicFileTemporaryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

// The temporary name is short, so the longest names a folder allows work.
TEST_P(AtomicFileTemporaryTest, WritesAndReplacesTheLongestNames)
{
    for (std::size_t length : {242u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path path = dir_ / std::string(length, 'n');
        ASSERT_FALSE(writeFileAtomically(utf8Path(path), "first").has_value());
        const auto error = writeFileAtomically(utf8Path(path), "second");
        ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
        EXPECT_EQ(readFile(path), "second");
        fs::remove(path);
    }
    EXPECT_TRUE(namesIn(dir_).empty());
}

// While the content is made, no other name in the folder leads to it, or one
// that no one but the target's readers may read.
// A path of PATH_MAX bytes, whose folder the system still takes: what is
// created can be replaced (its attributes kept) and read back; a name longer
// than any file system takes is refused with a reason that says so.
TEST_P(AtomicFileTemporaryTest, APathOverTheSystemsLimitIsCreatedReplacedAndRead)
{
    const testing::LongFolder folder(utf8Path(dir_));
    const std::string path = folder.path() + "/" + folder.longName(".hex");
    ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX));
    ASSERT_FALSE(writeFileAtomically(path, "first").has_value());
    const auto replaced = writeFileAtomically(path, "second");
    ASSERT_FALSE(replaced.has_value()) << tool::englishText(*replaced);

    InputFile input(path);
    ASSERT_FALSE(input.error().has_value()) << tool::englishText(*input.error());
    char bytes[16] = {};
    EXPECT_EQ(input.read(bytes, sizeof bytes), 6);
    EXPECT_EQ(std::string(bytes, 6), "second");

    const std::string tooLong = folder.path() + "/" + std::string(300, 'n');
    const auto refused = writeFileAtomically(tooLong, "x");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(tool::englishText(*refused),
              "cannot write '" + tooLong +
                  "': the path is too long for the system: a name in it has 300 bytes, more "
                  "than the 255 a name may have");
    EXPECT_EQ(refused->problem, Problem::PathTooLong);
    EXPECT_EQ(refused->systemError, ENAMETOOLONG);
    EXPECT_EQ(tool::englishText(*InputFile(tooLong).error()),
              "cannot open '" + tooLong +
                  "': the path is too long for the system: a name in it has 300 bytes, more than the 255 a name may "
                  "have");
}

TEST_P(AtomicFileTemporaryTest, TheTemporaryFileIsNoMoreOpenThanTheTarget)
{
    for (unsigned mode : {0600u, 0640u}) {
        SCOPED_TRACE(mode);
        const fs::path path = dir_ / "secret.txt";
        writeFile(path, "old secret");
        fs::permissions(path, fs::perms(mode));
        std::set<std::string> others;
        unsigned widest = 0;
        const auto error = writeFileAtomically(utf8Path(path), [&](const ContentSink& write) {
            write("new secret");
            for (const std::string& name : namesIn(dir_)) {
                if (name == "secret.txt")
                    continue;
                others.insert(name);
                widest |= static_cast<unsigned>(modeOf(dir_ / name));
            }
            return std::optional<FileError>();
        });
        ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
        EXPECT_EQ(others.size(), GetParam() ? 0u : 1u);
        EXPECT_EQ(widest & ~mode, 0u) << std::oct << widest;
        EXPECT_EQ(readFile(path), "new secret");
        EXPECT_EQ(modeOf(path), fs::perms(mode));
    }
}

// A writer stopped by a signal while it makes the content, in a child
// process, after it wrote `written` bytes: its exit status and the names in
// `folder` while it waited.
struct StoppedWriter {
    int status = 0;
    std::set<std::string> namesDuring;
};

StoppedWriter stopWriterWith(int signal, const fs::path& path, std::size_t written)
{
    StoppedWriter stopped;
    int ready[2];
    if (::pipe(ready) != 0)
        return stopped;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // As in a program started from a terminal: a shell running the tests
        // in the background may have left SIGINT ignored, and the writer
        // leaves an ignored signal ignored. No core file for SIGQUIT. Never
        // wait for good.
        ::signal(signal, SIG_DFL);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::alarm(60);
        writeFileAtomically(utf8Path(path), [&](const ContentSink& write) {
            write(std::string(written, 'x'));
            (void)!::write(ready[1], "r", 1);
            for (;;)
                ::pause();
            return std::optional<FileError>();
        });
        std::_Exit(5);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool waiting = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (waiting)
        stopped.namesDuring = namesIn(path.parent_path());
    if (child > 0) {
        ::kill(child, signal);
        ::waitpid(child, &stopped.status, 0);
    }
    return stopped;
}

// Interrupted while the content is made: Ctrl-C, SIGTERM, a closed terminal
// (SIGHUP) and Ctrl-\ (SIGQUIT) remove a named temporary file, and the
// program still ends by that signal; an unnamed one leaves nothing even
// after SIGKILL.
TEST_P(AtomicFileTemporaryTest, AnInterruptedWriteLeavesTheFolderAsItWas)
{
    const fs::path path = dir_ / "out.txt";
    writeFile(path, "old contents");
    const std::set<std::string> before = namesIn(dir_);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        const StoppedWriter stopped = stopWriterWith(signal, path, 200000);
        EXPECT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == signal) << stopped.status;
        EXPECT_EQ(stopped.namesDuring.size(), before.size() + (GetParam() ? 0 : 1))
            << "the named temporary file was there";
        if (GetParam() || signal != SIGKILL) {
            EXPECT_EQ(namesIn(dir_), before);
        }
        EXPECT_EQ(readFile(path), "old contents");
        for (const std::string& name : namesIn(dir_))
            if (!before.count(name))
                fs::remove(dir_ / name);
    }
}

// Sets a file's (or a link's own) modification time `seconds` into the past.
void ageBy(const fs::path& path, int seconds)
{
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// What SIGKILL leaves of a named temporary file goes with the next write into
// the folder, once it is a minute old: before that its writer may still be
// at it.
TEST_P(AtomicFileTemporaryTest, ACopyLeftByAKilledWriterGoesWithTheNextWriteOnceStale)
{
    const fs::path path = dir_ / "out.txt";
    writeFile(path, "old contents");
    const StoppedWriter stopped = stopWriterWith(SIGKILL, path, 200000);
    ASSERT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == SIGKILL) << stopped.status;
    std::set<std::string> left = namesIn(dir_);
    left.erase("out.txt");
    ASSERT_EQ(left.size(), GetParam() ? 0u : 1u);

    ASSERT_FALSE(writeFileAtomically(utf8Path(dir_ / "other.txt"), "fresh").has_value());
    EXPECT_EQ(namesIn(dir_).size(), left.size() + 2) << "a copy less than a minute old stays";

    for (const std::string& name : left)
        ageBy(dir_ / name, 61);
    ASSERT_FALSE(writeFileAtomically(utf8Path(dir_ / "other.txt"), "again").has_value());
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"other.txt", "out.txt"}));
    EXPECT_EQ(readFile(path), "old contents");
}

// The next write removes only the program's own temporary files: its exact
// name form, regular files, older than a minute, without a writer holding
// them, in the target's folder; never the target itself, whatever its name.
TEST_P(AtomicFileTemporaryTest, TheNextWriteRemovesOnlyStaleTemporaryFilesOfItsOwn)
{
    enum class Kind { File, Locked, Link, Folder, Pipe, Target };
    struct Case {
        const char* name;
        Kind kind;
        int age; // seconds
        bool removed;
    };
    const Case cases[] = {
        {".velmora-0a1b2c", Kind::File, 120, true},             // a stray copy
        {".velmora-ffffff", Kind::File, 400 * 24 * 3600, true}, // long forgotten
        {".velmora-123456", Kind::File, 0, false},              // just made: maybe not locked yet
        {".velmora-234567", Kind::File, 50, false},             // under a minute old
        {".velmora-abcdef", Kind::Locked, 120, false},          // its writer lives
        {".velmora-0a1b2", Kind::File, 120, false},             // five digits
        {".velmora-0a1b2c3", Kind::File, 120, false},           // seven digits
        {".velmora-0A1B2C", Kind::File, 120, false},            // upper case
        {".velmora-0a1b2g", Kind::File, 120, false},            // not a hex digit
        {"velmora-0a1b2c", Kind::File, 120, false},             // not hidden
        {".velmora-0a1b2c.tmp", Kind::File, 120, false},        // a suffix
        {".velmora-1234-5678-1.tmp", Kind::File, 120, false},   // the Windows build's form
        {".velmora-5ab1e0", Kind::Link, 120, false},            // a symbolic link
        {".velmora-d1d1d1", Kind::Folder, 120, false},          // a folder
        {".velmora-f1f0f0", Kind::Pipe, 120, false},            // a named pipe
        {".velmora-0c0c0c", Kind::Target, 120, false},          // the file written
    };
    // The link leads to a stale temporary file outside the folder.
    const fs::path outside = base_ / ".velmora-0e0e0e";
    writeFile(outside, "outside");
    ageBy(outside, 120);
    std::vector<UniqueFd> writers;
    for (const Case& c : cases) {
        const fs::path path = dir_ / c.name;
        switch (c.kind) {
        case Kind::File:
            writeFile(path, "a stray copy");
            break;
        case Kind::Locked: {
            writeFile(path, "being written");
            UniqueFd writer(::open(path.c_str(), O_RDWR | O_CLOEXEC));
            ASSERT_EQ(::flock(writer.get(), LOCK_EX | LOCK_NB), 0);
            writers.push_back(std::move(writer));
            break;
        }
        case Kind::Link:
            fs::create_symlink(outside, path);
            break;
        case Kind::Folder:
            fs::create_directory(path);
            writeFile(path / "inside.txt", "kept");
            break;
        case Kind::Pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::Target:
            writeFile(path, "old contents");
            break;
        }
        ageBy(path, c.age);
    }
    // In another folder nothing is looked at.
    fs::create_directory(dir_ / "sub");
    writeFile(dir_ / "sub" / ".velmora-0a1b2c", "another folder's");
    ageBy(dir_ / "sub" / ".velmora-0a1b2c", 120);

    const auto error = writeFileAtomically(utf8Path(dir_ / ".velmora-0c0c0c"), "new contents");
    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);

    const std::set<std::string> names = namesIn(dir_);
    for (const Case& c : cases)
        EXPECT_EQ(names.count(c.name), c.removed ? 0u : 1u) << c.name;
    EXPECT_EQ(readFile(dir_ / ".velmora-0c0c0c"), "new contents");
    EXPECT_EQ(readFile(outside), "outside");
    EXPECT_EQ(readFile(dir_ / ".velmora-d1d1d1" / "inside.txt"), "kept");
    EXPECT_EQ(readFile(dir_ / "sub" / ".velmora-0a1b2c"), "another folder's");
    EXPECT_EQ(readFile(dir_ / ".velmora-abcdef"), "being written");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / ".velmora-5ab1e0")));
}

// A writer that has been at it for over a minute keeps its temporary file
// while another writes into the folder, and then completes.
TEST_P(AtomicFileTemporaryTest, ALivingWriterKeepsItsTemporaryFile)
{
    const fs::path path = dir_ / "slow.txt";
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        ::alarm(60);
        const auto error = writeFileAtomically(utf8Path(path), [&](const ContentSink& write) {
            write(std::string(100000, 'a'));
            (void)!::write(ready[1], "r", 1);
            char byte = 0;
            (void)!::read(go[0], &byte, 1);
            write(std::string(100000, 'b'));
            return std::optional<FileError>();
        });
        std::_Exit(error ? 1 : 0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::set<std::string> temporary = namesIn(dir_);
    for (const std::string& name : temporary)
        ageBy(dir_ / name, 120);

    const auto error = writeFileAtomically(utf8Path(dir_ / "quick.txt"), "quick");
    const std::set<std::string> during = namesIn(dir_);
    (void)!::write(go[1], "g", 1);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
    temporary.insert("quick.txt");
    EXPECT_EQ(during, temporary);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile(path), std::string(100000, 'a') + std::string(100000, 'b'));
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"quick.txt", "slow.txt"}));
}

// Past the process's file size limit (ulimit -f) the write fails, as the
// programs have it with SIGXFSZ ignored: the system's words, the temporary
// file gone and the old file as it was.
TEST_P(AtomicFileTemporaryTest, AFileOverTheSizeLimitIsAnErrorAndLeavesNothing)
{
    const fs::path path = dir_ / "limited.txt";
    writeFile(path, "old contents");
    auto writeOverTheLimit = [&path] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100 * 1024, 100 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        attemptFailingWrite(path, std::string(1 << 20, 'x'));
    };
    EXPECT_EXIT(writeOverTheLimit(), ::testing::ExitedWithCode(0),
                "cannot write '[^']*/limited\\.txt': File too large");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"limited.txt"});
    EXPECT_EQ(readFile(path), "old contents");
}
#endif

} // namespace
} // namespace velmora
