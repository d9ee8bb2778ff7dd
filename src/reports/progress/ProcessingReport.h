#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One report file of the day's package: what kind of report it is, where it was written and when,
// whether the user chose it, whether it goes once it has been looked at, and whose report it is.
class ProcessingReport
{
public:
    qint64 reportType() const { return m_reportType; }
    void setReportType(qint64 value) { m_reportType = value; }
    const QString& fullPath() const { return m_fullPath; }
    void setFullPath(const QString& value) { m_fullPath = value; }
    const std::optional<QDateTime>& creationDate() const { return m_creationDate; }
    void setCreationDate(const std::optional<QDateTime>& value) { m_creationDate = value; }
    bool selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }
    bool deleteAfterPreview() const { return m_deleteAfterPreview; }
    void setDeleteAfterPreview(bool value) { m_deleteAfterPreview = value; }
    qint64 participantID() const { return m_participantID; }
    void setParticipantID(qint64 value) { m_participantID = value; }

private:
    qint64 m_reportType = 0;
    QString m_fullPath;
    std::optional<QDateTime> m_creationDate;
    bool m_selected = false;
    bool m_deleteAfterPreview = false;
    qint64 m_participantID = 0;
};
