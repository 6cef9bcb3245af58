/*
 * Exercises WriteFileAtomically, ReadWholeFile, CheckCanOpen and IsReadOnlyFile in a fresh
 * temporary folder per test. A write replaces the whole file or leaves the old one untouched,
 * follows symbolic links, keeps permissions, and refuses targets that are no regular file, and
 * read-only files unless told. Reads refuse folders and stop at a size limit. Failures throw Error
 * with the path and a reason in Russian, and FilesInDir counts the folder's entries to show
 * nothing was left beside the target.
 */
#include "common/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/error.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

class FileIoTest : public ::testing::Test {
protected:
    size_t FilesInDir() const {
        // Counts every entry whatever its kind, so FIFOs, folders and links count too.
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    test::TempFolder folder_;
    // A reference into folder_, which must stay declared first so it is built before this binds to
    // its path.
    const fs::path& dir_ = folder_.Path();
};

TEST_F(FileIoTest, WritesAndReplacesWholeFiles) {
    const fs::path file = dir_ / "заказ.dfo370";
    // The length argument keeps the bytes after the embedded NUL, so the write and read must carry
    // binary content.
    WriteFileAtomically(file, std::string("old\0bytes", 9));
    EXPECT_EQ(ReadWholeFile(file), std::string("old\0bytes", 9));
    WriteFileAtomically(file, "new");
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
}

TEST_F(FileIoTest, AFailedWriteLeavesTheOldFileIntact) {
    // The longest name the file system takes: the temporary name beside it is too long,
    // so the write fails after the target was found to exist.
    const fs::path file = dir_ / std::string(250, 'a');
    // The temporary stream writes and closes at the end of the statement, before the write under
    // test.
    std::ofstream(file) << "old";
    EXPECT_THROW(WriteFileAtomically(file, "new"), Error);
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileIoTest, WritingIntoAMissingFolderFailsAndCreatesNothing) {
    const fs::path file = dir_ / "missing" / "order.dfo370";
    try {
        WriteFileAtomically(file, "data");
        FAIL() << "no error";
    } catch (const Error& e) {
        // The reason too is in the user's language, not the C library's English.
        EXPECT_THAT(e.what(),
                    AllOf(HasSubstr(file.string()), HasSubstr("файл или папка не существует")));
    }
    // The missing folder is not made on the way.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(FileIoTest, ReadingAMissingFileNamesIt) {
    const fs::path file = dir_ / "нет.dfo370";
    try {
        ReadWholeFile(file);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("нет.dfo370"), std::string::npos) << e.what();
    }
}

// A save replaces a regular file and nothing else: what stands at the path decides.
TEST_F(FileIoTest, SaveTargetsThatAreNoRegularFileAreRefusedAndLeftIntact) {
    const fs::path fifo = dir_ / "fifo";
    // The targets that are no regular file: this FIFO, an empty folder, a link to /dev/null, and
    // /dev/null itself.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path folder = dir_ / "folder";
    fs::create_directory(folder);
    const fs::path linkToNull = dir_ / "null-link";
    fs::create_symlink("/dev/null", linkToNull);
    struct Case {
        fs::path target;
        const char* reason;
    } cases[] = {
        {fifo, "это не обычный файл"},
        {"/dev/null", "это не обычный файл"},
        {linkToNull, "это не обычный файл"},
        {folder, "это папка"},
    };
    // Each target is refused by both calls, since allowing read-only replacement does not lift the
    // check on what stands at the path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_THAT(test::ErrorText([&] { WriteFileAtomically(c.target, "data"); }),
                    AllOf(HasSubstr(c.target.string()), HasSubstr(c.reason)));
        EXPECT_THAT(test::ErrorText(
                        [&] { WriteFileAtomically(c.target, "data", ReadOnlyTarget::Replace); }),
                    HasSubstr(c.reason));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(linkToNull));
    EXPECT_TRUE(fs::is_empty(folder));
    // Three entries: the FIFO, the folder and the link, with nothing added beside them.
    EXPECT_EQ(FilesInDir(), 3u);  // no temporary file left behind
}

TEST_F(FileIoTest, ASymlinkIsFollowedAndItsTargetReplaced) {
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "order.dfo370";
    std::ofstream(target) << "old";
    fs::create_symlink("real/order.dfo370", dir_ / "link.dfo370");
    // link2 points to link, which points to the real file, so the write follows two links.
    fs::create_symlink("link.dfo370", dir_ / "link2.dfo370");
    WriteFileAtomically(dir_ / "link2.dfo370", "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2.dfo370"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.dfo370"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    // A link to a file not yet there makes that file.
    fs::create_symlink("real/new.dfo370", dir_ / "dangling");
    WriteFileAtomically(dir_ / "dangling", "made");
    EXPECT_EQ(ReadWholeFile(dir_ / "real" / "new.dfo370"), "made");
    // order.dfo370 and new.dfo370, with nothing left over beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), {}), 2);
}

TEST_F(FileIoTest, AReplacedFileKeepsItsPermissions) {
    const fs::path file = dir_ / "order.dfo370";
    std::ofstream(file) << "old";
    // Mode 0640, which the replacement must carry over instead of taking a default mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomically(file, "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST_F(FileIoTest, AReadOnlyFileIsReplacedOnlyWhenTheCallerSaysSo) {
    const fs::path file = dir_ / "order.dfo370";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(IsReadOnlyFile(file));
    // Without ReadOnlyTarget::Replace the write is refused and the old content stays.
    EXPECT_THAT(test::ErrorText([&] { WriteFileAtomically(file, "new"); }),
                HasSubstr("только для чтения"));
    EXPECT_EQ(ReadWholeFile(file), "old");
    WriteFileAtomically(file, "new", ReadOnlyTarget::Replace);
    EXPECT_EQ(ReadWholeFile(file), "new");
    // The replaced file stays read-only.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileIoTest, ReadingRefusesFoldersAndStopsAtTheLimit) {
    EXPECT_THAT(test::ErrorText([&] { ReadWholeFile(dir_); }),
                AllOf(HasSubstr(dir_.string()), HasSubstr("это папка")));
    EXPECT_THAT(test::ErrorText([&] { CheckCanOpen(dir_); }), HasSubstr("это папка"));
    // /dev/zero never ends, so only the limit ends this read.
    EXPECT_THAT(test::ErrorText([&] { ReadWholeFile("/dev/zero", size_t{1} << 20); }),
                HasSubstr("больше допустимых 1 МБ"));
    const fs::path file = dir_ / "big";
    std::ofstream(file) << std::string((1 << 20) + 1, 'x');
    EXPECT_THAT(test::ErrorText([&] { ReadWholeFile(file, size_t{1} << 20); }),
                HasSubstr("больше допустимых 1 МБ"));
    // Without a limit argument the same file is read whole, so the default limit lies above 1 MB
    // plus one byte.
    EXPECT_EQ(ReadWholeFile(file).size(), (1u << 20) + 1);
    // A FIFO nobody writes to reads as empty instead of waiting.
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ReadWholeFile(fifo), "");
}

}  // namespace
}  // namespace dvk
