// Shelf packing in name order; the order is what the frame numbers mean, so it never changes
// for the sake of a tighter layout.
#include "pack.h"

#include <algorithm>

namespace artgen {

std::vector<PlacedFrame> packSheet(const SheetSpec& sheet, std::vector<std::string>& warnings) {
    std::vector<const Recipe*> order;
    for (const auto& f : sheet.frames) order.push_back(&f);
    std::sort(order.begin(), order.end(), [](const Recipe* a, const Recipe* b) { return a->name < b->name; });

    std::vector<PlacedFrame> out;
    int x = sheet.margin, y = sheet.margin, rowHeight = 0;
    for (const Recipe* r : order) {
        if (x + r->width > sheet.contentWidth && x > sheet.margin) {
            x = sheet.margin;
            y += rowHeight + sheet.gap;
            rowHeight = 0;
        }
        if (x + r->width > sheet.contentWidth || y + r->height > sheet.contentHeight)
            warnings.push_back(sheet.name + ": frame " + r->name + " does not fit inside " + std::to_string(sheet.contentWidth) +
                               " x " + std::to_string(sheet.contentHeight));
        out.push_back({r, x, y, r->width, r->height});
        x += r->width + sheet.gap;
        rowHeight = std::max(rowHeight, r->height);
    }
    return out;
}

}  // namespace artgen
