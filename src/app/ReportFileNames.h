#pragma once

#include <QString>

// The names of the PDF files the Reports menu writes into folders: every text taken from the
// production (title, scene number, page texts) is cleaned for file names, and a name that would
// pass the 255 bytes a file system allows is shortened in its title, never in the rest.
namespace ReportFileNames
{

// The title cleaned for file names and cut so that it and the rest together keep to 255 UTF-8
// bytes; the rest stays whole.
QString fitted(const QString& title, const QString& rest);
// "<title> <COVERAGE> <SCENE> <scene number>.pdf", with the texts of the two keys.
QString coverage(const QString& title, const QString& sceneNumber);
// "<title> Lined Script Pages <first> to <last>.pdf".
QString linedScript(const QString& title, const QString& firstPage, const QString& lastPage);
// "<title> Unlined Script.pdf".
QString unlinedScript(const QString& title);

} // namespace ReportFileNames
