#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class Production;
class SceneCoverage;
class ShotScriptViewController;

// The document view of the lined script pane: the script text views, the camera-line columns, the
// page marks and the note boxes are its children. It draws the coverage of other shots itself
// (nothing while it has none).
class ShotScriptView : public QWidget
{
    Q_OBJECT

public:
    explicit ShotScriptView(QWidget* parent = nullptr);

    const QList<std::shared_ptr<SceneCoverage>>& coverage() const { return m_coverage; }
    void setCoverage(const QList<std::shared_ptr<SceneCoverage>>& coverage) { m_coverage = coverage; }
    ShotScriptViewController* shotScriptViewDelegate() const { return m_delegate; }
    void setShotScriptViewDelegate(ShotScriptViewController* delegate) { m_delegate = delegate; }
    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // Drops the hold on the pane.
    void clear() { m_delegate = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::shared_ptr<SceneCoverage>> m_coverage;
    ShotScriptViewController* m_delegate = nullptr;
    Production* m_production = nullptr;
};
