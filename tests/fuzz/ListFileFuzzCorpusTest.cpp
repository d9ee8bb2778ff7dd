// Every seed of the list files' fuzz targets and every input that once crashed one, through the
// same entries.
#include "ListFileFuzzEntries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Takes the inputs by value because the files of the crash folder are appended to the seeds. A
// missing folder simply adds nothing. The entry aborts on a broken rule, so a failure there ends
// the whole test program instead of failing one expectation.
void replay(QList<QPair<QString, QByteArray>> inputs, const char* crashFolder,
            const std::function<int(const uint8_t*, size_t)>& entry)
{
    const QDir crashes(QStringLiteral(CORVINA_FUZZ_CRASHES_DIR "/") + QLatin1String(crashFolder));
    for (const QString& name : crashes.entryList(QDir::Files)) {
        QFile file(crashes.filePath(name));
        // A file that can't be opened is replayed as empty input.
        inputs.append({name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
    }
    // Guards against a pass in which the loop had nothing to run.
    ASSERT_FALSE(inputs.isEmpty());
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
}

} // namespace

TEST(ListFileFuzzCorpus, CharacterListSeedsAndFormerCrashesReadBack)
{
    replay(fuzz::characterListSeeds(), "characters", fuzz::characterListRead);
}

TEST(ListFileFuzzCorpus, ParticipantListSeedsAndFormerCrashesReadBack)
{
    replay(fuzz::participantListSeeds(), "participants", fuzz::participantListRead);
}
