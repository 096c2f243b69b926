#pragma once

#include "text/Language.h"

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

    // The language of the desktop's user interface, from its list of
    // languages (QLocale::uiLanguages()): English where the list names
    // English before German, German otherwise; the C and POSIX locales name
    // no language. Needs no application object.
    [[nodiscard]] static lumidrom::Language userLanguage();

    // Until the next application object is built: where Qt cannot open a
    // display (DISPLAY unset or naming no server), the program says so in
    // the language and ends with exit status 1, where Qt would abort.
    static void exitWhenNoDisplay(lumidrom::Language language = lumidrom::Language::German);

    // The application's texts, its messages and Qt's dialogs, are in the
    // language (MessageTranslator::use).
    Application(int &argc, char **argv, lumidrom::Language language = lumidrom::Language::German);

    bool notify(QObject *receiver, QEvent *event) override;

    // By default a message box; tests put their own reporter in.
    void setFailureReporter(FailureReporter reporter);

private:
    void reportFailure(const QString &message);

    FailureReporter m_reporter;
};
