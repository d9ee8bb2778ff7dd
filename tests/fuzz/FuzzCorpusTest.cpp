// Every seed of the fuzz targets and every input that once crashed one, through the same entries.
#include "FuzzEntries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PdfImportFuzzCorpus, SeedsAndFormerCrashesImportCleanly)
{
    QList<QPair<QString, QByteArray>> inputs = fuzz::pdfSeeds();
    const QDir crashes(QStringLiteral(CORVINA_FUZZ_CRASHES_DIR "/pdf"));
    for (const QString& name : crashes.entryList(QDir::Files))
        inputs.append({name, contents(crashes.filePath(name))});

    ASSERT_FALSE(inputs.isEmpty());
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(fuzz::pdfImport(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                  0);
    }
}
