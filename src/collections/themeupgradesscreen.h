// The themes screen (`themeupgradesscreen`): the 35 player themes under a bar counting those
// unlocked. An unlocked theme's USE makes it the look of the field; a locked one shows only its
// riddle. Silly and Special Cat are granted here by their secrets each time the screen opens.
// The SPECIAL list's Themes row opens it; its back button leads to the SPECIAL list.
//
// An older selling form of the screen, which nothing in the game opens, sells the themes for
// cookies instead: no bar, Normal to Turny and the two secret themes only once found (it does not
// grant them), a price line and BUY (GET and the Friend Points still needed for a theme unlocked
// by friends) on every locked row, whose background greys while its price is above the balance.
// A purchase takes the cookies, puts 1 in the piggy bank, unlocks the theme and puts it in use.
#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"

namespace dd::progressbar {
class ProgressBar;
}

namespace dd::themeupgradesscreen {

// The rows in the order the screen lists them.
const std::vector<std::string>& listedThemes();
// The rows of the selling form: Normal to Turny, then Silly while `SecretFound3` is 1 and Special
// Cat while `SecretFound5` is 1.
std::vector<std::string> sellingThemes(Runtime& rt);

enum class Form { Current, Selling };

// One theme's row. A locked row is the dark bar with the hint; the other parts are hidden.
struct Row {
    std::string key;
    pf::Group* group = nullptr;
    pf::Image* tab = nullptr;
    pf::Image* starburst = nullptr;
    pf::Image* square = nullptr;
    pf::Image* picture = nullptr;  // none on the two Invisible rows
    pf::Text* title = nullptr;
    pf::Text* hint = nullptr;
    pf::Image* info = nullptr;
    pf::Image* button = nullptr;
    pf::Text* label = nullptr;  // the padded USE, which takes the touch
    pf::Image* priceIcon = nullptr;  // the selling form's price line
    pf::Text* price = nullptr;
    bool locked = true;
};

class Themes : public pf::Attachment {
public:
    Themes(Runtime& rt, screens::FullScreen& screen, Form form = Form::Current);
    ~Themes() override;
    void build();
    screens::FullScreen& screen() { return *screen_; }
    // Refreshes every row from its record (and the friend-point rule).
    void reloadData();
    // While the screen stands at alpha exactly 1: every unlocked row's normal tab and white USE
    // button. At any other alpha it does nothing. The selling form greys, at any alpha, each
    // locked row whose price is above the balance and gives every other row its normal look.
    void reloadBackgroundImageData();
    Form form() const { return form_; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    void addRow(const std::string& key, double y);
    void reloadRow(Row& row);
    void use(const Row& row);
    void pressLabel(std::size_t i);
    void buy(Row& row);
    void refreshSellingLook();

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    double friendPoints_ = 1;
    Form form_ = Form::Current;
    std::vector<Row> rows_;
};

// `new` (side): grants the secret themes, builds the screen and slides it in, from the left with
// Side::Left.
Themes& create(Runtime& rt, screens::Side side = screens::Side::Right, Form form = Form::Current);
// The screen now open, if any.
Themes* current(Runtime& rt);
// `reloadBackgroundImageData` of the module: on the screen now open, if any.
void reloadBackgroundImageData(Runtime& rt);

}  // namespace dd::themeupgradesscreen
