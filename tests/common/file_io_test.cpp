#include "common/file_io.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/error.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    size_t FilesInDir() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    test::TempFolder folder_;
    const fs::path& dir_ = folder_.Path();
};

TEST_F(FileIoTest, WritesAndReplacesWholeFiles) {
    const fs::path file = dir_ / "заказ.dfo370";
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
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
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

}  // namespace
}  // namespace dvk
