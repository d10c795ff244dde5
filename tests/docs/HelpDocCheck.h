#pragma once
// Checks of the HTML manual that the help viewer (Qt's rich text) shows.
// Each returns the problems it finds, one line each; none means it passes.
#include <string>
#include <vector>

namespace tavlo::docs {

using Problems = std::vector<std::string>;

// Bytes that are not well-formed UTF-8: stray continuation bytes, cut-off
// sequences, overlong forms, surrogates and code points above U+10FFFF.
Problems Utf8Check(const std::string& bytes);

// The markup: only elements of Qt's rich-text subset (no scripts, images,
// frames or style sheets of their own), every element but br, hr and meta
// closed in order, "<" and "&" in text only as "&lt;" and entities, no
// attribute that loads or runs anything (src, on...), and no line break
// inside Japanese text outside <pre> (Qt would show it as a space).
Problems MarkupCheck(const std::string& html);

// Links: ids are unique, every link stays inside the document and names an
// id, and every h2 and h3 has an id that the table of contents (from the
// element with id="toc" to the next h2) links to.
Problems LinkCheck(const std::string& html);

// The context numbers listed in the first comment ("context-N  ..." lines)
// and the anchors "context-N": each listed number has its anchor, every such
// anchor is listed, and the numbers the program opens (`used`) are listed.
Problems ContextCheck(const std::string& html, const std::vector<int>& used);
std::vector<int> ContextNumbersListed(const std::string& html);

// Windows drive paths ("Z:\") anywhere but inside <code class="winpath">,
// which marks the deliberate examples of the program's inner path form.
Problems DrivePathCheck(const std::string& html);

}  // namespace tavlo::docs
