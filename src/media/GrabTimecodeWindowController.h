#pragma once

#include "platform/widgets/WindowController.h"
#include "ui/DocumentWindowKinds.h"

#include <QDateTime>

#include <memory>
#include <optional>

class QButtonGroup;
class QDialog;
class PictureView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Ui
{
class GrabTimecodeWindowController;
}

// Set Timecode: the start of the timecode clock read off the picture. The user captures a still of
// the live video (a slate showing its timecode), types the timecode it shows and its frame rate,
// and Set stores that timecode, the moment of the capture and the rate as the clock's new start.
// Run modally by the application with the live video window above it.
//
// The still is written by the live video window into the run's private folder; the window waits
// for it at most stillWait() (5 s), inside a local event loop that ends when the still is
// announced. Where no still comes (no capture device feeds the live video, or none arrives within
// the wait) the window says so and the timecode is typed by hand: read off a slate or a sound
// recorder, it is the timecode of the moment Set is pressed. The clock is touched only by Set.
class GrabTimecodeWindowController : public WindowController, public GrabTimecodeWindowKind
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "GrabTimecodeWindowController";

    explicit GrabTimecodeWindowController(const QString& windowNibName = QString::fromLatin1(WindowNibName));
    ~GrabTimecodeWindowController() override;

    // ---- GrabTimecodeWindowKind ----
    void runModal() override;

    // The frame-rate type of the chosen button: 1 24 fps, 2 25, 3 30, 4 30 drop frame, 5 23.976;
    // 0 with none chosen.
    int getType() const;
    // Capture: a still of the live video, waited for and shown.
    void capturePhoto();
    // A field's editing ended: it reads its whole number in two digits; Set is on once all four
    // fields hold something.
    void controlTextDidEndEditing(QLineEdit* field);
    // Set: the typed timecode checked and stored as the clock's start.
    void setTimecode();

    std::optional<QDateTime> captureDate() const { return m_captureDate; }
    // The timecode is typed without a still: it counts from the moment of Set.
    bool typedByHand() const { return m_byHand; }
    QString stillPath() const { return m_stillPath; }

    // How long a capture waits for its still; tests shorten it.
    static int stillWait();
    static void setStillWait(int milliseconds);

    QDialog* dialog() const;
    QButtonGroup* optTimecodeType() const;
    QPushButton* cmdCapture() const;
    QTabWidget* vVideoImage() const;
    QLineEdit* tfHours() const;
    QLineEdit* tfMinutes() const;
    QLineEdit* tfSeconds() const;
    QLineEdit* tfFrames() const;
    QPushButton* cmdSet() const;
    PictureView* imgSlate() const;
    QLabel* lblCapturedAtLabel() const;
    QLabel* lblCapturedAt() const;

private:
    void setFieldsEnabled(bool enabled);
    // No still to read the timecode from: the fields are open to be typed.
    void typeByHand(const QString& why);
    void alert(const char* message);
    // Waits for the still at path; true once it is there.
    bool waitForStill(const QString& path);

    std::unique_ptr<Ui::GrabTimecodeWindowController> m_ui;
    std::optional<QDateTime> m_captureDate;
    QString m_stillPath;
    bool m_byHand = false;
};
