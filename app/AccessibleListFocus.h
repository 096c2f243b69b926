#pragma once

#include <QObject>

class QAbstractItemView;

// Screen readers learn which entry of a list has the focus: when the focus
// comes to the list, after the list itself has been announced, its current
// entry is reported as the focused object, as a native list does. The entry
// is then spoken with its description, not only the list's name and size.
class AccessibleListFocus : public QObject
{
    Q_OBJECT

public:
    explicit AccessibleListFocus(QAbstractItemView *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportCurrentEntry();

    QAbstractItemView *m_list;
};
