/*
 * Makes a label announce itself: say() sets the text, reports the changed name, then hides and
 * shows the label, which the factory's interface presents as a notification named by its text.
 */
#include "SpokenLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleSpokenLabel : public QAccessibleWidget
{
public:
    explicit AccessibleSpokenLabel(QWidget *label) : QAccessibleWidget(label, QAccessible::Notification) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        // Read from the label at each query, so the name follows setText() without a copy to keep
        // up to date.
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleSpokenLabel(const QString &key, QObject *object)
{
    if (key == QLatin1String("SpokenLabel") && object && object->isWidgetType())
        return new AccessibleSpokenLabel(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace

SpokenLabel::SpokenLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleSpokenLabel);
        return true;
    }();
    Q_UNUSED(installed);
    // Shown literally: a text containing "<" is not taken for rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void SpokenLabel::say(const QString &text)
{
    setText(text);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Hidden and shown again before anything is drawn: the user sees no
    // flicker, screen readers hear of a notification appearing.
    if (!isHidden()) {
        hide();
        show();
    }
}
