#pragma once

#include <QString>

class MMXMLParsedScript;

// Receives a Screenwriter import's progress and its one finish. Every call comes synchronously on
// the operation's worker thread; a receiver that touches windows moves the work to the main thread.
class MMXMLParsedScriptDelegate
{
public:
    virtual ~MMXMLParsedScriptDelegate() = default;

    // First thing in the run, before the document is parsed.
    virtual void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript* operation) = 0;
    // Once per scene, when it is made, with the scene number of the paragraph that opens it.
    virtual void mmxmlParsedScript(MMXMLParsedScript* operation, const QString& sceneNumber) = 0;
    // Exactly once, last: 101 or a failure code.
    virtual void mmxmlParsedScript(MMXMLParsedScript* operation, qint64 resultCode) = 0;
};
