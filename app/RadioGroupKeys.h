#pragma once

#include <QObject>

class QButtonGroup;

// The arrow keys of the kind selector, one button per spectrum kind in the
// order of lumidrom::kSpectrumKinds: Left and Up go to the previous item,
// Right and Down to the next, wrapping as lumidrom::kindAfterKey says. Each
// move gives the item the focus and clicks it, so the group reports the
// change at once, like a click with the mouse.
class RadioGroupKeys : public QObject
{
    Q_OBJECT

public:
    explicit RadioGroupKeys(QButtonGroup *group);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_group;
};
