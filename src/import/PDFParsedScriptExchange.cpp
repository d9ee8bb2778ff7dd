#include "import/PDFParsedScript.h"
#include "import/ScriptExchangeReader.h"

// The reader of the program's script-exchange file.
void PDFParsedScript::parseCorvinaEncryptedFileContents()
{
    ScriptExchangeReader::read(*this);
}
