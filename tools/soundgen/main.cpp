// soundgen: synthesises every named sound effect of the sound manifest and the looping
// background tune as 16-bit WAV files, plus an index from effect name to file.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "synth.h"

namespace {

// Returns true when the file holds the bytes afterwards, whether it was written or already
// matched. A matching file isn't touched, so its modification time stays.
bool writeIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    // An error here isn't checked: if the folder is missing, opening the temporary file fails
    // below.
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    // The bytes go to a neighbouring file that is then renamed over the old one, so a failed write
    // leaves the old file in place. The inner block closes the stream before the rename.
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// Mixes in the bytes one by one, wrapping at 64 bits, so a name gives the same seed in each run.
// Bytes are read as unsigned, so those above 127 don't depend on the platform's char.
std::uint64_t seedOf(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound effects and music."};
    std::string manifestPath, outDir;
    app.add_option("--manifest", manifestPath, "sound manifest (JSON)")->required();
    app.add_option("--out", outDir, "asset folder to write into")->required();
    CLI11_PARSE(app, argc, argv);

    auto start = std::chrono::steady_clock::now();
    nlohmann::json m;
    try {
        std::ifstream in(manifestPath);
        m = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: cannot read the manifest: %s\n", e.what());
        return 1;
    }

    struct Task {
        std::string name, file, recipe;
        bool music = false;
        int bars = 16;
        double bpm = 112;
    };
    std::vector<Task> tasks;
    for (const auto& e : m.value("effects", nlohmann::json::array()))
        tasks.push_back({e.value("name", ""), e.value("file", ""), e.value("recipe", "")});
    if (m.contains("music")) {
        const auto& mu = m["music"];
        tasks.push_back({mu.value("name", "music"), mu.value("file", ""), "music", true, mu.value("bars", 16), mu.value("bpm", 112.0)});
    }

    // One slot per task, sized before the threads start: each worker writes only to the slots of
    // its own tasks, so no lock is needed.
    std::vector<std::string> warnings(tasks.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        // The atomic step hands each index to exactly one worker, and a worker that finishes early
        // simply takes the next.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            const Task& t = tasks[i];
            if (t.name.empty() || t.file.empty()) {
                warnings[i] = "an effect without a name or file was skipped";
                continue;
            }
            soundgen::Buffer b = t.music ? soundgen::makeMusic(t.bars, t.bpm, seedOf(t.name)) : soundgen::makeEffect(t.recipe, seedOf(t.name));
            if (b.empty()) {
                warnings[i] = t.name + ": unknown recipe '" + t.recipe + "', a short silence written instead";
                // The name still goes into the index, so a file is written for it to point to.
                b = soundgen::silence(0.05);
            }
            if (!writeIfChanged(std::filesystem::path(outDir) / t.file, soundgen::encodeWav(b)))
                warnings[i] = t.name + ": cannot write " + t.file;
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the main thread works too: 8 cores give 7 extra threads. A reported 0,
    // meaning unknown, becomes 1 and gives none.
    for (unsigned k = 1; k < std::max(1u, std::thread::hardware_concurrency()); ++k) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();

    // The index lets the sound manager find each effect by its name.
    nlohmann::ordered_json index;
    // Made an object at once, so a manifest without effects gives {} and not null.
    nlohmann::ordered_json effects = nlohmann::ordered_json::object();
    for (const auto& t : tasks)
        if (!t.music) effects[t.name] = t.file;
    index["effects"] = effects;
    for (const auto& t : tasks)
        if (t.music) index["music"] = t.file;
    writeIfChanged(std::filesystem::path(outDir) / "Sounds" / "sounds.json", index.dump(1) + "\n");

    int count = 0;
    for (const auto& w : warnings)
        if (!w.empty()) {
            std::fprintf(stderr, "soundgen: warning: %s\n", w.c_str());
            ++count;
        }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soundgen: %zu sounds in %.2f s, %d warnings\n", tasks.size(), secs, count);
    // Warnings leave the exit status at 0; an unreadable manifest gives 1.
    return 0;
}
