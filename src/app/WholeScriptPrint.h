#pragma once

#include "platform/print/PrintInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Production;
class ProgressWindowController;

// The whole script as PDF files in a chosen folder, by the menu item's tag:
//   2001  facing pages before each lined page, split into files of about 40 script pages;
//   2003  the facing pages alone, split the same way;
//   2004  the lined pages alone, split the same way;
//   2002  the plain pages without lines and notes, as one file.
// Each file is drawn straight from the report views into a file that appears under its name only
// once complete. Every part of the script gets its file: one of facing pages whose script pages
// have no shot logged holds a page that says so.
class WholeScriptPrint
{
public:
    static constexpr int FacingAndLined = 2001;
    static constexpr int Unlined = 2002;
    static constexpr int FacingOnly = 2003;
    static constexpr int LinedOnly = 2004;
    static bool isOutputTag(int tag);

    // The distinct page texts of the included current scenes, in script order.
    static QStringList pageList(Production& production);
    // How many pages each file takes: n / 40 + 1 files, each but the last n / files pages, the
    // last the rest. No pages, no files.
    static QList<qsizetype> splitSizes(qsizetype pages);
    static PrintInfo facingPrintInfo(const Production& production);
    static PrintInfo linedPrintInfo(const Production& production);
    static QString progressTitle(int tag);
    // "Processing Script Page <page> (<i> of <n>)...", i counted from 1.
    static QString progressMessage(const QString& page, qsizetype number, qsizetype total);

    struct Outcome {
        // The files written, in order.
        QStringList written;
        // The files that could not be written, each with its reason.
        QStringList failed;
    };

    WholeScriptPrint(Production& production, int tag, const QString& folder);

    // Prints the pages, stepping the progress window once per script page.
    Outcome run(const QStringList& pages, ProgressWindowController& progress);

    // Told after every step of the progress window, with the window as it now stands.
    using StepObserver = std::function<void(ProgressWindowController& progress)>;
    static void setStepObserver(StepObserver observer);

private:
    // One output file of the slice; false with the reason in the outcome when it failed.
    void printFile(const QString& name, const QStringList& slice, qsizetype firstNumber, qsizetype total,
                   ProgressWindowController& progress, Outcome& outcome);

    Production& m_production;
    int m_tag;
    QString m_folder;
};
