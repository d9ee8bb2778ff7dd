#pragma once

#include "reports/scriptpages/MarkGlyphs.h"

#include <QColor>
#include <QString>

class QPainter;

// The camera-line marks of the printed lined script as glyphs in page coordinates (points, y down
// the page): each operation takes the line's x (lineAt, used as it is), cuts its y positions toward
// zero, and answers the strokes (1 point, in the line's colour unless told otherwise) and texts of
// one mark. A spot counter is the character code of the letter that ties a mark to a spot in the
// script text ('a' for the first); its letter is drawn only when the flag is on, in red at 6 points.
// The squiggle and the wild track are the pane's walks around the line (3 right and 4 left; 5 either
// side); the squiggle's last tooth is closed along the line, the eye lines stay open chevrons.
class PrintedMarks
{
public:
    PrintedMarks(bool showShotLookOnCameraLines, bool showCameraBodyOnCameraLines);

    static QColor darkGray() { return QColor(85, 85, 85); }
    static QColor red() { return QColor(255, 0, 0); }

    // The label at the head of a line: the slate text fitted from 10 points into 28, and, with
    // either switch on, the camera type and the shot look fitted from 8 points into 30 below it.
    markglyphs::Glyphs insertSlate(const QString& slate, const QString& shotLookDescription, float atY,
                                   float lineAt, const QColor& color,
                                   const QString& cameraTypeDescription) const;
    markglyphs::Glyphs drawPointerAtY(float atY, float lineAt, const QColor& color,
                                      qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawEndLineAtY(float atY, float lineAt, const QColor& color,
                                      qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawXAxisAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                    qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawTakeStartAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                        qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawTakeEndAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                      qint64 specificSpotCounter, bool drawSpecificSpot) const;
    // Always red, its take number black.
    markglyphs::Glyphs drawDontUseFrom(float from, float to, float lineAt, qint64 takeNumber,
                                       const QColor& color, qint64 specificSpotCounter, bool drawSpecificSpot,
                                       qint64 toSpecificSpotCounter, bool drawToSpecificSpot) const;
    markglyphs::Glyphs drawEyeLineLeftAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                          qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawEyeLineRightAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                           qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawLineFrom(float from, float to, float lineAt, const QColor& color,
                                    qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawSquiggleFrom(float from, float to, float lineAt, const QColor& color,
                                        qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawLineSquiggleFrom(float from, float to, float lineAt, const QColor& color,
                                            qint64 specificSpotCounter, bool drawSpecificSpot) const;
    markglyphs::Glyphs drawWildTrackFrom(float from, float to, float lineAt, const QColor& color,
                                         qint64 specificSpotCounter, bool drawSpecificSpot) const;

    // The size a label text is fitted to from a start size within a width (never below 5), and the
    // height it is placed by: one line of it at that size, at most 16.
    struct Fit {
        int size = 0;
        double height = 0;
    };
    static Fit fitLabel(const QString& text, int startSize, int widthLimit);

    // The letter of a spot counter: 'a' for 97, then on as the pane letters its marks ("aa" after
    // "z"); "" below 97.
    static QString spotLetter(qint64 specificSpotCounter);

    // Paints glyphs on a printed page: each stroke a 1-point polyline, each text on one line in its
    // rectangle, cut at the rectangle's bottom.
    static void paint(QPainter& painter, const markglyphs::Glyphs& glyphs);

private:
    bool m_showShotLook;
    bool m_showCameraBody;
};
