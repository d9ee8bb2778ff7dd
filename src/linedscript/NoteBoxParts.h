#pragma once

#include <QLabel>
#include <QTextLayout>
#include <QToolButton>

#include <memory>
#include <vector>

class QPainter;
class QPlainTextEdit;

// A note box text laid out in a part of the box (a field, a takes line) as the box shows it and as
// the editor of a box lays out its text: a paragraph at each line feed, wrapped within the part's
// width less the 4 points a text cell keeps for its sides (anywhere inside a word wider than
// that), drawn from the part's top left corner, each line as high as the font's line spacing. The
// boxes are measured with it and their texts painted through it, so what was measured shows.
class NoteTextLayout
{
public:
    // The width within which a part of that width wraps its text; unbounded for a part not yet
    // laid out (no width).
    static qreal wrapWidth(qreal partWidth);

    NoteTextLayout(const QString& text, const QFont& font, qreal partWidth);
    ~NoteTextLayout();

    // How far down the painted lines reach: every line's spacing, less the leading under the last
    // line, which holds no ink. One line is its font's ascent plus descent.
    qreal height() const { return m_height; }
    // The natural width of the widest line (at most the wrap width but for a glyph wider than it).
    qreal widest() const { return m_widest; }
    // Draws the lines from the top left corner with the painter's pen, those that start above the
    // bottom of the exposed rectangle.
    void draw(QPainter& painter, const QRectF& exposed) const;

private:
    // A block of the text (a line of it as typed) laid out, and where it starts.
    struct Block {
        std::unique_ptr<QTextLayout> layout;
        qreal top = 0;
    };
    std::vector<Block> m_blocks;
    qreal m_height = 0;
    qreal m_widest = 0;
};

// The small buttons of the note boxes. The style keeps the panel it draws for a button under the
// button's palette; every box resolves a palette of its own, all with the same colours, so a
// button draws with one shared palette of its colours and the panel is drawn once for all boxes.
class NoteBoxButton : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;
};

// An edge line or the background of a note box: a label that shows nothing but its filled
// background, so while it has no text it paints nothing over the fill.
class NoteBoxFill : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The takes line of a note box: its text painted through the note boxes' layout in the label's
// width, from its top left corner in its text colour, as it was measured.
class NoteBoxCaption : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
    ~NoteBoxCaption() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The layout last painted, and what it was made for.
    std::unique_ptr<NoteTextLayout> m_laidOut;
    QString m_laidText;
    QFont m_laidFont;
    int m_laidWidth = -1;
};

// The text field of a note box. A pane shows many boxes and the user types into one at a time, so
// until the field is focused (or its editor is asked for) it holds its text and paints it as the
// editor paints it (NoteTextLayout: no frame, no margin, wrapped within the field's width less a
// cell's sides, in the field's font and text colour); then a plain text editor is made over the
// field, as wide as that wrap width, takes the text, the read-only state and the interaction
// flags, and the field's focus passes to it. The editor reaches below the field by the leading
// under a last line, so a field as high as its text shows every line while it is edited as it
// showed them before, without scrolling. Return in the editor ends the edit (the focus goes to the
// window); Shift+Return breaks the line where the field shows several lines, and elsewhere ends the
// edit as Return does.
class NoteTextField : public QWidget
{
    Q_OBJECT

public:
    explicit NoteTextField(QWidget* parent = nullptr);
    ~NoteTextField() override;

    QString toPlainText() const;
    void setPlainText(const QString& text);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    Qt::TextInteractionFlags textInteractionFlags() const;
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);
    // Shows the start of the text again (the editor may have been scrolled).
    void scrollToStart();

    bool hasEditor() const { return m_editor != nullptr; }
    // Whether the field is laid out taller than one line of its font (by half a line or more).
    bool showsSeveralLines() const;
    // The editor, made now when there is none yet.
    QPlainTextEdit* editor();

signals:
    // The editor lost the focus: an edit in it ended.
    void editingEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the editor stands: over the field, within its wrap width, and over the leading under
    // its last line.
    QRect editorGeometry() const;
    void forwardMouse(QMouseEvent* event);

    QString m_text;
    Qt::TextInteractionFlags m_interaction = Qt::TextEditorInteraction;
    // The text's lines laid out as the editor lays them out, made when first painted.
    std::unique_ptr<NoteTextLayout> m_laidOut;
    QPlainTextEdit* m_editor = nullptr;
};
