/*
 * Feeds arbitrary bytes to three script importers and aborts the process when their callbacks or
 * results contradict each other. The two XML entries share one path: a delegate counts the
 * callbacks while the operation runs, then checkXmlImport holds the counts against the result. The
 * exchange entry logs its callbacks by name and compares the log with the sequence the result
 * implies. The delegate has to be set before the operation starts, or the first callback would be
 * missed. The seed functions derive their inputs from the shared test fixtures.
 */
#include "XMLFuzzEntries.h"
#include "import/MMXMLParsedScript.h"
#include "import/PDFParsedScript.h"
#include "import/ScriptExchangeReader.h"
#include "import/XMLParsedScript.h"
#include "import/XMLParsedScriptFixtures.h"
#include "store/Toolkit.h"

#include <QStringList>

#include <cstdlib>
#include <memory>

namespace
{

// What an XML import told its delegate.
struct Calls {
    int reads = 0;
    int scenes = 0;
    int finishes = 0;
    // Both flags stay set once raised, so a single callback out of order is still seen after the
    // run.
    bool afterFinish = false;
    bool beforeRead = false;
    qint64 code = 0;

    void read()
    {
        afterFinish |= finishes > 0;
        ++reads;
    }
    void scene()
    {
        afterFinish |= finishes > 0;
        beforeRead |= reads == 0;
        ++scenes;
    }
    void finish(qint64 resultCode)
    {
        // Tested before the counter goes up, so the first finish does not count as coming after
        // itself, while a second one does.
        afterFinish |= finishes > 0;
        beforeRead |= reads == 0;
        ++finishes;
        code = resultCode;
    }
};

// One object is both the delegate and the counters, so the entry can hand it to the operation and
// afterwards pass it to the check as plain Calls.
class FinalDraftCalls : public XMLParsedScriptDelegate, public Calls
{
public:
    void xmlParsedScriptIsReadingTheFile(XMLParsedScript*) override { read(); }
    // The two overloads differ only in their last parameter: text announces a scene, a number ends
    // the import.
    void xmlParsedScript(XMLParsedScript*, const QString&) override { scene(); }
    void xmlParsedScript(XMLParsedScript*, qint64 resultCode) override { finish(resultCode); }
};

class ScreenwriterCalls : public MMXMLParsedScriptDelegate, public Calls
{
public:
    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript*) override { read(); }
    void mmxmlParsedScript(MMXMLParsedScript*, const QString&) override { scene(); }
    void mmxmlParsedScript(MMXMLParsedScript*, qint64 resultCode) override { finish(resultCode); }
};

// Keeps the callbacks as a list instead of counts, because the order between different kinds
// matters here. Page callbacks are logged although no accepted sequence holds one, so a stray one
// makes the comparison fail.
class ExchangeCalls : public PDFParsedScriptDelegate
{
public:
    QStringList calls;

    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override { calls << QStringLiteral("page"); }
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override
    {
        calls << QStringLiteral("pdf:") + QString::number(code);
    }
    void corvinaEncryptedWillReadFile(PDFParsedScript*) override { calls << QStringLiteral("read"); }
    void corvinaEncrypted(PDFParsedScript*, const QString&) override { calls << QStringLiteral("scene"); }
    void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript*) override
    {
        calls << QStringLiteral("parts");
    }
    void corvinaEncryptedFinished(PDFParsedScript*) override { calls << QStringLiteral("finished"); }
};

// Calls abort itself because assert disappears when NDEBUG is defined, and the abort is what a
// fuzzer records as a crash.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Operation> void checkXmlImport(const Operation& operation, const Calls& calls)
{
    require(calls.reads == 1 && calls.finishes == 1 && !calls.afterFinish && !calls.beforeRead);
    // 101 is the code of a successful import. All four results must be present exactly then; a
    // partly filled result fails whichever way the import ended.
    const bool built = calls.code == 101;
    require(operation.scenes().has_value() == built && operation.scriptParts().has_value() == built &&
            operation.pdfElements().has_value() == built && operation.endOfActPages().has_value() == built);
    if (!built) {
        // A failed import must not have announced scenes, since no result holds them.
        require(calls.scenes == 0);
        return;
    }
    // Dereferencing the optionals is allowed only from here on, after the checks above have shown
    // that they hold values.
    const auto& scenes = *operation.scenes();
    const auto& parts = *operation.scriptParts();
    require(calls.scenes == scenes.size());
    for (qsizetype i = 0; i < scenes.size(); ++i)
        require(scenes.at(i)->sceneID == i + 1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto& part = *parts.at(i);
        require(part.scriptPartID == i + 1 && part.pageOrder == i + 1);
        require(part.partType >= 1 && part.partType <= 5);
        // 0 stands for a part before the first scene. The loop above proved that scene identifiers
        // run from 1 to size, so this range check is enough to show that the scene exists.
        require(part.sceneID >= 0 && part.sceneID <= scenes.size());
    }
}

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    // Copies the input, so the operation does not depend on how long the caller's buffer lives.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Swaps the encoding declaration and the three UTF-8 bytes of the right single quote (U+2019) for
// the given ones. Other characters outside ASCII would keep their UTF-8 bytes and no longer fit
// the new declaration, so a fixture that gains one needs a replacement here too.
QByteArray encoded(const char* script, const char* declaration, const QByteArray& quote)
{
    QByteArray bytes(script);
    bytes.replace("encoding=\"UTF-8\"", declaration);
    bytes.replace("\xE2\x80\x99", quote);
    return bytes;
}

} // namespace

namespace fuzz
{

int finalDraftImport(const uint8_t* data, size_t size)
{
    XMLParsedScript operation(bytesOf(data, size));
    auto calls = std::make_shared<FinalDraftCalls>();
    operation.setDelegate(calls);
    operation.run(); // what the import worker runs
    checkXmlImport(operation, *calls);
    return 0;
}

int screenwriterImport(const uint8_t* data, size_t size)
{
    // The bytes pass through scriptDataFromFileContents first, so the fuzzer covers that step as
    // well as the parser; one of the seeds is compressed for it.
    MMXMLParsedScript operation(MMXMLParsedScript::scriptDataFromFileContents(bytesOf(data, size)));
    auto calls = std::make_shared<ScreenwriterCalls>();
    operation.setDelegate(calls);
    operation.run();
    checkXmlImport(operation, *calls);
    return 0;
}

int scriptExchangeRead(const uint8_t* data, size_t size)
{
    // fromUtf8 turns invalid sequences into replacement characters, so any input gives a string to
    // read.
    PDFParsedScript operation(QString::fromUtf8(bytesOf(data, size)));
    auto calls = std::make_shared<ExchangeCalls>();
    operation.setDelegate(calls);
    ScriptExchangeReader::read(operation);

    // read, a scene per scene record, the script parts, finished: nothing else, nothing twice. A
    // damaged file: read, then its failure, with nothing filled.
    if (calls->calls.size() == 2 &&
        calls->calls.last() == QStringLiteral("pdf:%1").arg(PDFParsedScript::DamagedExchangeFile)) {
        require(calls->calls.first() == QStringLiteral("read"));
        require(operation.scenes().isEmpty() && operation.scriptParts().isEmpty());
        // The five elements are the layouts a new operation starts with; a damaged file leaves
        // them in place.
        require(operation.endOfActPages().isEmpty() && operation.elements().size() == 5);
        return 0;
    }
    QStringList expected{QStringLiteral("read")};
    // A result with two scenes must have logged read, scene, scene, parts, finished. The parts are
    // announced once, however many there are.
    for (qsizetype i = 0; i < operation.scenes().size(); ++i)
        expected << QStringLiteral("scene");
    expected << QStringLiteral("parts") << QStringLiteral("finished");
    require(calls->calls == expected);
    require(operation.elements().size() == 5);
    return 0;
}

QList<QPair<QString, QByteArray>> finalDraftSeeds()
{
    const QByteArray script(xmlfixtures::finalDraftScript);
    // The entity seed edits its own copy of the script and puts a predefined entity beside one
    // that is never declared.
    return {
        {QStringLiteral("whole"), script},
        {QStringLiteral("windows-1252"),
         encoded(xmlfixtures::finalDraftScript, "encoding=\"windows-1252\"", "\x92")},
        {QStringLiteral("macintosh"),
         encoded(xmlfixtures::finalDraftScript, "encoding=\"macintosh\"", "\xD5")},
        {QStringLiteral("cut-short"), script.left(script.size() / 2)},
        {QStringLiteral("entity"), QByteArray(script).replace("Drive.", "Drive &amp; &unknown;")},
        {QStringLiteral("empty"), QByteArray()},
    };
}

QList<QPair<QString, QByteArray>> screenwriterSeeds()
{
    const QByteArray script(xmlfixtures::screenwriterScript);
    // If compressing fails, that seed becomes empty input and the others are still returned.
    return {
        {QStringLiteral("whole"), script},
        {QStringLiteral("compressed"), Toolkit::compressData(script).value_or(QByteArray())},
        {QStringLiteral("cut-short"), script.left(script.size() / 2)},
        {QStringLiteral("windows-1252"),
         encoded(xmlfixtures::screenwriterScript, "encoding=\"cp1252\"", "\x92")},
    };
}

QList<QPair<QString, QByteArray>> scriptExchangeSeeds()
{
    const QByteArray file = xmlfixtures::exchangeFile().toUtf8();
    // The lower-case seed is decrypted, changed and encrypted again, so the damage lies in the
    // tags and not in the encryption around them. Changing the encrypted text directly would not
    // test the reading of tags.
    return {
        {QStringLiteral("whole"), file},
        {QStringLiteral("cut-short"), file.left(file.size() / 2)},
        {QStringLiteral("lower-case"),
         Utilities::stringWithEncryption(Utilities::stringWithDecryption(QString::fromUtf8(file)).toLower())
             .toUtf8()},
        {QStringLiteral("no-tags"), Utilities::stringWithEncryption(QStringLiteral("plain words")).toUtf8()},
    };
}

} // namespace fuzz
