#pragma once

#include <QFrame>

// A plain panel: no bevel, no caption, filled with its own colour.
// Screen readers do not see panels; they see the controls on them as
// children of the window (see AccessibleMainWindow).
class Panel : public QFrame
{
    Q_OBJECT

public:
    Panel(const QColor &colour, const QRect &geometry, QWidget *parent);
};
