#pragma once

#include <QString>

#include <memory>

// One paragraph of an XML screenplay while an importer reads it.
class XMLScriptParagraph
{
public:
    QString paragraphType;
    QString sceneNumber;
    QString text;
    QString slug;
    QString sceneStartingPageNumber;
    bool omitted = false;
    qint64 numberOfOmittedScenes = 0;
    bool isDualDialog = false;
    QString leftCharacter;
    QString leftDialogue;
    QString rightCharacter;
    QString rightDialogue;
    QString leftParenthetical;
    QString rightParenthetical;
    float leftIndent = 0.0f;
    float rightIndent = 0.0f;
    QString pageCount;
    bool includesParagraphBreak = false;

    // A new paragraph holding the same values in every field.
    std::shared_ptr<XMLScriptParagraph> copy() const;
};
