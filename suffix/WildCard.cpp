#include "suffix/WildCard.h"

#include <vector>

#include "platform/Utf8.h"

namespace tavlo {
namespace {

// One element of a pattern. Kinds rank in this order: a literal is more
// specific than "?", which is more specific than "*".
enum class Kind { Literal = 0, One = 1, Run = 2 };
struct Element {
    Kind kind;
    char32_t code;  // for literals
};

std::u32string Codes(const std::string& text) {
    return Utf8ToU32(text);
}

// Reads the element at `pos` and moves past it. False when only a lone
// backslash was left (the position then stands at the end).
bool ElementRead(const std::u32string& p, size_t& pos, Element& e) {
    char32_t c = p[pos++];
    if (c == U'\\') {
        if (pos >= p.size()) return false;
        e = {Kind::Literal, p[pos++]};
    } else if (c == U'?') {
        e = {Kind::One, 0};
    } else if (c == U'*') {
        e = {Kind::Run, 0};
    } else {
        e = {Kind::Literal, c};
    }
    return true;
}

std::vector<Element> Elements(const std::u32string& p) {
    std::vector<Element> out;
    Element e{};
    for (size_t pos = 0; pos < p.size();) {
        if (ElementRead(p, pos, e)) out.push_back(e);
    }
    return out;
}

}  // namespace

bool WildCardMatch(const std::string& value, const std::string& pattern) {
    const std::u32string v = Codes(value);
    const std::vector<Element> p = Elements(Codes(pattern));
    // Greedy match with one backtrack point: the last "*" seen.
    size_t vi = 0, pi = 0;
    size_t starP = std::u32string::npos, starV = 0;
    while (vi < v.size()) {
        if (pi < p.size() && p[pi].kind == Kind::Run) {
            starP = pi++;
            starV = vi;
        } else if (pi < p.size() && (p[pi].kind == Kind::One || p[pi].code == v[vi])) {
            ++pi;
            ++vi;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Kind::Run) ++pi;
    return pi == p.size();
}

int WildCardLen(const std::string& pattern) {
    int n = 0;
    for (const Element& e : Elements(Codes(pattern)))
        if (e.kind != Kind::Run) ++n;
    return n;
}

int32_t WildCardCompare(const std::string& a, const std::string& b) {
    const std::u32string pa = Codes(a), pb = Codes(b);
    size_t ia = 0, ib = 0;
    bool lastRunPair = false;
    while (ia < pa.size() && ib < pb.size()) {
        Element ea{}, eb{};
        if (!ElementRead(pa, ia, ea) || !ElementRead(pb, ib, eb)) break;
        if (ea.kind != eb.kind) return ea.kind < eb.kind ? 1 : -1;
        if (ea.kind == Kind::Literal && ea.code != eb.code) return ea.code < eb.code ? 1 : -1;
        lastRunPair = ea.kind == Kind::Run;
    }
    const int32_t remA = int32_t(pa.size() - ia), remB = int32_t(pb.size() - ib);
    // After a shared "*" the pattern that goes on is the more specific one;
    // otherwise the one that ends first comes first, as in a dictionary.
    return lastRunPair ? remA - remB : remB - remA;
}

}  // namespace tavlo
