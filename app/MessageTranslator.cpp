#include "MessageTranslator.h"

#include "QtBridge.h"

#include "text/MessageError.h"
#include "text/Messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>

#include <optional>

namespace {

// The application's translators, owned by the application object.
QPointer<MessageTranslator> installedMessages;
QPointer<QTranslator> installedQtTexts;

}  // namespace

MessageTranslator::MessageTranslator(lumidrom::Language language, QObject *parent)
    : QTranslator(parent), m_language(language)
{
}

// Any other source text is not a message id: no translation, Qt keeps it.
QString MessageTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    if (!sourceText)
        return {};
    const std::optional<lumidrom::MessageId> message = lumidrom::messageFromId(sourceText);
    return message ? lumidrom::toQString(lumidrom::text(*message, m_language)) : QString();
}

void MessageTranslator::use(lumidrom::Language language)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || (installedMessages && installedMessages->language() == language))
        return;
    delete installedMessages;  // a deleted translator leaves the application's list
    delete installedQtTexts;
    // Qt speaks English by itself; for another language its translations,
    // where the system has them.
    if (language != lumidrom::Language::English) {
        auto *qtTexts = new QTranslator(application);
        if (qtTexts->load(QStringLiteral("qtbase_") + lumidrom::toQString(lumidrom::languageTag(language)),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qtTexts);
            installedQtTexts = qtTexts;
        } else {
            delete qtTexts;
        }
    }
    installedMessages = new MessageTranslator(language, application);
    QCoreApplication::installTranslator(installedMessages);
}

lumidrom::Language MessageTranslator::current()
{
    return installedMessages ? installedMessages->language() : lumidrom::Language::German;
}

QString MessageTranslator::failureText(const std::exception &failure)
{
    if (const auto *told = dynamic_cast<const lumidrom::MessageError *>(&failure))
        return lumidrom::toQString(told->text(current()));
    return QString::fromUtf8(failure.what());
}
