/*
 * Turns command-line arguments into PNG pictures of scenes or into text on a stream. run reads the
 * whole list before it acts, then serves the first that applies of help, substance list, folder of
 * all scenes and single picture. Both picture modes end in writeScene, which draws the scene,
 * saves it and, for a single picture, prints its wavelengths. Errors go through fail, whose status
 * is handed up unchanged as the exit status.
 */
#include "RenderCommand.h"

#include "QtBridge.h"
#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// The order carries meaning: a kind's number is its place here plus one, so Kontinuum is 1 and
// Emission is 3. kindFromName and fileNameFor both count on it.
const QStringList &kindNames()
{
    static const QStringList names{QStringLiteral("Kontinuum"), QStringLiteral("Absorption"),
                                   QStringLiteral("Emission")};
    return names;
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The drawing area as the window shows it: white, the scene at (40, 10).
QImage drawingArea(int kind, const QString &entry)
{
    // Built at the first picture and shared by the later ones; help and the substance list do not
    // need it.
    static const QtTextRuns texts(lumidrom::sceneFont());
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), lumidrom::toUtf8(entry));
    // The view is taken of a temporary picture that is gone when this statement ends, so copy()
    // gives the returned image pixels of its own.
    return lumidrom::imageView(
               lumidrom::drawingArea(kind, lines, lumidrom::builtInScenePictures(), texts))
        .copy();
}

} // namespace

RenderCommand::RenderCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

QString RenderCommand::helpText()
{
    return QStringLiteral(
        "Aufruf: lumidrom-render --kind ART --substance STOFF -o DATEI.png\n"
        "        lumidrom-render --all ORDNER\n"
        "        lumidrom-render --list\n"
        "        lumidrom-render --help\n"
        "\n"
        "Schreibt das Bild der Dispersion am Prisma (703 x 563 Pixel, genau wie im\n"
        "Fenster von Lumidrom) als PNG-Datei, etwa für Arbeitsblätter und Folien.\n"
        "\n"
        "  --kind ART         Spektralart: Kontinuum, Absorption oder Emission\n"
        "  --substance STOFF  ein Eintrag der Stoffliste, z. B. Natrium oder \"Helium I\";\n"
        "                     \"Festkörper\" geht auch ohne führendes Leerzeichen\n"
        "  -o DATEI           die PNG-Datei; die Wellenlängen der Linien (in nm, wie\n"
        "                     im Fenster) werden zeilenweise ausgegeben\n"
        "  --all ORDNER       alle Spektralarten und Stoffe als einzelne Dateien,\n"
        "                     z. B. emission-natrium.png\n"
        "  --list             die Einträge der Stoffliste, einer je Zeile\n"
        "  --help             diese Hilfe\n"
        "\n"
        "Groß- und Kleinschreibung der Namen spielt keine Rolle. Eine Datei wird erst\n"
        "ersetzt, wenn sie vollständig geschrieben ist.\n");
}

int RenderCommand::kindFromName(const QString &name)
{
    // Either the name in any case or the number as text matches: "2" meets i = 1 and gives 2.
    // Blanks are not trimmed, so " 2" gives 0.
    for (int i = 0; i < kindNames().size(); ++i)
        if (name.compare(kindNames().at(i), Qt::CaseInsensitive) == 0 || name == QString::number(i + 1))
            return i + 1;
    return 0;
}

QString RenderCommand::entryFromName(const QString &name)
{
    // The first pass keeps the blanks, so an exact entry wins over one that differs only in its
    // outer blanks.
    for (const QString &entry : lumidrom::substanceEntries())
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    // "Festkörper" fails above against " Festkörper" and is found here. The entry is returned as
    // listed, blanks included, since the catalogue is asked with that text.
    for (const QString &entry : lumidrom::substanceEntries())
        if (entry.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// kind must be 1 to 3, since it indexes the names directly. Kind 3 with "Helium I" gives
// "emission-helium-i.png".
QString RenderCommand::fileNameFor(int kind, const QString &entry)
{
    // Lower case comes first, so the replacements below need only the small umlauts.
    QString plain = entry.trimmed().toLower();
    plain.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    QString name;
    // isLetterOrNumber also accepts letters beyond ASCII, hence the second test. Each other
    // character becomes one dash, so no blank or path separator gets into the name.
    for (QChar c : plain)
        name += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('-');
    return kindNames().at(kind - 1).toLower() + QLatin1Char('-') + name + QStringLiteral(".png");
}

int RenderCommand::fail(int status, const QString &message)
{
    m_err << "lumidrom-render: " << message << '\n';
    if (status == Usage)
        m_err << "Mehr dazu: lumidrom-render --help\n";
    m_err.flush();
    return status;
}

// Writes into a temporary file beside the target and renames it only when
// the picture is complete, so that no half-written file is left behind.
int RenderCommand::writeScene(int kind, const QString &entry, const QString &path, bool printList)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(Failure, QStringLiteral("kann %1 nicht schreiben: %2").arg(quoted(path), file.errorString()));
    // The format is fixed here, so the ending of the path has no influence on it.
    QImageWriter writer(&file, "png");
    if (!writer.write(drawingArea(kind, entry))) {
        file.cancelWriting();
        return fail(Failure, QStringLiteral("kann %1 nicht schreiben: %2").arg(quoted(path), writer.errorString()));
    }
    // Only here does the target change; on a false result a picture already at the path stays as
    // it was.
    if (!file.commit())
        return fail(Failure, QStringLiteral("kann %1 nicht schreiben: %2").arg(quoted(path), file.errorString()));
    // Comes after the commit, so the wavelengths appear only when the picture is in place.
    if (printList) {
        const QStringList texts = lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry,
                                                              lumidrom::regionalDecimalSeparator());
        for (const QString &text : texts)
            m_out << text << '\n';
        m_out.flush();
    }
    return Success;
}

int RenderCommand::run(const QStringList &arguments)
{
    QString kindName, substanceName, output, folder;
    bool list = false;
    bool help = false;
    // These tell an option that was left out from one given with an empty value.
    bool haveKind = false, haveSubstance = false, haveOutput = false, haveFolder = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Takes the next argument as it is and moves i past it: in "-o --list" the file is called
        // "--list". At the end of the list it leaves target, flag and i alone. A repeated option
        // overwrites the earlier value.
        const auto value = [&](QString &target, bool &have) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments.at(++i);
            have = true;
            return true;
        };
        bool ok = true;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            help = true;
        else if (argument == QLatin1String("--list"))
            list = true;
        else if (argument == QLatin1String("--kind"))
            ok = value(kindName, haveKind);
        else if (argument == QLatin1String("--substance"))
            ok = value(substanceName, haveSubstance);
        else if (argument == QLatin1String("-o") || argument == QLatin1String("--output"))
            ok = value(output, haveOutput);
        else if (argument == QLatin1String("--all"))
            ok = value(folder, haveFolder);
        else
            return fail(Usage, QStringLiteral("unbekannte Angabe %1").arg(quoted(argument)));
        if (!ok)
            return fail(Usage, QStringLiteral("zu %1 fehlt der Wert").arg(quoted(argument)));
    }

    // Reached only when the whole list was understood, so an unknown argument beside --help is
    // still a usage error.
    if (help) {
        m_out << helpText();
        m_out.flush();
        return Success;
    }
    if (list) {
        for (const QString &entry : lumidrom::substanceEntries())
            m_out << entry << '\n';
        m_out.flush();
        return Success;
    }
    if (haveFolder) {
        if (haveKind || haveSubstance || haveOutput)
            return fail(Usage, QStringLiteral("--all geht nicht zusammen mit --kind, --substance oder -o"));
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return fail(Failure, QStringLiteral("kann den Ordner %1 nicht anlegen").arg(quoted(folder)));
        // Success is 0, so a non-zero status ends both loops at the first failure; pictures
        // written before it stay in the folder.
        for (int kind = 1; kind <= 3; ++kind)
            for (const QString &entry : lumidrom::substanceEntries())
                if (const int status = writeScene(kind, entry, QDir(folder).filePath(fileNameFor(kind, entry)), false))
                    return status;
        return Success;
    }
    if (!haveKind && !haveSubstance && !haveOutput)
        return fail(Usage, QStringLiteral("es fehlt, was zu tun ist"));
    if (!haveKind)
        return fail(Usage, QStringLiteral("es fehlt --kind (Kontinuum, Absorption oder Emission)"));
    if (!haveSubstance)
        return fail(Usage, QStringLiteral("es fehlt --substance (lumidrom-render --list nennt die Stoffe)"));
    if (!haveOutput || output.isEmpty())
        return fail(Usage, QStringLiteral("es fehlt -o mit der PNG-Datei"));
    const int kind = kindFromName(kindName);
    if (kind == 0)
        return fail(Usage, QStringLiteral("unbekannte Spektralart %1; möglich sind: %2")
                               .arg(quoted(kindName), kindNames().join(QStringLiteral(", "))));
    const QString entry = entryFromName(substanceName);
    if (entry.isEmpty()) {
        QStringList names;
        for (const QString &e : lumidrom::substanceEntries())
            names.append(e.trimmed());
        return fail(Usage, QStringLiteral("unbekannter Stoff %1; möglich sind: %2")
                               .arg(quoted(substanceName), names.join(QStringLiteral(", "))));
    }
    return writeScene(kind, entry, output, true);
}
