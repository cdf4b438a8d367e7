// Saving a file atomically: exact bytes, replacing, keeping permissions, and
// failures that must leave the folder and any old file as they were.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "files/atomic_file.h"
#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

fs::perms modeOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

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
    const auto error = writeFileAtomically(path.string(), bytes);
    if (!error) {
        std::fprintf(stderr, "the write succeeded\n");
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", error->message().c_str());
    std::_Exit(0);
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
        const auto error = writeFileAtomically(path.string(), c.bytes);
        ASSERT_FALSE(error.has_value()) << error->message();
        EXPECT_EQ(readFile(path), c.bytes);
        EXPECT_EQ(fs::file_size(path), c.bytes.size());
    }
    EXPECT_EQ(namesIn(dir_).size(), static_cast<std::size_t>(n)) << "no temporary file is left";
}

// The content comes in pieces; each reaches the file in order, and the check
// sees the written file from its start.
TEST_F(AtomicFileTest, StreamsThePiecesAndShowsTheWrittenFileToTheCheck)
{
    const fs::path path = dir_ / "streamed.txt";
    writeFile(path, "old contents");
    std::string seen;
    const auto error = writeFileAtomically(
        path.string(),
        [](const ContentSink& write) -> std::optional<FileError> {
            for (const char* piece : {"first ", "", "second ", "third"})
                if (!write(piece))
                    return FileError{FileAction::Write, "", "the sink refused a piece"};
            return std::nullopt;
        },
        [&seen](std::FILE* written) -> std::optional<std::string> {
            char buffer[64];
            seen.assign(buffer, std::fread(buffer, 1, sizeof buffer, written));
            return std::nullopt;
        });
    ASSERT_FALSE(error.has_value()) << error->message();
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
        return FileError{FileAction::NotWritten, "kept.txt", "the settings do not fill the EEPROM"};
    };
    const ContentProducer whole = [](const ContentSink& write) -> std::optional<FileError> {
        write("new contents");
        return std::nullopt;
    };
    const WrittenFileCheck refuse = [](std::FILE*) -> std::optional<std::string> {
        return std::string("address 4210h holds 00h, expected 14h");
    };
    struct Case {
        const char* name;
        ContentProducer produce;
        WrittenFileCheck check;
        std::string message;
    };
    const Case cases[] = {
        {"producer", halfThenRefuse, {}, "not written 'kept.txt': the settings do not fill the EEPROM"},
        {"check", whole, refuse, "cannot verify '" + path.string() + "': address 4210h holds 00h, expected 14h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = writeFileAtomically(path.string(), c.produce, c.check);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message(), c.message);
        EXPECT_EQ(readFile(path), "old contents");
        EXPECT_EQ(namesIn(dir_), std::set<std::string>{"kept.txt"});
    }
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
        const auto error = writeFileAtomically(path.string(), [&piece](const ContentSink& write) {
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

TEST_F(AtomicFileTest, ReplacingALongerFileLeavesNoOldTail)
{
    const fs::path path = dir_ / "Config_EEPROM_Velmora.txt";
    writeFile(path, std::string(5000, 'O') + "OLD END\r\n");
    ASSERT_FALSE(writeFileAtomically(path.string(), "new\r\n").has_value());
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"Config_EEPROM_Velmora.txt"});
}

TEST_F(AtomicFileTest, KeepsTheExistingFilesPermissions)
{
    for (unsigned mode : {0600u, 0640u, 0604u, 0664u, 0755u}) {
        SCOPED_TRACE(mode);
        const fs::path path = dir_ / ("kept" + std::to_string(mode));
        writeFile(path, "old");
        fs::permissions(path, fs::perms(mode));
        ASSERT_FALSE(writeFileAtomically(path.string(), "new").has_value());
        EXPECT_EQ(modeOf(path), fs::perms(mode));
        EXPECT_EQ(readFile(path), "new");
    }
}

TEST_F(AtomicFileTest, MissingFolderIsReportedAndNothingIsCreated)
{
    const fs::path path = dir_ / "missing" / "out.txt";
    const auto error = writeFileAtomically(path.string(), "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->action, FileAction::Create);
    EXPECT_EQ(error->path, path.string());
    EXPECT_EQ(error->reason, "No such file or directory");
    EXPECT_EQ(error->message(), "cannot create '" + path.string() + "': No such file or directory");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_TRUE(namesIn(dir_).empty());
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
                "cannot create '[^']*/locked/old\\.txt': Permission denied");

    EXPECT_EQ(namesIn(locked), std::set<std::string>{"old.txt"});
    EXPECT_EQ(readFile(existing), "old contents");
}

TEST_F(AtomicFileTest, ReadOnlyFileIsNotReplaced)
{
    fs::permissions(dir_, fs::perms(0777)); // the folder would allow a rename over it
    const fs::path path = dir_ / "protected.txt";
    writeFile(path, "old contents");
    fs::permissions(path, fs::perms(0444));

    EXPECT_EXIT((dropRootRights(), attemptFailingWrite(path, "new contents")), ::testing::ExitedWithCode(0),
                "cannot write '[^']*/protected\\.txt': Permission denied");

    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"protected.txt"});
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(modeOf(path), fs::perms(0444));
}

TEST_F(AtomicFileTest, FoldersPipesAndDevicesAreNotReplaced)
{
    const fs::path folder = dir_ / "folder";
    fs::create_directory(folder);
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

    struct Case {
        fs::path path;
        const char* reason;
    };
    for (const Case& c : {Case{folder, "it is a folder"}, Case{pipe, "not a regular file"}}) {
        SCOPED_TRACE(c.path.string());
        const auto error = writeFileAtomically(c.path.string(), "data");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message(), "cannot write '" + c.path.string() + "': " + c.reason);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"folder", "pipe"}));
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

} // namespace
} // namespace velmora
