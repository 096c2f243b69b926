#pragma once

// lumidrom-render's command run inside a test: its exit status and what it
// wrote to its standard output and standard error.

#include "OutputChannel.h"
#include "RenderCommand.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace lumidrom_test {

struct ToolOutcome
{
    int status;
    QString out;
    QString err;
    QByteArray outBytes;
};

inline ToolOutcome runTool(const std::vector<std::string> &arguments)
{
    std::string out, err;
    OutputChannel outChannel(&out), errChannel(&err);
    RenderCommand command(outChannel, errChannel);
    const int status = command.run(arguments);
    return {status, QString::fromStdString(out), QString::fromStdString(err), QByteArray::fromStdString(out)};
}

inline ToolOutcome runTool(const QStringList &arguments)
{
    std::vector<std::string> given;
    for (const QString &argument : arguments)
        given.push_back(argument.toStdString());
    return runTool(given);
}

// The whole file, or nothing where it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace lumidrom_test
