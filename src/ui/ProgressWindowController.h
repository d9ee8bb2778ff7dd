#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

namespace Ui
{
class ProgressWindowController;
}

// The progress window of a long job that runs on the main thread: a message and a bar. The job
// keeps it up to date itself, step by step, and the window repaints at once after each step, as
// the job does not return to the event loop in between.
class ProgressWindowController : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWindowController(QWidget* parent = nullptr);
    ~ProgressWindowController() override;

    QLabel* lblProgress() const;
    QProgressBar* pgiProgress() const;

    // The set-up of a job: the window's title, a determinate bar from 0 to the number of steps at
    // value 0, an empty message; the window comes to the front.
    void begin(const QString& title, int steps);
    // One step: its message, one more on the bar, and both painted at once (the bar only when
    // its look changes).
    void step(const QString& message);

private:
    std::unique_ptr<Ui::ProgressWindowController> m_ui;
};
