#pragma once

#include "ListBox.h"
#include "catalogue/ListNavigation.h"
#include "catalogue/SubstanceSelection.h"

#include <functional>

// The substance list: a list box whose answers to the mouse and the keys come
// from the core's selection behaviour (lumidrom::SubstanceSelection). It
// reports every choice the user makes (entryChosen); selecting in code
// reports nothing.
class SubstanceList : public ListBox
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kSearchPause = lumidrom::SubstanceSelection::kSearchPause;
    static constexpr int kRowHeight = lumidrom::kListRowHeight;

    explicit SubstanceList(QWidget *parent = nullptr);

    void setClock(Clock clock);
    QString searchText() const;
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
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    // Brings the selection behaviour up to date with the list's entries and
    // its selection, which code may have changed.
    void synchronise();
    // Selects a chosen entry (scrolling to it after a key) and reports it.
    void apply(const lumidrom::SubstanceSelection::Outcome &outcome, bool byKey);

    Clock m_clock;
    lumidrom::SubstanceSelection m_selection;
};
