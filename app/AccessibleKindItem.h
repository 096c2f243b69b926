#pragma once

#include "AccessibleControl.h"

class QRadioButton;

// A kind item as screen readers see it: a radio button named by its text,
// checked or not, with the scene description while it is selected. It does
// not name the group box as its label: a screen reader then speaks the
// group's name once, when the focus enters the group, instead of again on
// every arrow key within it. It lies where it is seen (AccessibleControl).
class AccessibleKindItem : public AccessibleControl
{
public:
    explicit AccessibleKindItem(QRadioButton *item);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    QRadioButton *item() const;
};
