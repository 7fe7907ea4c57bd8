// artgen: draws every picture of the manifest at 1x, @2x and @4x, packs the image sheets with
// their frame tables, builds the bitmap font, and on request lays all of it out on one
// contact sheet for review. Problems are warnings; the build never fails for art.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "contact.h"
#include "draw.h"
#include "font.h"
#include "manifest.h"
#include "output.h"
#include "pack.h"

namespace {

using namespace artgen;

struct Density {
    int scale;
    const char* suffix;
};
// Pictures and sheets loop over this table, while the bitmap fonts bring their own densities from
// the manifest. The closing summary spells out its 3 as plain text, so a new row needs that edited
// too.
constexpr Density kDensities[] = {{1, ""}, {2, "@2x"}, {4, "@4x"}};

using Job = std::function<void(std::vector<std::string>&)>;

// Runs each job once and returns only after all workers have ended, so jobs may hold references to
// the caller's locals. Job i writes only to warnings[i], and the outer vector is sized before a
// thread starts, so no lock is needed.
void runJobs(const std::vector<Job>& jobs, unsigned threads, std::vector<std::vector<std::string>>& warnings) {
    warnings.assign(jobs.size(), {});
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        // The atomic increment hands each index to one worker. With 5 jobs and 4 workers, indices
        // 0 to 4 are claimed once and each worker stops at its first index of 5 or more.
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i](warnings[i]);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread is a worker itself; with threads at 0 or 1
    // it simply does all the work alone.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

void renderPicture(const Recipe& r, const Density& d, const std::string& outDir, std::vector<std::string>& warnings) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width * d.scale, r.height * d.scale);
    cairo_t* cr = cairo_create(surf);
    // Recipes are drawn in 1x units at every density. At scale 2 the point (25, 25) lands on pixel
    // (50, 50), and shapes are redrawn sharp rather than enlarged.
    cairo_scale(cr, d.scale, d.scale);
    drawPicture(cr, r, warnings);
    cairo_destroy(cr);
    if (!writeIfChanged(outDir + "/" + r.name + d.suffix + ".png", encodePng(surf)))
        warnings.push_back(r.name + ": cannot write " + outDir + "/" + r.name + d.suffix + ".png");
    cairo_surface_destroy(surf);
}

// Draws the layout made by packSheet. Positions are in 1x content units, so the same frames serve
// all densities.
void renderSheet(const SheetSpec& sheet, const std::vector<PlacedFrame>& frames, const Density& d, const std::string& outDir,
                 std::vector<std::string>& warnings) {
    cairo_surface_t* surf =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.contentWidth * d.scale, sheet.contentHeight * d.scale);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, d.scale, d.scale);
    for (const auto& f : frames) {
        // Save and restore keep the offset and clip to one frame. Without them the offsets would
        // add up and each clip would be cut by the previous one.
        cairo_save(cr);
        cairo_translate(cr, f.x, f.y);
        cairo_rectangle(cr, 0, 0, f.width, f.height);
        cairo_clip(cr);
        cairo_new_path(cr);
        drawPicture(cr, *f.recipe, warnings);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (!writeIfChanged(outDir + "/" + sheet.name + d.suffix + ".png", encodePng(surf)))
        warnings.push_back(sheet.name + ": cannot write its picture");
    cairo_surface_destroy(surf);
}

// Positions are in 1x content units, so one table serves all densities of a sheet. The ordered
// JSON type keeps keys as inserted, which gives the same bytes for the same layout and lets
// writeIfChanged leave the file alone.
std::string frameTable(const SheetSpec& sheet, const std::vector<PlacedFrame>& frames) {
    nlohmann::ordered_json j;
    j["name"] = sheet.name;
    j["sheetContentWidth"] = sheet.contentWidth;
    j["sheetContentHeight"] = sheet.contentHeight;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& f : frames)
        list.push_back({{"name", f.recipe->name}, {"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}});
    j["frames"] = list;
    return j.dump(1) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures, image sheets and bitmap font from the manifest."};
    std::string manifestPath, outDir, fontFile, contactFile, filter;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--manifest", manifestPath, "picture manifest (JSON)")->required();
    app.add_option("--out", outDir, "asset folder to write into")->required();
    app.add_option("--font", fontFile, "font file for the bitmap font and labels");
    app.add_option("--jobs", jobs, "worker threads");
    app.add_option("--contact", contactFile, "write a contact sheet of the generated assets to this PNG instead");
    app.add_option("--filter", filter, "contact sheet: only names containing this text, or family:NAME");
    CLI11_PARSE(app, argc, argv);

    auto start = std::chrono::steady_clock::now();
    Manifest m;
    try {
        m = loadManifest(manifestPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: cannot read the manifest: %s\n", e.what());
        return 1;
    }
    if (!fontFile.empty()) setFontFile(fontFile);

    // Contact sheet mode ends the run here, before any font, sheet or picture is generated.
    if (!contactFile.empty()) {
        std::vector<std::string> warnings;
        bool ok = makeContactSheet(m, outDir, contactFile, filter, warnings);
        for (const auto& w : warnings) std::fprintf(stderr, "artgen: warning: %s\n", w.c_str());
        if (ok) std::printf("artgen: contact sheet %s\n", contactFile.c_str());
        return ok ? 0 : 1;
    }

    std::vector<std::string> globalWarnings = m.warnings;
    // The font comes first, on this thread: it opens the shared font face.
    for (const auto& font : m.fonts) {
        // The font file is shared by all fonts, so the first font's warning stands for the rest
        // and the loop ends.
        if (fontFile.empty()) {
            globalWarnings.push_back(font.name + ": no font file given, bitmap font skipped");
            break;
        }
        for (const auto& d : font.densities) {
            FontOutput fo = buildFontDensity(font, d, fontFile, globalWarnings);
            if (fo.png.empty()) continue;
            writeIfChanged(outDir + "/" + font.name + d.suffix + ".png", fo.png);
            writeIfChanged(outDir + "/" + font.name + d.suffix + ".json", fo.json);
        }
    }

    // packed[i] belongs to m.sheets[i], and its frames point at recipes inside that sheet. The
    // manifest's lists must therefore stay unmodified until the jobs are done.
    std::vector<std::vector<PlacedFrame>> packed;
    for (const auto& s : m.sheets) {
        packed.push_back(packSheet(s, globalWarnings));
        writeIfChanged(outDir + "/" + s.name + ".json", frameTable(s, packed.back()));
    }

    std::vector<Job> work;
    // Sheets are the largest jobs: start them first so the pool ends together.
    for (std::size_t i = 0; i < m.sheets.size(); ++i)
        for (const auto& d : kDensities)
            work.push_back([&, i, d](std::vector<std::string>& w) { renderSheet(m.sheets[i], packed[i], d, outDir, w); });
    for (const auto& r : m.pictures)
        for (const auto& d : kDensities) work.push_back([&r, d, &outDir](std::vector<std::string>& w) { renderPicture(r, d, outDir, w); });
    std::vector<std::vector<std::string>> jobWarnings;
    runJobs(work, jobs, jobWarnings);

    // The same recipe is drawn at three densities and can raise the same warning three times; the
    // set prints and counts it once. Lists are read in job order, so the output does not depend on
    // which thread finished first.
    std::set<std::string> printed;
    std::size_t count = 0;
    auto report = [&](const std::string& w) {
        if (printed.insert(w).second) {
            std::fprintf(stderr, "artgen: warning: %s\n", w.c_str());
            ++count;
        }
    };
    for (const auto& w : globalWarnings) report(w);
    for (const auto& list : jobWarnings)
        for (const auto& w : list) report(w);

    std::size_t frames = 0;
    for (const auto& s : m.sheets) frames += s.frames.size();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures, %zu sheets (%zu frames), %zu fonts at 3 densities in %.2f s, %zu warnings\n",
                m.pictures.size(), m.sheets.size(), frames, m.fonts.size(), secs, count);
    return 0;
}
