// Pictures decoded ahead of their first draw: when a frame is about to draw pictures it has
// not drawn before (a screen opening), a few worker threads decode their files side by side
// while the renderer draws, and the renderer takes the decoded pixels as it reaches each one,
// to upload them on the thread that draws. A picture still being decoded is waited for; one
// no worker has begun is decoded by the renderer itself, as before.
#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pf::sdl {

class Preloader {
public:
    explicit Preloader(int threads = 3, std::size_t mostBytes = std::size_t{16} << 20);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // Starts decoding a picture file (a path as the renderer resolves it) unless it is asked
    // for already. Decoded pictures not yet taken hold at most `mostBytes`: beyond that the
    // oldest are let go (and decoded again if asked for again). A picture that may be drawn
    // soon rather than now (`soon`) is not asked for, and false returned, while what waits to
    // be decoded leaves no room for it under that bound. Workers take the largest first. A file
    // asked for several uses (the tones it is drawn in) is decoded once, for each of them.
    bool request(const std::filesystem::path& path, bool soon = false, const std::string& use = {});
    // The decoded picture in ARGB8888 for `use`, the caller's to free, waiting while it is
    // decoded; null when it was never asked for or cannot be read (the caller then reads it
    // itself). The last use asked for takes the decoded pixels, the others copies.
    SDL_Surface* take(const std::filesystem::path& path, const std::string& use = {});

    // Waits until every picture asked for so far is decoded (or found unreadable).
    void settle();

    // Pictures asked for, decoded on the workers, taken by a renderer, and let go untaken, ever.
    long asked() const;
    long decoded() const;
    long taken() const;
    long dropped() const;

private:
    enum class Stage { Queued, Decoding, Ready };
    struct Entry {
        std::size_t bytes = 0;  // its pixels, from the file's header
        std::set<std::string> uses;  // not yet taken
        Stage stage = Stage::Queued;
        SDL_Surface* surface = nullptr;
    };
    void work();

    const int threads_;
    const std::size_t mostBytes_;
    mutable std::mutex mutex_;
    std::condition_variable queued_, done_;
    std::deque<std::string> queue_;
    std::deque<std::string> ready_;  // decoded and held, the oldest first
    std::unordered_map<std::string, Entry> entries_;
    std::set<std::string> asked_;  // requested and not taken since: decoded once meanwhile
    std::size_t heldBytes_ = 0;
    std::size_t waitingBytes_ = 0;  // queued or being decoded
    int decoding_ = 0;
    long askedCount_ = 0, decoded_ = 0, taken_ = 0, dropped_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace pf::sdl
