#pragma once

#include "text/Language.h"

#include <QString>
#include <QTranslator>

#include <exception>

// The window's translations, from the core's message table: the source text
// of every tr() is a message id, tr(lumidrom::msg("window.title").key()),
// which does not compile for an id the table lacks, and the translator gives
// the message's text in its language. Qt's own texts (the buttons of the file
// and print dialogs) come from Qt's translations for the language where they
// are installed.
class MessageTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit MessageTranslator(lumidrom::Language language, QObject *parent = nullptr);

    [[nodiscard]] lumidrom::Language language() const { return m_language; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }

    // Puts the application's texts into the language: installs its message
    // translator and Qt's translations for it in place of another language's.
    // Needs the application object; a window built afterwards speaks it.
    static void use(lumidrom::Language language);
    // The language use() last installed, German before any.
    [[nodiscard]] static lumidrom::Language current();

    // A failure's message in that language: a lumidrom::MessageError's in
    // it, any other's what().
    [[nodiscard]] static QString failureText(const std::exception &failure);

private:
    lumidrom::Language m_language;
};
