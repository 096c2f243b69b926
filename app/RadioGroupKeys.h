#pragma once

#include <QObject>

class QButtonGroup;

// The arrow keys of a radio group, as in dialogs: Left and Up go to the
// previous item, Right and Down to the next, wrapping from the last item to
// the first and back. Each move gives the item the focus and clicks it, so
// the group reports the change at once, like a click with the mouse.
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
