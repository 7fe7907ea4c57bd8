// Start-up over any pair of save file and backup (present or not, Base64 of the input or
// the input itself): the game always ends with a table, the one a good file holds, and no
// file it could not read is lost: each is kept aside byte for byte.
#include "core/settings.h"
#include "fuzzworld.h"
#include "platform/base64.h"

namespace {

using dd::settings::Value;

dd::fuzz::World& world() {
    static dd::fuzz::World w;
    return w;
}

// Whether some file kept aside under the name's prefix holds exactly `content`.
bool keptAside(const dd::fuzz::MemoryFiles& files, const std::string& name, const std::string& content) {
    const std::string prefix = name + ".corrupt-";
    for (const auto& [path, held] : files.files)
        if (path.rfind(prefix, 0) == 0 && held == content) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace settings = dd::settings;
    dd::fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const std::size_t mainLength = in.u16();
    std::string main(in.take(mainLength));
    std::string backup(in.rest());
    if (flags & 4) main = pf::base64Encode(main);
    if (flags & 8) backup = pf::base64Encode(backup);
    const bool hasMain = flags & 1, hasBackup = flags & 2;

    dd::fuzz::World& w = world();
    w.fresh();
    auto& files = w.files().files;
    if (hasMain) files[settings::kSaveFileName] = main;
    if (hasBackup) files[settings::kBackupFileName] = backup;
    settings::init(w.rt());

    const Value& table = settings::saveTable(w.rt());
    FUZZ_CHECK(table.is_object());
    const Value mainTable = hasMain ? settings::decodeSaveText(main) : Value();
    const Value backupTable = hasBackup ? settings::decodeSaveText(backup) : Value();
    const Value onDisk = settings::decodeSaveText(files[settings::kSaveFileName]);

    if (!mainTable.is_null()) {
        FUZZ_CHECK(table == mainTable);
        FUZZ_CHECK(settings::decodeSaveText(files[settings::kBackupFileName]) == table);
        return 0;
    }
    FUZZ_CHECK(onDisk == table);
    if (hasMain && !main.empty()) FUZZ_CHECK(keptAside(w.files(), settings::kSaveFileName, main));
    if (!backupTable.is_null()) {
        FUZZ_CHECK(table == backupTable);
        FUZZ_CHECK(files[settings::kBackupFileName] == backup);  // the backup is not touched
        return 0;
    }
    FUZZ_CHECK(table == settings::freshTable());
    if (hasBackup && !backup.empty()) FUZZ_CHECK(keptAside(w.files(), settings::kBackupFileName, backup));
    return 0;
}
