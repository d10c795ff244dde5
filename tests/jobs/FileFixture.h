#pragma once
// A test fixture with a fresh folder of its own below the test root. Files in
// it are named by paths relative to it ("sub/a.txt"); the program is handed
// their Windows-style paths.
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tavlo::test {

class FileFixture : public ::testing::Test {
protected:
    // Makes a fresh folder "<name>-<n>" for the test.
    explicit FileFixture(const std::string& name);

    // Native path of a file in the folder; the folder itself for "".
    std::string Native(const std::string& rel = "") const;
    // Program path of a file in the folder; the folder itself for "".
    std::string Win(const std::string& rel = "") const;
    // Writes bytes to a file in the folder, making the folders on the way;
    // returns its program path.
    std::string Put(const std::string& rel, const std::string& bytes) const;
    std::string Read(const std::string& rel) const;
    bool Exists(const std::string& rel) const;
    // Every file below a native folder, by its path relative to it, with its
    // bytes (none when the folder is missing).
    static std::map<std::string, std::string> FilesBelow(const std::string& folder);

    std::string dir_;  // native path of the folder
};

}  // namespace tavlo::test
