/*
 * Draws the pages of showcase items and keeps each picture's look in step with its unlock state.
 * build creates all pages at once and showPage only switches which one is visible, so turning a
 * page creates nothing. Each picture is remembered with its item name and page, which lets
 * recolour repaint it in place when an item's card reports back. With a visitor set, the unlock
 * state comes from the visitor's set and not from the player's items.
 */
#include "collections/showcasescreen.h"

#include "collections/customalertshowcase.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "menus/menustyle.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::showcasescreen {

// Page p is entry p - 1. The prefix plus a number from 1 to 16 is the item's name in the
// catalogue, so changing a prefix empties its page. tierTint searches just the first three
// entries, so the tinted tiers must stay in front.
const std::array<Page, kPages> kPageInfo = {{
    {"Bronze", "Bronze", pf::Color::rgb255(183, 104, 0)},
    {"Silver", "Silver", pf::Color::rgb255(155, 155, 155)},
    {"Gold", "Gold", pf::Color::rgb255(231, 193, 17)},
    {"Ingredients", "Gift", std::nullopt},
}};

namespace {

constexpr double kShelfW = 320 * 0.9, kShelfH = 400 * 0.9;
// This gives columns at -80, -27, 26 and 79 and rows at -115, -37, 41 and 119, measured from the
// panel's centre.
constexpr double kColumnStep = 53, kRowStep = 78, kFirstX = -80, kFirstY = -115;
constexpr double kTitleY = -159, kArrowY = 158, kArrowX = 112, kDotStep = 16;
constexpr const char* kFill = "filter.fill";
constexpr const char* kMonotone = "filter.monotone";
const pf::Color kDotGrey{0.5f, 0.5f, 0.5f, 1};

// Any page below 1 becomes the last and any above the last becomes 1: 0 gives 4 and 5 gives 1. It
// is not a modulo, so 7 also gives 1.
int wrap(int page) { return page < 1 ? kPages : page > kPages ? 1 : page; }

}  // namespace

// The prefix may stand anywhere in the name and the first match wins: "Silver12" gives the silver
// tint, "Gift3" none.
std::optional<pf::Color> tierTint(const std::string& itemName) {
    for (int p = 0; p < 3; ++p)
        if (itemName.find(kPageInfo[static_cast<std::size_t>(p)].prefix) != std::string::npos)
            return kPageInfo[static_cast<std::size_t>(p)].tint;
    return std::nullopt;
}

Shelf::Shelf(Runtime& rt, screens::MenuPanel& panel, std::optional<Visitor> visitor)
    : rt_(&rt), panel_(&panel), visitor_(std::move(visitor)) {}

// On a visitor's shelf the item's own hasUnlocked is ignored, since it describes the player and
// not the visitor.
bool Shelf::unlocked(const showcaseList::ShowcaseItem& item) const {
    if (visitor_) return visitor_->unlocked.contains(item.name);
    return item.hasUnlocked == 1;
}

// Each branch sets both the effect and the fill colour, so a picture that was a black silhouette
// keeps nothing of it when recolour runs after an unlock.
void Shelf::setColor(pf::Image* picture, const showcaseList::ShowcaseItem& item, int page) const {
    picture->fillEffectIntensity = 1;
    if (!unlocked(item)) {
        picture->fillEffect = kFill;
        picture->setFillColor(pf::Color{0, 0, 0, 1});
        return;
    }
    const auto& tint = kPageInfo[static_cast<std::size_t>(page - 1)].tint;
    if (tint) {
        picture->fillEffect = kMonotone;
        picture->setFillColor(*tint);
    } else {
        picture->fillEffect = display::defaultFillEffect(*rt_);
        picture->setFillColor(pf::Color{1, 1, 1, 1});
    }
}

// Items are looked up by name on each call, so the current unlock state is used. A picture whose
// item is not found keeps its look.
void Shelf::recolour() {
    for (const Placed& p : pictures_)
        if (const auto* item = showcaseList::find(*rt_, p.name)) setColor(p.picture, *item, p.page);
}

// Needs the title, pages and dots that build creates, as it uses their pointers unchecked.
void Shelf::showPage(int page) {
    page_ = wrap(page);
    for (int p = 1; p <= kPages; ++p) {
        pages_[static_cast<std::size_t>(p - 1)]->isVisible = p == page_;
        pf::Image* dot = dots_[static_cast<std::size_t>(p - 1)];
        dot->setFillColor(p == page_ ? pf::Color{1, 1, 1, 1} : kDotGrey);
    }
    title_->setText(kPageInfo[static_cast<std::size_t>(page_ - 1)].title);
}

void Shelf::openCard(showcaseList::ShowcaseItem& item) {
    customalertshowcase::Options options;
    // The option is set for a visitor only; on the player's own shelf it stays at its default.
    if (visitor_) options.shownUnlocked = unlocked(item);
    // The card may outlive the shelf (a close during its slide); it asks for the shelf by id.
    // The shelf lives as long as its group.
    const pf::ObjectId id = panel_->group()->id();
    // The callback needs the runtime before it knows whether the shelf still exists, so it is
    // captured by itself and not read through this.
    Runtime* rt = rt_;
    (void)customalertshowcase::create(*rt_, item, [rt, id, this] {
        if (rt->engine().findById(id)) recolour();
    }, options);
}

void Shelf::build() {
    const Globals& g = rt_->globals();
    pf::Group* root = panel_->group();
    pf::Image* shelf = display::newImageRect(*rt_, root, "ShowcaseShelf.png", kShelfW, kShelfH);
    shelf->name = "showcaseShelf";
    // Returning true marks the touch as handled, so touches between the items do not fall through
    // to whatever lies behind the shelf.
    shelf->addTouchListener([](const pf::TouchEvent&) { return true; });
    title_ = display::newText(*rt_, root, display::TextOptions{.text = kPageInfo[0].title, .y = kTitleY, .font = g.FONT,
                                                               .fontSize = 18, .align = pf::TextAlign::Center,
                                                               .color = g.priText});
    title_->name = "pageTitle";
    if (visitor_) {
        pf::Text* owner = display::newText(*rt_, root, display::TextOptions{.text = visitor_->title, .y = -kShelfH / 2 - 16,
                                                                            .font = g.FONT, .fontSize = 16,
                                                                            .align = pf::TextAlign::Center,
                                                                            .color = g.bannerText});
        owner->name = "visitorTitle";
        display::shrinkToFit(owner, kShelfW - 20);
    }

    const auto sheet = spritemanager::getShowcaseSheet(*rt_);
    for (int p = 1; p <= kPages; ++p) {
        pf::Group* page = display::newGroup(*rt_, root);
        page->name = std::string("showcasePage") + std::to_string(p);
        pages_[static_cast<std::size_t>(p - 1)] = page;
        for (int n = 1; n <= kPerPage; ++n) {
            const std::string name = kPageInfo[static_cast<std::size_t>(p - 1)].prefix + std::to_string(n);
            showcaseList::ShowcaseItem* item = showcaseList::find(*rt_, name);
            // The position comes from n, so a name missing from the catalogue leaves a gap and the
            // other items keep their places.
            if (!item) continue;
            pf::Image* picture = spritemanager::newFrameImage(
                *rt_, page, sheet, spritemanager::getShowcaseSheetImage(*rt_, item->imgName), item->imgW, item->imgH);
            picture->name = "item_" + name;
            // Integer division picks the row: item 7 has column 6 % 4 = 2 and row 6 / 4 = 1, so it
            // stands at x = 26, y = -37 before its own offsets.
            picture->x = kFirstX + kColumnStep * ((n - 1) % 4) + item->xOffset.value_or(0);
            picture->y = kFirstY + kRowStep * ((n - 1) / 4) + item->yOffset.value_or(0);
            picture->rotation = item->rotationOffset.value_or(0);
            setColor(picture, *item, p);
            // The listener keeps the name and finds the item again at the touch. A card opens only
            // while the panel accepts input and is alive, but the touch counts as handled either
            // way.
            picture->addTouchListener([this, name](const pf::TouchEvent& e) {
                if (e.phase == pf::Phase::Began && panel_->input() && panel_->alive())
                    if (auto* it = showcaseList::find(*rt_, name)) {
                        soundmanager::playSound(*rt_, "click");
                        openCard(*it);
                    }
                return true;
            });
            pictures_.push_back({picture, name, p});
        }
    }

    // The page turns on release, while the press itself gives only haptics. The step may lead past
    // either end, as showPage wraps it.
    auto arrow = [this, root](const char* base, const char* name, double x, int step) {
        pf::Group* button = helper::makeBasicButton(*rt_, root, base, 24, 24, [this, step](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began) {
                helper::buttonHaptics(*rt_);
            } else if (e.phase == pf::Phase::Ended && panel_->input() && panel_->alive()) {
                helper::buttonHaptics(*rt_);
                soundmanager::playSound(*rt_, "click");
                showPage(page_ + step);
            }
        });
        button->name = name;
        button->x = x;
        button->y = kArrowY;
    };
    arrow("GameButtons_arrowleft", "arrowLeft", -kArrowX, -1);
    arrow("GameButtons_arrowright", "arrowRight", kArrowX, 1);
    for (int p = 1; p <= kPages; ++p) {
        pf::Image* dot = display::newImageRect(*rt_, root, "Cookie_chocolatechip.png", 12, 12);
        dot->name = "pageDot" + std::to_string(p);
        // 2.5 is the middle of pages 1 to 4, so the dots stand at -24, -8, 8 and 24, centred
        // between the arrows.
        dot->x = (p - 2.5) * kDotStep;
        dot->y = kArrowY;
        dots_[static_cast<std::size_t>(p - 1)] = dot;
    }
    // Comes after the loops because it uses every page and dot. Until then all pages are still
    // visible.
    showPage(1);
    menustyle::answerBackButton(*panel_, [this] { helper::buttonHaptics(*rt_); });
}

Shelf& create(Runtime& rt, screens::HalfSlider* parent, std::optional<Visitor> visitor) {
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    panel.group()->name = "showcasescreen";
    // The panel's group owns the shelf, so the returned reference is good only as long as that
    // group.
    Shelf& shelf = panel.group()->attach(std::make_unique<Shelf>(rt, panel, std::move(visitor)));
    shelf.build();
    panel.show();
    return shelf;
}

}  // namespace dd::showcasescreen
