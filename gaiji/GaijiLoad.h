#pragma once
// Loader of the gaiji definition file (code page 932 text, CR LF lines):
// "Code=" SJIS/JIS/EUC selects the form of the codes that follow (JIS until
// the first such line), "Punct=" the field separator ("," at first),
// "Default=" the replacement of unlisted gaiji, "/" starts a comment, and a
// mapping line is a four-hex-digit code field followed by replacement fields
// for that code and the codes after it.
#include <string>

namespace tavlo {

// Rebuilds GaijiCodeTable from the file named by Setting.GaijiTable. A
// missing or empty file, or one larger than kDefinitionFileMax, leaves the
// default entry alone; a malformed code field ends the reading silently,
// keeping what was read before it. No message is shown: returns the message
// naming a file too large to read, else "".
std::string GaijiTableLoad();

// Rebuilds GaijiCodeTable from the bytes of a definition file.
void GaijiTableParse(const std::string& bytes);

}  // namespace tavlo
