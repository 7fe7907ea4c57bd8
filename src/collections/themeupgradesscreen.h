// The themes screen (`themeupgradesscreen`): the 35 player themes under a bar counting those
// unlocked. An unlocked theme's USE makes it the look of the field; a locked one shows only its
// riddle. Silly and Special Cat are granted here by their secrets each time the screen opens.
// The SPECIAL list's Themes row opens it; its back button leads to the SPECIAL list.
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
    bool locked = true;
};

class Themes : public pf::Attachment {
public:
    Themes(Runtime& rt, screens::FullScreen& screen);
    ~Themes() override;
    void build();
    screens::FullScreen& screen() { return *screen_; }
    // Refreshes every row from its record (and the friend-point rule).
    void reloadData();
    // While the screen stands at alpha exactly 1: every unlocked row's normal tab and white USE
    // button. At any other alpha it does nothing.
    void reloadBackgroundImageData();
    const std::vector<Row>& rows() const { return rows_; }

private:
    void addRow(const std::string& key, double y);
    void reloadRow(Row& row);
    void use(const Row& row);

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    double friendPoints_ = 1;
    std::vector<Row> rows_;
};

// `new` (side): grants the secret themes, builds the screen and slides it in, from the left with
// Side::Left.
Themes& create(Runtime& rt, screens::Side side = screens::Side::Right);
// The screen now open, if any.
Themes* current(Runtime& rt);
// `reloadBackgroundImageData` of the module: on the screen now open, if any.
void reloadBackgroundImageData(Runtime& rt);

}  // namespace dd::themeupgradesscreen
