#pragma once

#include "import/PDFImportLine.h"
#include "import/PDFLinePitch.h"
#include "import/PDFParseState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PDFParsedScript;

// The walk of a PDF import over each page's sorted lines, top to bottom. It gathers lines into
// paragraphs by their vertical distance, reads the page number from each page's header, tells
// scene headings, cues and speeches, dual dialogue, transitions, act titles, end-of-act and
// continuation lines from action by where their lines start, and makes the scenes and script
// parts of the result, learning the element layouts on the way. One walk serves a whole parse: its
// state carries from page to page, and a paragraph still open at the foot of a page goes on into
// the next page.
//
// The walk is built in three pieces: the columns, distances and page headers (PDFPageWalk.cpp),
// the element classification and the script parts (PDFElementClassification.cpp), and the scenes,
// acts and end-of-act pages (PDFScenesAndActs.cpp).
class PDFPageWalk
{
public:
    // Sees each element layout report (element type, left edge, right edge) as it goes to the result.
    using LayoutReportObserver = std::function<void(qint64 type, float left, float right)>;

    // Right edges of text are never taken beyond this x.
    static constexpr float RightEdgeLimit = 540.0f;

    explicit PDFPageWalk(PDFParsedScript& result);

    // One page's lines, sorted in reading order. pageIndex counts from 1; the first page parsed is
    // startingPageNumber (page 1 when that is below 1).
    void walkPage(const QList<PDFImportLine>& lines, qint64 pageIndex, qint64 startingPageNumber);
    // After the last page: a speech still held at a page foot becomes its part.
    void finish();

    const PDFParseState& state() const { return m_state; }
    void setLayoutReportObserver(LayoutReportObserver observer) { m_layoutObserver = std::move(observer); }

private:
    // A scene number as scripts print them: digits with letters before or after, such as 12,
    // 12A, A12 or 12-B.
    static bool looksLikeSceneNumber(const QString& text);
    // A page number as headers print it: digits with letters before or after and a period.
    static bool looksLikePageNumber(const QString& text);

    // ---- Columns, distances, page headers (PDFPageWalk.cpp) ------------------------------------
    void findColumns(const QList<PDFImportLine>& lines);
    // What the page's first row holds: a scene number in the number column; a page number alone
    // on its side of the row. Only a row with a page number and no scene number is a header.
    struct FirstRow {
        bool sceneNumber = false;
        bool pageNumber = false;
    };
    FirstRow firstRowOf(const QList<PDFImportLine>& lines) const;
    // The piece is the heading's own number printed again at the right of its first row.
    bool isRepeatedOwnNumber(const QList<PDFImportLine>& lines, qsizetype index,
                             const PDFImportLine& piece) const;
    // Answers the index of the row's last line when the walk has dealt with the whole row at
    // once (a continued speech's cue), else -1.
    qsizetype paragraphBreak(const QList<PDFImportLine>& lines, qsizetype index, const PDFImportLine& line,
                             bool closingLine);
    void readPageNumber();
    // A page that prints no number of its own is numbered by its place: one after the page before
    // it, or its place from the first page parsed.
    void numberUnnumberedPage(qint64 pageIndex, qint64 startingPageNumber);
    // The pieces of the row that starts at index, joined as the walk joins them; end is the index
    // after the row's last piece.
    QString rowText(const QList<PDFImportLine>& lines, qsizetype index, qsizetype& end) const;
    // The space between a piece and the one before it on a row, measured in the font's own widths
    // where it has them, else as Courier; and how wide a blank and a word gap are there.
    struct Gap {
        double points = 0.0;
        double blank = 0.0;
        double wordGap = 0.0;
    };
    static Gap gapBetween(const PDFImportLine& previous, const PDFImportLine& piece);
    // The piece is apart from the one before it by a word gap.
    static bool apart(const PDFImportLine& previous, const PDFImportLine& piece);
    PDFImportLine previousLine() const;
    // "(MORE)" under a speech: the row is dropped and the speech may run on over the page break.
    bool isRunOnMarker(const QList<PDFImportLine>& lines, qsizetype index, qsizetype& end) const;
    // The row repeats the held speech's cue (as "VEDA (CONT'D)" does): the speech goes on.
    bool continuesHeldSpeech(const QList<PDFImportLine>& lines, qsizetype index, qsizetype& end) const;
    void holdSpeech();
    void resumeHeldSpeech();
    void releaseHeldSpeech();
    bool startsHeading(const PDFImportLine& line) const;
    void sameRowPiece(const QList<PDFImportLine>& lines, qsizetype index, const PDFImportLine& piece);
    void measuredJoin(const PDFImportLine& previous, const PDFImportLine& piece);
    void rowJoin(QString& text, const PDFImportLine& piece) const;
    // The text holds nothing but blanks and tabs (or nothing); looks no further than its first other
    // character.
    static bool blank(const QString& text);

    // ---- Element classification and script parts (PDFElementClassification.cpp) --------------
    void firstLine(const PDFImportLine& line);
    void nextLine(const PDFImportLine& line);
    void parentheticalEnd(const PDFImportLine& line);
    void placeDualOrCueRowPiece(const PDFImportLine& piece);
    void flush();
    void appendPart(qint64 pageOrder, qint64 partType, const QString& text, const QString& character);
    void widenLeftEdge(float x);
    void widenRightEdge(float right);
    void resetEdges();
    // Empties the paragraph and its cue, resets the edges and ends transition, heading and
    // dialogue: what follows starts a paragraph of its own.
    void dropParagraph();
    void report(qint64 type) { report(type, m_state.leftEdge, m_state.rightEdge); }
    void report(qint64 type, float left, float right);

    // ---- Scenes, acts and end-of-act pages (PDFScenesAndActs.cpp) -----------------------------
    void loadLocalizedWords();
    void headingLine(const PDFImportLine& line);
    void paragraphEnd();
    void makeScene();

    PDFParsedScript& m_result;
    PDFParseState m_state;
    // The distances below the previous line that part a row, a paragraph's next line and a
    // paragraph break, and the raise and the closing line that force a break, in points: those of
    // a script set 12 points from line to line, scaled to the script's own line pitch.
    struct Distances {
        float sameRowLimit = 9.0f;   // closer is the same row
        float nextLineLimit = 13.0f; // up to this the paragraph goes on, further it breaks
        float forcedBreakRaise = 24.0f;
        float closingLine = 30.0f;
        bool singleSpaced(float distance) const
        {
            return distance >= sameRowLimit && distance <= nextLineLimit;
        }
    };
    PDFLinePitch m_pitch;
    Distances m_distances;
    bool m_firstPageParsed = false; // the page being walked is the first one parsed
    QStringList m_actTitles;
    QStringList m_endOfActWords;
    QStringList m_omissionWords;
    QString m_omittedHeading;   // upper-cased
    QString m_continuationLine; // "(CONTINUED)" in the strings table's wording, upper-cased
    QString m_runOnLine;        // "(MORE)" in the strings table's wording, upper-cased
    LayoutReportObserver m_layoutObserver;
};
