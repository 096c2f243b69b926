#include "RenderCommand.h"

#include "OutputChannel.h"
#include "PngWriter.h"
#include "QtBridge.h"
#include "QtTextRuns.h"
#include "SceneFile.h"
#include "SystemIo.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#ifndef LUMIDROM_VERSION
#define LUMIDROM_VERSION "0"
#endif

namespace {

constexpr std::string_view kTableName = "wellenlaengen.csv";

// --- What the tool takes from the core ------------------------------------

std::vector<std::string> entries()
{
    std::vector<std::string> result;
    for (std::string_view entry : lumidrom::substanceEntryTexts())
        result.emplace_back(entry);
    return result;
}

std::string decimalSeparator()
{
    return lumidrom::toUtf8(lumidrom::regionalDecimalSeparator());
}

std::vector<std::string> wavelengths(const std::string &entry, const std::string &separator)
{
    return lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry, separator);
}

// The scene's texts drawn with the window's font. The runs are made once in
// the calling thread; each worker takes its own copy, so no two threads
// share the cache of runs.
QtTextRuns sceneTextRuns()
{
    QtTextRuns texts(lumidrom::sceneFont());
    for (std::string_view text : lumidrom::sceneTexts())
        texts.run(text);
    return texts;
}

// The drawing area as the window shows it: white, the scene at (40, 10),
// encoded by the given writer.
const std::string &scenePng(PngWriter &writer, const QtTextRuns &texts, lumidrom::SpectrumKind kind,
                             const std::string &entry)
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry);
    const lumidrom::Picture area = lumidrom::drawingArea(kind, lines, lumidrom::builtInScenePictures(), texts);
    return writer.encode(area.pixels.data(), area.width, area.height, area.width);
}

// --------------------------------------------------------------------------

std::string quotedName(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The kinds' names as the kind selector writes them, joined by the
// conjunction: "Kontinuum, Absorption oder Emission".
std::string kindNames(std::string_view conjunction)
{
    std::vector<std::string> names;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        names.emplace_back(lumidrom::kindName(kind));
    return lumidrom::joinedList(names, conjunction);
}

// The entries as alternatives, without their outer blanks: "Helium I oder
// Helium II".
std::string alternatives(const std::vector<std::string_view> &entries)
{
    std::vector<std::string> names;
    for (std::string_view entry : entries)
        names.emplace_back(lumidrom::trimmed(entry));
    return lumidrom::joinedList(names, "oder");
}

bool endsWithPng(std::string_view path)
{
    return path.size() >= 4 && lumidrom::equalIgnoringCase(path.substr(path.size() - 4), ".png");
}

std::string joinPath(const std::string &folder, std::string_view name)
{
    return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
}

std::string csvField(std::string_view text, char separator)
{
    const bool plain = text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos
                       && lumidrom::trimmed(text).size() == text.size();
    if (plain)
        return std::string(text);
    std::string field = "\"";
    for (char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

} // namespace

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
           + "  --kind ART         Spektralart: " + kindNames("oder") + "\n"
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

std::optional<lumidrom::SpectrumKind> RenderCommand::kindFromName(std::string_view name)
{
    const std::string_view given = lumidrom::trimmed(name);
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        if (lumidrom::equalIgnoringCase(given, lumidrom::kindName(kind)) || given == std::to_string(lumidrom::kindNumber(kind)))
            return kind;
    return std::nullopt;
}

std::string RenderCommand::fileNameFor(lumidrom::SpectrumKind kind, std::string_view entry)
{
    return std::string(lumidrom::kindFileName(kind)) + "-" + lumidrom::plainName(entry) + ".png";
}

std::string RenderCommand::wavelengthTable(std::string_view decimalSeparator)
{
    const char separator = decimalSeparator == "," ? ';' : ',';
    const std::string decimal(decimalSeparator);
    std::string table = "\xEF\xBB\xBF";  // byte order mark: spreadsheets then read UTF-8
    table += "Stoff" + std::string(1, separator) + "Wellenlänge in nm\r\n";
    for (const std::string &entry : entries()) {
        table += csvField(entry, separator);
        for (const std::string &text : wavelengths(entry, decimal))
            table += separator + csvField(text, separator);
        table += "\r\n";
    }
    return table;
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
    fail(Failure, "kann nicht auf die Standardausgabe schreiben: "
                      + (error == EBADF ? std::string("sie ist geschlossen") : lumidrom::io::errorText(error)));
    return false;
}

bool RenderCommand::canDrawText()
{
    if (lumidrom::sceneFontAvailable())
        return true;
    // Refused rather than warned about: a worksheet with boxes in place of
    // the captions is a lost result, however the exit status reads.
    fail(Failure, "es ist keine Schrift installiert, die Beschriftungen des Bildes fehlten; "
                  "bitte das Paket fonts-dejavu-core installieren (oder die Schriftkonfiguration prüfen)");
    return false;
}

int RenderCommand::writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path)
{
    if (!canDrawText())
        return Failure;
    PngWriter writer;
    const std::string &png = scenePng(writer, sceneTextRuns(), kind, entry);
    if (path == "-")
        return print(png) ? Success : Failure;
    // What an earlier run into this file, killed without warning, left
    // half-written beside it.
    SceneFile::removeLeftovers(path);
    const SceneFile::Result result = SceneFile::write(path, png, SceneFile::Links::Follow);
    if (!result.ok)
        return fail(Failure, "kann " + quotedName(path) + " nicht schreiben: " + result.message);
    std::string list;
    for (const std::string &text : wavelengths(entry, decimalSeparator()))
        list += text + "\n";
    return print(list) ? Success : Failure;
}

int RenderCommand::writeEverything(const std::string &folder)
{
    // Without a font nothing would be written: checked before the folder is made.
    if (!canDrawText())
        return Failure;
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folder), made);
    if (made || !std::filesystem::is_directory(std::filesystem::path(folder)))
        return fail(Failure, "kann den Ordner " + quotedName(folder) + " nicht anlegen: "
                                 + lumidrom::io::errorText(made ? made.value() : ENOTDIR));

    struct Scene
    {
        lumidrom::SpectrumKind kind;
        std::string entry;
        std::string path;
        SceneFile::Result result;
        bool done = false;
    };
    std::vector<Scene> scenes;
    std::vector<std::string> names{std::string(kTableName)};
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (const std::string &entry : entries()) {
            names.push_back(fileNameFor(kind, entry));
            scenes.push_back({kind, entry, joinPath(folder, names.back()), {}, false});
        }
    // What an earlier run, killed without warning, left half-written.
    SceneFile::removeLeftovers(folder, names);

    // Both cores (or however many there are): each worker draws, encodes and
    // writes whole scenes with its own buffers. A failure that every file
    // would meet (a full disk, a read-only folder) stops them all.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    const QtTextRuns warmTexts = sceneTextRuns();
    const auto work = [&] {
        PngWriter writer;
        const QtTextRuns texts = warmTexts;
        for (std::size_t i = next++; i < scenes.size() && !stopped; i = next++) {
            Scene &scene = scenes[i];
            try {
                scene.result = SceneFile::write(scene.path, scenePng(writer, texts, scene.kind, scene.entry),
                                                SceneFile::Links::Refuse, SceneFile::FolderSync::Later);
            } catch (const std::exception &failure) {
                scene.result.message = failure.what();
            }
            scene.done = true;
            if (scene.result.stopsAll)
                stopped = true;
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &thread : threads)
        thread.join();

    // Each file's own failure is named; of the failures every file met, only
    // the first (the others workers met at the same moment say the same).
    int status = Success;
    bool stopNamed = false;
    for (const Scene &scene : scenes) {
        if (!scene.done || scene.result.ok || (scene.result.stopsAll && stopNamed))
            continue;
        stopNamed = stopNamed || scene.result.stopsAll;
        status = fail(Failure, "kann " + quotedName(scene.path) + " nicht schreiben: " + scene.result.message);
    }
    if (stopped)
        return fail(Failure, "die übrigen Dateien und " + std::string(kTableName) + " wurden nicht geschrieben");
    const std::string tablePath = joinPath(folder, kTableName);
    const SceneFile::Result table = SceneFile::write(tablePath, wavelengthTable(decimalSeparator()),
                                                     SceneFile::Links::Refuse, SceneFile::FolderSync::Later);
    if (!table.ok)
        status = fail(Failure, "kann " + quotedName(tablePath) + " nicht schreiben: " + table.message);
    // Each file was on disk before it took its name; the names reach the
    // disk together, once, before success is reported.
    const SceneFile::Result synced = SceneFile::syncFolder(folder);
    if (!synced.ok)
        status = fail(Failure, "kann den Ordner " + quotedName(folder) + " nicht auf den Datenträger schreiben: "
                                   + synced.message);
    return status;
}

int RenderCommand::run(const std::vector<std::string> &arguments)
{
    std::string kindName, substanceName, output, folder;
    bool list = false, help = false, version = false;
    bool haveKind = false, haveSubstance = false, haveOutput = false, haveFolder = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // "--" ends the options, as with every GNU tool; the tool takes
        // nothing but options, so whatever follows is a mistake.
        if (optionsEnded)
            return fail(Usage, "unerwartetes Argument " + quotedName(argument) + " nach „--“");
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string inlineValue;
        bool hasInlineValue = false;
        if (argument.starts_with("--")) {
            if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
                inlineValue = argument.substr(equals + 1);
                argument.resize(equals);
                hasInlineValue = true;
            }
        }
        // A repeated option is refused, flags too: "-o a.png -o b.png" leaves
        // open which file is meant, and "--list --list" is a slip as well.
        enum Taken { Ok, Missing, RepeatedValue, RepeatedFlag };
        const auto value = [&](std::string &target, bool &have) {
            if (have)
                return RepeatedValue;
            if (hasInlineValue) {
                target = inlineValue;
            } else {
                if (i + 1 >= arguments.size())
                    return Missing;
                target = arguments[++i];
            }
            have = true;
            return Ok;
        };
        const auto flag = [&](bool &target) {
            if (target)
                return RepeatedFlag;
            target = true;
            return hasInlineValue ? Missing : Ok;
        };
        Taken ok = Ok;
        if (argument == "--help" || argument == "-h")
            ok = flag(help);
        else if (argument == "--version")
            ok = flag(version);
        else if (argument == "--list")
            ok = flag(list);
        else if (argument == "--kind")
            ok = value(kindName, haveKind);
        else if (argument == "--substance")
            ok = value(substanceName, haveSubstance);
        else if (argument == "-o" || argument == "--output")
            ok = value(output, haveOutput);
        else if (argument == "--all")
            ok = value(folder, haveFolder);
        else
            return fail(Usage, "unbekannte Angabe " + quotedName(arguments[i]));
        if (ok == RepeatedValue)
            return fail(Usage, quotedName(argument) + " ist mehrfach angegeben; welcher Wert gemeint ist, bleibt offen");
        if (ok == RepeatedFlag)
            return fail(Usage, quotedName(argument) + " ist mehrfach angegeben");
        if (ok == Missing && hasInlineValue)
            return fail(Usage, quotedName(argument) + " nimmt keinen Wert");
        if (ok == Missing)
            return fail(Usage, "zu " + quotedName(argument) + " fehlt der Wert");
    }

    if (help)
        return print(helpText()) ? Success : Failure;
    if (version)
        return print(versionText()) ? Success : Failure;
    if (list) {
        std::string text;
        for (const std::string &entry : entries())
            text += entry + "\n";
        return print(text) ? Success : Failure;
    }
    if (haveFolder) {
        if (haveKind || haveSubstance || haveOutput)
            return fail(Usage, "--all geht nicht zusammen mit --kind, --substance oder -o");
        if (folder.empty())
            return fail(Usage, "zu „--all“ fehlt der Ordner");
        return writeEverything(folder);
    }
    if (!haveKind && !haveSubstance && !haveOutput)
        return fail(Usage, "es fehlt, was zu tun ist");
    if (!haveKind)
        return fail(Usage, "es fehlt --kind (" + kindNames("oder") + ")");
    if (!haveSubstance)
        return fail(Usage, "es fehlt --substance (lumidrom-render --list nennt die Stoffe)");
    if (!haveOutput || output.empty())
        return fail(Usage, "es fehlt -o mit der PNG-Datei");
    const std::optional<lumidrom::SpectrumKind> kind = kindFromName(kindName);
    if (!kind)
        return fail(Usage, "unbekannte Spektralart " + quotedName(kindName) + "; möglich sind: " + kindNames("oder"));
    const std::optional<std::string_view> found = lumidrom::entryFromName(substanceName);
    if (!found) {
        const std::vector<std::string_view> near = lumidrom::nearestEntries(substanceName);
        return fail(Usage, "unbekannter Stoff " + quotedName(substanceName)
                               + (near.empty() ? std::string("; lumidrom-render --list nennt alle Stoffe")
                                               : ". Meinten Sie: " + alternatives(near) + "?"));
    }
    const std::string entry(*found);
    // Standard output under another name (/dev/stdout, /proc/self/fd/1) is
    // written as with "-o -": the picture alone, without the wavelengths
    // that would follow it into the same file.
    const bool toStandardOutput = output == "-" || m_out.isSameFileAs(output);
    if (!toStandardOutput && !endsWithPng(output))
        return fail(Usage, quotedName(output) + " endet nicht auf .png; lumidrom-render schreibt nur PNG-Dateien");
    if (toStandardOutput && m_out.isTerminal())
        return fail(Usage, (output == "-" ? std::string("-o - schreibt das Bild auf die Standardausgabe")
                                          : quotedName(output) + " ist die Standardausgabe")
                               + "; die ist hier ein Terminal, bitte in eine Datei oder ein Programm umleiten");
    return writeScene(*kind, entry, toStandardOutput ? std::string("-") : output);
}
