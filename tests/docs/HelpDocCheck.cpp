/*
 * Checks an HTML help document, passed in as one string, and returns each finding as a line of
 * text, so an empty list means nothing was found. The markup, link and context checks each run the
 * small parser again and walk its flat list of tags; they share no state and can be called in any
 * order. What the parser itself finds, such as a bare "&" or an unclosed tag, is passed on by the
 * markup check alone, so the link and context checks can work from a list that was cut short
 * without saying so. The UTF-8 and drive path checks scan the raw bytes and need no parsing.
 */
#include "tests/docs/HelpDocCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace tavlo::docs {

namespace {

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::map<std::string, std::string> attrs;
    // Position of the "<". Tag pairs are compared through these two positions: the text between
    // two neighbours runs from the end of one to the offset of the next.
    size_t offset = 0;
    size_t end = 0;  // just after the ">"
};

// On a construct that is never closed the parser returns early, so tags and comments then hold
// only what came before it.
struct Parsed {
    std::vector<Tag> tags;
    std::vector<std::string> comments;
    Problems problems;
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of Japanese text would be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string At(size_t offset) {
    return " (byte " + std::to_string(offset) + ")";
}

bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// An empty string is refused, which is what turns down "&#x;" and an id of just "context-".
bool Digits(const std::string& s, bool hex) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [hex](unsigned char c) {
        return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
    });
}

// "&name;" or "&#123;" / "&#x7b;" at `i`; returns its length, 0 if none.
size_t EntityLength(const std::string& s, size_t i) {
    const size_t semi = s.find(';', i);
    // Limits the reference to nine characters between "&" and ";", enough for "#x10FFFF". Without
    // the limit a lone "&" would be paired with a semicolon much further on.
    if (semi == std::string::npos || semi - i > 10) return 0;
    const std::string name = s.substr(i + 1, semi - i - 1);
    static const std::set<std::string> named = {"lt", "gt", "amp", "quot", "apos", "nbsp"};
    const bool numeric = name.size() > 1 && name[0] == '#';
    const bool hex = numeric && (name[1] == 'x' || name[1] == 'X');
    const bool ok = named.count(name) > 0 || (hex && Digits(name.substr(2), true)) ||
                    (numeric && !hex && Digits(name.substr(1), false));
    return ok ? semi - i + 1 : 0;
}

// N for an id "context-N", -1 for any other id.
int ContextIdNumber(const std::string& id) {
    const std::string prefix = "context-";
    // All of the rest must be digits: std::stoi alone would read "context-7b" as 7.
    if (!id.starts_with(prefix) || !Digits(id.substr(prefix.size()), false)) return -1;
    return std::stoi(id.substr(prefix.size()));
}

// Looks at the half-open range from..to. Only text between tags is passed in, so an "&" inside an
// attribute value is not examined.
void TextCheck(const std::string& s, size_t from, size_t to, Problems& problems) {
    for (size_t i = from; i < to; ++i) {
        if (s[i] == '&' && EntityLength(s, i) == 0) problems.push_back("bare '&'" + At(i));
    }
}

// Splits the document into tags, comments and text; text is checked for a
// bare "&" on the way, the contents of <style> are skipped.
Parsed Parse(const std::string& s) {
    Parsed p;
    size_t i = 0;
    // Start of the text not yet checked. It moves together with i whenever a tag, comment or
    // declaration has been consumed.
    size_t textStart = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        TextCheck(s, textStart, i, p.problems);
        if (s.compare(i, 4, "<!--") == 0) {
            // The search starts behind the opening mark, so that the dashes of "<!-->" do not
            // count as its own end.
            const size_t end = s.find("-->", i + 4);
            if (end == std::string::npos) {
                p.problems.push_back("comment never closed" + At(i));
                return p;
            }
            p.comments.push_back(s.substr(i + 4, end - i - 4));
            i = textStart = end + 3;
            continue;
        }
        // Declarations such as the doctype are skipped. This test must follow the one for
        // comments, which begin with the same two characters.
        if (s.compare(i, 2, "<!") == 0) {
            const size_t end = s.find('>', i);
            if (end == std::string::npos) break;
            i = textStart = end + 1;
            continue;
        }
        Tag tag;
        tag.offset = i;
        size_t j = i + 1;
        if (j < s.size() && s[j] == '/') {
            tag.closing = true;
            ++j;
        }
        const size_t nameStart = j;
        while (j < s.size() && NameChar(s[j])) ++j;
        // No name after "<" or "</", as in "a < b". j is already past the "<", so the scan moves
        // on.
        if (j == nameStart) {
            p.problems.push_back("bare '<' in text" + At(i));
            i = j;
            continue;
        }
        tag.name = Lower(s.substr(nameStart, j - nameStart));
        // Attributes up to ">", values quoted or bare.
        bool closed = false;
        while (j < s.size()) {
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            if (j < s.size() && s[j] == '>') {
                closed = true;
                ++j;
                break;
            }
            // A slash between attributes is dropped, so "<br/>" yields the same tag as "<br>".
            if (j < s.size() && s[j] == '/') {
                ++j;
                continue;
            }
            const size_t an = j;
            while (j < s.size() && NameChar(s[j])) ++j;
            if (j == an) {
                p.problems.push_back("stray character in tag <" + tag.name + ">" + At(j));
                // Stepping over the character is needed for progress; otherwise the loop would
                // stay on it for good.
                ++j;
                continue;
            }
            const std::string attr = Lower(s.substr(an, j - an));
            std::string value;
            // An attribute without "=" is stored with an empty value. The "=" must follow the name
            // directly: in "id = x" the blank ends the attribute and the "=" is reported as a
            // stray character.
            if (j < s.size() && s[j] == '=') {
                ++j;
                if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
                    const char q = s[j];
                    // Looks for the same quote character that opened the value, so the value may
                    // contain ">" and the other kind of quote.
                    const size_t end = s.find(q, j + 1);
                    if (end == std::string::npos) {
                        p.problems.push_back("attribute value never closed" + At(j));
                        return p;
                    }
                    value = s.substr(j + 1, end - j - 1);
                    j = end + 1;
                } else {
                    const size_t vs = j;
                    // A bare value ends only at white space or ">", so the slashes in href=a/b
                    // stay part of it.
                    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) &&
                           s[j] != '>')
                        ++j;
                    value = s.substr(vs, j - vs);
                }
            }
            if (tag.attrs.count(attr))
                p.problems.push_back("attribute " + attr + " twice" + At(an));
            // For a repeated attribute the last value is the one kept.
            tag.attrs[attr] = value;
        }
        if (!closed) {
            p.problems.push_back("tag <" + tag.name + "> never closed" + At(i));
            return p;
        }
        tag.end = j;
        p.tags.push_back(tag);
        i = textStart = j;
        if (tag.name == "style" && !tag.closing) {
            const size_t end = s.find("</style>", i);
            if (end == std::string::npos) {
                p.problems.push_back("<style> never closed" + At(tag.offset));
                return p;
            }
            // Stops in front of "</style>", not behind it, so the closing tag is parsed as usual
            // and the nesting check finds its pair.
            i = textStart = end;
        }
    }
    // The text behind the last tag has no "<" after it to trigger the check in the loop.
    TextCheck(s, textStart, s.size(), p.problems);
    return p;
}

// Qt's rich-text subset, without what would load or run anything.
const std::set<std::string>& AllowedElements() {
    static const std::set<std::string> names = {
        "html", "head", "meta",  "title", "style", "body",    "h1",     "h2",         "h3",
        "h4",   "h5",   "h6",    "p",     "br",    "hr",      "div",    "span",       "a",
        "b",    "i",    "u",     "s",     "em",    "strong",  "code",   "tt",         "kbd",
        "samp", "var",  "small", "big",   "sub",   "sup",     "pre",    "blockquote", "ul",
        "ol",   "li",   "dl",    "dt",    "dd",    "table",   "thead",  "tbody",      "tfoot",
        "tr",   "th",   "td",    "cite",  "dfn",   "address", "center", "nobr"};
    return names;
}

// These elements have no content, so the nesting check never puts them on its stack and reports
// any closing tag for them.
bool VoidElement(const std::string& name) {
    return name == "br" || name == "hr" || name == "meta";
}

// Qt shows a line break in text as a space, which splits a Japanese
// sentence wherever the source was wrapped; only <pre> keeps breaks.
void WrapCheck(const std::string& s, size_t from, size_t to, Problems& problems) {
    // The bounds keep both neighbours of the break inside the range, so a break right next to a
    // tag is not looked at.
    for (size_t i = from + 1; i + 1 < to; ++i) {
        const auto before = static_cast<unsigned char>(s[i - 1]);
        const auto after = static_cast<unsigned char>(s[i + 1]);
        // The byte before must belong to a multi-byte character and the byte after must start one.
        // For 日本 followed by 語 on the next line these are 0xAC and 0xE8, so the break is reported;
        // with an ASCII letter or a blank on either side it is not.
        if (s[i] == '\n' && before >= 0x80 && after >= 0xC0)
            problems.push_back("line break inside Japanese text shows as a space" + At(i));
    }
}

// Levels that must carry an id and appear in the table of contents; the other heading levels are
// exempt.
bool Heading(const std::string& name) {
    return name == "h2" || name == "h3";
}

}  // namespace

Problems Utf8Check(const std::string& bytes) {
    Problems problems;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = b[i];
        size_t len = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        } else {
            problems.push_back("invalid UTF-8 lead byte" + At(i));
            ++i;
            continue;
        }
        // A sequence cut off by the end of the data fails here, before any byte past the end is
        // read.
        bool ok = i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (b[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the length. E0 80 AF decodes to
        // 0x2F, below the 0x800 for three bytes, and is refused as overlong; ED A0 80 gives
        // 0xD800, a surrogate, and is refused too.
        static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            problems.push_back("invalid UTF-8 sequence" + At(i));
            // Advances a single byte, so the rest of a bad sequence is judged afresh: E0 80 AF
            // gives one sequence problem and two lead byte problems.
            ++i;
            continue;
        }
        i += len;
    }
    return problems;
}

Problems MarkupCheck(const std::string& html) {
    Parsed p = Parse(html);
    Problems problems = p.problems;
    std::vector<const Tag*> open;
    int preDepth = 0;
    // Position of the next comment. A gap between tags that contains one is left out of the wrap
    // check, since comments may be wrapped freely. When none is left this is npos, the largest
    // value, which ends the inner loop and passes the comparison below.
    size_t comment = html.find("<!--");
    for (size_t k = 0; k + 1 < p.tags.size(); ++k) {
        const Tag& t = p.tags[k];
        // Updated before the gap behind the tag is judged, so text after <pre> counts as inside
        // and text after </pre> as outside.
        if (t.name == "pre") preDepth += t.closing ? -1 : 1;
        const size_t next = p.tags[k + 1].offset;
        while (comment < t.end) comment = html.find("<!--", comment + 4);
        if (preDepth == 0 && t.name != "style" && comment > next)
            WrapCheck(html, t.end, next, problems);
    }
    for (const Tag& t : p.tags) {
        if (!AllowedElements().count(t.name)) {
            problems.push_back("element <" + t.name + "> is outside Qt's rich text" + At(t.offset));
            // An element outside the list takes no further part: its attributes are not checked
            // and it does not enter the nesting.
            continue;
        }
        for (const auto& [attr, value] : t.attrs) {
            // "src" would load something, and names beginning with "on" are event handlers such as
            // onclick.
            if (attr == "src" || attr.starts_with("on"))
                problems.push_back("attribute " + attr + " on <" + t.name + ">" + At(t.offset));
        }
        if (VoidElement(t.name)) {
            if (t.closing) problems.push_back("</" + t.name + "> closes nothing" + At(t.offset));
            continue;
        }
        if (!t.closing) {
            // The stack holds pointers into p.tags, so that list must not change while the loop
            // runs.
            open.push_back(&t);
        } else if (open.empty() || open.back()->name != t.name) {
            // On a mismatch nothing is popped. For "<b><i></b></i>" the "</b>" is reported against
            // <i>, "</i>" then closes <i>, and <b> is left over and reported as never closed: two
            // problems.
            problems.push_back("</" + t.name + "> does not close " +
                               (open.empty()
                                    ? std::string("anything")
                                    : "<" + open.back()->name + ">" + At(open.back()->offset)) +
                               At(t.offset));
        } else {
            open.pop_back();
        }
    }
    for (const Tag* t : open) problems.push_back("<" + t->name + "> never closed" + At(t->offset));
    return problems;
}

Problems LinkCheck(const std::string& html) {
    Parsed p = Parse(html);
    Problems problems;
    // Collected in a pass of its own so that links may point forward in the document.
    std::set<std::string> ids;
    for (const Tag& t : p.tags) {
        if (t.closing) continue;
        for (const char* key : {"id", "name"}) {
            // A "name" is a link target only on <a>; on <meta>, for instance, it means something
            // else.
            if (t.name != "a" && std::string(key) == "name") continue;
            auto it = t.attrs.find(key);
            if (it == t.attrs.end()) continue;
            if (!ids.insert(it->second).second)
                problems.push_back("id \"" + it->second + "\" used twice" + At(t.offset));
        }
    }
    std::set<std::string> tocTargets;
    bool inToc = false;
    bool tocSeen = false;
    for (const Tag& t : p.tags) {
        if (t.closing) continue;
        const auto id = t.attrs.find("id");
        // The table of contents runs from the element with id "toc" to the next <h2>. Ending it
        // comes before the test for its start, so that <h2 id="toc"> can open it itself.
        if (t.name == "h2" && inToc) inToc = false;
        if (id != t.attrs.end() && id->second == "toc") inToc = tocSeen = true;
        const auto href = t.attrs.find("href");
        if (href == t.attrs.end()) continue;
        if (!href->second.starts_with("#")) {
            problems.push_back("link leaves the document: " + href->second + At(t.offset));
            continue;
        }
        const std::string target = href->second.substr(1);
        if (!ids.count(target)) problems.push_back("link to missing id #" + target + At(t.offset));
        if (inToc) tocTargets.insert(target);
    }
    if (!tocSeen) problems.push_back("no table of contents (id=\"toc\")");
    for (const Tag& t : p.tags) {
        if (t.closing || !Heading(t.name)) continue;
        const auto id = t.attrs.find("id");
        if (id == t.attrs.end()) {
            // The heading for the table of contents need not list itself; any other id must have
            // been linked from inside the table, a link elsewhere is not enough.
            problems.push_back("<" + t.name + "> without id" + At(t.offset));
        } else if (id->second != "toc" && !tocTargets.count(id->second)) {
            problems.push_back("section #" + id->second + " is missing from the table of contents");
        }
    }
    return problems;
}

std::vector<int> ContextNumbersListed(const std::string& html) {
    std::vector<int> listed;
    const Parsed p = Parse(html);
    if (p.comments.empty()) return listed;
    // Lines "context-N  name ...": the number, then blanks, then text.
    const std::string& c = p.comments.front();
    const std::string key = "context-";
    for (size_t at = c.find(key); at != std::string::npos; at = c.find(key, at + 1)) {
        const size_t digits = at + key.size();
        size_t j = digits;
        while (j < c.size() && std::isdigit(static_cast<unsigned char>(c[j]))) ++j;
        size_t k = j;
        while (k < c.size() && (c[k] == ' ' || c[k] == '\t')) ++k;
        // "context-12  Main window" yields 12, while "context-12," or a number at the end of a
        // line is passed over as a mere mention. Order and repeats are kept.
        if (j > digits && k > j && k < c.size() && !std::isspace(static_cast<unsigned char>(c[k])))
            listed.push_back(std::stoi(c.substr(digits, j - digits)));
    }
    return listed;
}

Problems ContextCheck(const std::string& html, const std::vector<int>& used) {
    Problems problems;
    const std::vector<int> listed = ContextNumbersListed(html);
    if (listed.empty()) problems.push_back("no context numbers listed in the first comment");
    std::set<int> anchors;
    for (const Tag& t : Parse(html).tags) {
        const auto id = t.attrs.find("id");
        // Zero is a valid number, as -1 alone marks an id of another kind.
        if (!t.closing && id != t.attrs.end() && ContextIdNumber(id->second) >= 0)
            anchors.insert(ContextIdNumber(id->second));
    }
    const std::set<int> listedSet(listed.begin(), listed.end());
    for (int n : listed)
        if (!anchors.count(n))
            problems.push_back("context-" + std::to_string(n) + " has no anchor");
    for (int n : anchors)
        if (!listedSet.count(n))
            problems.push_back("anchor context-" + std::to_string(n) + " is not listed");
    // Being listed is enough here: a listed number without an anchor has already been reported
    // above.
    for (int n : used)
        if (!listedSet.count(n))
            problems.push_back("context " + std::to_string(n) +
                               " used by the program is not listed");
    return problems;
}

Problems DrivePathCheck(const std::string& html) {
    // The text without the marked examples.
    const std::string open = "<code class=\"winpath\">";
    std::string rest;
    for (size_t at = 0; at < html.size();) {
        const size_t mark = html.find(open, at);
        if (mark == std::string::npos) {
            rest += html.substr(at);
            break;
        }
        rest += html.substr(at, mark - at);
        const size_t close = html.find("</code>", mark);
        // 7 is the length of "</code>". If the example is never closed, everything after its start
        // is left out of the search.
        at = close == std::string::npos ? html.size() : close + 7;
    }
    // A letter, a colon and a backslash, also written as a character reference.
    Problems problems;
    for (size_t i = 1; i + 1 < rest.size(); ++i) {
        if (rest[i] != ':' || !std::isalpha(static_cast<unsigned char>(rest[i - 1]))) continue;
        // Six characters are just enough for "&#x5c;", the longest spelling looked for; lowering
        // the case also catches "&#X5C;".
        const std::string after = Lower(rest.substr(i + 1, 6));
        if (after.starts_with("\\") || after.starts_with("&#92;") || after == "&#x5c;") {
            // The excerpt starts up to 20 bytes before the colon and is at most 40 bytes long;
            // substr shortens it at the end of the text.
            const size_t from = i < 20 ? 0 : i - 20;
            problems.push_back("Windows drive path: ..." + rest.substr(from, 40) + "...");
        }
    }
    return problems;
}

}  // namespace tavlo::docs
