#include "import/ScriptExchangeReader.h"

#include "import/ImportText.h"
#include "import/PDFParsedScript.h"
#include "store/Utilities.h"

#include <memory>
#include <optional>

namespace
{

QString valueOf(const QString& text, const char* tag)
{
    return Utilities::getValueForTag(text, QLatin1String(tag), 0);
}

qint64 integerOf(const QString& text, const char* tag)
{
    return Utilities::integerValue(valueOf(text, tag));
}

qsizetype countOf(const QString& text, const QString& tag)
{
    return text.count(tag, Qt::CaseInsensitive);
}

QString openingTag(const char* tag)
{
    return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
}

QString closingTag(const char* tag)
{
    return QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>');
}

// The groups of a file in the order they are read.
constexpr const char* groupTags[] = {"ELEMENTS", "SCRIPTIMPORTSCENES", "SCRIPTIMPORTSCRIPTPARTS",
                                     "ENDOFACTPAGES"};
constexpr const char* fieldTags[] = {"WATERMARK", "PAGECOUNT"};

// A group is sound when it is absent, or opened once and closed after it.
bool groupIsSound(const QString& text, const char* tag)
{
    const QString opening = openingTag(tag);
    const QString closing = closingTag(tag);
    const qsizetype opened = countOf(text, opening);
    const qsizetype closed = countOf(text, closing);
    if (opened == 0 && closed == 0)
        return true;
    if (opened != 1 || closed != 1)
        return false;
    return text.indexOf(opening, 0, Qt::CaseInsensitive) < text.indexOf(closing, 0, Qt::CaseInsensitive);
}

// The records of a group, in file order, each unscrambled. Every record is looked up from just past
// the closing tag of the one before. Empty when the group is damaged: a record that is not closed,
// a closing tag without its record, or a record that does not unscramble to any text.
std::optional<QStringList> recordsOf(const QString& group, const char* tag)
{
    const QString opening = openingTag(tag);
    const QString closing = closingTag(tag);
    const qsizetype expected = countOf(group, opening);
    if (countOf(group, closing) != expected)
        return std::nullopt;
    QStringList records;
    qsizetype index = 0;
    while (records.size() < expected) {
        const qsizetype open = group.indexOf(opening, index, Qt::CaseInsensitive);
        const qsizetype close =
            open < 0 ? -1 : group.indexOf(closing, open + opening.size(), Qt::CaseInsensitive);
        if (close < 0)
            return std::nullopt;
        const QString record =
            Utilities::stringWithDecryption(group.mid(open + opening.size(), close - open - opening.size()));
        if (record.isEmpty())
            return std::nullopt;
        records.append(record);
        index = close + closing.size();
    }
    return records;
}

struct ElementLayout {
    qint64 type = 0;
    float leftIndent = 0;
    float maxRightPosition = 0;
};

// Everything a file holds, read in full before any of it reaches the operation.
struct ExchangeContents {
    QString waterMark;
    qint64 pageCount = 0;
    QList<ElementLayout> layouts;
    PDFParsedScript::SceneList scenes;
    PDFParsedScript::ScriptPartList scriptParts;
    QStringList endOfActPages;
};

// The contents of a file, or nothing when the file is damaged: it does not unscramble, holds none
// of the file's tags, or one of its groups or records is cut, unclosed or unreadable.
std::optional<ExchangeContents> readContents(const QString& fileContents)
{
    const QString text = Utilities::stringWithDecryption(fileContents);
    if (text.isEmpty())
        return std::nullopt;
    bool anyTag = false;
    for (const char* tag : fieldTags) {
        if (countOf(text, openingTag(tag)) != countOf(text, closingTag(tag)))
            return std::nullopt;
        anyTag = anyTag || countOf(text, openingTag(tag)) > 0;
    }
    for (const char* tag : groupTags) {
        if (!groupIsSound(text, tag))
            return std::nullopt;
        anyTag = anyTag || countOf(text, openingTag(tag)) > 0;
    }
    if (!anyTag)
        return std::nullopt;

    const std::optional<QStringList> elements = recordsOf(valueOf(text, "ELEMENTS"), "PDFELEMENT");
    const std::optional<QStringList> scenes =
        recordsOf(valueOf(text, "SCRIPTIMPORTSCENES"), "SCRIPTIMPORTSCENE");
    const std::optional<QStringList> parts =
        recordsOf(valueOf(text, "SCRIPTIMPORTSCRIPTPARTS"), "SCRIPTIMPORTSCRIPTPART");
    const std::optional<QStringList> pages = recordsOf(valueOf(text, "ENDOFACTPAGES"), "ENDOFACTPAGE");
    if (!elements || !scenes || !parts || !pages)
        return std::nullopt;

    ExchangeContents contents;
    contents.waterMark = valueOf(text, "WATERMARK");
    contents.pageCount = integerOf(text, "PAGECOUNT");
    for (const QString& record : *elements)
        contents.layouts.append({integerOf(record, "ELEMENTTYPE"),
                                 ImportText::floatValue(valueOf(record, "LEFTINDENT")),
                                 ImportText::floatValue(valueOf(record, "MAXRIGHTPOSITION"))});
    // Identifiers stay as the file gives them.
    for (const QString& record : *scenes) {
        auto scene = std::make_shared<ScriptImportScene>();
        scene->sceneID = integerOf(record, "SCENEID");
        scene->sceneNumber = valueOf(record, "SCENENUMBER");
        scene->sortOrder = integerOf(record, "SORTORDER");
        scene->act = valueOf(record, "ACT");
        scene->scriptPageNumber = valueOf(record, "SCRIPTPAGENUMBER");
        scene->includedFlag = integerOf(record, "INCLUDEDFLAG");
        scene->slug = valueOf(record, "SLUG");
        scene->hasHeading = integerOf(record, "HASHEADING");
        contents.scenes.append(scene);
    }
    for (const QString& record : *parts) {
        auto part = std::make_shared<ScriptImportScriptPart>();
        part->scriptPartID = integerOf(record, "SCRIPTPARTID");
        part->sceneID = integerOf(record, "SCENEID");
        part->pageNumber = valueOf(record, "PAGENUMBER");
        part->pageOrder = integerOf(record, "PAGEORDER");
        part->partType = integerOf(record, "PARTTYPE");
        part->scriptText = valueOf(record, "SCRIPTTEXT");
        part->character = valueOf(record, "CHARACTER");
        part->lines = integerOf(record, "LINES");
        part->dialogueNumber = valueOf(record, "DIALOGUENUMBER");
        contents.scriptParts.append(part);
    }
    // A page is listed as often as the file lists it.
    contents.endOfActPages = *pages;
    return contents;
}

} // namespace

void ScriptExchangeReader::read(PDFParsedScript& operation)
{
    const auto send = [&operation](auto callback) {
        if (const std::shared_ptr<PDFParsedScriptDelegate> receiver = operation.delegate().lock())
            callback(*receiver);
    };

    send([&](PDFParsedScriptDelegate& receiver) { receiver.corvinaEncryptedWillReadFile(&operation); });

    std::optional<ExchangeContents> contents = readContents(operation.corvinaEncryptedFileContents());
    if (!contents) {
        // A damaged file fills nothing: its one finish is the failure.
        send([&](PDFParsedScriptDelegate& receiver) {
            receiver.pdfParsedScriptDidFinish(&operation, PDFParsedScript::DamagedExchangeFile);
        });
        return;
    }
    operation.setWaterMark(contents->waterMark);
    operation.setPageCount(contents->pageCount);

    // Layouts replace the edges of the default layout of their type; a type without one is
    // passed over.
    for (const ElementLayout& layout : std::as_const(contents->layouts)) {
        for (const auto& element : operation.mutableElements()) {
            if (element->elementType == layout.type) {
                element->leftIndent = layout.leftIndent;
                element->maxRightPosition = layout.maxRightPosition;
                break;
            }
        }
    }

    for (const auto& scene : std::as_const(contents->scenes)) {
        send([&](PDFParsedScriptDelegate& receiver) {
            receiver.corvinaEncrypted(&operation, scene->sceneNumber);
        });
        operation.mutableScenes().append(scene);
    }

    send([&](PDFParsedScriptDelegate& receiver) {
        receiver.corvinaEncryptedWillParseScriptParagraphs(&operation);
    });
    operation.mutableScriptParts().append(contents->scriptParts);
    operation.mutableEndOfActPages().append(contents->endOfActPages);

    send([&](PDFParsedScriptDelegate& receiver) { receiver.corvinaEncryptedFinished(&operation); });
}
