#pragma once
// The main window's two fields where they meet a person: the program keeps
// their entries in Windows form, the fields show them in native form. Each
// entry is converted on its own (a single path or pattern, or every entry
// of a quoted list); the list's quotes, commas and blanks stay as they are.
#include <string>

namespace tavlo {

// What a field shows for a text in the program's form.
std::string FieldTextShown(const std::string& programText);
// The program's form of what a person typed into a field.
std::string FieldTextTaken(const std::string& shownText);

}  // namespace tavlo
