// The import path over any text (half the runs Base64-encode the input first, so the JSON
// underneath is explored too): an import that is refused changes neither the table nor the
// file; one that is taken came from a text with one reading and leaves exactly the decoded
// table in memory and in a file the next start reads.
#include "core/settings.h"
#include "fuzzworld.h"
#include "platform/base64.h"
#include "platform/json.h"

namespace {

using dd::settings::Value;

dd::fuzz::World& world() {
    static dd::fuzz::World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace settings = dd::settings;
    dd::fuzz::Input in(data, size);
    const bool encode = in.byte() & 1;
    const std::string text = encode ? pf::base64Encode(in.rest()) : std::string(in.rest());

    dd::fuzz::World& w = world();
    w.fresh();
    dd::Runtime& rt = w.rt();
    settings::init(rt);
    settings::saveVar(rt, "BakeryName", "Crumbs");
    settings::saveVar(rt, "PlayerCurrency", 1234.5);
    FUZZ_CHECK(settings::forceSave(rt));
    const Value before = settings::saveTable(rt);
    const std::string fileBefore = w.files().files.at(settings::kSaveFileName);

    const Value decoded = settings::decodeSaveText(text);
    const bool taken = settings::setImportedSave(rt, text);
    FUZZ_CHECK(taken == !decoded.is_null());
    const std::string& file = w.files().files.at(settings::kSaveFileName);
    if (!taken) {
        FUZZ_CHECK(settings::saveTable(rt) == before);
        FUZZ_CHECK(file == fileBefore);
        return 0;
    }
    FUZZ_CHECK(decoded.is_object() && pf::json::allFinite(decoded));
    // One reading only: nothing hides after a NUL in the JSON under the Base64.
    const auto bytes = pf::base64Decode(text);
    FUZZ_CHECK(bytes && bytes->find('\0') == std::string::npos);
    FUZZ_CHECK(settings::saveTable(rt) == decoded);
    FUZZ_CHECK(settings::decodeSaveText(file) == decoded);
    FUZZ_CHECK(settings::revertFromSaveText(text) == decoded);
    return 0;
}
