#pragma once

#include <QListWidget>

#include <functional>

// The substance list. It reports every choice the user makes (entryChosen):
// a mouse press on an entry, also the one already selected; a move with the
// arrow keys, Page Up, Page Down, Home or End that reaches another entry; and
// typing, which selects the first entry beginning with the text typed so far
// (letter case ignored). A pause of 500 ms or more starts a new search text,
// Backspace removes the last character, and a search text that becomes empty
// selects the first entry. Selecting in code reports nothing. While the list
// has the focus, a dotted rectangle marks its current entry, however the
// focus came.
class SubstanceList : public QListWidget
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kSearchPause = 500;
    static constexpr int kRowHeight = 14;

    explicit SubstanceList(QWidget *parent = nullptr);

    void setClock(Clock clock);
    QString searchText() const { return m_search; }
    int selectedIndex() const;
    int visibleRows() const;

    void keyboardSearch(const QString &search) override;

signals:
    void entryChosen(QObject *sender);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void choose(int row);
    bool navigate(int key);
    void typeSearch(const QKeyEvent *event);

    Clock m_clock;
    QString m_search;
    qint64 m_lastKey = 0;
    bool m_anyKey = false;
};
