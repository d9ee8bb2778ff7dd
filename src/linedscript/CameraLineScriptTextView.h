#pragma once

#include <QPlainTextEdit>

class CameraLineSelectorWindowController;

// The part's text in the mark selector. A press is handled as usual (the text's selection), then
// its point, in the text view's coordinates, goes to the selector as the link point.
class CameraLineScriptTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CameraLineScriptTextView(QWidget* parent = nullptr);

    CameraLineSelectorWindowController* myParent() const { return m_parent; }
    void setMyParent(CameraLineSelectorWindowController* parent) { m_parent = parent; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CameraLineSelectorWindowController* m_parent = nullptr;
};
