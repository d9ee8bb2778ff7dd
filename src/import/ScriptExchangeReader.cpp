#include "import/ScriptExchangeReader.h"

#include "import/ImportText.h"
#include "import/PDFParsedScript.h"
#include "store/Utilities.h"

#include <memory>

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

// Hands the records of a group to use, in file order, each unscrambled. Every record is looked up
// from just past the closing tag of the one before, so the walk always moves on; it ends at the
// first record that is missing, is not closed, or unscrambles to nothing.
template <typename Use> void walkRecords(const QString& group, const char* tag, Use use)
{
    const QString opening = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
    const QString closing = QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>');
    qsizetype index = 0;
    while (index <= group.size()) {
        const QString record =
            Utilities::stringWithDecryption(Utilities::getValueForTag(group, QLatin1String(tag), index));
        if (record.isEmpty())
            return;
        use(record);
        const qsizetype open = group.indexOf(opening, index, Qt::CaseInsensitive);
        if (open < 0)
            return;
        const qsizetype close = group.indexOf(closing, open + opening.size(), Qt::CaseInsensitive);
        if (close < 0)
            return;
        index = close + closing.size();
    }
}

} // namespace

void ScriptExchangeReader::read(PDFParsedScript& operation)
{
    const auto send = [&operation](auto callback) {
        if (const std::shared_ptr<PDFParsedScriptDelegate> receiver = operation.delegate().lock())
            callback(*receiver);
    };

    send([&](PDFParsedScriptDelegate& receiver) { receiver.corvinaEncryptedWillReadFile(&operation); });

    const QString text = Utilities::stringWithDecryption(operation.corvinaEncryptedFileContents());
    operation.setWaterMark(valueOf(text, "WATERMARK"));
    operation.setPageCount(integerOf(text, "PAGECOUNT"));

    // Layouts replace the edges of the default layout of their type; a type without one is
    // passed over.
    walkRecords(valueOf(text, "ELEMENTS"), "PDFELEMENT", [&](const QString& record) {
        const qint64 type = integerOf(record, "ELEMENTTYPE");
        for (const auto& element : operation.mutableElements()) {
            if (element->elementType == type) {
                element->leftIndent = ImportText::floatValue(valueOf(record, "LEFTINDENT"));
                element->maxRightPosition = ImportText::floatValue(valueOf(record, "MAXRIGHTPOSITION"));
                return;
            }
        }
    });

    // Identifiers stay as the file gives them.
    walkRecords(valueOf(text, "SCRIPTIMPORTSCENES"), "SCRIPTIMPORTSCENE", [&](const QString& record) {
        auto scene = std::make_shared<ScriptImportScene>();
        scene->sceneID = integerOf(record, "SCENEID");
        scene->sceneNumber = valueOf(record, "SCENENUMBER");
        send([&](PDFParsedScriptDelegate& receiver) {
            receiver.corvinaEncrypted(&operation, scene->sceneNumber);
        });
        scene->sortOrder = integerOf(record, "SORTORDER");
        scene->act = valueOf(record, "ACT");
        scene->scriptPageNumber = valueOf(record, "SCRIPTPAGENUMBER");
        scene->includedFlag = integerOf(record, "INCLUDEDFLAG");
        scene->slug = valueOf(record, "SLUG");
        scene->hasHeading = integerOf(record, "HASHEADING");
        operation.mutableScenes().append(scene);
    });

    send([&](PDFParsedScriptDelegate& receiver) {
        receiver.corvinaEncryptedWillParseScriptParagraphs(&operation);
    });
    walkRecords(valueOf(text, "SCRIPTIMPORTSCRIPTPARTS"), "SCRIPTIMPORTSCRIPTPART",
                [&](const QString& record) {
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
                    operation.mutableScriptParts().append(part);
                });

    // A page is listed as often as the file lists it.
    walkRecords(valueOf(text, "ENDOFACTPAGES"), "ENDOFACTPAGE",
                [&](const QString& record) { operation.mutableEndOfActPages().append(record); });

    send([&](PDFParsedScriptDelegate& receiver) { receiver.corvinaEncryptedFinished(&operation); });
}
