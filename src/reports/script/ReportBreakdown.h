#pragma once

#include "reports/script/PlannedReport.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class Scene;
class ScriptRevision;

// The breakdown of the script for the departments: one block per scene with its number, heading,
// script day, day and date, time, pages and running time, its description and character numbers;
// the long form adds the department and scene notes and a closing section of questions, the
// scenes owed their owed notes. Types: 1 long form, 2 short form, 3 wish list, 4 scenes owed;
// orders: 1 script order (with act lines where the scenes carry acts), 2 location, 3 script day,
// INT/EXT and location, 4 script date, 5 INT/EXT and location.
//
// The scenes are held from construction to destruction; the report writes nothing but each
// scene's sceneHeight. The whole flow runs once into the page plan.
class ReportBreakdown : public PlannedReport
{
public:
    enum Type : qint64 { LongForm = 1, ShortForm = 2, WishList = 3, ScenesOwed = 4 };

    ReportBreakdown(Production* production, std::shared_ptr<ScriptRevision> scriptRevision, qint64 reportType,
                    qint64 sortOrder, const PrintInfo& printInfo);
    ~ReportBreakdown() override;
    ReportBreakdown(const ReportBreakdown&) = delete;
    ReportBreakdown& operator=(const ReportBreakdown&) = delete;

    // A menu item's tag as report type (tag / 100) and sort order (tag % 100).
    static std::pair<qint64, qint64> splitMenuTag(qint64 tag);

    qint64 reportType() const { return m_reportType; }
    qint64 sortOrder() const { return m_sortOrder; }
    const std::shared_ptr<ScriptRevision>& scriptRevision() const { return m_scriptRevision; }
    bool showCharacterNumbers() const { return m_showCharacterNumbers; }
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    QString reportTitle() const override;

    // The height of an included scene's first block (its two lines).
    float determineSceneHeight(Scene& scene);
    // The scene's number, with "*" before it when its version belongs to the newest revision.
    QString sceneNumberText(const Scene& scene) const;
    // The day-and-date cell: the day's abbreviation and the short date, on two lines.
    static QString dayAndDateText(const Scene& scene);
    // The notes of the four departments (wardrobe, hair, makeup, props) for the scene, a line a
    // note, each trimmed; "" for a department without notes.
    QStringList departmentTexts(const Scene& scene) const;
    // The height of a page the flow fills.
    int usableHeight() const;
    QColor breakdownColor() const { return m_color; }

private:
    void layOut();
    float blockHeight(const QString& slug, const QString& scriptDate, const QString& characters) const;
    void startReportPage(int bodyOffset, int headerType);
    void placeHeader(int headerType);
    void placeActTitle(const QString& act);
    void placeActTotal(const QString& act, qint64 scenes, qint64 eighths, qint64 seconds);
    void placeIncludedScene(Scene& scene, int h);
    void placeOmittedScene(const Scene& scene);
    // A text below a block: its bold label in labelX, labelWidth (when given) and the text wrapped
    // at x in width, at least minHeight high, gap below it; it starts the next page when it does
    // not fit, and runs on over the pages that follow when it is taller than one.
    void placeFlowing(double labelX, double labelWidth, const QString& label, const QString& text, double x,
                      double width, int minHeight, int gap, const QString& tag, int headerType);
    void placeSeparator();
    void placeClosingLines(bool hasActs, const QString& act, qint64 actScenes, qint64 actEighths,
                           qint64 actSeconds, qint64 scenes, qint64 eighths, qint64 seconds);
    void placeQuestions();
    QString runningTimeText(const Scene& scene) const;

    std::shared_ptr<ScriptRevision> m_scriptRevision;
    qint64 m_reportType;
    qint64 m_sortOrder;
    bool m_showCharacterNumbers = true;
    bool m_showTimes = true;
    qint64 m_newestRevisionID = 0;
    QColor m_color = Qt::black;
    QList<std::shared_ptr<Scene>> m_scenes;

    // The flow: the top of the next element and the room left on the page, both whole points, and
    // the script day of the last block on the page ("" before the first).
    int m_y = 0;
    int m_remaining = 0;
    QString m_previousDay;
    bool m_firstBlockOnPage = true;
};
