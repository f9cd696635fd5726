/*
 * These tests drive the file system behind Files() against real files in a temporary folder.
 * Faults come from a local FaultyFiles, which installs itself as the current file system when
 * constructed and puts the earlier one back when its scope ends, so the place of its declaration
 * decides which calls can fail. Set-up and checks go through standard streams and std::filesystem
 * instead, so an injected fault can neither spoil the preparation nor hide the result.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/os/FaultyFiles.h"
#include "engine/os/Files.h"
#include "engine/os/TempHome.h"

namespace {

// Built from the iterators, so zero bytes inside the text are kept and no terminator is added.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A file that cannot be opened reads as an empty string, so use Exists to tell a missing file from
// an empty one.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& text) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // next line reads the file. Old contents are truncated.
    std::ofstream(path, std::ios::binary) << text;
}

// The temporary files of saves to `path` that are still there.
int TemporaryFiles(const std::string& path) {
    const std::string prefix = FileSystem::TemporaryPrefixFor(path);
    int count = 0;
    // Entries carry the parent path they were listed from, so they are compared with the prefix as
    // whole paths. The parent folder must exist, or the iterator throws.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (entry.path().string().starts_with(prefix)) ++count;
    return count;
}

class FilesTest : public ::testing::Test {
  protected:
    TempHome home;
    // Initialised from home, so it has to stay declared after it.
    std::string target = home.Sub("save.dat");
};

TEST_F(FilesTest, AtomicSaveCreatesAndReplacesWithoutLeavingTemporaryFile) {
    EXPECT_TRUE(Files().WriteFileAtomic(target, Bytes("first")));
    EXPECT_EQ(Contents(target), "first");
    // Shorter than the first save, so an overwrite in place without truncation would show up as
    // "2ndst".
    EXPECT_TRUE(Files().WriteFileAtomic(target, Bytes("2nd")));
    EXPECT_EQ(Contents(target), "2nd");
    EXPECT_EQ(TemporaryFiles(target), 0);
}

// A link left where a temporary file goes must not carry the save into the file it names.
TEST_F(FilesTest, AtomicSaveNeverWritesThroughALink) {
    const std::string victim = home.Sub("victim");
    Put(victim, "someone else's");
    // Links are planted both at the plain ".tmp" name and at the bare temporary prefix.
    for (const std::string& planted : {target + ".tmp", FileSystem::TemporaryPrefixFor(target)})
        std::filesystem::create_symlink(victim, planted);

    // With no fault set it passes calls through and only records, among other things, the flags of
    // the last open for writing.
    FaultyFiles recording;
    EXPECT_TRUE(Files().WriteFileAtomic(target, Bytes("saved")));
    EXPECT_EQ(Contents(target), "saved");
    EXPECT_EQ(Contents(victim), "someone else's");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    const int exclusive = O_CREAT | O_EXCL | O_NOFOLLOW;
    // All three bits must be present: O_CREAT with O_EXCL refuses a name that exists, even as a
    // link, and O_NOFOLLOW refuses to open through one.
    EXPECT_EQ(recording.lastWriteOpenFlags & exclusive, exclusive);

    EXPECT_FALSE(Files().CreateEmptyFile(target + ".tmp")) << "the link is not followed";
    EXPECT_EQ(Contents(victim), "someone else's");
}

TEST_F(FilesTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    struct Case {
        const char* name;
        void (*inject)(FaultyFiles&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // With a budget of 3, a larger write is cut to 3 bytes and reports that short count; the next
    // one fails with ENOSPC. This covers a save that has already written part of its 28 bytes.
    const Case cases[] = {
        {"full disk", [](FaultyFiles& f) { f.writeError = ENOSPC; }},
        {"disk fills half way", [](FaultyFiles& f) { f.writeBudget = 3; }},
        {"read-only folder", [](FaultyFiles& f) { f.createError = EROFS; }},
        {"flush fails", [](FaultyFiles& f) { f.syncError = EIO; }},
        {"rename fails", [](FaultyFiles& f) { f.renameError = EACCES; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(target, "old contents");
        // Made anew in each round, so one case's fault cannot leak into the next.
        FaultyFiles faulty;
        c.inject(faulty);
        EXPECT_FALSE(Files().WriteFileAtomic(target, Bytes("new contents that do not fit")));
        EXPECT_FALSE(Files().LastError().empty());
        EXPECT_EQ(Contents(target), "old contents");
        // Unlink still works in these cases, so a failed save has to clean up after itself.
        EXPECT_EQ(TemporaryFiles(target), 0);
    }
}

TEST_F(FilesTest, CrashBeforeRenameLeavesOldFileAndNextSaveRecovers) {
    Put(target, "old");
    {
        // The inner block ends the simulated crash: the save after it runs on the restored file
        // system. Until then Rename fails and Unlink claims success for names containing ".tmp-"
        // without removing them.
        FaultyFiles faulty;
        faulty.crashBeforeRename = true;
        EXPECT_FALSE(Files().WriteFileAtomic(target, Bytes("lost")));
    }
    EXPECT_EQ(Contents(target), "old");
    // Exactly one leftover proves the crash was staged; the next save must bring this count back
    // to 0 as well as write its own data.
    EXPECT_EQ(TemporaryFiles(target), 1);
    EXPECT_TRUE(Files().WriteFileAtomic(target, Bytes("new")));
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(TemporaryFiles(target), 0);
}

TEST_F(FilesTest, ReadTellsMissingFromUnreadableAndStopsAtTheLimit) {
    // Starts filled, so the emptiness check below proves that a failed read clears the caller's
    // buffer.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(Files().ReadFile(home.Sub("none"), bytes), ReadResult::Missing);
    EXPECT_TRUE(bytes.empty());
    // A missing parent folder counts as a missing file too, not as a failure.
    EXPECT_EQ(Files().ReadFile(home.Sub("none/deeper"), bytes), ReadResult::Missing);

    Put(target, "abcdefgh");
    EXPECT_EQ(Files().ReadFile(target, bytes), ReadResult::Ok);
    EXPECT_EQ(bytes, Bytes("abcdefgh"));
    // Reaching the limit is not an error: of 8 bytes the first 3 are returned, with Ok.
    EXPECT_EQ(Files().ReadFile(target, bytes, 3), ReadResult::Ok);
    EXPECT_EQ(bytes, Bytes("abc"));
    EXPECT_EQ(Files().ReadFile(home.Path(), bytes), ReadResult::Failed);  // a folder

    FaultyFiles faulty;
    faulty.readError = EIO;
    EXPECT_EQ(Files().ReadFile(target, bytes), ReadResult::Failed);
    EXPECT_TRUE(bytes.empty());
}

// A FIFO or a device where a save file should be is no file: it is never read, and never
// waited on (a FIFO without a writer would block the open for good).
TEST_F(FilesTest, OnlyARegularFileIsRead) {
    std::vector<std::uint8_t> bytes;
    // The device never runs out of data, so the limit of 8 keeps a wrong read finite. ASSERT stops
    // the test before the FIFO steps.
    ASSERT_EQ(Files().ReadFile("/dev/zero", bytes, 8), ReadResult::Failed);
    EXPECT_TRUE(bytes.empty());

    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    {
        // Someone holds it open and has written a whole profile header into it.
        const int writer = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        // The length is given explicitly because the data contains zero bytes.
        ASSERT_EQ(::write(writer, "QRB\1\0c\1\0", 8), 8);
        // The result is kept and the writer closed before it is asserted, since a failing ASSERT
        // returns at once and would leak the descriptor.
        const ReadResult read = Files().ReadFile(target, bytes, 8);
        ::close(writer);
        ASSERT_EQ(read, ReadResult::Failed);
        EXPECT_NE(Files().LastError().find("not a regular file"), std::string::npos);
    }
    EXPECT_EQ(Files().ReadFile(target, bytes), ReadResult::Failed);  // nobody writes
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, RenameNeverReplacesAnExistingFile) {
    // With 0 the exclusive rename really runs; with EINVAL it reports itself unsupported, and
    // RenameNoReplace must keep the same promise by another route.
    for (int unsupported : {0, EINVAL}) {
        SCOPED_TRACE(unsupported);
        FaultyFiles faulty;
        faulty.exclusiveRenameError = unsupported;
        Put(home.Sub("a"), "A");
        Put(home.Sub("b"), "B");
        EXPECT_FALSE(Files().RenameNoReplace(home.Sub("a"), home.Sub("b")));
        EXPECT_EQ(Contents(home.Sub("a")), "A");
        EXPECT_EQ(Contents(home.Sub("b")), "B");
        // Frees the name, so the same rename that was just refused must now succeed.
        ASSERT_TRUE(Files().RemoveFile(home.Sub("b")));
        EXPECT_TRUE(Files().RenameNoReplace(home.Sub("a"), home.Sub("b")));
        EXPECT_FALSE(Files().Exists(home.Sub("a")));
        EXPECT_EQ(Contents(home.Sub("b")), "A");
        ASSERT_TRUE(Files().RemoveFile(home.Sub("b")));
    }
}

TEST_F(FilesTest, FoldersAndRemoval) {
    EXPECT_TRUE(Files().MakeFolder(home.Sub("dir")));
    EXPECT_TRUE(Files().MakeFolder(home.Sub("dir")));  // already there
    EXPECT_TRUE(Files().IsFolder(home.Sub("dir")));
    Put(home.Sub("file"), "x");
    // An existing folder is accepted, but a regular file under that name is not.
    EXPECT_FALSE(Files().MakeFolder(home.Sub("file")));
    EXPECT_FALSE(Files().MakeFolder(""));
    EXPECT_TRUE(Files().RemoveFile(home.Sub("file")));
    EXPECT_TRUE(Files().RemoveFile(home.Sub("file")));  // gone already
    EXPECT_TRUE(Files().CreateEmptyFile(home.Sub("empty")));
    EXPECT_EQ(Contents(home.Sub("empty")), "");

    FaultyFiles faulty;
    faulty.unlinkError = EPERM;
    // A file already gone counts as removed, but one that is still there and cannot be unlinked
    // must be reported.
    EXPECT_FALSE(Files().RemoveFile(home.Sub("empty")));
    EXPECT_TRUE(Files().Exists(home.Sub("empty")));
}

}  // namespace
