/*
 * Keeps one copy of the save in the cloud store and settles by lifetime currency which side is
 * ahead. Reads that compare go through readCloudCopy, which decodes the text and records its total
 * in the shared State. init sets that total against the local one and passes a newer copy's date
 * to the listener; setSave makes the opposite comparison before it uploads. offerNewerSave asks
 * twice and then imports the text init stored, so init must have found a newer copy first.
 */
#include "core/icloudmanager.h"

#include <cmath>
#include <cstdio>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/saveimport.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/standins/cloud_store.h"
#include "platform/utf8.h"

namespace dd::icloudmanager {
namespace {

struct State {
    // Keeps its value when a later read finds no copy or one that does not decode, so setSave then
    // compares against the last known total.
    double lastCloudTotal = 0;
    Listener listener;
    std::string newerSaveString;
    pf::ListenerId resumeListener = 0;
};

// Null off iOS even if the service exists, so callers test the result before using it.
pf::CloudStore* store(Runtime& rt) { return rt.globals().IOS ? rt.services().cloud : nullptr; }

double cloudTotalOf(const settings::Value& table) {
    auto it = table.find("MasterLifetimeCurrency");
    if (it == table.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    // An infinite total would block every later upload in setSave, and NaN would fail the
    // comparisons there and in init; both count as 0.
    return std::isfinite(v) ? v : 0;
}

std::optional<std::string> dateOf(const settings::Value& table) {
    auto it = table.find("DateString");
    if (it == table.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The text is kept beside its decoded table because the import takes the text, while the date
// comes from the table.
struct CloudCopy {
    std::string text;
    settings::Value table;
};

// The copy in the cloud when there is one and it decodes; a read that finds one records its
// total, whatever else happens.
std::optional<CloudCopy> readCloudCopy(Runtime& rt) {
    pf::CloudStore* cloud = store(rt);
    if (!cloud) return std::nullopt;
    std::optional<std::string> text = cloud->get(kCloudKey);
    if (!text) return std::nullopt;
    settings::Value table = settings::decodeSaveText(*text);
    if (!table.is_object()) return std::nullopt;
    rt.get<State>().lastCloudTotal = cloudTotalOf(table);
    return CloudCopy{std::move(*text), std::move(table)};
}

}  // namespace

void load(Runtime& rt) {
    auto& s = rt.get<State>();
    // A non-zero id means the resume check is already registered; a second one would run init
    // twice per resume.
    if (s.resumeListener) return;
    Runtime* r = &rt;
    s.resumeListener = rt.engine().addSystemListener([r](const pf::SystemEvent& e) {
        if (e.type != pf::SystemEventType::ApplicationResume) return;
        const double now = static_cast<double>(r->services().clock->epochSeconds());
        const double shutdown = settings::loadNumber(*r, "ShutdownTime", now);
        // With 1000 stored, a resume at 1060 does nothing and one at 1061 reads the cloud. A
        // missing ShutdownTime falls back to now, a gap of 0. The flag keeps a resume from raising
        // a new offer while the questions are open.
        if (now - shutdown > 60 && !r->globals().iCloudScreenOpen) init(*r);
    });
}

void init(Runtime& rt) {
    if (!store(rt)) return;
    auto& s = rt.get<State>();
    std::optional<CloudCopy> copy = readCloudCopy(rt);
    const double local = currencymanager::getLifetimeCurrency(rt);
    // The copy is tested too, since lastCloudTotal may come from an earlier read. Local 500
    // against cloud 800 makes an offer; equal totals do not.
    if (copy && local < s.lastCloudTotal) {
        // Stored before the listener runs, because a listener that calls offerNewerSave leads to
        // an import of this text.
        s.newerSaveString = copy->text;
        if (s.listener) s.listener(dateOf(copy->table));
    }
    std::printf("iCloud total: %.17g\nlocal total: %.17g\n", s.lastCloudTotal, local);
}

void setSave(Runtime& rt) {
    pf::CloudStore* cloud = store(rt);
    // Once an import has replaced the table, the save belongs to the next start: uploading now
    // would run the save hooks, which write this run's old counts into the imported table.
    if (!cloud || rt.globals().importingSave) return;
    auto& s = rt.get<State>();
    const double local = currencymanager::getLifetimeCurrency(rt);
    // Stamped before the export below, and also when the upload is then skipped.
    settings::saveVar(rt, "DateString", dateStamp(rt.services().clock->localTime()));
    // Another device may have gone further since the last read: never overwrite a copy that is
    // ahead of this save.
    (void)readCloudCopy(rt);
    // Equal totals leave the cloud as it is, and so does a local total of 0 when no copy was ever
    // read.
    if (s.lastCloudTotal < local) cloud->set(kCloudKey, settings::getExportedSave(rt));
}

std::optional<std::string> getSave(Runtime& rt) {
    pf::CloudStore* cloud = store(rt);
    if (!cloud) return std::nullopt;
    return cloud->get(kCloudKey);
}

void deleteSave(Runtime& rt) {
    pf::CloudStore* cloud = store(rt);
    if (!cloud) return;
    cloud->remove(kCloudKey);
    cloud->synchronize();
}

void setListener(Runtime& rt, Listener listener) { rt.get<State>().listener = std::move(listener); }

double lastCloudTotal(Runtime& rt) { return rt.get<State>().lastCloudTotal; }

const std::string& newerSaveString(Runtime& rt) { return rt.get<State>().newerSaveString; }

std::string dateStamp(const pf::LocalTime& t) {
    int hour = t.hour % 12;
    // Hours 0 and 12 both leave 0 and show as 12, with AM and PM; 13 shows as 01PM.
    if (hour == 0) hour = 12;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s %02d, %04d at %02d:%02d%s", pf::monthName(t.month), t.day, t.year, hour,
                  t.minute, t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::string offerMessage(const std::string& date) {
    return "A better save from " + date + " was found.\n\nDo you want to use your iCloud save? You CANNOT undo this!!!";
}

void offerNewerSave(Runtime& rt, const std::optional<std::string>& dateText) {
    // Stays raised through both questions and is lowered on a first refusal or on either second
    // answer.
    rt.globals().iCloudScreenOpen = true;
    Runtime* r = &rt;
    // The date comes from the copy another device wrote: shown as plain text on one line.
    std::string date = pf::utf8::plainText(dateText.value_or(""), kMaxDateBytes, true);
    if (date.empty()) date = "----";
    saveimport::ask(rt, kOfferTitle, offerMessage(date), [r](const std::string& answer) {
        if (answer != "yes") {
            r->globals().iCloudScreenOpen = false;
            return;
        }
        saveimport::ask(*r, kConfirmTitle, kConfirmMessage, [r](const std::string& confirm) {
            r->globals().iCloudScreenOpen = false;
            if (confirm != "yes") return;
            // The text is looked up when the second answer arrives, so it is whatever init stored
            // last.
            const bool done = saveimport::finishImport(
                *r, saveimport::FinishDef{.saveText = newerSaveString(*r), .message = kImportedMessage});
            if (!done) saveimport::showImportFailed(*r);
        });
    });
}

}  // namespace dd::icloudmanager
