#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

#include "platform/FileReplace.h"

namespace tavlo {
namespace {

constexpr const char* kCodec = "windows-31j";

bool IsLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The converter is asked only about double-byte characters. For single
// bytes it differs from Windows: it swaps the controls 0x1A, 0x1C and 0x7F
// (so the end-of-file mark would not survive) and reads a byte that is no
// character as 0x1A; a lead byte at the very end it silently drops.
// Single bytes are therefore done here, and each character is converted on
// its own, so a character without a code is found and becomes "?" (the
// converter writes 0xFC 0xFC for it, or nothing at all for invisible
// formatting characters).

}  // namespace

size_t Cp932CutPoint(const std::string& bytes, size_t limit) {
    size_t i = 0;
    while (i < bytes.size() && i < limit) {
        const bool pair = IsLead(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() &&
                          IsTrail(static_cast<unsigned char>(bytes[i + 1]));
        const size_t next = i + (pair ? 2 : 1);
        if (next > limit) break;
        i = next;
    }
    return i;
}

std::string Cp932Decode(const std::string& bytes) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (IsLead(b) && i + 1 < bytes.size() &&
            IsTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            text += decoder(QByteArrayView(bytes.data() + i, 2));
            ++i;
        } else if (b < 0x80) {
            text += QChar(b);
        } else if (b >= 0xA1 && b <= 0xDF) {
            text += QChar(static_cast<char16_t>(0xFF61 + (b - 0xA1)));  // half-width katakana
        } else {
            text += QChar(QChar::ReplacementCharacter);
        }
    }
    return text.toStdString();
}

std::string Cp932Encode(const std::string& text) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QString s = QString::fromStdString(text);
    std::string out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < s.size();) {
        char16_t c = s[i].unicode();
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0xFF61 && c <= 0xFF9F) {
            out += static_cast<char>(0xA1 + (c - 0xFF61));
            ++i;
            continue;
        }
        qsizetype n =
            s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
        QByteArray one = encoder(QStringView(s).mid(i, n));
        if (one.isEmpty() || one == "\xFC\xFC")
            out += '?';
        else
            out.append(one.constData(), static_cast<size_t>(one.size()));
        i += n;
    }
    return out;
}

const char16_t* Cp932Units() {
    static const std::vector<char16_t> units = [] {
        std::vector<char16_t> t(0x10000, u'\uFFFD');
        auto one = [](const std::string& bytes) {
            const QString s = QString::fromStdString(Cp932Decode(bytes));
            return s.size() == 1 ? s[0].unicode() : u'\uFFFD';
        };
        for (int b = 0; b < 0x100; ++b) t[b] = one(std::string(1, static_cast<char>(b)));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLead(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsTrail(static_cast<unsigned char>(trail))) continue;
                const int at = lead * 256 + trail;
                if (lead >= 0xF0 && lead <= 0xF9) {
                    t[at] = static_cast<char16_t>(0xE000 + (lead - 0xF0) * 188 + trail - 0x40 -
                                                  (trail > 0x7F ? 1 : 0));
                } else {
                    t[at] = one({static_cast<char>(lead), static_cast<char>(trail)});
                }
            }
        }
        return t;
    }();
    return units.data();
}

int Cp932Length(const std::string& text) {
    return static_cast<int>(Cp932Encode(text).size());
}

int64_t TextFileOut(const std::string& path, const std::string& text) {
    const std::string bytes = Cp932Encode(text);
    if (!FileReplace(path, bytes)) return -1;
    return static_cast<int64_t>(bytes.size());
}

}  // namespace tavlo
