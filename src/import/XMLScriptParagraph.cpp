/*
 * Duplicates a paragraph by assigning its fields one at a time to a fresh object, so either one
 * can later be changed without affecting the other. A field added to the class must be added here
 * too, or copies carry its default value.
 */
#include "XMLScriptParagraph.h"

std::shared_ptr<XMLScriptParagraph> XMLScriptParagraph::copy() const
{
    // The QString members share their characters until one side writes, so copying long text costs
    // little.
    auto paragraph = std::make_shared<XMLScriptParagraph>();
    paragraph->paragraphType = paragraphType;
    paragraph->sceneNumber = sceneNumber;
    paragraph->text = text;
    paragraph->slug = slug;
    paragraph->sceneStartingPageNumber = sceneStartingPageNumber;
    paragraph->omitted = omitted;
    paragraph->numberOfOmittedScenes = numberOfOmittedScenes;
    paragraph->isDualDialog = isDualDialog;
    paragraph->leftCharacter = leftCharacter;
    paragraph->leftDialogue = leftDialogue;
    paragraph->rightCharacter = rightCharacter;
    paragraph->rightDialogue = rightDialogue;
    paragraph->leftParenthetical = leftParenthetical;
    paragraph->rightParenthetical = rightParenthetical;
    paragraph->leftIndent = leftIndent;
    paragraph->rightIndent = rightIndent;
    paragraph->pageCount = pageCount;
    paragraph->includesParagraphBreak = includesParagraphBreak;
    return paragraph;
}
