// SceneLocation: its row, its title ordering and its xml.
#include "Shared_Classes/Database_Classes/SceneLocation.h"

#include "support/RecordStore.h"

#include <QXmlStreamReader>

using record::Ordering;
using recordtest::Store;

namespace
{

// The title is read as UTF-8. The record is built in memory without a production, which sorting
// and XML do not need.
SceneLocation titled(const char* title)
{
    SceneLocation location;
    location.setTitle(QString::fromUtf8(title));
    return location;
}

} // namespace

TEST(SceneLocationRecord, ARowLoadsIntoItsThreeTexts)
{
    Store file;
    file.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("SceneLocationID"), 5},
                                                  {QStringLiteral("Title"), QStringLiteral("KITCHEN")},
                                                  {QStringLiteral("Description"), QStringLiteral("small")},
                                                  {QStringLiteral("Comments"), QStringLiteral("north")}});
    const SceneLocation location(5, file.production());
    // The XML carries the key and all three texts, so this one comparison checks the whole row.
    EXPECT_EQ(location.xml(), QStringLiteral("<SCENELOCATIONID>5</SCENELOCATIONID><TITLE>KITCHEN</TITLE>"
                                             "<DESCRIPTION>small</DESCRIPTION><COMMENTS>north</COMMENTS>"));
    EXPECT_EQ(location.description_OV(), QStringLiteral("small"));
}

// The answer is given from the side of the record that is asked: Ascending means its title comes
// before the other. An empty title comes before any text in the cases here.
TEST(SceneLocationRecord, SortByTitleIgnoresCase)
{
    const struct {
        const char* a;
        const char* b;
        Ordering expected;
    } cases[] = {
        {"Kitchen", "KITCHEN", Ordering::Same},
        {"Attic", "kitchen", Ordering::Ascending},
        {"kitchen", "Attic", Ordering::Descending},
        {"", "Attic", Ordering::Ascending},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titled(c.a).sortByTitle(titled(c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST(SceneLocationRecord, ATitleWithMarkupIsEscapedAndReadsBack)
{
    const SceneLocation location = titled("Bob's & <Co>");
    const QString xml = location.xml();
    // The ampersand and both angle brackets are escaped, while the apostrophe stays as it is.
    EXPECT_TRUE(xml.contains(QStringLiteral("<TITLE>Bob's &amp; &lt;Co&gt;</TITLE>"))) << xml.toStdString();
    // The record writes no enclosing element, and an XML document needs exactly one root, so the
    // test wraps the text before parsing it.
    QXmlStreamReader reader(QStringLiteral("<LOCATION>") + xml + QStringLiteral("</LOCATION>"));
    QString title;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("TITLE"))
            title = reader.readElementText();
    // atEnd() is also true after a parse error, so the end of the loop alone does not prove that
    // the text was well formed.
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(title, QStringLiteral("Bob's & <Co>"));
}
