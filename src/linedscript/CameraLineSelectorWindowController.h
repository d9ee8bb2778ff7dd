#pragma once

#include <QDialog>
#include <QPointF>

#include <memory>

namespace Ui
{
class CameraLineSelectorWindowController;
}

class CameraLineScriptTextView;
class CameraLineViewController;
class Production;
class QLabel;
class ScriptPart;

// The mark selector a click in a camera-line column opens on the clicked part: the part's text,
// on which a click sets the link point, and the choices of marks and line operations. Each
// choice's two buttons end the dialog with the choice's code (their "code" property); the close
// box and Escape end it with 99 (nothing). It writes nothing: the column acts on the code.
class CameraLineSelectorWindowController : public QDialog
{
    Q_OBJECT

public:
    // The codes the dialog ends with besides the mark types 1 to 13.
    enum Code {
        ClearAll = 0,
        ClearFromHereDown = 10,
        ClearFromHereUp = 50,
        Cancel = 99,
        Copy = 101,
        Paste = 102
    };

    // status: 1 or 2 on a regular shot, 101 or 102 on a wild track; part may be null.
    CameraLineSelectorWindowController(Production* production, CameraLineViewController* column,
                                       std::shared_ptr<ScriptPart> part, int status,
                                       QWidget* parent = nullptr);
    ~CameraLineSelectorWindowController() override;

    QPointF linkPoint() const { return m_linkPoint; }
    // (0, 0) hides the marker.
    void setLinkPoint(QPointF point);
    // Puts the marker "*" at the point of the text view and makes it the link point.
    void placeHere(QPointF point);
    void clearPoint();

    CameraLineScriptTextView* scriptTextView() const;
    QLabel* marker() const;

    void reject() override;

private:
    void cameraLineSelected();
    // The three controls of a choice (image, text button, image button), found by its name.
    void enableChoice(const char* name, bool enabled);
    void showChoice(const char* name, bool shown);

    std::unique_ptr<Ui::CameraLineSelectorWindowController> m_ui;
    Production* m_production = nullptr;
    CameraLineViewController* m_column = nullptr;
    std::shared_ptr<ScriptPart> m_part;
    QPointF m_linkPoint;
    bool m_isSubView = false;
};
