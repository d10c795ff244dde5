#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/BinFile.h"
#include "platform/FileSys.h"

namespace tavlo {
namespace {

constexpr const char* kCodec = "windows-31j";

}  // namespace

std::string Cp932Decode(const std::string& bytes) {
    QStringDecoder decoder(kCodec);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

std::string Cp932Encode(const std::string& text) {
    QStringEncoder encoder(kCodec);
    QByteArray bytes = encoder(QString::fromStdString(text));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int Cp932Length(const std::string& text) {
    return static_cast<int>(Cp932Encode(text).size());
}

int64_t TextFileOut(const std::string& path, const std::string& text) {
    if (FileExist(path)) {
        AttrSet(path, 0);
        if (FileDelete(path) != 0) return -1;
    }
    std::string bytes = Cp932Encode(text);
    BinFile out;
    if (!out.Open(path, BinFile::Mode::Create)) return -1;
    if (!out.Write(bytes.data(), static_cast<int64_t>(bytes.size()))) return -1;
    return static_cast<int64_t>(bytes.size());
}

}  // namespace tavlo
