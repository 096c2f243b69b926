/*
 * Registers an accessibility factory once per process and uses a hidden, zero-sized widget as a
 * notification whose name is the spoken text.
 */
#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *accessibleAnnouncement(const QString &key, QObject *object)
{
    if (key == QLatin1String("Announcement") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

Announcement::Announcement(QWidget *window) : QWidget(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleAnnouncement);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

// A notification is spoken when it is shown.
void Announcement::say(const QString &text)
{
    // Hiding first makes show() a real change, even for the same text; the name is set before the
    // widget appears.
    hide();
    setAccessibleName(text);
    show();
}
