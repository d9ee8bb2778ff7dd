#pragma once

#include <QString>

class XMLParsedScript;

// Receives a Final Draft import's progress and its one finish. Every call comes synchronously on
// the operation's worker thread; a receiver that touches windows moves the work to the main thread.
class XMLParsedScriptDelegate
{
public:
    virtual ~XMLParsedScriptDelegate() = default;

    // First thing in the run, before the file is parsed.
    virtual void xmlParsedScriptIsReadingTheFile(XMLParsedScript* operation) = 0;
    // Once per scene, in script order, with the scene number as the file gives it.
    virtual void xmlParsedScript(XMLParsedScript* operation, const QString& sceneNumber) = 0;
    // Exactly once, last: 101 or a failure code.
    virtual void xmlParsedScript(XMLParsedScript* operation, qint64 resultCode) = 0;
};
