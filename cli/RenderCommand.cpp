/*
 * Carries out one run of the command-line tool and turns its outcome into an exit status. run()
 * parses the arguments, adopts their language for the messages, and then prints a text, hands a
 * folder to SceneBatch, or builds one PNG or PDF. Such a document is encoded completely in memory
 * by encoded() before writeFile() touches the target, so a failed encoding leaves an existing file
 * as it was. The path "-" stands for standard output, and run() reduces other names of it to that
 * spelling. Errors go through fail() and mere remarks through note(), both to the error channel.
 */
#include "RenderCommand.h"

#include "Comparison.h"
#include "OutputChannel.h"
#include "PngWriter.h"
#include "RegionalNumbers.h"
#include "RenderOptions.h"
#include "SceneBatch.h"
#include "SceneEncoder.h"
#include "SceneFile.h"
#include "SystemIo.h"
#include "QtBridge.h"
#include "Worksheet.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/GermanText.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/SceneGeometry.h"
#include "spectrometer/NumberText.h"
#include "text/MessageError.h"
#include "text/Messages.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <limits>

#ifndef LUMIDROM_VERSION
// Applies where the build does not define the version itself.
#define LUMIDROM_VERSION "0"
#endif

namespace {

using lumidrom::io::quotedName;

std::string decimalSeparator()
{
    return lumidrom::regionalDecimalSeparator().toStdString();
}

bool endsWith(std::string_view path, std::string_view ending)
{
    // The length test has to come first: for "png" and ".png" the subtraction 3 - 4 would wrap
    // around and substr would throw. "Na.PNG" with ".png" compares the part from 6 - 4 = 2 on,
    // ".PNG", and matches.
    return path.size() >= ending.size()
           && lumidrom::equalIgnoringCase(path.substr(path.size() - ending.size()), ending);
}

// Qt's own notes (a missing runtime folder, say) are no concern of the
// tool's user, who reads the tool's messages in the language of the run.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // A fatal message still gets through, because Qt ends the program after it and the user would
    // otherwise see no reason.
    if (type == QtFatalMsg)
        static_cast<void>(std::fputs(qPrintable(message + QLatin1Char('\n')), stderr));
}

// The application object the worksheet's fonts need, on the offscreen
// platform whatever the environment says, so that it is drawn the same
// without a display; made once, on the first worksheet, and kept until the
// tool ends. Nothing where another kind of application object exists.
bool guiApplication()
{
    // From the second worksheet on, this finds the object made below. An application object
    // without GUI support fails the cast, and the caller then reports that no worksheet can be
    // drawn.
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // Has to precede the construction of the application, so that what Qt says while starting up
    // is already filtered.
    qInstallMessageHandler(quietQt);
    // QGuiApplication keeps referring to argc and argv after its constructor returns, so both are
    // static like the object itself. The count of 3 leaves out the closing null pointer.
    static int argc = 3;
    static char name[] = "lumidrom-render", platform[] = "-platform", offscreen[] = "offscreen";
    static char *argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication application(argc, argv);
    lumidrom::installFontSubstitutes();
    return true;
}

// The help's part on --compare, with the spectrometer's own figures.
std::string comparisonHelp(lumidrom::Language language)
{
    const auto number = [](double value) { return lumidrom::decimalText(value, 0, ""); };
    // The figures are read from the constants themselves, so the help follows when one of them
    // changes.
    return lumidrom::format(lumidrom::msg("tool.help.compare"), language,
                            {std::to_string(lumidrom::kMostStrips), number(lumidrom::kAxisShortest),
                             number(lumidrom::kAxisLongest), number(lumidrom::kNarrowestRange),
                             std::to_string(Comparison::kWidth), std::to_string(Comparison::kHeight),
                             number(lumidrom::kVisibleShortest), number(lumidrom::kVisibleLongest)});
}

// The help's part on --worksheet.
std::string worksheetHelp(lumidrom::Language language)
{
    const std::vector<std::string> kinds{std::string(lumidrom::kindName(lumidrom::SpectrumKind::Emission, language)),
                                         std::string(lumidrom::kindName(lumidrom::SpectrumKind::Absorption, language))};
    // The highest round is the limit of the 64-bit type that RenderOptions::roundFromText reads
    // into, so the help and the parser agree on it.
    return lumidrom::format(lumidrom::msg("tool.worksheet.help"), language,
                            {lumidrom::joinedList(kinds, lumidrom::text(lumidrom::msg("tool.or"), language)),
                             std::to_string(std::numeric_limits<std::uint64_t>::max())});
}

}  // namespace

RenderCommand::RenderCommand(OutputChannel &out, OutputChannel &err) : m_out(out), m_err(err) {}

std::string RenderCommand::versionText()
{
    return std::string("lumidrom-render ") + LUMIDROM_VERSION + "\n";
}

std::string RenderCommand::helpText(lumidrom::Language language)
{
    return lumidrom::format(lumidrom::msg("tool.help"), language,
                            {RenderOptions::kindNames(language), std::to_string(lumidrom::kDrawingAreaWidth),
                             std::to_string(lumidrom::kDrawingAreaHeight)}) + "\n"
           + comparisonHelp(language) + "\n" + worksheetHelp(language);
}

std::string RenderCommand::listText(lumidrom::Language language)
{
    std::string text;
    for (std::size_t substance : lumidrom::substanceOrder(language))
        text.append(lumidrom::substanceName(substance, language)).append("\n");
    return text;
}

void RenderCommand::note(const std::string &message)
{
    // A remark does not touch the exit status, and a failure to write it is ignored.
    static_cast<void>(m_err.write("lumidrom-render: " + message + "\n"));
}

// Hands the status back unchanged, so that a caller can report and return in one statement. A
// Usage status adds a second line that the other statuses do not get.
int RenderCommand::fail(int status, const std::string &message)
{
    std::string text = "lumidrom-render: " + message + "\n";
    if (status == Usage)
        text.append(lumidrom::text(lumidrom::msg("tool.more"), m_language)).append("\n");
    // Where even standard error fails, the exit status is all that is left.
    static_cast<void>(m_err.write(text));
    return status;
}

// Writes to standard output; a failure is reported on standard error.
bool RenderCommand::print(std::string_view text)
{
    if (m_out.write(text))
        return true;
    // A closed standard output shows as EBADF and gets a wording of its own; other errors are
    // described by the system's error text.
    const int error = m_out.error();
    fail(Failure, lumidrom::format(lumidrom::msg("tool.output.fails"), m_language,
                                   {error == EBADF ? std::string(
                                        lumidrom::text(lumidrom::msg("tool.output.closed"), m_language))
                                                   : lumidrom::io::errorText(error, m_language)}));
    return false;
}

bool RenderCommand::writeFile(const std::string &path, std::string_view bytes)
{
    // Standard output has no file beside it to clear away and nothing to replace, so it leaves
    // before the steps for files.
    if (path == "-")
        return print(bytes);
    // What an earlier run into this file, killed without warning, left
    // half-written beside it.
    SceneFile::removeLeftovers(path);
    const SceneFile::Result result = SceneFile::write(path, bytes, SceneFile::Links::Follow);
    if (!result.ok) {
        fail(Failure, lumidrom::format(lumidrom::msg("tool.file.cannot-write"), m_language,
                                       {quotedName(path, m_language), result.messageIn(m_language)}));
        return false;
    }
    // The file has been written at this point; the note is passed on as a remark and the result
    // stays true.
    if (!result.note.empty())
        note(lumidrom::format(lumidrom::msg("tool.file.name-not-synced"), m_language,
                              {quotedName(path, m_language), result.noteIn(m_language)}));
    return true;
}

std::optional<std::string> RenderCommand::encoded(const std::string &path,
                                                  const std::function<std::string()> &encode)
{
    // Running out of memory and a MessageError end here as a reported failure with an empty
    // result. Exceptions of other types pass through to the caller.
    try {
        return encode();
    } catch (const std::bad_alloc &) {
        fail(Failure, lumidrom::format(lumidrom::msg("tool.file.cannot-write"), m_language,
                                       {quotedName(path, m_language), lumidrom::io::errorText(ENOMEM, m_language)}));
    } catch (const lumidrom::MessageError &failure) {
        fail(Failure, lumidrom::format(lumidrom::msg("tool.file.cannot-write"), m_language,
                                       {quotedName(path, m_language), failure.text(m_language)}));
    }
    return std::nullopt;
}

int RenderCommand::writeComparison(const Comparison &comparison, const std::string &path)
{
    const std::optional<std::string> png = encoded(path, [&] {
        PngWriter writer;
        return writer.encode(comparison.picture(m_language));
    });
    // The && binds before the ?:, so the file is written only if there are bytes, and either
    // failure has already been reported when Failure is returned.
    return png && writeFile(path, *png) ? Success : Failure;
}

int RenderCommand::writeWorksheet(const RenderOptions &options, const std::string &path)
{
    const std::optional<std::string> pdf = encoded(path, [&] {
        // Thrown inside the callback so that encoded() reports it in the same form as a failure of
        // the drawing itself. The check has to precede the Worksheet, whose fonts need the
        // application object.
        if (!guiApplication())
            throw lumidrom::MessageError(lumidrom::msg("tool.worksheet.no-font"), {});
        return Worksheet(options.round(), options.quizKinds(), m_language).pdf();
    });
    return pdf && writeFile(path, *pdf) ? Success : Failure;
}

int RenderCommand::writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path)
{
    const std::optional<std::string> png = encoded(path, [&] {
        SceneEncoder encoder;
        return encoder.encode(kind, entry, m_language);
    });
    // The wavelengths are printed only after the picture has been written, so a failed run does
    // not print a list for a file that is not there.
    if (!png || !writeFile(path, *png))
        return Failure;
    // The picture's bytes went to standard output, and text after them would end up in the same
    // stream.
    if (path == "-")
        return Success;
    std::string list;
    for (const std::string &text :
         lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry, decimalSeparator()))
        list += text + "\n";
    // A list that cannot be printed makes the run fail even though the picture file already
    // exists.
    return print(list) ? Success : Failure;
}

int RenderCommand::writeEverything(const std::string &folder)
{
    const SceneBatch::Outcome outcome = SceneBatch(folder, decimalSeparator(), m_language).write();
    // Each failure gets its own message; the status that fail() returns is dropped here because
    // the return below decides it once for the whole batch.
    for (const std::string &failure : outcome.failures)
        fail(Failure, failure);
    if (!outcome.note.empty())
        note(outcome.note);
    return outcome.failures.empty() ? Success : Failure;
}

int RenderCommand::run(const std::vector<std::string> &arguments)
{
    const RenderOptions::Parsed parsed = RenderOptions::parse(arguments);
    // Must be set before the first fail(), which words its messages in this language. The parser
    // supplies a language even when it rejects the command line.
    m_language = parsed.language;
    if (!parsed.options)
        return fail(Usage, parsed.mistake);
    const RenderOptions &options = *parsed.options;
    switch (options.action()) {
    case RenderOptions::Action::Help:
        return print(helpText(m_language)) ? Success : Failure;
    case RenderOptions::Action::Version:
        return print(versionText()) ? Success : Failure;
    case RenderOptions::Action::List:
        return print(listText(m_language)) ? Success : Failure;
    case RenderOptions::Action::Everything:
        return writeEverything(options.folder());
    case RenderOptions::Action::Scene:
    case RenderOptions::Action::Compare:
    case RenderOptions::Action::Worksheet:
        // These three share the checks of the output below; the other actions have returned by
        // now.
        break;
    }
    // Standard output under another name (/dev/stdout, /proc/self/fd/1) is
    // written as with "-o -": the picture alone, without the wavelengths
    // that would follow it into the same file.
    const std::string &output = options.output();
    const bool toStandardOutput = output == "-" || m_out.isSameFileAs(output);
    const bool worksheet = options.action() == RenderOptions::Action::Worksheet;
    // The ending is checked for real files alone, ignoring case: "-o Na.PNG" passes for a scene,
    // while "--worksheet a.png" is a usage error because a worksheet needs ".pdf".
    if (!toStandardOutput && !endsWith(output, worksheet ? ".pdf" : ".png"))
        return fail(Usage, lumidrom::format(worksheet ? lumidrom::msg("tool.worksheet.not-pdf")
                                                      : lumidrom::msg("tool.output.not-png"),
                                            m_language, {quotedName(output, m_language)}));
    // Binary data is not written to a terminal, but a redirected or piped standard output is
    // accepted. The message quotes the path where the user named the terminal by something other
    // than "-".
    if (toStandardOutput && m_out.isTerminal())
        return fail(Usage, output == "-" ? std::string(lumidrom::text(
                               worksheet ? lumidrom::msg("tool.worksheet.terminal") : lumidrom::msg("tool.output.terminal"),
                               m_language))
                                         : lumidrom::format(lumidrom::msg("tool.output.named-terminal"),
                                                            m_language, {quotedName(output, m_language)}));
    // From here on "-" is the one spelling of standard output, which writeFile() and writeScene()
    // compare against.
    const std::string path = toStandardOutput ? std::string("-") : output;
    if (worksheet)
        return writeWorksheet(options, path);
    if (options.action() == RenderOptions::Action::Compare)
        return writeComparison(options.comparison(), path);
    return writeScene(options.kind(), options.entry(), path);
}
