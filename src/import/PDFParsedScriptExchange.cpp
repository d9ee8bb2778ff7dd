#include "import/PDFParsedScript.h"

// The reader of the program's script-exchange file.
void PDFParsedScript::parseCorvinaEncryptedFileContents() {}
