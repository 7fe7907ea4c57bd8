// The pack screen of a cookie set (`buycookieset`): a pack of nine random level-ups for the set's
// eight desserts, bought with cookies, x1, x5 or x25 at a time. Everything a purchase changes is
// settled at the BUY touch; the opening animation (the pack shrinks, mystery cookies fly to the
// slots, nine reveal ticks of 120 ms, or a touch on the panel that skips) only shows it. Back
// returns to the scene's kept Desserts panel; ANOTHER? builds the screen again at the new price.
//
// The one-pack form (`buycookiesetone`) is the same screen with nine slots whose desserts are
// drawn when it is built, one pack per purchase, no quantity toggle, and ANOTHER? leading to the
// pack screen above.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/cookiesets.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"
#include "platform/timers.h"

namespace dd::buyquantity {
class BuyQuantityButton;
}

namespace dd::buycookieset {

inline constexpr const char* kModuleName = "buycookieset";
inline constexpr const char* kOnePackModuleName = "buycookiesetone";
inline constexpr const char* kQuantityKey = "CookiePackSpeed";
inline constexpr int kLevelUpsPerPack = 9;
inline constexpr double kJarPerPack = 40;
inline constexpr double kRevealTickMs = 120, kShrinkMs = 500;
inline constexpr const char* kShortageText = "Not enough cookies!";
const pf::Color kShortRed{0.784f, 0, 0, 1};

enum class Form { Packs, OnePack };

// The pack quantity the toggle stored: 1, 5 or 25; anything else reads 1.
[[nodiscard]] int readQuantity(Runtime& rt);
// A slot's banner: "+" and the level-ups x 100 in the "Long" style, then "%".
[[nodiscard]] std::string bannerText(int levelUps);
// The info message's text for a set's display name.
[[nodiscard]] std::string infoText(Form form, const std::string& displayName);

// Where the screen stands: at rest, opening a pack, or finished (ANOTHER? and Back).
enum class Stage { AtRest, Opening, Finished };

class PackScreen : public pf::Attachment {
public:
    PackScreen(Runtime& rt, screens::FullScreen& screen, cookieList::CookieSetRecord& set, Form form);
    ~PackScreen() override;
    void build();

    // ---- what a player and a test read ---------------------------------------------------------
    Stage stage() const { return stage_; }
    double price() const { return price_; }
    int quantity() const { return quantity_; }
    bool backEnabled() const { return backEnabled_; }
    bool skipArmed() const { return skipArmed_; }
    int revealStep() const { return step_; }
    const std::vector<int>& levelUps() const { return levelUps_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Image* pack() const { return pack_; }
    pf::Group* buyButton() const { return buy_; }
    pf::Group* anotherButton() const { return another_; }
    pf::Image* backButton() const { return back_; }
    pf::Image* infoButton() const { return info_; }
    pf::Image* panel() const { return panel_; }
    buyquantity::BuyQuantityButton* toggle() const { return toggle_; }
    struct Slot {
        std::string dessert;
        pf::Image* picture = nullptr;
        pf::Shape* banner = nullptr;
        pf::Text* text = nullptr;  // null in the one-pack form
        pf::Image* mystery = nullptr;
    };
    const std::vector<Slot>& slots() const { return slots_; }

    // ---- the controls, as their touches call them ----------------------------------------------
    void pressBuy();
    void pressQuantity();
    void pressBack();
    void pressAnother();
    void pressInfo();
    void skip();

private:
    void buildSlots(double cx, double cy);
    void buildBottom(double cx, double cy);
    void reprice();
    void recolour();
    void refuse();
    void settle();
    void open();
    void afterShrink();
    void revealNext();
    void finish();
    void leave();

    Runtime* rt_;
    screens::FullScreen* screen_;
    cookieList::CookieSetRecord* set_;
    Form form_;
    Stage stage_ = Stage::AtRest;
    int quantity_ = 1;
    double price_ = 0;
    bool backEnabled_ = true;
    bool skipArmed_ = false;
    bool anotherTakesTouches_ = false;
    int step_ = 1;
    std::vector<int> levelUps_;  // per slot, this purchase
    std::vector<Slot> slots_;
    pf::Image* panel_ = nullptr;
    pf::Image* pack_ = nullptr;
    pf::Image* info_ = nullptr;
    pf::Image* back_ = nullptr;
    pf::Group* buy_ = nullptr;
    pf::Group* another_ = nullptr;
    pf::Image* plate_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
    pf::TimerHandle revealTimer_;
    pf::ListenerId keyListener_ = 0;
    pf::Point packAt_{};
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new` (set key): builds the pack screen for the set, slides it in from the right. A key that
// names no set opens nothing (std::out_of_range).
PackScreen& create(Runtime& rt, std::string_view setKey);

}  // namespace dd::buycookieset

namespace dd::buycookiesetone {
// `new` (set key): the one-pack form.
buycookieset::PackScreen& create(Runtime& rt, std::string_view setKey);
}  // namespace dd::buycookiesetone
