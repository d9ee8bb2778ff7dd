#pragma once

#include "reports/ReportView.h"

#include <QLineF>
#include <QList>
#include <QString>

#include <memory>

class Scene;
class ShootDay;

// What every progress report's view shares: the report day (with includeOtherUnits, its report
// group), the current scenes held from the store until the report goes, and the page frame of
// title, date, movie title, shoot-day block, participants line, later-page rule and footer.
class ProgressReportView : public ReportView
{
public:
    ~ProgressReportView() override;

    bool includeOtherUnits() const { return m_includeOtherUnits; }
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }

    // The participants line under the movie title (daily reports only).
    QRectF rectForParticipants(int p) const;
    // The 1-point rule under the header of the pages after the first.
    QLineF laterPageRule(int p) const;

    ShootDayBlock shootDayBlock() const override { return {false, m_includeOtherUnits}; }

protected:
    ProgressReportView(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                       bool includeOtherUnits, qint64 version, const PrintInfo& printInfo,
                       double headerHeight);

    // The array the gathering retains the current scenes into.
    QList<std::shared_ptr<Scene>>& heldScenes() { return m_scenes; }
    double headerHeight() const { return m_headerHeight; }
    // The participants line's text; set by the daily reports.
    void setParticipants(const QString& participants) { m_participants = participants; }

    // The frame of page p, each piece when its rectangle meets rect (the later-page rule always); the
    // participants line only when withParticipants.
    void addProgressFrame(QPainter& painter, int p, const QRectF& rect, bool withParticipants) const;

private:
    bool m_includeOtherUnits;
    double m_headerHeight;
    QList<std::shared_ptr<Scene>> m_scenes; // held from the store until the report goes
    QString m_participants;
};
