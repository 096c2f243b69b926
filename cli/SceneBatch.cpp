#include "SceneBatch.h"

#include "SceneEncoder.h"
#include "SceneFile.h"
#include "SystemIo.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

using lumidrom::io::quotedName;

constexpr std::string_view kTableName = "wellenlaengen.csv";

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

}  // namespace

SceneBatch::SceneBatch(std::string folder, std::string decimalSeparator)
    : m_folder(std::move(folder)), m_decimalSeparator(std::move(decimalSeparator))
{
}

std::string SceneBatch::fileNameFor(lumidrom::SpectrumKind kind, std::string_view entry)
{
    return lumidrom::sceneFileName(kind, entry);
}

std::string SceneBatch::wavelengthTable(std::string_view decimalSeparator)
{
    const char separator = decimalSeparator == "," ? ';' : ',';
    const std::string decimal(decimalSeparator);
    std::string table = "\xEF\xBB\xBF";  // byte order mark: spreadsheets then read UTF-8
    table += "Stoff" + std::string(1, separator) + "Wellenlänge in nm\r\n";
    for (std::string_view entry : lumidrom::substanceEntryTexts()) {
        table += csvField(entry, separator);
        for (const std::string &text :
             lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry, decimal))
            table += separator + csvField(text, separator);
        table += "\r\n";
    }
    return table;
}

std::vector<std::string> SceneBatch::write() const
{
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(m_folder), made);
    if (made || !std::filesystem::is_directory(std::filesystem::path(m_folder)))
        return {"kann den Ordner " + quotedName(m_folder)
                + " nicht anlegen: " + lumidrom::io::errorText(made ? made.value() : ENOTDIR)};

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
        for (std::string_view entry : lumidrom::substanceEntryTexts()) {
            names.push_back(fileNameFor(kind, entry));
            scenes.push_back({kind, std::string(entry), joinPath(m_folder, names.back()), {}, false});
        }
    SceneFile::removeLeftovers(m_folder, names);

    // Both cores (or however many there are): each worker draws, encodes and
    // writes whole scenes with its own buffers. A failure that every file
    // would meet stops them all.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    const SceneEncoder warmEncoder;
    const auto work = [&] {
        SceneEncoder encoder = warmEncoder;
        for (std::size_t i = next++; i < scenes.size() && !stopped; i = next++) {
            Scene &scene = scenes[i];
            try {
                scene.result = SceneFile::write(scene.path, encoder.encode(scene.kind, scene.entry),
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
    // the first (the other workers met at the same moment say the same).
    std::vector<std::string> failures;
    bool stopNamed = false;
    for (const Scene &scene : scenes) {
        if (!scene.done || scene.result.ok || (scene.result.stopsAll && stopNamed))
            continue;
        stopNamed = stopNamed || scene.result.stopsAll;
        failures.push_back("kann " + quotedName(scene.path) + " nicht schreiben: " + scene.result.message);
    }
    if (stopped) {
        failures.push_back("die übrigen Dateien und " + std::string(kTableName)
                           + " wurden nicht geschrieben");
        return failures;
    }
    const std::string tablePath = joinPath(m_folder, kTableName);
    const SceneFile::Result table = SceneFile::write(tablePath, wavelengthTable(m_decimalSeparator),
                                                     SceneFile::Links::Refuse, SceneFile::FolderSync::Later);
    if (!table.ok)
        failures.push_back("kann " + quotedName(tablePath) + " nicht schreiben: " + table.message);
    // Each file was on disk before it took its name; the names reach the
    // disk together, once, before success is reported.
    const SceneFile::Result synced = SceneFile::syncFolder(m_folder);
    if (!synced.ok)
        failures.push_back("kann den Ordner " + quotedName(m_folder)
                           + " nicht auf den Datenträger schreiben: " + synced.message);
    return failures;
}
