#pragma once
// The Windows form of host names. A host name may hold characters no Windows
// name can (? * " < > | and control bytes); each of them stands in the
// Windows form as the private-use character U+F000 plus its code, as Wine
// writes them, so every such name has a Windows form that leads back to it
// exactly. Only the edges between the two forms (the drive map, the
// directory search) translate.
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// The Windows form of a host name or path ("/" stays "/"); nullopt for one
// that holds such a private-use character itself, which would lead back to
// another name. With `keepWildcards`, "?" and "*" stay as they are: in a
// path a person typed they are wildcards.
std::optional<std::string> HostNameWinForm(std::string_view host, bool keepWildcards = false);

// The host form of a Windows-style name or path: the private-use characters
// back to the bytes they stand for; everything else as it is.
std::string HostNameHostForm(std::string_view win);

// True when the text holds a private-use character that stands for a byte:
// only such a text differs in its host form.
bool HostNameHasMapped(std::string_view win);

}  // namespace tavlo
