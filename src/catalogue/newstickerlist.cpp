// The story lines and the look-up of the line the bakery points have reached.
#include "catalogue/newstickerlist.h"

#include <cmath>

#include "core/currencymanager.h"

namespace dd::newstickerList {
namespace {

// In story order: line n has the key 2n - 1.
constexpr const char* kStory[] = {
    "A hopeful baker signs for a small bank loan and rents an empty shop on a quiet corner of town.",
    "The new bakery opens its doors. Three customers come in, and two of them only wanted directions.",
    "First batch of cookies sells out by noon. The baker calls it a miracle; the oven calls it luck.",
    "Neighbours report a sweet smell drifting down the street. Nobody is complaining yet.",
    "Local paper runs a tiny notice about the corner bakery, squeezed between the weather and the lost cats.",
    "The bank sends a polite letter reminding the bakery that the loan is not a gift.",
    "A rival bakery opens right across the street, with a bigger sign and a louder bell.",
    "The rival bakery slashes its prices. The corner bakery answers with extra chocolate chips.",
    "Customers start forming a line at lunchtime. The line is short, but it is a line.",
    "The bakery hires its first helper, who promises to eat no more than half of the broken cookies.",
    "A customer complains that the cookies are too delicious and he cannot stop buying them.",
    "The rival bakery claims its cookies are crunchier. Independent testers report that they are just burnt.",
    "The first loan payment is made on time. The bank manager is seen smiling for the first time this year.",
    "A second oven arrives. It is secondhand, slightly dented, and already everyone's favourite.",
    "The bakery's cookie jar mascot is painted on the window. Children wave at it on their way to school.",
    "Flour shortage hits the town. The bakery survives on a secret stash hidden behind the mop bucket.",
    "A food critic visits in disguise. The fake moustache falls into the dough, but the review is glowing.",
    "Sales double in a single week. The helper asks for a raise and is paid in cookies.",
    "The rival bakery hangs a banner saying best cookies in town. Somebody adds a question mark overnight.",
    "A delivery bicycle joins the business. It squeaks, but it has never dropped a single cookie.",
    "Customers complain that the line now reaches the corner. The bakery hands out free samples to the waiting.",
    "The bakery raises money from its regulars to build a bigger kitchen. Every donor gets a cookie with their name in icing.",
    "Construction begins on the new kitchen. The workers are paid mostly in warm oatmeal raisin.",
    "The new kitchen opens with three ovens and a mixer so loud it can be heard across the street.",
    "The rival bakery files a noise complaint about the mixer. The bakery sends over a box of cookies as an apology.",
    "Town council names the corner bakery a local treasure. The plaque is shaped like a cookie, naturally.",
    "The bakery pays off its first loan in full. The bank asks if it would like a much bigger one.",
    "A second shop opens across town. The old regulars insist the first one still tastes better.",
    "The bakery hires a night shift so the ovens never go cold. Nobody knows when the baker sleeps.",
    "A customer writes a song about the bakery's chocolate chip cookie. It plays on the local radio twice.",
    "The rival bakery starts copying the bakery's recipes. Its copies are missing the one secret ingredient.",
    "Cookie exports begin to neighbouring towns. Trucks leave every morning smelling like warm butter.",
    "A complaint arrives that the bakery's cookies are ruining diets across the region. Sales go up again.",
    "The staff now has its own softball team, the Sprinkles. They lose every game and celebrate anyway.",
    "The bakery buys the empty lot next door and fills it with ovens. Neighbours are invited to every test batch.",
    "The rival bakery's owner is spotted buying cookies at the corner bakery, wearing large sunglasses.",
    "Investors line up to fund the bakery's growth. The baker only accepts those who pass the taste test.",
    "A giant cookie is baked for the town fair. It needs a crane to lift and a whole afternoon to eat.",
    "The bakery opens a training school for young bakers. The entrance exam is a single perfect cookie.",
    "A famous chef quits a fancy kitchen to join the bakery as a humble dough roller.",
    "A health inspector visits and leaves with nothing to report except crumbs on his jacket.",
    "The bakery's cookies are served at the mayor's wedding. The cake is barely touched.",
    "Shipping cookies across the sea begins. Sailors report that the boxes never reach port completely full.",
    "The rival bakery across the street closes for good. The bakery offers jobs to all of its staff.",
    "The old rival bakery building reopens as the bakery's new cookie museum. Entry costs one cookie.",
    "A robot mixer is installed. It never tires, never complains, and hums when the dough is just right.",
    "Customers complain that the new cookie flavour is impossible to find anywhere else. That is the point.",
    "The bakery now employs more people than the town hall. The mayor jokes about moving his office inside.",
    "A bakery stock is offered to the public. The opening bell is replaced by the ding of an oven timer.",
    "Cookie prices rise, and so do the lines. Economists are baffled; the customers are simply hungry.",
    "The bakery builds its own flour mill so the next shortage will never find it unprepared.",
    "Scientists partner with the bakery to study the perfect crunch. Early results require many more samples.",
    "A cookie-shaped hot air balloon floats over the country to celebrate the bakery's anniversary.",
    "A rival chain from the big city tries to buy the bakery. The offer is returned with a box of cookies and a polite no.",
    "The bakery launches a rainbow cookie that sparkles in the light. Nobody knows exactly how it is made.",
    "Complaints pour in that the rainbow cookies sell out in minutes. The bakery adds another oven, then ten more.",
    "Staff celebrate the millionth batch with a parade of mixing bowls down the main street.",
    "The bakery raises money to build a cookie factory the size of a stadium. The fundraiser sells out in a day.",
    "The cookie factory opens. Its chimneys puff sweet clouds that rain a light dusting of sugar on the town.",
    "Weather reports now include a chance of sprinkles on days the factory runs at full speed.",
    "World leaders request cookie boxes for their summit. Talks go smoothly for the first time in years.",
    "The bakery opens shops on every continent. Penguins are reported to be especially loyal customers.",
    "The bakery's ovens produce more cookies per second than there are people to eat them. Storage is becoming a problem.",
    "A warehouse is built entirely out of stale cookies to store the fresh ones. It smells better than it sounds.",
    "Astronomers ask the bakery for cookies that can survive in space. The test batch floats away happily.",
    "The first cookie is baked in orbit. It crumbles beautifully in zero gravity and is caught by three astronauts.",
    "Scientists discover a strange portal behind the oldest oven. Cookies thrown inside come back with a faint glow.",
    "Explorers sent through the portal report a dimension made of dough. They return with excellent recipes.",
    "The bakery opens a branch in another dimension. Customers pay in strange coins that taste like cinnamon.",
    "Complaints arrive from a parallel world that the bakery's cookies have made their own desserts obsolete.",
    "Time travellers visit the corner bakery on its first day and leave a very large tip.",
    "The bakery now bakes more cookies than there are stars in the sky. The baker still tastes every new batch.",
    "Historians agree that the small loan from that first bank letter was the best investment ever made.",
    "The original corner shop is restored exactly as it was. The old oven is lit again, just for old times' sake.",
    "The baker looks out over a cookie empire and smiles. Tomorrow there is dough to mix, like every other day.",
};

}  // namespace

// Gives the story lines their keys by position alone, so inserting or removing a line in the
// middle shifts the key of each later one, and with it the points at which that line appears. The
// 75 lines end at key 1 + 2 x 74 = 149, which `kLastStoryKey` repeats by hand; a change in the
// number of lines needs the same change there, or the look-up stops short of the new lines or asks
// for a key that does not exist.
State::State() {
    int key = 1;
    for (const char* line : kStory) {
        table.emplace(key, TickerEntry{line});
        // The step of 2 leaves exactly one unused number between neighbouring keys. The walk in
        // `getNewsForPoints` relies on that gap being no wider.
        key += 2;
    }
}

// The table is filled when the state is first asked for. It is handed out as const, and nothing
// here alters it after the constructor, so pointers to its entries stay good as long as the state
// lives.
const NewsTable& getNewsTable(Runtime& rt) { return rt.get<State>().table; }

// Rounds the points up to the next story key and returns that entry, so a line covers the points
// above the previous key up to and including its own. For 6 points the walk goes 1, 3, 5, 7 and
// returns the fourth line; 5 points stop at key 5, while 5.5 already give key 7. The pointer
// refers into the table and is not the caller's to free.
const TickerEntry* getNewsForPoints(Runtime& rt, double points) {
    const auto& table = getNewsTable(rt);
    // Past the last line the answer no longer changes, so the walk can stop there.
    const double p = std::isnan(points) ? 0 : std::fmin(points, kLastStoryKey + 1);
    // Starting on the first key means that zero, negative and not-a-number points skip the loop
    // and get the first line. The explicit test for NaN above matters, since `fmin` returns its
    // other argument when one is NaN, and that would select the last line instead.
    int k = 1;
    // Ends after at most 75 rounds because `p` is capped at 150. Without the cap, infinite points
    // would keep the condition true for good and large totals would take needlessly many steps.
    while (k < p) {
        ++k;
        // Steps over the unused even number, so `k` is odd again after each round. Only one
        // missing key is skipped: with keys three apart, 1 would lead to 3, which would not be in
        // the table, and the function could return null.
        if (!table.count(k)) ++k;
    }
    // Above 149 points the last round runs 149, 150, 151 and leaves `k` beyond the table. Pulling
    // it back keeps the final line on show for every higher total.
    if (k > kLastStoryKey) k = kLastStoryKey;
    auto it = table.find(k);
    // With keys and `kLastStoryKey` in step the entry is found, as `k` is an odd number from 1 to
    // 149 here. The null answer covers the case where the two have drifted apart.
    return it == table.end() ? nullptr : &it->second;
}

// Works out the bakery points anew on each call and stores no position in the story, so the line
// follows the points down as well as up.
const TickerEntry* getNews(Runtime& rt) { return getNewsForPoints(rt, currencymanager::calculateBakeryPoints(rt)); }

}  // namespace dd::newstickerList
