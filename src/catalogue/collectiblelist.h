// The collectibles: 80 common ones (`collectibleList`) and 16 special ones
// (`collectibleListSpecial`), each found once for a lasting income bonus, plus the table of
// the titles they come from, which the collectible card shows.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::collectibleList {

struct CollectibleRecord {
    std::string name;         // the key
    std::string displayName;
    std::string imgName;      // a picture file of its own under "Collectibles/"
    std::string info;         // the same filler text in every record; no screen shows it
    int found = 0;            // 0 or 1, read once from the save
    std::string gameName;     // key of the source title (see getSource)
};

using CollectibleTable = std::map<std::string, CollectibleRecord, std::less<>>;

// A title collectibles come from: what the card shows and where its icon leads.
struct CollectibleSource {
    std::string key;
    std::string title;
    std::string icon;
    std::string iosLink, androidLink, kindleLink;
};

struct State {
    explicit State(Runtime& rt);
    std::vector<std::string> order;  // the conversion table
    CollectibleTable collectibleTable;
};

// The 80 common keys in catalogue order (the list itself).
const std::vector<std::string>& getConversionTable(Runtime& rt);
// Common records whose `found` is 1.
int getHowManyFound(Runtime& rt);
CollectibleTable& collectibleTable(Runtime& rt);

// The seven source rows: "Regular", "Regular2", "Summer", "Water", "Christmas", "Space", "DLW".
const std::vector<CollectibleSource>& getSourceTable();
// The row for a record's `gameName`; "Regular" for an empty or unknown key.
const CollectibleSource& getSource(std::string_view gameName);

}  // namespace dd::collectibleList

namespace dd::collectibleListSpecial {

using collectibleList::CollectibleRecord;
using collectibleList::CollectibleTable;

struct State {
    explicit State(Runtime& rt);
    std::vector<std::string> order;
    CollectibleTable collectibleTable;
};

const std::vector<std::string>& getConversionTable(Runtime& rt);
int getHowManyFound(Runtime& rt);
int getHowManyTotal(Runtime& rt);
CollectibleTable& collectibleTable(Runtime& rt);

}  // namespace dd::collectibleListSpecial
