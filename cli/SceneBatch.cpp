#include "SceneBatch.h"

#include "SceneEncoder.h"
#include "SceneFile.h"
#include "SystemIo.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/GermanText.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/SceneFileName.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

namespace {

using lumidrom::io::quotedName;

constexpr std::string_view kTableName = "wellenlaengen.csv";
constexpr unsigned kMostWorkers = 8;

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

struct Scene
{
    lumidrom::SpectrumKind kind;
    std::string entry;
    std::string name;
    SceneFile::Result result;
    bool done = false;
};

std::vector<Scene> everyScene()
{
    std::vector<Scene> scenes;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::string_view entry : lumidrom::substanceEntryTexts())
            scenes.push_back({kind, std::string(entry), lumidrom::sceneFileName(kind, entry), {}, false});
    return scenes;
}

// The scenes still to write, handed out one at a time; a worker that could
// not write its scene for want of the system's means gives it back.
class SceneQueue
{
public:
    explicit SceneQueue(std::size_t count) : m_count(count) {}

    bool take(std::size_t &index)
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        if (!m_returned.empty()) {
            index = m_returned.back();
            m_returned.pop_back();
            return true;
        }
        if (m_next == m_count)
            return false;
        index = m_next++;
        return true;
    }
    void giveBack(std::size_t index)
    {
        const std::lock_guard lock(m_mutex);
        m_returned.push_back(index);
    }
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    bool stopped()
    {
        const std::lock_guard lock(m_mutex);
        return m_stopped;
    }

private:
    std::mutex m_mutex;
    std::size_t m_count;
    std::size_t m_next = 0;
    std::vector<std::size_t> m_returned;
    bool m_stopped = false;
};

// A failure a worker meets because the system has too little for all of
// them (open files, memory), which fewer workers may not meet.
bool wantsFewerWorkers(const SceneFile::Result &result)
{
    return result.error == EMFILE || result.error == ENFILE || result.error == ENOMEM;
}

SceneFile::Result drawAndWrite(const SceneFile::Folder &folder, const Scene &scene, SceneEncoder &encoder)
{
    try {
        return folder.write(scene.name, encoder.encode(scene.kind, scene.entry));
    } catch (const std::bad_alloc &) {
        return {false, true, ENOMEM, lumidrom::io::errorText(ENOMEM), {}};
    } catch (const std::exception &failure) {
        return {false, false, 0, failure.what(), {}};
    }
}

// The workers: each draws, encodes and writes whole scenes with its own
// buffers. One that meets a want of the system's means gives its scene back
// and ends while another goes on; a failure every file would meet stops all.
class Workers
{
public:
    Workers(const SceneFile::Folder &folder, std::vector<Scene> &scenes)
        : m_folder(folder), m_scenes(scenes), m_queue(scenes.size())
    {
    }

    // Runs as many workers as there are cores (at most kMostWorkers), with
    // those threads the system lets start, and the calling thread.
    void run()
    {
        const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
        std::vector<std::thread> threads;
        m_active = 1;
        for (unsigned i = 1; i < wanted; ++i) {
            ++m_active;
            try {
                threads.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                --m_active;  // the system gives no more threads: the others do the work
                break;
            }
        }
        work();
        for (std::thread &thread : threads)
            thread.join();
    }

    bool stopped() { return m_queue.stopped(); }

private:
    void work()
    {
        std::optional<SceneEncoder> encoder;
        std::size_t index = 0;
        while (m_queue.take(index)) {
            Scene &scene = m_scenes[index];
            SceneFile::Result result = SceneFile::Result{false, true, ENOMEM, lumidrom::io::errorText(ENOMEM), {}};
            try {
                if (!encoder)
                    encoder.emplace();
                result = drawAndWrite(m_folder, scene, *encoder);
            } catch (const std::exception &) {
                // The encoder could not be made: no memory for its buffers.
            }
            if (!result.ok && wantsFewerWorkers(result) && retire()) {
                m_queue.giveBack(index);
                return;
            }
            scene.result = std::move(result);
            scene.done = true;
            if (scene.result.stopsAll)
                m_queue.stop();
        }
    }

    // Ends this worker if another is still at work.
    bool retire()
    {
        int active = m_active.load();
        while (active > 1 && !m_active.compare_exchange_weak(active, active - 1)) {}
        return active > 1;
    }

    const SceneFile::Folder &m_folder;
    std::vector<Scene> &m_scenes;
    SceneQueue m_queue;
    std::atomic<int> m_active{0};
};

// Each file's own failure is named; of the failures every file met, only
// the first (the other workers met at the same moment say the same).
std::vector<std::string> failureMessages(const std::vector<Scene> &scenes, const std::string &folder)
{
    std::vector<std::string> failures;
    bool stopNamed = false;
    for (const Scene &scene : scenes) {
        if (!scene.done || scene.result.ok || (scene.result.stopsAll && stopNamed))
            continue;
        stopNamed = stopNamed || scene.result.stopsAll;
        failures.push_back("kann " + quotedName(joinPath(folder, scene.name))
                           + " nicht schreiben: " + scene.result.message);
    }
    return failures;
}

std::string madeFolder(const std::string &folder)
{
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folder), made);
    if (!made && std::filesystem::is_directory(std::filesystem::path(folder), made))
        return {};
    return "kann den Ordner " + quotedName(folder)
           + " nicht anlegen: " + lumidrom::io::errorText(made ? made.value() : ENOTDIR);
}

}  // namespace

SceneBatch::SceneBatch(std::string folder, std::string decimalSeparator)
    : m_folder(std::move(folder)), m_decimalSeparator(std::move(decimalSeparator))
{
}

std::string SceneBatch::wavelengthTable(std::string_view decimalSeparator)
{
    const char separator = decimalSeparator == "," ? ';' : ',';
    std::vector<std::vector<std::string>> rows;
    std::size_t columns = 0;
    for (std::string_view entry : lumidrom::substanceEntryTexts()) {
        rows.push_back(lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry, decimalSeparator));
        columns = std::max(columns, rows.back().size());
    }
    std::string table = "\xEF\xBB\xBF";  // byte order mark: spreadsheets then read UTF-8
    table += "Stoff";
    for (std::size_t column = 1; column <= columns; ++column)
        table += separator + csvField("Wellenlänge " + std::to_string(column) + " in nm", separator);
    table += "\r\n";
    const std::span<const std::string_view> entries = lumidrom::substanceEntryTexts();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table += csvField(entries[i], separator);
        for (const std::string &text : rows[i])
            table += separator + csvField(text, separator);
        table += "\r\n";
    }
    return table;
}

SceneBatch::Outcome SceneBatch::write() const
{
    if (std::string failure = madeFolder(m_folder); !failure.empty())
        return {{failure}, {}};
    const SceneFile::Folder folder(m_folder);
    if (folder.error() != 0)
        return {{"kann nicht in den Ordner " + quotedName(m_folder)
                 + " schreiben: " + lumidrom::io::errorText(folder.error())},
                {}};
    std::vector<Scene> scenes = everyScene();
    std::vector<std::string> names{std::string(kTableName)};
    for (const Scene &scene : scenes)
        names.push_back(scene.name);
    folder.removeLeftovers(names);

    Workers workers(folder, scenes);
    workers.run();
    std::vector<std::string> failures = failureMessages(scenes, m_folder);
    if (workers.stopped()) {
        failures.push_back("die übrigen Dateien und " + std::string(kTableName) + " wurden nicht geschrieben");
        return {failures, {}};
    }
    const SceneFile::Result table = folder.write(std::string(kTableName), wavelengthTable(m_decimalSeparator));
    if (!table.ok)
        failures.push_back("kann " + quotedName(joinPath(m_folder, kTableName))
                           + " nicht schreiben: " + table.message);
    // Each file was on disk before it took its name; the names reach the
    // disk together, once, before success is reported.
    const SceneFile::Result synced = folder.sync(table.ok ? std::string(kTableName) : scenes.front().name);
    if (synced.note.empty())
        return {failures, {}};
    return {failures, "Hinweis: die Dateien in " + quotedName(m_folder)
                          + " sind vollständig geschrieben, doch ihre Namen konnten nicht auf den Datenträger "
                            "gebracht werden ("
                          + synced.note + "); nach einem Stromausfall können sie fehlen"};
}
