// What the real open panels show: the filter of a panel that takes several pictures, read as its
// user reads it, and the folder a panel opens in when the asked one is not there.
#include "platform/widgets/FilePanel.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FilePanel, APictureFilterNamesItsTypesInBothCasesUnderItsName)
{
    FilePanelRequest request;
    request.allowedFileTypes = {QStringLiteral("jpg"), QStringLiteral("png")};
    request.typesName = QStringLiteral("Pictures");
    EXPECT_EQ(FilePanel::filesFilter(request), QStringLiteral("Pictures (*.jpg *.JPG *.png *.PNG)"));
    request.typesName.clear();
    EXPECT_EQ(FilePanel::filesFilter(request), QStringLiteral("JPG/PNG files (*.jpg *.JPG *.png *.PNG)"));
}

TEST(FilePanel, APanelAskedForAMissingFolderOpensInTheNearestOneThere)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString pictures = home.path() + QStringLiteral("/Pictures");
    EXPECT_EQ(FilePanel::startFolder(pictures), QDir::cleanPath(home.path()));
    EXPECT_EQ(FilePanel::startFolder(pictures + QStringLiteral("/2026/March")), QDir::cleanPath(home.path()));
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(FilePanel::startFolder(pictures), QDir::cleanPath(pictures));
    EXPECT_EQ(FilePanel::startFolder(QString()), QString());
}
