// Every seed of the Final Draft, Screenwriter and script-exchange fuzz targets and every input that
// once crashed one, through the same entries.
#include "XMLFuzzEntries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that can't be opened is replayed as empty input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the seeds by value because the saved crash inputs are appended to them before the run.
void replay(QList<QPair<QString, QByteArray>> inputs, const char* crashFolder,
            const std::function<int(const uint8_t*, size_t)>& entry)
{
    // The macro has to be a string literal, since it is joined to the slash at compile time. A
    // folder that doesn't exist lists no files, and the seeds alone are replayed.
    const QDir crashes(QStringLiteral(CORVINA_FUZZ_CRASHES_DIR "/") + QLatin1String(crashFolder));
    for (const QString& name : crashes.entryList(QDir::Files))
        inputs.append({name, contents(crashes.filePath(name))});
    ASSERT_FALSE(inputs.isEmpty());
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name.toStdString());
        // A broken contract aborts the whole test process inside the entry, so inputs after it are
        // not run.
        EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
}

} // namespace

TEST(XMLParsedScriptFuzzCorpus, FinalDraftSeedsAndFormerCrashesImportCleanly)
{
    replay(fuzz::finalDraftSeeds(), "fdx", fuzz::finalDraftImport);
}

TEST(XMLParsedScriptFuzzCorpus, ScreenwriterSeedsAndFormerCrashesImportCleanly)
{
    replay(fuzz::screenwriterSeeds(), "mmx", fuzz::screenwriterImport);
}

TEST(XMLParsedScriptFuzzCorpus, ScriptExchangeSeedsAndFormerCrashesReadCleanly)
{
    replay(fuzz::scriptExchangeSeeds(), "corvinaes", fuzz::scriptExchangeRead);
}
