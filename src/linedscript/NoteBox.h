#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class Production;
class QLabel;
class NoteTextField;
class ShotScriptViewController;

// What the two note boxes beside the lined script share: the box colour from the production's
// colour settings, painted into the box's background and edge labels and painted again when the
// box's colour notification is posted, with the box's texts in black or white to read on it; the
// text field, saved into the note when its edit ends.
class NoteBox : public QWidget
{
    Q_OBJECT

public:
    // The size a box text needs in a text cell of that width, in the box font wrapped within the
    // width less 4 as the fields, their editors and the takes lines show it (NoteTextLayout): its
    // widest line plus 4 wide and the height its lines reach plus 3 high, in whole points (one
    // line: 14 plus 3). The pane lays out the boxes with it.
    static QSize measure(const QString& text, double width);
    // The font of the box texts; the fields show their text in it, so what was measured shows.
    static QFont textFont();

    NoteBox(Production* production, ShotScriptViewController* pane, const QString& colorNotification,
            QWidget* parent);
    ~NoteBox() override;

    Production* production() const { return m_production; }
    ShotScriptViewController* shotScriptViewDelegate() const { return m_pane; }
    // The colour the box paints itself in; transparent when its note has no colour key.
    QColor myColor() const { return m_myColor; }
    // Black or white, whichever reads better on the fill laid over the pane's white (the one
    // with the greater contrast of luminance).
    static QColor textColorOn(const QColor& fill);

    // The text field's edit ended: the field's text goes into the note, which is saved even when
    // unchanged; a changed text rebuilds every box of the kind. A refused save shows the database
    // alert and leaves the field as typed.
    void controlTextDidEndEditing();
    void handleColorChange();

protected:
    // Set up by the box once its form exists: the field shows its text in the box font, over the
    // box colour of the painted labels; what the form made of each part is kept for restoreForm.
    void setUpParts(NoteTextField* field, const QList<QLabel*>& paintedLabels);
    // Puts every part back as the form made it (geometry, shown or hidden, label text, the field's
    // editing and scrolling) and lays the edges out to the box's size again, so a box the pane
    // fills for another note starts where a new box starts.
    void restoreForm();
    // Places the parts that follow the box's size: the background, the edge lines.
    virtual void layOutToSize() = 0;
    void resizeEvent(QResizeEvent* event) override;
    // The colour key of the box's note, 0 for none.
    virtual qint64 colorKey() const = 0;
    // The note's stored text, and storing the field's text in it and saving it; a refused save
    // puts the note's text back and passes the error on.
    virtual QString noteText() const = 0;
    virtual void saveNoteText(const QString& text) = 0;
    virtual void rebuildBoxesOfKind() = 0;

private:
    // A part of the form as the form made it.
    struct FormPart {
        QWidget* widget = nullptr;
        QRect geometry;
        bool hidden = false;
        QString text; // labels
    };

    void paintLabels();

    Production* m_production = nullptr;
    ShotScriptViewController* m_pane = nullptr;
    NoteTextField* m_field = nullptr;
    QList<QLabel*> m_paintedLabels;
    QList<FormPart> m_form;
    bool m_formReadOnly = false;
    Qt::TextInteractionFlags m_formInteraction;
    QColor m_myColor = Qt::transparent;
    QString m_colorNotification;
};
