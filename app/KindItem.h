#pragma once

#include <QRadioButton>

// An item of the kind selector: a radio button with a class of its own, so
// that screen readers are given its own accessible interface
// (AccessibleKindItem) rather than the general one of radio buttons. While it
// has the focus, however the focus came, a dotted rectangle in the text
// colour marks its caption, in place of the style's faint focus frame.
class KindItem : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
