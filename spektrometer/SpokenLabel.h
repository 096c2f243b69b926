#pragma once

#include <QLabel>

// A line of text that screen readers speak when it changes, without the
// focus on it: a label they see as a notification, shown afresh with every
// text (a notification is spoken when it appears), the same text again too.
class SpokenLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SpokenLabel(QWidget *parent = nullptr);

    // Shows the text and has it spoken.
    void say(const QString &text);
};
