#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class Production;
class PDFElement;

// The whole-script view as data: scenes and their parts, in script order, become the list of text
// fields the view paints (each with its frame, text, alignment, tag and kind) and the view's
// height, on 612-point pages where a point is one pixel. Every text line is 15 points high and
// breaks where ScriptTextLayout breaks it at the part's measuring width, so a field's lines are the
// lines its part was counted with.
//
// Element geometry comes from the production's script elements (inches x 72); a parsed script's
// measured positions may replace the indents of their elements for one layout without the store
// ever seeing them.
//
// Plain data and arithmetic: no fonts, widgets or store access once the metrics are taken.
class ScriptViewLayout
{
public:
    static constexpr double ViewWidth = 612.0;

    // The indents and spacing of the script elements, by element type name.
    struct Element {
        float leftIndent = 0.0f;  // inches
        float rightIndent = 0.0f; // inches
        qint64 linesBeforeText = 0;
    };
    struct Metrics {
        QHash<QString, Element> elements;
        // The element type name of each part type that has one.
        QHash<qint64, QString> elementForPartType;

        // Taken from the production's script elements.
        static Metrics of(const Production& production);
        // Left indent x 72, right indent x 72; 0 for an element the production lacks.
        double left(const QString& name) const;
        double right(const QString& name) const;
        // The store's width: (right - left) x 72 in single precision, cut toward zero.
        qint64 width(const QString& name) const;
        qint64 linesBeforeText(qint64 partType) const;
        // Measured positions of a parsed script (points) over the indents: type 2 sets "Scene
        // Heading" and "Action", 3 "Dialogue", 4 "Transition", 13 "Character"; later positions of a
        // type win.
        void applyPositions(const QList<std::shared_ptr<PDFElement>>& positions);
    };

    struct Part {
        QString pageNumber;
        qint64 partType = 0;
        QString character;
        QString dialogueNumber;
        QString scriptText;
        qint64 lines = 0; // set by the layout
    };
    struct Scene {
        qint64 sceneID = 0;
        QString act;
        QString scriptPageNumber;
        QString sceneNumber;
        qint64 hasHeading = 1;
        qint64 includedFlag = 1;
        QList<Part> parts;
    };

    enum class Kind {
        Heading,
        Action,
        Dialogue,
        DualHalf,
        Transition,
        General,
        SceneNumber,
        PageNumber,
        PageRule,
        ActLabel,
        // The small grey page mark beside a part.
        PageMark,
    };
    enum class Alignment { Left, Centre, Right };
    struct Field {
        QRectF frame;
        QString text;
        Alignment alignment = Alignment::Left;
        qint64 tag = 0;
        Kind kind = Kind::Action;
        // The width the text breaks at; the field's own width for the labels.
        double measureWidth = 0.0;
        // The text's lines at measureWidth (empty for a page rule).
        QStringList lines;
    };
    struct Result {
        QList<Field> fields;
        double height = 10.0;
        // The first field with the tag, or -1.
        qsizetype fieldTagged(qint64 tag) const;
    };

    ScriptViewLayout(Metrics metrics, QString omittedText);

    const Metrics& metrics() const { return m_metrics; }
    // What an omitted scene's heading shows.
    const QString& omittedText() const { return m_omittedText; }

    // The width a part of the type is measured at; 0 for a type without one.
    double measuringWidth(qint64 partType) const;
    // The part's line count in the view: its measured text at its measuring width; 0 for a type
    // without a measuring width.
    qint64 partLines(const Part& part) const;

    // Lays the scenes out in the order given and sets every part's lines.
    Result layOut(QList<Scene>& scenes) const;

private:
    Metrics m_metrics;
    QString m_omittedText;
};
