// Importing a whole file of each of the XML and exchange formats the way the revisions window
// does, without the window: how the file is read, and what reaches the preview.
#include "XMLParsedScriptTestSupport.h"
#include "import/ScriptFileImport.h"
#include "store/Utilities.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace xmltest;

namespace
{

// The QFile closes in its destructor on return, so the bytes are flushed before the importer opens
// the path. A failed open is reported but does not stop the test.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray gzipped(const QByteArray& data)
{
    z_stream stream{};
    // Window bits of 15 plus 16 ask zlib for a gzip header and trailer instead of its own wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest size the output can take, so a single deflate call with
    // Z_FINISH can reach Z_STREAM_END.
    QByteArray output(int(deflateBound(&stream, uLong(data.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused zero bytes, which would otherwise follow the gzip trailer.
    output.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return output;
}

QStringList sceneNumbers(const PDFParsedScript& script)
{
    QStringList numbers;
    for (const auto& scene : script.scenes())
        numbers << scene->sceneNumber;
    return numbers;
}

} // namespace

TEST(XMLParsedScriptFileImport, FinalDraftResultsAreWrappedWithTheirNumberedPages)
{
    QTemporaryDir folder;
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    script.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. ROOM"), QStringLiteral("1"));
    const qint64 second =
        script.add(QStringLiteral("Scene Heading"), QStringLiteral("EXT. YARD"), QStringLiteral("2"));
    // The two headings take ten positions each, nine characters and a break, so page 1A begins at
    // 10 with the second heading and page 2 at 20 with the action.
    script.lock(QStringLiteral("1A"), second);
    const qint64 third = script.add(QStringLiteral("Action"), QStringLiteral("Birds."));
    script.lock(QStringLiteral("2"), third);

    // The extension is in capitals here and in small letters below; both have to reach the Final
    // Draft import.
    const ScriptFileImport::Result result =
        ScriptFileImport::run(writeFile(folder, QStringLiteral("Script.FDX"), script.bytes()));
    ASSERT_EQ(result.status, ScriptFileImport::Status::Finished);
    EXPECT_EQ(result.code, 101);
    ASSERT_TRUE(result.script);
    EXPECT_EQ(result.script->pageCount(), 2); // pages 1 and 2; 1A is not a plain number
    EXPECT_EQ(sceneNumbers(*result.script), (QStringList{"1", "2"}));
    EXPECT_EQ(result.script->scriptParts().size(), 3);
    EXPECT_TRUE(result.script->elements().isEmpty()); // the file states no element settings
    EXPECT_GE(result.elapsedMs, 0);

    // A file cut after 60 bytes still counts as Finished: the failure shows in the code, and the
    // script is present but empty. A caller has to check the code as well as the status.
    const ScriptFileImport::Result damaged =
        ScriptFileImport::run(writeFile(folder, QStringLiteral("Damaged.fdx"), script.bytes().left(60)));
    EXPECT_EQ(damaged.status, ScriptFileImport::Status::Finished);
    EXPECT_EQ(damaged.code, -10000);
    ASSERT_TRUE(damaged.script);
    EXPECT_TRUE(damaged.script->scenes().isEmpty());
}

TEST(XMLParsedScriptFileImport, ScreenwriterFilesAreReadPlainOrCompressed)
{
    QTemporaryDir folder;
    ScreenwriterBuilder script;
    script.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. ROOM"), QStringLiteral("1"));
    script.pageBreak(QStringLiteral("2"));
    script.add(QStringLiteral("Scene Heading"), QStringLiteral("EXT. YARD"), QStringLiteral("2"));

    // The same document is written plain and gzip-compressed, both times under an mmx extension,
    // and has to give the same code, page count and scenes either way.
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("plain.mmx"), script.bytes()},
                                      std::pair{QStringLiteral("packed.MMX"), gzipped(script.bytes())}}) {
        SCOPED_TRACE(name.toStdString());
        const ScriptFileImport::Result result = ScriptFileImport::run(writeFile(folder, name, bytes));
        ASSERT_EQ(result.status, ScriptFileImport::Status::Finished);
        EXPECT_EQ(result.code, 101);
        EXPECT_EQ(result.script->pageCount(), 1);
        EXPECT_EQ(sceneNumbers(*result.script), (QStringList{"1", "2"}));
    }

    // The last eight bytes of a gzip file are its checksum and length, so the compressed data
    // itself is whole here; the import must still fail.
    const QByteArray packed = gzipped(script.bytes());
    const ScriptFileImport::Result cut =
        ScriptFileImport::run(writeFile(folder, QStringLiteral("cut.mmx"), packed.left(packed.size() - 8)));
    EXPECT_EQ(cut.code, -10000);
}

TEST(XMLParsedScriptFileImport, ExchangeFilesAreReadAsText)
{
    QTemporaryDir folder;
    const ScriptFileImport::Result empty =
        ScriptFileImport::run(writeFile(folder, QStringLiteral("empty.corvinaes"), QByteArray()));
    EXPECT_EQ(empty.status, ScriptFileImport::Status::NothingToImport);

    // Scrambling is applied twice: first to the scene's fields inside their own tag, then to the
    // whole text. The page count of 42 is taken from the PAGECOUNT tag and not counted from the
    // single scene.
    const QString scene =
        Utilities::stringWithEncryption(QStringLiteral("<SCENEID>5</SCENEID><SCENENUMBER>12A</SCENENUMBER>"));
    const QString plain = QStringLiteral("<PAGECOUNT>42</PAGECOUNT><SCRIPTIMPORTSCENES><SCRIPTIMPORTSCENE>") +
                          scene + QStringLiteral("</SCRIPTIMPORTSCENE></SCRIPTIMPORTSCENES>");
    const ScriptFileImport::Result result = ScriptFileImport::run(writeFile(
        folder, QStringLiteral("script.corvinaes"), Utilities::stringWithEncryption(plain).toUtf8()));
    ASSERT_EQ(result.status, ScriptFileImport::Status::Finished);
    EXPECT_EQ(result.code, 101);
    EXPECT_EQ(result.script->pageCount(), 42);
    EXPECT_EQ(sceneNumbers(*result.script), QStringList{"12A"});
}

TEST(XMLParsedScriptFileImport, OtherFilesAreRefused)
{
    QTemporaryDir folder;
    // Neither of the first two paths was ever written, so they are unreadable even though the
    // extension is a known one. The text file does exist and is refused for its format instead.
    EXPECT_EQ(ScriptFileImport::run(folder.filePath(QStringLiteral("missing.fdx"))).status,
              ScriptFileImport::Status::Unreadable);
    EXPECT_EQ(ScriptFileImport::run(folder.path() + QStringLiteral("/.fdx")).status,
              ScriptFileImport::Status::Unreadable);
    EXPECT_EQ(ScriptFileImport::run(writeFile(folder, QStringLiteral("notes.txt"), "1. INT. ROOM")).status,
              ScriptFileImport::Status::UnknownFormat);
}
