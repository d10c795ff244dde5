#pragma once
// Path text functions on Windows-style paths ("C:\a\b.txt", "\\srv\share\x").
// Texts are UTF-8; the separators are ASCII, so scanning bytes for them
// never splits a character.
#include <string>
#include <vector>

namespace tavlo {

std::string DriveNameGet(const std::string& path);
// The length of DriveNameGet(path), without the copy.
size_t DriveNameLength(const std::string& path);
std::string FolderNameGet(const std::string& path);
std::string FileNameGet(const std::string& path);
std::string ExtNameGet(const std::string& path);
std::string ExtNameCut(const std::string& path);
std::string BackslashAdd(const std::string& path);
std::string BackslashCut(const std::string& path);
// 0 when the names are equal apart from the case of ASCII letters A-Z.
int FileNameComp(const std::string& a, const std::string& b);

// Command line: 1-based position of the character that ends the first
// argument, 0 when it runs to the end; and the split into arguments.
int ArgEndGet(const std::string& text);
int CommandToDim(const std::string& line, std::vector<std::string>& args);

}  // namespace tavlo
