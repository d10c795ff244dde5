#pragma once
// The extension definition file "SfxTbl.txt" in the program's folder (code
// page 932, CR LF) and its backup "SfxTbl.old".
#include <string>

#include "suffix/SuffixTable.h"

namespace tavlo {

// Windows paths of the definition file and of its backup.
std::string SuffixFilePath();
std::string SuffixBackupPath();

// Replaces the table with the file's entries; the built-in table when there
// is no such plain file or the file is larger than kDefinitionFileMax; an
// empty table when the file is empty or cannot be read. Never shows
// anything: returns the message naming a file too large to read, else "".
std::string SuffixTableLoad(SuffixTable& table);

// Copies "SfxTbl.txt" to "SfxTbl.old", replacing it only once the copy is
// complete. Returns "" on success or when there is nothing to copy, or the
// message that names the backup that could not be written.
std::string SuffixTableBackup();

// Rewrites "SfxTbl.txt" from the table in force. The new contents replace
// the file only once they are completely written. Returns "" on success, or
// the message to show (OK button, no icon, the application's title).
std::string SuffixTableSave();

// The file's contents as text, and the reverse; for the functions above and
// for tests. `date` is the "yyyy/mm/dd" text of the header line.
std::string SuffixTableText(const SuffixTable& table, const std::string& date);
// Parses the file's bytes (code page 932) into the table (replacing it).
void SuffixTableParse(const std::string& bytes, SuffixTable& table);

}  // namespace tavlo
