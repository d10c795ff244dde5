// The manual as Qt reads it: the encoding Qt detects, and the anchors and
// links that Qt's rich-text parser keeps (an anchor on an empty element, for
// one, is silently dropped, and a link to it then goes nowhere).
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <fstream>
#include <sstream>

#include "tests/docs/HelpDocCheck.h"

namespace tavlo::docs {
namespace {

TEST(HelpDocumentInQt, AnchorsAndLinksSurviveQtsParser) {
    int argc = 1;
    char name[] = "docs_HelpDocQtTest";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    QFile file(QString::fromUtf8(TAVLO_HELP_BUILT));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TAVLO_HELP_BUILT;
    const QByteArray bytes = file.readAll();
    const auto encoding = QStringConverter::encodingForHtml(bytes);
    ASSERT_TRUE(encoding.has_value());
    EXPECT_EQ(*encoding, QStringConverter::Utf8);
    QStringDecoder decode(QStringConverter::Utf8);
    const QString html = decode(bytes);
    EXPECT_FALSE(decode.hasError());

    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle), QString::fromUtf8("Tavlo ヘルプ"));

    QSet<QString> anchors;
    QList<QString> links;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            for (const QString& n : f.anchorNames()) anchors.insert(n);
            if (!f.anchorHref().isEmpty()) links.append(f.anchorHref());
        }
    }
    EXPECT_FALSE(links.isEmpty());
    for (const QString& href : links) {
        EXPECT_TRUE(href.startsWith('#')) << href.toStdString();
        EXPECT_TRUE(anchors.contains(href.mid(1))) << "link to " << href.toStdString();
    }
    const std::string source(bytes.constData(), static_cast<size_t>(bytes.size()));
    for (int n : ContextNumbersListed(source)) {
        EXPECT_TRUE(anchors.contains(QStringLiteral("context-%1").arg(n))) << "context-" << n;
    }
}

}  // namespace
}  // namespace tavlo::docs
