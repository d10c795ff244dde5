/*
 * Relative names resolve against the test's own folder through Native, and Win converts that
 * result, so both forms name the same file; FilesBelow takes a full native path instead.
 */
#include "tests/jobs/FileFixture.h"

#include <filesystem>

#include "tests/support/TestEnv.h"

namespace tavlo::test {

namespace fs = std::filesystem;

FileFixture::FileFixture(const std::string& name) : dir_(FreshDir(name)) {}

std::string FileFixture::Native(const std::string& rel) const {
    // The empty case avoids a trailing slash after the folder.
    return rel.empty() ? dir_ : dir_ + "/" + rel;
}

std::string FileFixture::Win(const std::string& rel) const {
    return WinPath(Native(rel));
}

std::string FileFixture::Put(const std::string& rel, const std::string& bytes) const {
    fs::create_directories(fs::path(Native(rel)).parent_path());
    WriteFile(Native(rel), bytes);
    return Win(rel);
}

std::string FileFixture::Read(const std::string& rel) const {
    return ReadFile(Native(rel));
}

bool FileFixture::Exists(const std::string& rel) const {
    return fs::exists(Native(rel));
}

std::map<std::string, std::string> FileFixture::FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    // The iterator below would throw on a missing folder.
    if (!fs::exists(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // Folders get no entry, so an empty one goes unseen; folder/sub/a.txt is keyed
        // "sub/a.txt".
        if (e.is_regular_file()) {
            files[fs::relative(e.path(), folder).string()] = ReadFile(e.path().string());
        }
    }
    return files;
}

}  // namespace tavlo::test
