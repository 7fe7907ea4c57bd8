// The screen table's core/ screens.
#include "app/screentable_kit.h"

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "catalogue/showcaselist.h"
#include "core/confirmgamewipe.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"

namespace dd::screentable {
namespace {

// Messages long enough to wrap over several lines (the yes/no cards grow for them).
constexpr const char* kLongMessage =
    "Restarting gives up every structure and upgrade you own.\n\nYour Rainbow Cookies stay with you, and each "
    "restart bakes faster than the one before it.";

// Builds a new 60 by 60 picture on each call. The entry that uses it calls this inside its opener,
// so each opening hands the card its own picture rather than sharing one.
pf::Image* samplePicture(Runtime& rt) { return display::newImageRect(rt, nullptr, "Cookie_goldchip.png", 60, 60); }

}  // namespace

// Appends to the table in listing order and opens nothing yet: each entry stores a function that
// builds its screen when the entry is opened. The openers given to withText must capture nothing,
// because it takes a plain function pointer.
void addCoreScreens(std::vector<Entry>& t) {
    // customalert:MESSAGE, customalertyesno:MESSAGE, customalertimageyesno:MESSAGE.
    t.push_back(withText("customalert", "Your ovens are warm and the cookies are waiting.",
                         [](Runtime& rt, const std::string& m) { customalert::show(rt, "Fresh Batch!", m); },
                         {{}, {.arg = kLongMessage}}));
    // The second view passes the long text as the argument, which replaces the short fallback, so
    // the same opener is seen with a one-line and a wrapped message.
    t.push_back(withText("customalertyesno", "This cannot be undone.",
                         [](Runtime& rt, const std::string& m) {
                             (void)customalertyesno::create(rt, "Are You Sure?", m, {});
                         },
                         {{}, {.arg = kLongMessage}}));
    t.push_back(withText("customalertimageyesno", "Watch a short video to bake twice as fast for the next four hours?",
                         [](Runtime& rt, const std::string& m) {
                             (void)customalertimageyesno::create(rt, "Bonus Cookies", m, samplePicture(rt), {});
                         }));
    // customalertimage:ITEM announces the showcase item ITEM (default: the first of the shelf).
    t.push_back(Entry{.name = "customalertimage", .open = [](Runtime& rt, const std::string& arg) {
                          // Held by reference so that front() can be read below; the emptiness
                          // test there must stay, as front() on an empty list is undefined.
                          const auto& items = showcaseList::allItems(rt);
                          // With no argument and a filled shelf the first item's name is looked
                          // up; "Gold16" is looked up as given. If the shelf is empty too, the
                          // empty argument itself goes to find.
                          const showcaseList::ShowcaseItem* item =
                              showcaseList::find(rt, arg.empty() && !items.empty() ? items.front() : arg);
                          // A name that find can't resolve is reported as a failed opening, before
                          // the pointer is dereferenced.
                          if (!item) return false;
                          showcaseList::showDiscoveryPopup(rt, *item);
                          return true;
                      }, .views = {{}, {.arg = "Gold16"}}});
    // Opened by name through screens::open, so the argument may only be empty or "left"; any other
    // returns false.
    t.push_back(asInGame("customalertcloudsave"));
    t.push_back(asInGame("importsavescreen"));
    // confirmgamewipe:TITLE; its prestige caller titles it "Start Over?".
    t.push_back(withText("confirmgamewipe", "Start Over?",
                         [](Runtime& rt, const std::string& title) {
                             (void)confirmgamewipe::create(rt, {.displayName = title, .currencyType = "cupcake"});
                         },
                         {{}, {.state = "all three tapped", .steps = tapNamed({"toggle1", "toggle2", "toggle3"})}}));
    // alertbanner:ACHIEVEMENT announces that achievement (default: the one with the longest name).
    t.push_back(Entry{.name = "alertbanner", .open = [](Runtime& rt, const std::string& arg) {
                          const achievementList::AchievementRecord* shown = nullptr;
                          // Without an argument, !shown accepts the first record before any length
                          // is compared, and the strict > keeps the earlier of equals: lengths 8,
                          // 12, 12 give the second record. With an argument only the record's name
                          // counts, not its display name.
                          for (const auto& r : achievementList::list(rt))
                              if (arg.empty() ? !shown || r.displayName.size() > shown->displayName.size()
                                              : r.name == arg)
                                  shown = &r;
                          // Still null when the list is empty or no record bears the given name.
                          if (!shown) return false;
                          achievementmanager::announce(rt, *shown);
                          return true;
                      }});
    t.push_back(asInGame("fakeloading"));
}

}  // namespace dd::screentable
