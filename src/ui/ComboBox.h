#pragma once

#include <QComboBox>

// A combo box that always takes the keyboard focus when it is offered it, by tab or by click.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }
};
