// Telling a scene number or a page number from other short texts of a PDF page.
#include "import/ImportText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ImportTextNumbers, SceneAndPageNumbersAreToldAsTheirPatternsTellThem)
{
    // The patterns the rules are written after, kept here as the reference they must answer like.
    const QRegularExpression scenePattern(
        QStringLiteral("^(?:[A-Za-z]{1,3}-?)?[0-9]{1,5}(?:-?[A-Za-z]{1,3})?$"));
    const QRegularExpression pagePattern(QStringLiteral("^[A-Za-z]{0,3}[0-9]{1,5}[A-Za-z]{0,3}\\.?$"));
    const struct {
        const char* text;
        bool scene;
        bool page;
    } cases[] = {
        {"", false, false},
        {"12", true, true},
        {"12A", true, true},
        {"A12", true, true},
        {"12-B", true, false},
        {"A-12", true, false},
        {"ABC-12345-XYZ", false, false}, // a scene number's form, but longer than 12
        {"AB-1234-XY", true, false},
        {"12.", false, true},
        {"A12B.", false, true},
        {"12..", false, false},
        {"123456", false, false},
        {"12345", true, true},
        {"ABCD12", false, false},
        {"12ABCD", false, false},
        {"-12", false, false},
        {"12-", false, false},
        {"A--12", false, false},
        {"12 A", false, false},
        {"1.2", false, false},
        {"\u00c512", false, false},     // a letter beyond ASCII
        {"\u0661\u0662", false, false}, // digits beyond ASCII
        {"12\n", true, true},
        {"12.\n", false, true},
        {"12\n\n", false, false},
        {"\n", false, false},
        {"12A\nB", false, false},
        {"CONTINUED", false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImportText::looksLikeSceneNumber(text), c.scene);
        EXPECT_EQ(ImportText::looksLikePageNumber(text), c.page);
        EXPECT_EQ(ImportText::looksLikeSceneNumber(text),
                  text.size() <= 12 && scenePattern.match(text).hasMatch());
        EXPECT_EQ(ImportText::looksLikePageNumber(text),
                  text.size() <= 12 && pagePattern.match(text).hasMatch());
    }
}
