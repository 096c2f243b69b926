#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// lumidrom-render: writes the drawing area's picture for a kind and a
// substance as PNG and prints the wavelength list, or writes every scene into
// a folder, or lists the substances.
class RenderCommand
{
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    RenderCommand(QTextStream &out, QTextStream &err);

    // The arguments without the program name. Gives the exit status.
    int run(const QStringList &arguments);

    static QString helpText();

    // "Kontinuum", "absorption", "3": the kind 1 to 3, or 0.
    static int kindFromName(const QString &name);
    // " Festkörper", "festkörper", "NATRIUM": the list entry, or an empty string.
    static QString entryFromName(const QString &name);
    // A plain file name for a scene: "emission-natrium.png".
    static QString fileNameFor(int kind, const QString &entry);

private:
    int fail(int status, const QString &message);
    int writeScene(int kind, const QString &entry, const QString &path, bool printList);

    QTextStream &m_out;
    QTextStream &m_err;
};
