#pragma once

class PDFParsedScript;

// Reads the program's script-exchange file into an import operation's result. The file carries a
// finished import: watermark, page count, the layouts of the element types, scenes, script parts
// and the pages on which acts end, as tagged text. The whole text is scrambled with the program's
// text scrambler, and each record inside it a second time.
//
// read() fills waterMark, pageCount, elements, scenes, scriptParts and endOfActPages of the
// operation from its corvinaEncryptedFileContents and sends its four exchange-file callbacks, in
// order: will read, one per scene record, will parse the script paragraphs, finished. It has no
// failure: anything missing or unreadable reads as empty, and the finish is always sent.
class ScriptExchangeReader
{
public:
    static void read(PDFParsedScript& operation);
};
