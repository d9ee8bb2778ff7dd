#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui
{
class AboutWindowController;
}

// About Corvina: the program's version and the trained or certified status last reported for the
// user's account (kept after a log-out).
class AboutWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindowController(QWidget* parent = nullptr);
    ~AboutWindowController() override;

    QLabel* lblVersion() const;
    QLabel* lblStatus() const;

private:
    void windowDidLoad();

    std::unique_ptr<Ui::AboutWindowController> m_ui;
};
