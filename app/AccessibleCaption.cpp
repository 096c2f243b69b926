/*
 * Gives a label an interface whose spoken name comes from its text, and links it to its buddy. An
 * accessible name set on the label wins over the text.
 */
#include "AccessibleCaption.h"

#include <QLabel>

namespace {

// A caption's text as spoken: without the "&" that marks a mnemonic, "&&"
// as one "&".
QString withoutMnemonic(const QString &text)
{
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // A lone or trailing "&" is dropped; of a pair the first is stepped over and the
            // second kept, so "Save && &Quit" becomes "Save & Quit".
            if (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('&'))
                continue;
            ++i;
        }
        spoken.append(text.at(i));
    }
    return spoken;
}

}  // namespace

AccessibleCaption::AccessibleCaption(QLabel *caption) : AccessibleControl(caption, QAccessible::StaticText) {}

QLabel *AccessibleCaption::caption() const
{
    return static_cast<QLabel *>(widget());
}

QString AccessibleCaption::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && caption()->accessibleName().isEmpty())
        return withoutMnemonic(caption()->text());
    return AccessibleControl::text(t);
}

QAccessible::State AccessibleCaption::state() const
{
    QAccessible::State st = AccessibleControl::state();
    st.readOnly = true;
    return st;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleCaption::relations(
    QAccessible::Relation match) const
{
    auto all = AccessibleControl::relations(match);
    if (match & QAccessible::Labelled) {
        // A caption without a buddy gives a null interface here and adds no relation.
        if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(caption()->buddy()))
            all.append({named, QAccessible::Labelled});
    }
    return all;
}
