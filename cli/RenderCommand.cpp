#include "RenderCommand.h"

#include "OutputChannel.h"
#include "RegionalNumbers.h"
#include "RenderOptions.h"
#include "SceneBatch.h"
#include "SceneEncoder.h"
#include "SceneFile.h"
#include "SystemIo.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"

#include <cerrno>

#ifndef LUMIDROM_VERSION
#define LUMIDROM_VERSION "0"
#endif

namespace {

using lumidrom::io::quotedName;

std::string decimalSeparator()
{
    return lumidrom::regionalDecimalSeparator().toStdString();
}

bool endsWithPng(std::string_view path)
{
    return path.size() >= 4 && lumidrom::equalIgnoringCase(path.substr(path.size() - 4), ".png");
}

}  // namespace

RenderCommand::RenderCommand(OutputChannel &out, OutputChannel &err) : m_out(out), m_err(err) {}

std::string RenderCommand::versionText()
{
    return std::string("lumidrom-render ") + LUMIDROM_VERSION + "\n";
}

std::string RenderCommand::helpText()
{
    return std::string("Aufruf: lumidrom-render --kind ART --substance STOFF -o DATEI.png\n"
                       "        lumidrom-render --all ORDNER\n"
                       "        lumidrom-render --list | --help | --version\n"
                       "\n"
                       "Schreibt das Bild der Dispersion am Prisma (703 x 563 Pixel, genau wie im\n"
                       "Fenster von Lumidrom) als PNG-Datei, etwa für Arbeitsblätter und Folien.\n"
                       "\n")
           + "  --kind ART         Spektralart: " + RenderOptions::kindNames("oder")
           + "\n"
             "  --substance STOFF  ein Eintrag der Stoffliste, z. B. Natrium oder \"Helium I\";\n"
             "                     auch ohne Umlaute (\"Molybdaen VI\") oder wie im\n"
             "                     Dateinamen (\"molybdaen-vi\")\n"
             "  -o DATEI.png       die PNG-Datei; die Wellenlängen der Linien (in nm, wie\n"
             "                     im Fenster) werden zeilenweise ausgegeben.\n"
             "                     -o - schreibt das Bild auf die Standardausgabe (ohne\n"
             "                     die Wellenlängen)\n"
             "  --all ORDNER       alle Spektralarten und Stoffe als einzelne Dateien,\n"
             "                     z. B. emission-natrium.png, dazu wellenlaengen.csv mit\n"
             "                     den Wellenlängen aller Stoffe für die Tabellenkalkulation\n"
             "  --list             die Einträge der Stoffliste, einer je Zeile\n"
             "  --help             diese Hilfe\n"
             "  --version          die Versionsnummer\n"
             "\n"
             "Jede Angabe mit Wert geht auch als --kind=ART, --substance=STOFF,\n"
             "--output=DATEI und --all=ORDNER. Groß- und Kleinschreibung der Namen\n"
             "spielt keine Rolle. Eine Datei wird erst ersetzt, wenn die neue vollständig\n"
             "geschrieben ist; bei einem Fehler bleibt die alte erhalten.\n";
}

void RenderCommand::note(const std::string &message)
{
    static_cast<void>(m_err.write("lumidrom-render: " + message + "\n"));
}

int RenderCommand::fail(int status, const std::string &message)
{
    std::string text = "lumidrom-render: " + message + "\n";
    if (status == Usage)
        text += "Mehr dazu: lumidrom-render --help\n";
    // Where even standard error fails, the exit status is all that is left.
    static_cast<void>(m_err.write(text));
    return status;
}

// Writes to standard output; a failure is reported on standard error.
bool RenderCommand::print(std::string_view text)
{
    if (m_out.write(text))
        return true;
    const int error = m_out.error();
    fail(Failure,
         "kann nicht auf die Standardausgabe schreiben: "
             + (error == EBADF ? std::string("sie ist geschlossen") : lumidrom::io::errorText(error)));
    return false;
}

int RenderCommand::writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path)
{
    SceneEncoder encoder;
    const std::string &png = encoder.encode(kind, entry);
    if (path == "-")
        return print(png) ? Success : Failure;
    // What an earlier run into this file, killed without warning, left
    // half-written beside it.
    SceneFile::removeLeftovers(path);
    const SceneFile::Result result = SceneFile::write(path, png, SceneFile::Links::Follow);
    if (!result.ok)
        return fail(Failure, "kann " + quotedName(path) + " nicht schreiben: " + result.message);
    if (!result.note.empty())
        note("Hinweis: " + quotedName(path)
             + " ist vollständig geschrieben, doch sein Name konnte nicht auf den Datenträger gebracht werden ("
             + result.note + "); nach einem Stromausfall kann er fehlen");
    std::string list;
    for (const std::string &text :
         lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry, decimalSeparator()))
        list += text + "\n";
    return print(list) ? Success : Failure;
}

int RenderCommand::writeEverything(const std::string &folder)
{
    const SceneBatch::Outcome outcome = SceneBatch(folder, decimalSeparator()).write();
    for (const std::string &failure : outcome.failures)
        fail(Failure, failure);
    if (!outcome.note.empty())
        note(outcome.note);
    return outcome.failures.empty() ? Success : Failure;
}

int RenderCommand::run(const std::vector<std::string> &arguments)
{
    const RenderOptions::Parsed parsed = RenderOptions::parse(arguments);
    if (!parsed.options)
        return fail(Usage, parsed.mistake);
    const RenderOptions &options = *parsed.options;
    switch (options.action()) {
    case RenderOptions::Action::Help:
        return print(helpText()) ? Success : Failure;
    case RenderOptions::Action::Version:
        return print(versionText()) ? Success : Failure;
    case RenderOptions::Action::List: {
        std::string text;
        for (std::string_view entry : lumidrom::substanceEntryTexts())
            text.append(entry).append("\n");
        return print(text) ? Success : Failure;
    }
    case RenderOptions::Action::Everything:
        return writeEverything(options.folder());
    case RenderOptions::Action::Scene:
        break;
    }
    // Standard output under another name (/dev/stdout, /proc/self/fd/1) is
    // written as with "-o -": the picture alone, without the wavelengths
    // that would follow it into the same file.
    const std::string &output = options.output();
    const bool toStandardOutput = output == "-" || m_out.isSameFileAs(output);
    if (!toStandardOutput && !endsWithPng(output))
        return fail(Usage,
                    quotedName(output) + " endet nicht auf .png; lumidrom-render schreibt nur PNG-Dateien");
    if (toStandardOutput && m_out.isTerminal())
        return fail(Usage, output == "-"
                               ? std::string("-o - schreibt das Bild auf die Standardausgabe; die ist hier "
                                             "ein Terminal, bitte in eine Datei oder ein Programm umleiten")
                               : quotedName(output)
                                     + " ist die Standardausgabe; die ist hier ein Terminal, "
                                       "bitte in eine Datei oder ein Programm umleiten");
    return writeScene(options.kind(), options.entry(), toStandardOutput ? std::string("-") : output);
}
