// The Friend Points screen: the player's own friend code with four ways to share it, a field
// to enter a friend's code, the Friend Points with a bar towards the next reward and a strip of
// the six rewards they unlock. Nothing in the game opens it yet; its back leads to the
// community hub. Without a friend code it only says "Can't Access" and goes back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/progressbar.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/nativeui/text_field.h"

namespace dd::friendbonusscreen {

inline constexpr const char* kShareCardFile = "doughdynasty.jpg";
// The desserts on the share card, by their names in the dessert catalogue.
inline constexpr const char* kCardDesserts[] = {"Butter", "Rainbow Ring", "Strawberry Shortcake", "Truffle",
                                                "Red Velvet"};

// One reward of the strip, left to right.
struct Reward {
    std::string prizeType;  // "theme" or "structure"
    std::string prizeName;
    std::string displayName;
    double friendCount = 0;
    std::string sheet, frame;  // its picture
};
std::vector<Reward> rewards(Runtime& rt);

// The next reward's Friend Points, or -1 once all are reached.
double getNextFPAmountNeeded(Runtime& rt);
// "You have <n> Friend Points (FP)", singular for exactly 1.
std::string countText(double count);
// The share texts of each channel for a code.
struct ShareTexts {
    std::string facebook, twitter, mailSubject, mailBody, sms;
};
ShareTexts shareTexts(Runtime& rt, const std::string& code);
// Draws the share card and writes it to the temporary folder; its path, or nothing.
std::optional<std::filesystem::path> renderShareCard(Runtime& rt, const std::string& code);
// A link without its scheme ("http://" or "https://").
std::string withoutScheme(const std::string& link);

class FriendBonus : public pf::Attachment {
public:
    FriendBonus(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    void refresh();  // count text, bar and cells from the count
    // A popup of this screen: the field hides while it is up.
    void popup(const std::string& title, const std::string& message);

    screens::FullScreen& screen() const { return *screen_; }
    pf::TextField* field() const { return field_; }
    pf::DisplayObject* submit() const { return submit_; }
    bool submitEnabled() const { return enabled_; }
    pf::Text* count() const { return count_; }
    const std::string& code() const { return code_; }
    double barPercent() const;
    const std::vector<pf::Group*>& cells() const { return cells_; }

private:
    void onField(const pf::TextInputEvent& e);
    void checkField();
    void onSubmit();
    void onAnswer(const std::string& answer);
    void share(const std::string& method);
    void shareSocial(const std::string& service, const std::string& message);
    void tapCell(std::size_t i);
    void showField();
    void refreshCells();
    bool alive() const;

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ObjectId groupId_ = 0;
    std::string code_;
    pf::TextField* field_ = nullptr;
    pf::Image* submit_ = nullptr;
    bool enabled_ = false;
    pf::Text* count_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    std::vector<pf::Group*> cells_;
    std::vector<Reward> rewards_;
};

FriendBonus& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::friendbonusscreen
