#pragma once

class PDFParsedScript;

// Reads the program's script-exchange file into an import operation's result. The file carries a
// finished import: watermark, page count, the layouts of the element types, scenes, script parts
// and the pages on which acts end, as tagged text. The whole text is scrambled with the program's
// text scrambler, and each record inside it a second time.
//
// read() fills waterMark, pageCount, elements, scenes, scriptParts and endOfActPages of the
// operation from its corvinaEncryptedFileContents and sends its four exchange-file callbacks, in
// order: will read, one per scene record, will parse the script paragraphs, finished. A field or
// group the file leaves out reads as empty. A damaged file (one that does not unscramble, holds
// none of the file's tags, or has a group or record cut short, unclosed or unreadable) fills
// nothing: after will read, its one finish is pdfParsedScriptDidFinish with DamagedExchangeFile.
// The format has no checksum, so a change inside a value that still unscrambles reads as given.
class ScriptExchangeReader
{
public:
    static void read(PDFParsedScript& operation);
};
