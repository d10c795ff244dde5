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

const uint32_t* Cp932Utf8Codes() {
    static const std::vector<uint32_t> codes = [] {
        const auto packed = [](const std::string& utf8) {
            uint32_t c = static_cast<uint32_t>(utf8.size()) << 24;
            for (size_t i = 0; i < utf8.size() && i < 3; ++i)
                c |= static_cast<uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
            return c;
        };
        const uint32_t none = packed("\xEF\xBF\xBD");
        std::vector<uint32_t> t(0x10000, none);
        // One character of the decoder, or U+FFFD.
        const auto one = [&](const std::string& bytes) {
            const std::string utf8 = Cp932Decode(bytes);
            return QString::fromStdString(utf8).size() == 1 ? packed(utf8) : none;
        };
        for (int b = 0; b < 0x100; ++b) t[b] = one(std::string(1, static_cast<char>(b)));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLead(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsTrail(static_cast<unsigned char>(trail))) continue;
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                if (lead >= 0xF0 && lead <= 0xF9) {
                    const auto pua = static_cast<char16_t>(0xE000 + (lead - 0xF0) * 188 + trail -
                                                           0x40 - (trail > 0x7F ? 1 : 0));
                    t[lead * 256 + trail] = packed(QString(QChar(pua)).toStdString());
                } else {
                    t[lead * 256 + trail] = one(pair);
                }
            }
        }
        return t;
    }();
    return codes.data();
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
