// Output files are replaced whole or left as they were.
#include "file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace molstruct::cli {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_replace_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

// A disk that fills up after the first half of the bytes.
bool FullDiskWriter(int fd, std::string_view bytes) {
    if (!WriteAllBytes(fd, bytes.substr(0, bytes.size() / 2))) {
        return false;
    }
    errno = ENOSPC;
    return false;
}

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const std::string path = PathOf("picture.svg");
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "first", error)) << error;
    EXPECT_EQ(Contents(path), "first");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFile(path, "second, longer", error)) << error;
    EXPECT_EQ(Contents(path), "second, longer");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.svg"});
}

TEST_F(FileReplace, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string path = PathOf("picture.svg");
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "the old picture", error)) << error;
    EXPECT_FALSE(ReplaceFile(path, std::string(64, 'x'), error, FullDiskWriter));
    EXPECT_EQ(error, path + ": No space left on device");
    EXPECT_EQ(Contents(path), "the old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.svg"});

    // Without an old file, none is left behind.
    const std::string fresh = PathOf("fresh.png");
    EXPECT_FALSE(ReplaceFile(fresh, "png bytes", error, FullDiskWriter));
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.svg"});
}

TEST_F(FileReplace, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string target = PathOf("target.svg");
    const std::string link = PathOf("link.svg");
    std::string error;
    ASSERT_TRUE(ReplaceFile(target, "old", error)) << error;
    fs::create_symlink(target, link);
    ASSERT_TRUE(ReplaceFile(link, "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.svg", "target.svg"}));
}

TEST_F(FileReplace, DevicesAreWrittenInPlaceAndMissingFoldersAreErrors) {
    std::string error;
    EXPECT_TRUE(ReplaceFile("/dev/null", "bytes", error)) << error;
    EXPECT_FALSE(ReplaceFile("/dev/full", "bytes", error));
    EXPECT_EQ(error, "/dev/full: No space left on device");
    const std::string missing = PathOf("no/such/folder.svg");
    EXPECT_FALSE(ReplaceFile(missing, "bytes", error));
    EXPECT_EQ(error, missing + ": No such file or directory");
}

}  // namespace
}  // namespace molstruct::cli
