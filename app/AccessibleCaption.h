#pragma once

#include "AccessibleControl.h"

class QLabel;

// A caption of the window as screen readers see it: read-only static text
// named by its text, the label of the control it names (its buddy).
class AccessibleCaption : public AccessibleControl
{
public:
    explicit AccessibleCaption(QLabel *caption);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    QLabel *caption() const;
};
