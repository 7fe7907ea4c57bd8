/*
 * Turns the display tree into JSON and writes it to a file. dumpTree() has walk() append one entry
 * per visible object to a flat array, then wraps that with the clock, frame number and scene name.
 * writeDump() hands the result to writeJsonFile(), which gets its text from jsonText().
 */
#include "platform/dump.h"

#include <fstream>

#include "platform/display.h"
#include "platform/engine.h"

namespace pf {
namespace {

// Goes depth first, so a group's entry comes before those of its children, which follow in index
// order. A hidden or removed object ends the walk there, and its children get no entry either.
void walk(DisplayObject& o, double parentAlpha, nlohmann::json& out) {
    if (!o.isVisible || o.removed()) return;
    // Alphas multiply down the tree: a child at 0.5 in a group at 0.5 is listed with 0.25.
    double alpha = parentAlpha * o.alpha;
    Bounds b = o.contentBounds();
    nlohmann::json j;
    j["kind"] = std::string(kindName(o.kind()));
    j["id"] = o.id();
    if (!o.name.empty()) j["name"] = o.name;
    if (o.kind() == Kind::Text) j["text"] = static_cast<Text&>(o).text();
    if (o.kind() == Kind::Image) {
        auto& img = static_cast<Image&>(o);
        if (img.sheet() >= 0) {
            j["sheet"] = img.sheet();
            j["frame"] = img.frame();
        } else {
            j["file"] = img.file();
        }
    }
    if (b.empty()) {
        j["bounds"] = nullptr;
    } else {
        j["bounds"] = {{"xMin", b.xMin}, {"yMin", b.yMin}, {"xMax", b.xMax}, {"yMax", b.yMax}};
    }
    j["alpha"] = alpha;
    if (o.hasTouchListener()) j["touch"] = true;
    out.push_back(std::move(j));
    if (o.kind() == Kind::Group) {
        auto& g = static_cast<Group&>(o);
        for (int i = 0; i < g.numChildren(); ++i) walk(*g.child(i), alpha, out);
    }
}

}  // namespace

nlohmann::json dumpTree(Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    walk(engine.stage(), 1.0, objects);
    nlohmann::json out;
    out["time"] = engine.now();
    out["frame"] = engine.frameCount();
    out["scene"] = engine.currentScene();
    out["objects"] = std::move(objects);
    return out;
}

bool writeDump(Engine& engine, const std::string& path) { return writeJsonFile(dumpTree(engine), path); }

std::string jsonText(const nlohmann::json& j) {
    // Texts come from the player and from outside (typed, pasted, an argument): bytes that are
    // not UTF-8 are written as U+FFFD, as the save writer does, rather than ending the game.
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool writeJsonFile(const nlohmann::json& j, const std::string& path) {
    // Built before the file is opened, because opening truncates it: if making the text throws,
    // the old contents are still there.
    const std::string text = jsonText(j);
    std::ofstream f(path);
    if (!f) return false;
    f << text;
    return static_cast<bool>(f);
}

}  // namespace pf
