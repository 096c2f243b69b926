#pragma once

#include <QWidget>

// A message for screen readers only, for a change that no control shows
// (the window going full screen): a widget without pixels that screen
// readers see as a notification, spoken when it appears.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    // The text spoken; each call is spoken, also the same text again.
    void say(const QString &text);
};
