#include "platform/sdl/preloader.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/sdl/images.h"

namespace pf::sdl {

namespace {

// What the renderer would make of the file: its pixels in the one format it draws from.
SDL_Surface* decode(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return surface;
}

std::size_t bytesOf(const SDL_Surface* s) { return s ? static_cast<std::size_t>(s->pitch) * s->h : 0; }

}  // namespace

Preloader::Preloader(int threads, std::size_t mostBytes) : threads_(threads), mostBytes_(mostBytes) {}

Preloader::~Preloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& [path, e] : entries_)
        if (e.surface) SDL_FreeSurface(e.surface);
}

bool Preloader::request(const std::filesystem::path& path, bool soon, const std::string& use) {
    if (path.empty()) return true;
    // Asked already (every image of a sheet asks for it): noted for this use, no file read.
    auto askedBefore = [&] {
        if (!asked_.count(path.string())) return false;
        if (auto it = entries_.find(path.string()); it != entries_.end()) it->second.uses.insert(use);
        return true;
    };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (askedBefore()) return true;
    }
    int w = 0, h = 0;
    const std::size_t bytes = pngSize(path, w, h) ? std::size_t{4} * w * h : 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (askedBefore()) return true;
        if (soon && waitingBytes_ + bytes > mostBytes_) return false;
        asked_.insert(path.string());
        ++askedCount_;
        entries_.emplace(path.string(), Entry{.bytes = bytes, .uses = {use}});
        waitingBytes_ += bytes;
        queue_.push_back(path.string());
        // The workers start with the first picture asked for.
        while (static_cast<int>(workers_.size()) < threads_) workers_.emplace_back([this] { work(); });
    }
    queued_.notify_one();
    return true;
}

SDL_Surface* Preloader::take(const std::filesystem::path& path, const std::string& use) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path.string());
    if (it == entries_.end()) return nullptr;
    if (it->second.stage == Stage::Queued) {
        // Not begun: the caller decodes it now rather than wait behind the queue.
        std::erase(queue_, it->first);
        waitingBytes_ -= it->second.bytes;
        asked_.erase(it->first);
        entries_.erase(it);
        done_.notify_all();
        return nullptr;
    }
    // While it is decoded other pictures come and go: the entry is looked up afresh, and one
    // let go meanwhile for newer ones is the caller's to decode.
    const std::string key = it->first;
    done_.wait(lock, [&] {
        auto e = entries_.find(key);
        return e == entries_.end() || e->second.stage == Stage::Ready;
    });
    it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.uses.size() > 1 && it->second.uses.erase(use)) {
        // Another tone of it is still to come: this one gets a copy.
        SDL_Surface* copy = it->second.surface ? SDL_DuplicateSurface(it->second.surface) : nullptr;
        if (copy) ++taken_;
        return copy;
    }
    SDL_Surface* s = it->second.surface;
    heldBytes_ -= bytesOf(s);
    entries_.erase(it);
    std::erase(ready_, key);
    asked_.erase(key);  // asked for again (another tone of it), it is decoded again
    if (s) ++taken_;
    return s;
}

void Preloader::settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return queue_.empty() && decoding_ == 0; });
}

long Preloader::asked() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return askedCount_;
}

long Preloader::decoded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoded_;
}

long Preloader::taken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
}

long Preloader::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void Preloader::work() {
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                // SDL keeps a thread's error text until told the thread is done with it.
                lock.unlock();
                SDL_TLSCleanup();
                return;
            }
            // The largest first: it takes longest, and the renderer decodes itself a picture it
            // reaches before any worker began it.
            auto next = std::max_element(queue_.begin(), queue_.end(), [&](const std::string& a, const std::string& b) {
                return entries_[a].bytes < entries_[b].bytes;
            });
            path = std::move(*next);
            queue_.erase(next);
            entries_[path].stage = Stage::Decoding;
            ++decoding_;
        }
        SDL_Surface* s = decode(path);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Entry& e = entries_[path];
            e.surface = s;
            e.stage = Stage::Ready;
            waitingBytes_ -= e.bytes;
            --decoding_;
            heldBytes_ += bytesOf(s);
            if (s) ++decoded_;
            ready_.push_back(path);
            // Held pictures nobody drew for a while give way to newer ones, the oldest first:
            // they are decoded again if they are drawn after all.
            // The picture just decoded is the newest and stays, even alone over the bound.
            while (heldBytes_ > mostBytes_ && ready_.size() > 1) {
                const std::string oldest = std::move(ready_.front());
                ready_.pop_front();
                auto it = entries_.find(oldest);
                if (it == entries_.end() || it->second.stage != Stage::Ready) continue;
                heldBytes_ -= bytesOf(it->second.surface);
                if (it->second.surface) SDL_FreeSurface(it->second.surface);
                entries_.erase(it);
                asked_.erase(oldest);
                ++dropped_;
            }
        }
        done_.notify_all();
    }
}

}  // namespace pf::sdl
