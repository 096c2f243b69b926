#pragma once

#include <QRadioButton>

// An item of the kind selector: a radio button with a class of its own, so
// that screen readers are given its own accessible interface
// (AccessibleKindItem) rather than the general one of radio buttons.
class KindItem : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
};
