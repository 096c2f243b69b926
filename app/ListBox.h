#pragma once

#include <QListWidget>

class EntryDelegate;

// A list box of the window that shows where the focus is, however the focus
// came: while it has the focus, a dotted rectangle marks its current entry,
// in the selected entry's text colour on a selected entry, else in the text
// colour; without a current entry (an empty list) the rectangle marks the
// inside of the list itself. Its entries are drawn by an EntryDelegate,
// which keeps each drawn entry for the next paint.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    EntryDelegate *m_entries = nullptr;
};
