#pragma once

#include <QApplication>

#include <functional>

// The application object. Besides the usual set-up it catches a failure that
// escapes an event handler, shows its message and lets the program carry on.
class Application : public QApplication
{
    Q_OBJECT

public:
    using FailureReporter = std::function<void(const QString &message)>;

    // Keeps every size in device pixels: no scaling by QT_SCALE_FACTOR or by
    // the screen's density. Must run before the application object exists.
    static void keepPixelSizes();

    // Until the next application object is built: where Qt cannot open a
    // display (DISPLAY unset or naming no server), the program says so in
    // German and ends with exit status 1, where Qt would abort.
    static void exitWhenNoDisplay();

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // By default a message box; tests put their own reporter in.
    void setFailureReporter(FailureReporter reporter);

private:
    void reportFailure(const QString &message);

    FailureReporter m_reporter;
};
