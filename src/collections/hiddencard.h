// The full-screen cards that announce a hidden find (the Easter egg, the four secrets and the
// shadow cookie): a dim layer that takes every touch, the card, its title, a starburst turning
// under the find's picture, two lines and a close control. They appear and vanish at once. The
// five reveal cards also offer a share of the card's picture: the question alert, then the
// chosen service's share sheet with the text, the picture and the game's store page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/tweens.h"

namespace dd::hiddencard {

inline constexpr double kTurnMs = 50000;
inline constexpr const char* kShareFile = "doughdynasty.jpg";
inline constexpr const char* kHandleSetting = "socialHandle";
inline constexpr const char* kDefaultHandle = "@DoughDynasty";

// The find's picture: a frame of a sheet when the sheet holds it, else the picture file of
// that name (the art generator draws those the sheets lack).
struct Picture {
    std::string name;  // without ".png"
    std::optional<spritemanager::Sheet> sheet;
    double size = 90;
};

struct Line {
    std::string text;
    double size = 20;
};

struct Share {
    std::string question;  // the "Woot!" alert's message
    std::string text;      // what is shared, with "<handle>" for the series' social handle
};

struct CardDef {
    std::string moduleName;
    std::string title;
    Picture picture;
    Line first, second;
    // true: a band across the top 68 points closes (the close picture sits in its corner);
    // false: only the close picture does.
    bool topBandCloses = false;
    std::function<void()> onClose;
    std::optional<Share> share;
};

class Card : public pf::Attachment {
public:
    Card(Runtime& rt, pf::Group* group, CardDef def);

    pf::Group* group() const { return group_; }
    pf::DisplayObject* picture() const { return picture_; }
    pf::DisplayObject* starburst() const { return starburst_; }
    pf::DisplayObject* closeControl() const { return closeControl_; }
    pf::DisplayObject* shareButton() const { return share_; }
    bool turning() const;
    bool closed() const { return closed_; }
    // Runs as the card closes, before the close callback (the Easter egg's shake listening).
    void setBeforeClose(std::function<void()> fn) { beforeClose_ = std::move(fn); }

    // A centred line in the cards' colour at `y` (content points), below the card's others.
    pf::Text* addText(const std::string& name, const std::string& words, double y, double size);
    // The share alert, as a touch on the share button opens it.
    void askToShare();
    void close();

    void build();

private:
    void startTurn();
    void shareTo(const std::string& service);
    // The card's picture written for sharing; nothing when it could not be drawn or written.
    std::optional<std::string> writeSharePicture();

    Runtime* rt_;
    pf::Group* group_;
    CardDef def_;
    pf::DisplayObject* picture_ = nullptr;
    pf::DisplayObject* starburst_ = nullptr;
    pf::DisplayObject* closeControl_ = nullptr;
    pf::DisplayObject* share_ = nullptr;
    pf::TweenHandle turn_;
    std::function<void()> beforeClose_;
    bool closed_ = false;
    std::shared_ptr<Card*> self_ = std::make_shared<Card*>(this);  // the share alert's way back
};

// Builds the card above everything and shows it at once.
Card& create(Runtime& rt, CardDef def);

// The series' social handle (the setting "socialHandle").
std::string socialHandle(Runtime& rt);
// A share text with its "<handle>" filled in.
std::string shareText(Runtime& rt, const std::string& text);

}  // namespace dd::hiddencard
