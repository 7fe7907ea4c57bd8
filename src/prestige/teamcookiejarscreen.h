// The team cookie jar (`teamcookiejarscreen`): the cookie sink's hold-to-give mechanics paid in
// Rainbow Cookies, one every 50 ms while a finger rests on the panel. It shows the figures the
// content server's "/getglobalevent.php" returns when the screen opens, raises them locally with
// every cookie given, and reports what was given through "/giveglobalevent.php" when it closes.
//
// What was given and not yet reported is kept in the save (`CookieJarUnreported`), counted at
// every gift: a report sends all of it, a good reply takes what it carried off, and after a failed
// report the amount goes again with the next one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "prestige/disposecookiesportal.h"
#include "prestige/heldsends.h"
#include "prestige/upcard.h"

namespace dd::teamcookiejarscreen {

inline constexpr const char* kModuleName = "teamcookiejarscreen";
inline constexpr const char* kUnitsKey = "TotalDisposed";
inline constexpr const char* kUnreportedKey = "CookieJarUnreported";
inline constexpr const char* kGetPage = "/getglobalevent.php";
inline constexpr const char* kGivePage = "/giveglobalevent.php";
inline constexpr double kSendTickMs = 50, kParticleTickMs = 100;
inline constexpr const char* kNoFigures = "Check internet connection";

// The reply's four figures: "bakery" <yours> "total" <jar> "needed" <target> "team" <team>, run
// together in that order; nothing when a marker is missing or out of order, or a figure is not a
// decimal number.
struct Figures {
    double yours = 0, total = 0, needed = 0, team = 0;
    bool operator==(const Figures&) const = default;
};
[[nodiscard]] std::optional<Figures> parseReply(const std::string& reply);

class Jar : public pf::Attachment {
public:
    Jar(Runtime& rt, upcard::UpCard& card);
    ~Jar() override;
    void build();
    void open();

    bool hasFigures() const { return figures_.has_value(); }
    const Figures& figures() const { return shown_; }
    double givenThisVisit() const { return given_; }
    double units() const { return units_; }
    pf::Text* teamLine() const { return teamLine_; }
    pf::Text* yourLine() const { return yourLine_; }
    pf::Text* jarText() const { return jarText_; }
    pf::Image* surface() const { return surface_; }
    pf::Image* closeButton() const { return close_; }
    pf::Image* infoButton() const { return info_; }

    void startStuff();
    void stopStuff();
    void close();

private:
    void track(const pf::TouchEvent& e);
    void sendTick();
    void addParticle();
    void rewrite();
    void store();
    void leave();
    void report();

    Runtime* rt_;
    upcard::UpCard* card_;
    std::string team_, code_;
    double units_ = 0, given_ = 0;
    std::optional<Figures> figures_;  // what the server said, once it did
    Figures shown_;                   // the server's figures (0 before) plus what was given since
    bool closing_ = false;
    pf::Image* surface_ = nullptr;
    pf::Image* info_ = nullptr;
    pf::Image* close_ = nullptr;
    pf::Text* teamLine_ = nullptr;
    pf::Text* yourLine_ = nullptr;
    pf::Text* jarText_ = nullptr;
    pf::Point centre_{};
    portal::ThemeCookie cookie_;
    portal::ParticleLayer particles_;
    portal::HeldSends held_;
    pf::ListenerId keyListener_ = 0;
    portal::StoreBeforeSave storeBeforeSave_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new`: builds the jar, slides it up and, with a team name and a friend code, asks for the figures.
Jar& create(Runtime& rt);

}  // namespace dd::teamcookiejarscreen
